// SPDX-License-Identifier: MIT
// A screen reader's questions about a text: the item (character, word,
// sentence, line) at, before and after an offset, and the format run. The
// fields answer every one of them, at once and from their own text.
#include "platform/accessibility.h"
#include "platform/accessibletext.h"
#include "platform/textarea.h"
#include "tests/support/answerbound.h"

#include <QAccessible>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace arkelo;

// Qt Test stores column values in QVariants, so addColumn and QFETCH need this enum known as a
// metatype. It has to stand at file scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TestAccessibleText : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the installation is done before any test
    // calls queryAccessibleInterface.
    void initTestCase() { installAccessibility(); }
    void items_data();
    void items();
    void nearItemsAreTheWholeTextsItems_data();
    void nearItemsAreTheWholeTextsItems();
    void fieldsAnswerEveryQuestion_data();
    void fieldsAnswerEveryQuestion();
    void lineEditAtItsEnd();
    void spinBoxValueAndText();
    void richTextRuns();
};

// Each row gives three spans with exclusive ends. In "title, blank" offset 9 is the space of
// "Maaliskuu 2027": the item at it is 9 to 10, the one before 0 to 9, the one after 10 to 14.
// Where there is no neighbour the span is empty, at 0 for before and at the text's length for
// after.
void TestAccessibleText::items_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("kind");
    QTest::addColumn<int>("offset");
    // Spans as start and end: at, before, after.
    QTest::addColumn<QList<int>>("spans");
    using Q = QAccessible;
    const QString display = QStringLiteral("18.6");
    QTest::newRow("number, word at start") << display << Q::WordBoundary << 0 << QList<int>{0, 4, 0, 0, 4, 4};
    // An offset equal to the length is valid and belongs to the last word, sentence or line.
    // Characters differ: in "number, character at end" the item at 4 is empty and the one before
    // it is 3 to 4.
    QTest::newRow("number, word at end") << display << Q::WordBoundary << 4 << QList<int>{0, 4, 0, 0, 4, 4};
    QTest::newRow("number, sentence at end") << display << Q::SentenceBoundary << 4 << QList<int>{0, 4, 0, 0, 4, 4};
    QTest::newRow("number, line at end") << display << Q::LineBoundary << 4 << QList<int>{0, 4, 0, 0, 4, 4};
    QTest::newRow("number, character in") << display << Q::CharBoundary << 2 << QList<int>{2, 3, 1, 2, 3, 4};
    QTest::newRow("number, character at end") << display << Q::CharBoundary << 4 << QList<int>{4, 4, 3, 4, 4, 4};
    QTest::newRow("number, whole text") << display << Q::NoBoundary << 4 << QList<int>{0, 4, 0, 0, 4, 4};
    // One past the length is out of range, as is any offset below zero here. All three answers are
    // then -1, -1, which keeps "no such offset" apart from "an empty item".
    QTest::newRow("number, beyond the end") << display << Q::WordBoundary << 5 << QList<int>{-1, -1, -1, -1, -1, -1};
    QTest::newRow("number, before the start") << display << Q::CharBoundary << -3 << QList<int>{-1, -1, -1, -1, -1, -1};
    const QString title = QStringLiteral("Maaliskuu 2027");
    QTest::newRow("title, first word") << title << Q::WordBoundary << 3 << QList<int>{0, 9, 0, 0, 9, 10};
    QTest::newRow("title, blank") << title << Q::WordBoundary << 9 << QList<int>{9, 10, 0, 9, 10, 14};
    QTest::newRow("title, word at end") << title << Q::WordBoundary << 14 << QList<int>{10, 14, 9, 10, 14, 14};
    const QString sentences = QStringLiteral("Valitse ensin tuote. Yritä uudelleen!");
    // A sentence takes its trailing space along: "Valitse ensin tuote." is 20 characters, yet the
    // span ends at 21, where the next sentence starts. So the spans join without gaps.
    QTest::newRow("sentences, first") << sentences << Q::SentenceBoundary << 0 << QList<int>{0, 21, 0, 0, 21, 37};
    QTest::newRow("sentences, at end") << sentences << Q::SentenceBoundary << 37 << QList<int>{21, 37, 0, 21, 37, 37};
    const QString tape = QStringLiteral("12\n+\n3\n");
    // A line owns its break: "12" and its newline are 0 to 3, so offset 2, the newline itself,
    // still answers the first line. After the final newline there is one more line, empty, at 7 to
    // 7.
    QTest::newRow("tape, first line") << tape << Q::LineBoundary << 1 << QList<int>{0, 3, 0, 0, 3, 5};
    QTest::newRow("tape, line break") << tape << Q::LineBoundary << 2 << QList<int>{0, 3, 0, 0, 3, 5};
    QTest::newRow("tape, empty last line") << tape << Q::LineBoundary << 7 << QList<int>{7, 7, 5, 7, 7, 7};
    QTest::newRow("tape, paragraph") << tape << Q::ParagraphBoundary << 3 << QList<int>{3, 5, 0, 3, 5, 7};
    // The pair \r\n counts as one break, so the first line is 0 to 3 and is not split between the
    // two characters.
    QTest::newRow("windows line ends") << QStringLiteral("a\r\nb") << Q::LineBoundary << 1
                                       << QList<int>{0, 3, 0, 0, 3, 4};
    // In an empty text offset 0 is both start and end, hence valid with empty spans, while offset
    // 1 is already beyond it.
    QTest::newRow("empty, word") << QString() << Q::WordBoundary << 0 << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("empty, beyond") << QString() << Q::LineBoundary << 1 << QList<int>{-1, -1, -1, -1, -1, -1};
    // An accent typed as its own mark stays with its letter.
    QTest::newRow("combining mark") << QStringLiteral("Pa\u0308a") << Q::CharBoundary << 2
                                    << QList<int>{1, 3, 0, 1, 3, 4};
}

