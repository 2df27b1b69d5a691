// SPDX-License-Identifier: MIT
// The items of a text a screen reader asks for (characters, words, sentences,
// lines, paragraphs), found in the text itself. The toolkit's own answers
// spin for ever when a one-line field is asked for the word or the sentence
// at its end, so every text the windows show answers through these.
#pragma once

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QString>

namespace arkelo {

// [start, end) of an item in a text; an empty span where there is none.
struct TextSpan {
    int start = -1;
    int end = -1;
    bool operator==(const TextSpan &other) const { return start == other.start && end == other.end; }
};

// The item of a kind that holds `offset`. At the end of the text (offset ==
// length) it is the last item, which a reader at the end of a field asks
// for; a character, or a line after a closing line break, is empty there.
// An offset outside 0..length gives {-1, -1}.
TextSpan textSpanAt(const QString &text, int offset, QAccessible::TextBoundaryType kind);
// The item before, and after, the one textSpanAt gives; empty at the ends.
TextSpan textSpanBefore(const QString &text, int offset, QAccessible::TextBoundaryType kind);
TextSpan textSpanAfter(const QString &text, int offset, QAccessible::TextBoundaryType kind);

// The same answers, found from the lines around the offset only, so that a
// text of megabytes answers as quickly as a line: a character, word or
// sentence never reaches over a line break that a word of its own does not
// hold, and the lines are widened until the item lies inside them.
TextSpan nearTextSpanAt(const QString &text, int offset, QAccessible::TextBoundaryType kind);
TextSpan nearTextSpanBefore(const QString &text, int offset, QAccessible::TextBoundaryType kind);
TextSpan nearTextSpanAfter(const QString &text, int offset, QAccessible::TextBoundaryType kind);

// A text interface that answers the item questions from text() and
// cursorPosition(): -2 stands for the caret, -1 for the end of the text.
// Its attribute run is the whole text, as a plain field has one format.
// A long text looks for its items in the lines near the offset only.
class AccessibleText : public QAccessibleTextInterface {
public:
    enum class Reach { WholeText, NearLines };
    explicit AccessibleText(Reach reach = Reach::WholeText) : m_reach(reach) {}

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                         int *endOffset) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    QString wholeText() const { return text(0, characterCount()); }

private:
    using Finder = TextSpan (*)(const QString &, int, QAccessible::TextBoundaryType);
    QString answer(Finder whole, Finder near, int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                   int *endOffset) const;

    Reach m_reach;
};

// An editable text as a reader sees it: both text interfaces on one widget,
// a selection added as the only one, deleting and inserting as replacing.
class EditableTextAccessible : public QAccessibleWidget,
                               public AccessibleText,
                               public QAccessibleEditableTextInterface {
public:
    EditableTextAccessible(QWidget *widget, QAccessible::Role role, Reach reach = Reach::WholeText)
        : QAccessibleWidget(widget, role), AccessibleText(reach)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override;
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    using QAccessibleWidget::text;
};

} // namespace arkelo
