// SPDX-License-Identifier: MIT
// A multi-line plain text area for long texts: the text is held once, as one
// string with "\n" between its lines, and only the lines on screen are laid
// out. It edits as the toolkit's plain text edit does (caret, selection,
// keyboard and mouse, undo, clipboard and the X selection, drag and drop,
// the context menu in the program's language) and wraps long lines at the
// area's width. There are no scroll bars; the keys and the wheel scroll.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QInputMethodEvent>
#include <QString>
#include <QTextLayout>
#include <QTimer>

#include <memory>
#include <vector>

class QAccessibleInterface;
class QMenu;
class QMimeData;
class QTextLayout;

namespace arkelo {

class TextArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);
    ~TextArea() override;

    // The whole text, line breaks as "\n". Setting it starts a new editing
    // history with the caret at the start. Any line break given (CR LF, a
    // lone CR or LF, the line and paragraph separators) becomes "\n".
    const QString &toPlainText() const { return m_text; }
    void setPlainText(const QString &text);
    int characterCount() const { return int(m_text.size()); }
    // Lines of the text (not wrapped rows): one more than its line breaks.
    int lineCount() const;

    int cursorPosition() const { return m_pos; }
    int anchor() const { return m_anchor; }
    // Moves the caret; with keepAnchor the selection runs from the anchor.
    void setCursorPosition(int position, bool keepAnchor = false);
    bool hasSelection() const { return m_pos != m_anchor; }
    int selectionStart() const { return std::min(m_pos, m_anchor); }
    int selectionEnd() const { return std::max(m_pos, m_anchor); }
    QString selectedText() const;
    void selectAll();

    // Replaces [start, end) with text as one editing step; the caret ends
    // after the new text.
    void replaceRange(int start, int end, const QString &text);

    bool isUndoAvailable() const { return m_done > 0; }
    bool isRedoAvailable() const { return m_done < m_steps.size(); }
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    // The context menu the area shows: undo, redo, cut, copy, paste,
    // delete and select all, in the program's language.
    QMenu *createStandardContextMenu(QWidget *parent = nullptr);

    // The caret's rectangle at a position, in the viewport's pixels; empty
    // for a position on no row on screen.
    QRect cursorRect(int position) const;
    QRect cursorRect() const { return cursorRect(m_pos); }
    // The position nearest a point of the viewport.
    int positionAt(const QPoint &point) const;
    // Scrolls, as little as it takes, until the caret's row shows.
    void ensureCursorVisible();
    // The first position on screen.
    int firstVisiblePosition() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A wrapped row on screen: the start of its line and its number there.
    struct Row {
        int line = 0;
        int row = 0;
        bool operator==(const Row &o) const { return line == o.line && row == o.row; }
        bool operator<(const Row &o) const { return line < o.line || (line == o.line && row < o.row); }
    };
    // One primitive change: at pos, removed gave way to inserted.
    struct Change {
        int pos = 0;
        QString removed;
        QString inserted;
    };
    // One undo step: its changes in the order made.
    struct Step {
        std::vector<Change> changes;
        bool single = true; // one typed change, which the next may join
    };
    // Typed text joins typed text before it, removals join removals; a
    // block (a paste, a drop, a replacement) is a step of its own.
    enum class Kind { Typed, Removal, Block };

    int lineStartOf(int position) const;
    int lineEndOf(int position) const;
    const QTextLayout &layoutOf(int lineStart) const;
    qreal textWidth() const;
    Row rowOf(int position) const;
    bool nextRow(Row &row) const;
    bool previousRow(Row &row) const;
    qreal rowTop(const Row &row) const;
    qreal rowHeight(const Row &row) const;
    // The top of a row in the viewport, walking from the first row shown;
    // false when it lies beyond the viewport's bottom (or above its top).
    bool rowOnScreen(const Row &row, qreal *top) const;
    void scrollRows(int rows);
    Row lastTopRow() const;
    int positionInRow(const Row &row, qreal x) const;
    qreal caretX(int position) const;

    int stepForward(int position, QTextLayout::CursorMode mode) const;
    int stepBack(int position, QTextLayout::CursorMode mode) const;
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;
    std::pair<int, int> wordAt(int position) const;

    bool moveKey(QKeyEvent *event);
    void pageUpDown(bool down, bool keepAnchor);
    void moveTo(int position, bool keepAnchor, bool keepGoal = false);

    void edit(int start, int end, const QString &text, Kind kind);
    void apply(int pos, int removeLength, const QString &insert);
    void record(Change change, Kind kind);
    void insertTyped(const QString &text);
    void removeSelection();
    void beginBlock();
    void endBlock();
    void insertFromMimeData(const QMimeData *source);
    bool canInsertFromMimeData(const QMimeData *source) const;
    void setClipboardSelection() const;
    void startDrag();

    void caretMoved(int oldPos, int oldAnchor);
    void restartBlink();
    void invalidateLayouts();

    QString m_text;
    int m_pos = 0;
    int m_anchor = 0;
    qreal m_goalX = -1;
    Row m_top;

    std::vector<Step> m_steps;
    size_t m_done = 0;
    bool m_blockOpen = false;

    mutable QHash<int, std::shared_ptr<QTextLayout>> m_layouts;

    bool m_caretOn = false;
    QBasicTimer m_blink;
    QBasicTimer m_tripleClick;
    QPoint m_triplePoint;
    bool m_mousePressed = false;
    bool m_mightDrag = false;
    QPoint m_pressPoint;
    int m_wordStart = -1;
    int m_wordEnd = -1;
    int m_blockAnchorStart = -1;
    int m_blockAnchorEnd = -1;
    int m_dropPos = -1;
    // What an input method is composing at the caret, shown but not yet text.
    QString m_preedit;
    QList<QInputMethodEvent::Attribute> m_preeditFormats;
    QTimer m_autoScroll;
    QPoint m_lastMouse;
    int m_wheelDelta = 0;
};

// The screen reader's view of a text area: editable text with every item
// question answered from the lines around the offset asked.
QAccessibleInterface *textAreaAccessible(TextArea *area);

} // namespace arkelo