void TestAccessibleText::items()
{
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, kind);
    QFETCH(int, offset);
    QFETCH(QList<int>, spans);
    const TextSpan at = textSpanAt(text, offset, kind);
    const TextSpan before = textSpanBefore(text, offset, kind);
    const TextSpan after = textSpanAfter(text, offset, kind);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{at.start, at.end, before.start, before.end, after.start, after.end}), spans);
}

// The items found from the lines around an offset are the whole text's, at
// every offset and of every kind: also where a word item (the blanks after
// a line break) runs over lines, and in a text far longer than the lines
// first looked at.
void TestAccessibleText::nearItemsAreTheWholeTextsItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("rows") << QStringLiteral("12\n+\n3\n=\n15\n");
    QTest::newRow("blanks after breaks") << QStringLiteral("ab\n  cd\n\n\n   \n ef. Gh!\n");
    QTest::newRow("sentences over lines") << QStringLiteral("Yksi lause\njatkuu. Toinen\n\nKolmas?");
    QTest::newRow("windows line ends") << QStringLiteral("a\r\nb c\r\n\r\n d");
    // This gives 120 lines of four blanks each, so with the last break the whitespace reaches
    // unbroken from 4 to 605. Around an offset in the middle, a few lines on either side show
    // neither end of it.
    QString blankLines = QStringLiteral("alku");
    for (int i = 0; i < 120; ++i)
        blankLines += QStringLiteral("\n    ");
    QTest::newRow("long run of blank lines") << blankLines + QStringLiteral("\nloppu.");
    // The row number makes the rows 10, 11 or 12 units long, about 1,700 in total, and each row
    // holds a combining mark that must not be cut from its letter.
    QString rows;
    for (int i = 0; i < 150; ++i)
        rows += QStringLiteral("%1 Pa\u0308a, +\n").arg(i);
    QTest::newRow("many rows") << rows;
}

