// SPDX-License-Identifier: MIT
#include "platform/accessibletext.h"

#include <QTextBoundaryFinder>

namespace arkelo {

namespace {

// Words are the runs the finder marks as starting or ending an item; what
// lies between two words (blanks, punctuation) is one item of its own.
bool accepted(const QTextBoundaryFinder &finder, QTextBoundaryFinder::BoundaryType type)
{
    if (type != QTextBoundaryFinder::Word)
        return true;
    return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The last boundary at or before `offset` (0 < offset < length).
int boundaryAtOrBefore(const QString &text, int offset, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    if (finder.isAtBoundary() && accepted(finder, type))
        return offset;
    // The finder answers -1 once it runs off the text: that ends every walk.
    for (;;) {
        const qsizetype p = finder.toPreviousBoundary();
        if (p <= 0)
            return 0;
        if (accepted(finder, type))
            return int(p);
    }
}

// The first boundary after `offset` (0 <= offset < length).
int boundaryAfter(const QString &text, int offset, QTextBoundaryFinder::BoundaryType type)
{
    const int length = int(text.size());
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    for (;;) {
        const qsizetype p = finder.toNextBoundary();
        if (p < 0 || p >= length)
            return length;
        if (accepted(finder, type))
            return int(p);
    }
}

// Whether a line ends after text[i]: a line feed, a lone carriage return,
// or the line and paragraph separators.
bool endsLine(const QString &text, int i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r'))
        return i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n');
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

TextSpan lineAt(const QString &text, int offset)
{
    const int length = int(text.size());
    int start = offset;
    while (start > 0 && !endsLine(text, start - 1))
        --start;
    int end = offset;
    while (end < length && !endsLine(text, end))
        ++end;
    return {start, end < length ? end + 1 : length};
}

} // namespace

TextSpan textSpanAt(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {};
    if (length == 0)
        return {0, 0};
    switch (kind) {
    case QAccessible::CharBoundary:
        if (offset == length)
            return {length, length};
        return {boundaryAtOrBefore(text, offset, QTextBoundaryFinder::Grapheme),
                boundaryAfter(text, offset, QTextBoundaryFinder::Grapheme)};
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence;
        // At the end of the text: the item that ends there.
        const int inside = offset == length ? length - 1 : offset;
        return {boundaryAtOrBefore(text, inside, type), boundaryAfter(text, inside, type)};
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return lineAt(text, offset);
    case QAccessible::NoBoundary: break;
    }
    return {0, length};
}

namespace {

using SpanFinder = TextSpan (*)(const QString &, int, QAccessible::TextBoundaryType);

// The item before or after the one at an offset, found the way the item at
// an offset is.
TextSpan spanBefore(SpanFinder spanAt, const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    const TextSpan at = spanAt(text, offset, kind);
    if (at.start <= 0)
        return at.start < 0 ? at : TextSpan{0, 0};
    return spanAt(text, at.start - 1, kind);
}

TextSpan spanAfter(SpanFinder spanAt, const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    const TextSpan at = spanAt(text, offset, kind);
    const int length = int(text.size());
    if (at.start < 0)
        return at;
    if (at.end >= length)
        return {length, length};
    return spanAt(text, at.end, kind);
}

} // namespace

TextSpan textSpanBefore(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    return spanBefore(textSpanAt, text, offset, kind);
}

TextSpan textSpanAfter(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    return spanAfter(textSpanAt, text, offset, kind);
}

TextSpan nearTextSpanAt(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {};
    if (length == 0 || kind == QAccessible::LineBoundary || kind == QAccessible::ParagraphBoundary
        || kind == QAccessible::NoBoundary)
        return textSpanAt(text, offset, kind); // these look no further than the line
    if (kind == QAccessible::CharBoundary && offset == length)
        return {length, length};
    const int inside = std::min(offset, length - 1);
    for (qint64 radius = 256;; radius *= 8) {
        // Whole lines around the offset, with the line break before them
        // and the character after them: the boundaries between those two
        // are the ones the whole text has.
        const int first = int(std::max<qint64>(0, inside - radius));
        int start = first == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), first - 1)) + 1;
        if (start > 0)
            --start;
        const int from = int(std::min<qint64>(length - 1, inside + radius));
        int end = int(text.indexOf(QLatin1Char('\n'), from));
        end = end < 0 ? length : std::min(length, end + 2);
        const TextSpan local = textSpanAt(text.mid(start, end - start), offset - start, kind);
        const TextSpan span{local.start + start, local.end + start};
        if ((start == 0 || span.start > start) && (end == length || span.end < end))
            return span;
    }
}

TextSpan nearTextSpanBefore(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    return spanBefore(nearTextSpanAt, text, offset, kind);
}

TextSpan nearTextSpanAfter(const QString &text, int offset, QAccessible::TextBoundaryType kind)
{
    return spanAfter(nearTextSpanAt, text, offset, kind);
}

QString AccessibleText::answer(Finder whole, Finder near, int offset, QAccessible::TextBoundaryType kind,
                               int *startOffset, int *endOffset) const
{
    const Finder find = m_reach == Reach::NearLines ? near : whole;
    const QString all = wholeText();
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = int(all.size());
    const TextSpan span = find(all, offset, kind);
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : all.mid(span.start, span.end - span.start);
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                                         int *endOffset) const
{
    return answer(textSpanBefore, nearTextSpanBefore, offset, kind, startOffset, endOffset);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                                        int *endOffset) const
{
    return answer(textSpanAfter, nearTextSpanAfter, offset, kind, startOffset, endOffset);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                                     int *endOffset) const
{
    return answer(textSpanAt, nearTextSpanAt, offset, kind, startOffset, endOffset);
}

QString AccessibleText::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int length = characterCount();
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = length;
    return QString();
}

void *EditableTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

} // namespace arkelo