void TestAccessibleText::nearItemsAreTheWholeTextsItems()
{
    QFETCH(QString, text);
    using Q = QAccessible;
    for (const Q::TextBoundaryType kind : test::AllBoundaries) {
        // The loop starts one before the text and ends one past its length, so both families of
        // functions must also agree on offsets out of range.
        for (int offset = -1; offset <= text.size() + 1; ++offset) {
            // The lambda runs either family in the same way and only returns the numbers. The
            // QCOMPARE stays outside it, because on failure that macro returns from the enclosing
            // function without a value.
            const auto spans = [&](auto at, auto before, auto after) {
                const TextSpan a = at(text, offset, kind), b = before(text, offset, kind),
                               c = after(text, offset, kind);
                return QList<int>{a.start, a.end, b.start, b.end, c.start, c.end};
            };
            // The whole-text functions serve as the reference here; items() checks those against
            // literal spans.
            QCOMPARE(spans(nearTextSpanAt, nearTextSpanBefore, nearTextSpanAfter),
                     spans(textSpanAt, textSpanBefore, textSpanAfter));
        }
    }
}

void TestAccessibleText::fieldsAnswerEveryQuestion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // Every field kind is crossed with every text, 6 by 5, so 30 rows.
    for (const char *kind : {"line edit", "spin box", "double spin box", "plain text", "rich text", "text area"}) {
        for (const char *text : {"", "30", "18.6", "Maaliskuu 2027", "Hei. Moi.\nToinen rivi\n"})
            QTest::addRow("%s \"%s\"", kind, text) << QString::fromLatin1(kind) << QString::fromUtf8(text);
    }
}

void TestAccessibleText::fieldsAnswerEveryQuestion()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QWidget window;
    QWidget *widget = nullptr;
    if (kind == QLatin1String("line edit")) {
        auto *edit = new QLineEdit(&window);
        edit->setText(text);
        widget = edit;
    } else if (kind == QLatin1String("spin box") || kind == QLatin1String("double spin box")) {
        // The casts give both branches one type; the two spin box pointers have no common type the
        // conditional operator could find by itself.
        auto *box = kind == QLatin1String("spin box") ? static_cast<QAbstractSpinBox *>(new QSpinBox(&window))
                                                      : static_cast<QAbstractSpinBox *>(new QDoubleSpinBox(&window));
        // Set by name, since both classes have a "maximum" property but their shared base has
        // none. The int is converted to double for the double spin box.
        box->setProperty("maximum", 10000);
        widget = box;
        // The text goes straight into the box's inner line edit, so strings that are no number,
        // such as "Maaliskuu 2027" or the empty one, can be tried as well.
        QLineEdit *field = box->findChild<QLineEdit *>();
        QVERIFY(field);
        field->setText(text);
    } else if (kind == QLatin1String("text area")) {
        auto *area = new TextArea(&window);
        area->setPlainText(text);
        widget = area;
    } else if (kind == QLatin1String("plain text")) {
        widget = new QPlainTextEdit(text, &window);
    } else {
        auto *area = new QTextEdit(&window);
        // Escaping keeps the text from being read as markup. A newline is mere white space in
        // HTML, so the two-line sample does not become two paragraphs in this field.
        area->setHtml(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
        widget = area;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node && node->textInterface());
    test::AnswerBound bound;
    // An empty result means that all answers held; otherwise the string becomes the failure
    // message.
    const QString wrong = test::askEverything(node->textInterface(), kind, bound);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The calculator's display, asked at its end as a reader asks at the caret:
// the whole value, and its format run holds it whole.
void TestAccessibleText::lineEditAtItsEnd()
{
    QWidget window;
    // Declared after its parent, so it is destroyed first and leaves the window's child list. In
    // the other order the window would delete an object on the stack.
    QLineEdit display(&window);
    display.setAlignment(Qt::AlignRight);
    display.resize(200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(&display, QStringLiteral("18.6"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&display)->textInterface();
    QVERIFY(text);
    test::AnswerBound bound;
    int s = 0, e = 0;
    for (QAccessible::TextBoundaryType kind :
         {QAccessible::WordBoundary, QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        bound.asking(QStringLiteral("the %1 at the caret").arg(QLatin1String(test::boundaryName(kind))));
        // Offset -2 stands for the caret, which typing has left after the last character, at 4. It
        // must therefore answer the same as the explicit 4 below.
        QCOMPARE(text->textAtOffset(-2, kind, &s, &e), QStringLiteral("18.6"));
        QCOMPARE(text->textAtOffset(4, kind, &s, &e), QStringLiteral("18.6"));
        QCOMPARE(text->textBeforeOffset(4, kind, &s, &e), QString());
        QCOMPARE(text->textAfterOffset(4, kind, &s, &e), QString());
    }
    // Offset -1 stands for the text's end. No character begins there, so the answer is empty and
    // "6" is the one before.
    QCOMPARE(text->textAtOffset(-1, QAccessible::CharBoundary, &s, &e), QString());
    QCOMPARE(text->textBeforeOffset(-1, QAccessible::CharBoundary, &s, &e), QStringLiteral("6"));
    text->attributes(0, &s, &e);
    QCOMPARE((QList<int>{s, e}), (QList<int>{0, 4}));
    // Each character lies inside the field as drawn, left to right.
    display.repaint();
    QRect previous;
    for (int i = 0; i < 4; ++i) {
        // The rectangle is in screen coordinates, which is why the field's own is mapped to global
        // before the two are compared.
        const QRect r = text->characterRect(i);
        QVERIFY2(
            QRect(display.mapToGlobal(QPoint(0, 0)), display.size()).contains(r),
            qPrintable(QStringLiteral("%1: %2,%3 %4x%5").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        // QRect::right() is left plus width minus one, so a character at 10 with width 8 has right
        // 17 and the next may start at 17 or later.
        QVERIFY(previous.isNull() || r.left() >= previous.right());
        // The way back from point to offset, taken one pixel inside the left edge, since that edge
        // may be shared with the previous character.
        QCOMPARE(text->offsetAtPoint(QPoint(r.left() + 1, r.center().y())), i);
        previous = r;
    }
}

void TestAccessibleText::spinBoxValueAndText()
{
    QWidget window;
    QSpinBox box(&window);
    box.setRange(0, 3000);
    box.setValue(10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(node->role(), QAccessible::SpinBox);
    QCOMPARE(node->valueInterface()->currentValue().toInt(), 10);
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("10"));
    int s = 0, e = 0;
    // Offset 2 is the end of "10" and still answers the whole value, as in the plain line edit.
    QCOMPARE(node->textInterface()->textAtOffset(2, QAccessible::WordBoundary, &s, &e), QStringLiteral("10"));
    node->textInterface()->attributes(0, &s, &e);
    QCOMPARE((QList<int>{s, e}), (QList<int>{0, 2}));
    // The action must reach the widget itself: one default step takes 10 to 11.
    node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(box.value(), 11);
}

// Rich text: a run is one stretch of one format, and holds its offset.
void TestAccessibleText::richTextRuns()
{
    QWidget window;
    QTextEdit area(&window);
    // Offsets count the plain text without tags: "Tuote " is 0 to 6, "Maito" 6 to 11 and " loppui"
    // 11 to 18. The spaces lie outside the bold tags and so belong to the normal runs.
    area.setHtml(QStringLiteral("Tuote <b>Maito</b> loppui"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&area)->textInterface();
    int s = 0, e = 0;
    QVERIFY(text->attributes(7, &s, &e).contains(QLatin1String("font-weight:bold")));
    QCOMPARE((QList<int>{s, e}), (QList<int>{6, 11}));
    QVERIFY(text->attributes(2, &s, &e).contains(QLatin1String("font-weight:normal")));
    QCOMPARE((QList<int>{s, e}), (QList<int>{0, 6}));
    text->attributes(12, &s, &e);
    QCOMPARE((QList<int>{s, e}), (QList<int>{11, 18}));
}

QTEST_MAIN(TestAccessibleText)
#include "tst_accessible_text.moc"
