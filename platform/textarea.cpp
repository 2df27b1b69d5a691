// SPDX-License-Identifier: MIT
#include "platform/textarea.h"

#include "platform/accessibletext.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace arkelo {

namespace {

// The room between the area's edge and its text, as a text document keeps.
constexpr int Margin = 4;

// Every line break of a text given to the area (CR LF, a lone CR or LF, the
// line and paragraph separators) made "\n".
QString withLineFeeds(const QString &text)
{
    const auto isBreak = [](QChar c) {
        return c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.begin(), text.end(), isBreak))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            out += c;
            continue;
        }
        out += QLatin1Char('\n');
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

// A key the area keeps for itself even where a menu or window has it as a
// shortcut: typing, the caret keys and the common editing keys.
bool isCommonTextEditShortcut(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m == Qt::NoModifier || m == Qt::ShiftModifier || m == Qt::KeypadModifier) {
        if (e->key() < Qt::Key_Escape)
            return true;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab: return true;
        default: return false;
        }
    }
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo, QKeySequence::Undo,
          QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfDocument,
          QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
          QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
          QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument, QKeySequence::SelectAll,
          QKeySequence::SelectEndOfDocument})
        if (e->matches(key))
            return true;
    return false;
}

// Whether a key types its text: a printable character (or a format
// character, a private-use one, a surrogate pair), not with Ctrl alone.
bool typesText(const QKeyEvent *e)
{
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (e->modifiers() == Qt::ControlModifier || e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

QString shortcutText(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

TextArea::TextArea(QWidget *parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    m_autoScroll.setInterval(100);
    connect(&m_autoScroll, &QTimer::timeout, this, [this] {
        const QRect visible = viewport()->rect();
        if (m_lastMouse.y() < visible.top())
            scrollRows(-1);
        else if (m_lastMouse.y() > visible.bottom())
            scrollRows(1);
        moveTo(positionAt(m_lastMouse), true);
    });
}

TextArea::~TextArea() = default;

// ---------------------------------------------------------------------------
// Text and caret.

void TextArea::setPlainText(const QString &text)
{
    const int oldPos = m_pos, oldAnchor = m_anchor;
    const QString old = QAccessible::isActive() ? m_text : QString();
    m_text = withLineFeeds(text);
    m_pos = m_anchor = 0;
    m_goalX = -1;
    m_top = Row{};
    m_steps.clear();
    m_done = 0;
    m_wordStart = m_blockAnchorStart = -1;
    invalidateLayouts();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, m_text);
        QAccessible::updateAccessibility(&event);
    }
    caretMoved(oldPos, oldAnchor);
    emit textChanged();
}

int TextArea::lineCount() const { return int(m_text.count(QLatin1Char('\n'))) + 1; }

void TextArea::setCursorPosition(int position, bool keepAnchor)
{
    moveTo(position, keepAnchor);
    ensureCursorVisible();
}

QString TextArea::selectedText() const { return m_text.mid(selectionStart(), selectionEnd() - selectionStart()); }

void TextArea::selectAll()
{
    const int oldPos = m_pos, oldAnchor = m_anchor;
    m_anchor = 0;
    m_pos = characterCount();
    m_goalX = -1;
    caretMoved(oldPos, oldAnchor);
}

void TextArea::moveTo(int position, bool keepAnchor, bool keepGoal)
{
    const int oldPos = m_pos, oldAnchor = m_anchor;
    m_pos = std::clamp(position, 0, characterCount());
    if (!keepAnchor)
        m_anchor = m_pos;
    if (!keepGoal)
        m_goalX = -1;
    caretMoved(oldPos, oldAnchor);
}

void TextArea::caretMoved(int oldPos, int oldAnchor)
{
    if (m_pos != oldPos) {
        emit cursorPositionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent event(this, m_pos);
            QAccessible::updateAccessibility(&event);
        }
    }
    const bool had = oldPos != oldAnchor, has = hasSelection();
    if ((had || has)
        && (std::min(oldPos, oldAnchor) != selectionStart() || std::max(oldPos, oldAnchor) != selectionEnd())) {
        emit selectionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
            event.setCursorPosition(m_pos);
            QAccessible::updateAccessibility(&event);
        }
    }
    m_caretOn = hasFocus();
    restartBlink();
    updateMicroFocus();
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Lines, rows and their layout.

int TextArea::lineStartOf(int position) const
{
    return position <= 0 ? 0 : int(m_text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1;
}

int TextArea::lineEndOf(int position) const
{
    const qsizetype end = m_text.indexOf(QLatin1Char('\n'), position);
    return end < 0 ? characterCount() : int(end);
}

qreal TextArea::textWidth() const
{
    const int width = viewport()->width() - 2 * Margin;
    return width > 0 ? width : 1;
}

const QTextLayout &TextArea::layoutOf(int lineStart) const
{
    if (const auto found = m_layouts.constFind(lineStart); found != m_layouts.cend())
        return **found;
    if (m_layouts.size() > 512)
        m_layouts.clear();
    const int end = lineEndOf(lineStart);
    auto layout = std::make_shared<QTextLayout>(m_text.mid(lineStart, end - lineStart), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth());
        line.setPosition(QPointF(Margin, y));
        y += line.height();
    }
    layout->endLayout();
    return **m_layouts.insert(lineStart, layout);
}

void TextArea::invalidateLayouts()
{
    m_layouts.clear();
    m_top.line = lineStartOf(std::min(m_top.line, characterCount()));
    m_top.row = std::clamp(m_top.row, 0, layoutOf(m_top.line).lineCount() - 1);
    viewport()->update();
}

TextArea::Row TextArea::rowOf(int position) const
{
    const int start = lineStartOf(position);
    const QTextLine line = layoutOf(start).lineForTextPosition(position - start);
    return {start, line.isValid() ? line.lineNumber() : 0};
}

bool TextArea::nextRow(Row &row) const
{
    if (row.row + 1 < layoutOf(row.line).lineCount()) {
        ++row.row;
        return true;
    }
    const int end = lineEndOf(row.line);
    if (end >= characterCount())
        return false;
    row = {end + 1, 0};
    return true;
}

bool TextArea::previousRow(Row &row) const
{
    if (row.row > 0) {
        --row.row;
        return true;
    }
    if (row.line == 0)
        return false;
    const int start = lineStartOf(row.line - 1);
    row = {start, layoutOf(start).lineCount() - 1};
    return true;
}

qreal TextArea::rowHeight(const Row &row) const { return layoutOf(row.line).lineAt(row.row).height(); }

// The first row sits below the margin only while the text shows from its start.
qreal TextArea::rowTop(const Row &row) const { return row == Row{} ? Margin : 0; }

bool TextArea::rowOnScreen(const Row &row, qreal *top) const
{
    if (row < m_top)
        return false;
    const qreal bottom = viewport()->height();
    qreal y = rowTop(m_top);
    Row r = m_top;
    while (!(r == row)) {
        y += rowHeight(r);
        if (y >= bottom || !nextRow(r))
            return false;
    }
    *top = y;
    return true;
}

int TextArea::firstVisiblePosition() const { return m_top.line + layoutOf(m_top.line).lineAt(m_top.row).textStart(); }

TextArea::Row TextArea::lastTopRow() const
{
    const int start = lineStartOf(characterCount());
    Row top{start, layoutOf(start).lineCount() - 1};
    qreal used = rowHeight(top);
    Row r = top;
    while (previousRow(r)) {
        if (used + rowHeight(r) + rowTop(r) > viewport()->height())
            break;
        used += rowHeight(r);
        top = r;
    }
    return top;
}

void TextArea::scrollRows(int rows)
{
    if (rows < 0) {
        for (int i = 0; i < -rows && previousRow(m_top); ++i) {}
    } else if (rows > 0) {
        const Row limit = lastTopRow();
        for (int i = 0; i < rows && m_top < limit && nextRow(m_top); ++i) {}
    }
    updateMicroFocus();
    viewport()->update();
}

void TextArea::ensureCursorVisible()
{
    const Row caret = rowOf(m_pos);
    const qreal height = viewport()->height();
    qreal top = 0;
    if (caret < m_top) {
        m_top = caret;
    } else if (!rowOnScreen(caret, &top) || top + rowHeight(caret) > height) {
        // The caret's row at the bottom, or at the top where it alone fills the area.
        Row first = caret;
        qreal used = rowHeight(caret);
        Row r = caret;
        while (previousRow(r)) {
            if (used + rowHeight(r) + rowTop(r) > height)
                break;
            used += rowHeight(r);
            first = r;
        }
        m_top = first;
    } else {
        return;
    }
    updateMicroFocus();
    viewport()->update();
}

int TextArea::positionInRow(const Row &row, qreal x) const
{
    const QTextLine line = layoutOf(row.line).lineAt(row.row);
    return row.line + line.xToCursor(x, QTextLine::CursorBetweenCharacters);
}

int TextArea::positionAt(const QPoint &point) const
{
    qreal y = rowTop(m_top);
    Row r = m_top;
    for (;;) {
        y += rowHeight(r);
        if (point.y() < y)
            break;
        if (!nextRow(r))
            break;
    }
    return positionInRow(r, point.x());
}

qreal TextArea::caretX(int position) const
{
    const int start = lineStartOf(position);
    const QTextLayout &layout = layoutOf(start);
    const QTextLine line = layout.lineForTextPosition(position - start);
    return line.isValid() ? line.cursorToX(position - start) : Margin;
}

QRect TextArea::cursorRect(int position) const
{
    if (position < 0 || position > characterCount())
        return QRect();
    const Row row = rowOf(position);
    qreal top = 0;
    if (!rowOnScreen(row, &top))
        return QRect();
    const QTextLine line = layoutOf(row.line).lineAt(row.row);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRectF(line.cursorToX(position - row.line), top, width, line.height()).toRect();
}

// ---------------------------------------------------------------------------
// Moves by characters and words: graphemes and words as a line's layout
// finds them; a line break is one step.

int TextArea::stepForward(int position, QTextLayout::CursorMode mode) const
{
    const int start = lineStartOf(position);
    if (position >= lineEndOf(position))
        return std::min(position + 1, characterCount());
    return start + layoutOf(start).nextCursorPosition(position - start, mode);
}

int TextArea::stepBack(int position, QTextLayout::CursorMode mode) const
{
    const int start = lineStartOf(position);
    if (position <= start)
        return std::max(position - 1, 0);
    return start + layoutOf(start).previousCursorPosition(position - start, mode);
}

int TextArea::nextCharacter(int position) const { return stepForward(position, QTextLayout::SkipCharacters); }

int TextArea::previousCharacter(int position) const { return stepBack(position, QTextLayout::SkipCharacters); }

int TextArea::nextWord(int position) const { return stepForward(position, QTextLayout::SkipWords); }

int TextArea::previousWord(int position) const { return stepBack(position, QTextLayout::SkipWords); }

std::pair<int, int> TextArea::wordAt(int position) const
{
    const int start = lineStartOf(position);
    const QString line = layoutOf(start).text();
    if (line.isEmpty())
        return {position, position};
    const int inside = std::min(position - start, int(line.size()) - 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line);
    finder.setPosition(inside);
    int from = finder.isAtBoundary() ? inside : int(finder.toPreviousBoundary());
    finder.setPosition(inside);
    int to = int(finder.toNextBoundary());
    return {start + std::max(from, 0), start + (to < 0 ? int(line.size()) : to)};
}

// ---------------------------------------------------------------------------
// Editing and its history.

void TextArea::apply(int pos, int removeLength, const QString &insert)
{
    const bool reader = QAccessible::isActive();
    const QString removed = reader ? m_text.mid(pos, removeLength) : QString();
    m_text.replace(pos, removeLength, insert);
    // The first row shown keeps its place in the text.
    if (pos < m_top.line) {
        if (pos + removeLength <= m_top.line)
            m_top.line += int(insert.size()) - removeLength;
        else
            m_top = Row{pos, 0};
    }
    invalidateLayouts();
    if (reader) {
        if (removeLength == 0) {
            QAccessibleTextInsertEvent event(this, pos, insert);
            QAccessible::updateAccessibility(&event);
        } else if (insert.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, pos, removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, pos, removed, insert);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void TextArea::record(Change change, Kind kind)
{
    m_steps.resize(m_done);
    if (m_blockOpen) {
        m_steps.back().changes.push_back(std::move(change));
        return;
    }
    if (!m_steps.empty()) {
        Step &last = m_steps.back();
        Change &previous = last.changes.back();
        const auto newline = QLatin1Char('\n');
        // Typing on after typed or pasted text is one step with it.
        if (kind == Kind::Typed && change.removed.isEmpty() && !change.inserted.contains(newline)
            && !previous.inserted.isEmpty() && !previous.inserted.endsWith(newline)
            && previous.pos + previous.inserted.size() == change.pos) {
            previous.inserted += change.inserted;
            return;
        }
        // So are removals one after another, forwards or backwards.
        if (kind == Kind::Removal && last.single && previous.inserted.isEmpty()) {
            if (previous.pos == change.pos) {
                previous.removed += change.removed;
                return;
            }
            if (change.pos + change.removed.size() == previous.pos) {
                previous.pos = change.pos;
                previous.removed.prepend(change.removed);
                return;
            }
        }
    }
    Step step;
    step.single = kind != Kind::Block && (change.removed.isEmpty() || change.inserted.isEmpty());
    step.changes.push_back(std::move(change));
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
}

void TextArea::edit(int start, int end, const QString &text, Kind kind)
{
    start = std::clamp(start, 0, characterCount());
    end = std::clamp(end, start, characterCount());
    const QString insert = withLineFeeds(text);
    if (start == end && insert.isEmpty())
        return;
    const int oldPos = m_pos, oldAnchor = m_anchor;
    record(Change{start, m_text.mid(start, end - start), insert}, kind);
    apply(start, end - start, insert);
    m_pos = m_anchor = start + int(insert.size());
    m_goalX = -1;
    m_wordStart = m_blockAnchorStart = -1;
    ensureCursorVisible();
    caretMoved(oldPos, oldAnchor);
    emit textChanged();
}

void TextArea::beginBlock()
{
    m_steps.resize(m_done);
    m_steps.push_back(Step{{}, false});
    m_done = m_steps.size();
    m_blockOpen = true;
}

void TextArea::endBlock()
{
    m_blockOpen = false;
    if (!m_steps.empty() && m_steps.back().changes.empty()) {
        m_steps.pop_back();
        m_done = m_steps.size();
    }
}

void TextArea::replaceRange(int start, int end, const QString &text) { edit(start, end, text, Kind::Block); }

void TextArea::insertTyped(const QString &text) { edit(selectionStart(), selectionEnd(), text, Kind::Typed); }

void TextArea::removeSelection()
{
    if (hasSelection())
        edit(selectionStart(), selectionEnd(), QString(), Kind::Removal);
}

void TextArea::undo()
{
    if (!isUndoAvailable())
        return;
    const int oldPos = m_pos, oldAnchor = m_anchor;
    const Step &step = m_steps[--m_done];
    for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c)
        apply(c->pos, int(c->inserted.size()), c->removed);
    const Change &first = step.changes.front();
    m_pos = m_anchor = first.pos + int(first.removed.size());
    m_goalX = -1;
    ensureCursorVisible();
    caretMoved(oldPos, oldAnchor);
    emit textChanged();
}

void TextArea::redo()
{
    if (!isRedoAvailable())
        return;
    const int oldPos = m_pos, oldAnchor = m_anchor;
    const Step &step = m_steps[m_done++];
    for (const Change &c : step.changes)
        apply(c.pos, int(c.removed.size()), c.inserted);
    const Change &last = step.changes.back();
    m_pos = m_anchor = last.pos + int(last.inserted.size());
    m_goalX = -1;
    ensureCursorVisible();
    caretMoved(oldPos, oldAnchor);
    emit textChanged();
}

// ---------------------------------------------------------------------------
// Clipboard, the X selection, drag and drop.

void TextArea::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextArea::cut()
{
    if (!hasSelection())
        return;
    copy();
    removeSelection();
}

void TextArea::paste()
{
    if (const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))
        insertFromMimeData(data);
}

bool TextArea::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    if (!text.isEmpty())
        edit(selectionStart(), selectionEnd(), text, Kind::Block);
}

void TextArea::setClipboardSelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextArea::startDrag()
{
    m_mightDrag = false;
    auto *data = new QMimeData;
    data->setText(selectedText());
    auto *drag = new QDrag(viewport());
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move out of the area takes the text away; one within it moved it already.
    if (action == Qt::MoveAction && drag->target() != viewport())
        removeSelection();
}

void TextArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TextArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    m_dropPos = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextArea::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropPos = -1;
    viewport()->update();
}

void TextArea::dropEvent(QDropEvent *event)
{
    m_dropPos = -1;
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    int at = positionAt(event->position().toPoint());
    // A move within the area is one step: out of the selection, in at the drop.
    beginBlock();
    if (event->dropAction() == Qt::MoveAction && event->source() == viewport() && hasSelection()) {
        const int start = selectionStart(), end = selectionEnd();
        if (at >= end)
            at -= end - start;
        else if (at > start)
            at = start;
        edit(start, end, QString(), Kind::Block);
    }
    moveTo(at, false);
    insertFromMimeData(event->mimeData());
    endBlock();
    ensureCursorVisible();
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------
// Keys.

bool TextArea::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isCommonTextEditShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextArea::pageUpDown(bool down, bool keepAnchor)
{
    ensureCursorVisible();
    int rows = 0;
    qreal used = rowTop(m_top);
    for (Row r = m_top;;) {
        used += rowHeight(r);
        if (used > viewport()->height() || !nextRow(r))
            break;
        ++rows;
    }
    rows = std::max(rows, 1);
    if (m_goalX < 0)
        m_goalX = caretX(m_pos);
    Row caret = rowOf(m_pos);
    int moved = 0;
    while (moved < rows && (down ? nextRow(caret) : previousRow(caret)))
        ++moved;
    scrollRows(down ? moved : -moved);
    moveTo(moved ? positionInRow(caret, m_goalX) : (down ? characterCount() : 0), keepAnchor, true);
    ensureCursorVisible();
}

bool TextArea::moveKey(QKeyEvent *e)
{
    using K = QKeySequence;
    bool keep = false;
    int to = m_pos;
    bool vertical = false;
    const auto rowEdge = [this](bool end) {
        const Row row = rowOf(m_pos);
        const QTextLayout &layout = layoutOf(row.line);
        const QTextLine line = layout.lineAt(row.row);
        if (!end)
            return row.line + line.textStart();
        int at = line.textStart() + line.textLength();
        // A wrapped row ends before the blank it broke at.
        if (row.row < layout.lineCount() - 1 && at > 0 && layout.text().at(at - 1).isSpace())
            --at;
        return row.line + at;
    };
    const auto verticalMove = [&](bool down) {
        vertical = true;
        if (m_goalX < 0)
            m_goalX = caretX(m_pos);
        Row row = rowOf(m_pos);
        if (down ? nextRow(row) : previousRow(row))
            return positionInRow(row, m_goalX);
        return keep ? (down ? characterCount() : 0) : m_pos;
    };
    if (e == K::MoveToNextChar || e == K::SelectNextChar) {
        keep = e == K::SelectNextChar;
        to = !keep && hasSelection() ? selectionEnd() : nextCharacter(m_pos);
    } else if (e == K::MoveToPreviousChar || e == K::SelectPreviousChar) {
        keep = e == K::SelectPreviousChar;
        to = !keep && hasSelection() ? selectionStart() : previousCharacter(m_pos);
    } else if (e == K::MoveToNextWord || e == K::SelectNextWord) {
        keep = e == K::SelectNextWord;
        to = nextWord(m_pos);
    } else if (e == K::MoveToPreviousWord || e == K::SelectPreviousWord) {
        keep = e == K::SelectPreviousWord;
        to = previousWord(m_pos);
    } else if (e == K::MoveToStartOfLine || e == K::SelectStartOfLine) {
        keep = e == K::SelectStartOfLine;
        to = rowEdge(false);
    } else if (e == K::MoveToEndOfLine || e == K::SelectEndOfLine) {
        keep = e == K::SelectEndOfLine;
        to = rowEdge(true);
    } else if (e == K::MoveToStartOfBlock || e == K::SelectStartOfBlock) {
        keep = e == K::SelectStartOfBlock;
        to = lineStartOf(m_pos);
    } else if (e == K::MoveToEndOfBlock || e == K::SelectEndOfBlock) {
        keep = e == K::SelectEndOfBlock;
        to = lineEndOf(m_pos);
    } else if (e == K::MoveToStartOfDocument || e == K::SelectStartOfDocument) {
        keep = e == K::SelectStartOfDocument;
        to = 0;
    } else if (e == K::MoveToEndOfDocument || e == K::SelectEndOfDocument) {
        keep = e == K::SelectEndOfDocument;
        to = characterCount();
    } else if (e == K::MoveToNextLine || e == K::SelectNextLine) {
        keep = e == K::SelectNextLine;
        to = verticalMove(true);
    } else if (e == K::MoveToPreviousLine || e == K::SelectPreviousLine) {
        keep = e == K::SelectPreviousLine;
        to = verticalMove(false);
    } else {
        return false;
    }
    moveTo(to, keep, vertical);
    return true;
}

void TextArea::keyPressEvent(QKeyEvent *e)
{
    using K = QKeySequence;
    if (e == K::SelectAll) {
        selectAll();
        setClipboardSelection();
        e->accept();
        return;
    }
    if (e == K::Copy) {
        copy();
        e->accept();
        return;
    }
    if (e == K::SelectPreviousPage || e == K::SelectNextPage || e == K::MoveToPreviousPage || e == K::MoveToNextPage) {
        pageUpDown(e == K::SelectNextPage || e == K::MoveToNextPage,
                   e == K::SelectPreviousPage || e == K::SelectNextPage);
        e->accept();
        return;
    }
    const auto backspace = [this] {
        if (hasSelection()) {
            removeSelection();
        } else if (m_pos > 0) {
            // One character back: both halves of a surrogate pair.
            int from = m_pos - 1;
            if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
                --from;
            edit(from, m_pos, QString(), Kind::Removal);
        }
    };
    if (moveKey(e)) {
    } else if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier)) {
        backspace();
    } else if (e == K::InsertParagraphSeparator || e == K::InsertLineSeparator) {
        insertTyped(QStringLiteral("\n"));
    } else if (e == K::Undo) {
        undo();
    } else if (e == K::Redo) {
        redo();
    } else if (e == K::Cut) {
        cut();
    } else if (e == K::Paste) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const bool selection = clipboard->supportsSelection()
                               && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && e->key() == Qt::Key_Insert;
        insertFromMimeData(clipboard->mimeData(selection ? QClipboard::Selection : QClipboard::Clipboard));
    } else if (e == K::Delete) {
        if (hasSelection())
            removeSelection();
        else if (m_pos < characterCount())
            edit(m_pos, nextCharacter(m_pos), QString(), Kind::Removal);
    } else if (e == K::Backspace) {
        backspace();
    } else if (e == K::DeleteEndOfWord) {
        if (hasSelection())
            removeSelection();
        else
            edit(m_pos, nextWord(m_pos), QString(), Kind::Removal);
    } else if (e == K::DeleteStartOfWord) {
        if (hasSelection())
            removeSelection();
        else
            edit(previousWord(m_pos), m_pos, QString(), Kind::Removal);
    } else if (e == K::DeleteEndOfLine) {
        const int end = lineEndOf(m_pos);
        if (hasSelection())
            removeSelection();
        else
            edit(m_pos, end == m_pos ? end + 1 : end, QString(), Kind::Removal);
    } else if (typesText(e)) {
        insertTyped(e->text());
    } else {
        e->ignore();
        return;
    }
    setClipboardSelection();
    e->accept();
    ensureCursorVisible();
}

void TextArea::inputMethodEvent(QInputMethodEvent *event)
{
    m_preedit = event->preeditString();
    m_preeditFormats = event->attributes();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        int start = selectionStart(), end = selectionEnd();
        if (event->replacementLength() > 0 && start == end) {
            start = std::clamp(m_pos + event->replacementStart(), 0, characterCount());
            end = std::clamp(start + event->replacementLength(), start, characterCount());
        }
        edit(start, end, event->commitString(), Kind::Typed);
    }
    viewport()->update();
    event->accept();
}

QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int start = lineStartOf(m_pos);
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle: return QRect(cursorRect().topLeft() + viewport()->pos(), cursorRect().size());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return m_pos - start;
    case Qt::ImAnchorPosition: return std::clamp(m_anchor - start, 0, lineEndOf(m_pos) - start);
    case Qt::ImAbsolutePosition: return m_pos;
    case Qt::ImSurroundingText: return m_text.mid(start, lineEndOf(m_pos) - start);
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImMaximumTextLength: return QVariant();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---------------------------------------------------------------------------
// Mouse and wheel.

void TextArea::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const QPoint at = e->position().toPoint();
    m_pressPoint = at;
    m_mightDrag = false;
    m_lastMouse = at;
    if (m_tripleClick.isActive() && (at - m_triplePoint).manhattanLength() < QApplication::startDragDistance()) {
        // The third click takes the whole line, with its line break.
        m_tripleClick.stop();
        const int start = lineStartOf(m_pos);
        const int end = std::min(lineEndOf(m_pos) + 1, characterCount());
        m_blockAnchorStart = start;
        m_blockAnchorEnd = end;
        m_wordStart = -1;
        moveTo(start, false);
        moveTo(end, true);
    } else {
        const int p = positionAt(at);
        if (e->modifiers() == Qt::ShiftModifier) {
            moveTo(p, true);
        } else {
            if (hasSelection() && p >= selectionStart() && p <= selectionEnd()) {
                m_mightDrag = true;
                return;
            }
            m_wordStart = m_blockAnchorStart = -1;
            moveTo(p, false);
        }
    }
    m_mousePressed = true;
    ensureCursorVisible();
}

void TextArea::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPoint at = e->position().toPoint();
    m_lastMouse = at;
    if (m_mightDrag) {
        if ((at - m_pressPoint).manhattanLength() > QApplication::startDragDistance())
            startDrag();
        return;
    }
    if (!m_mousePressed)
        return;
    const int p = positionAt(at);
    if (m_blockAnchorStart >= 0) {
        if (p < m_blockAnchorStart) {
            moveTo(m_blockAnchorEnd, false);
            moveTo(lineStartOf(p), true);
        } else {
            moveTo(m_blockAnchorStart, false);
            moveTo(std::max(m_blockAnchorEnd, std::min(lineEndOf(p) + 1, characterCount())), true);
        }
    } else if (m_wordStart >= 0) {
        const auto [from, to] = wordAt(p);
        if (p < m_wordStart) {
            moveTo(m_wordEnd, false);
            moveTo(from, true);
        } else {
            moveTo(m_wordStart, false);
            moveTo(std::max(m_wordEnd, p > m_wordEnd ? to : m_wordEnd), true);
        }
    } else {
        moveTo(p, true);
    }
    if (viewport()->rect().contains(at))
        m_autoScroll.stop();
    else if (!m_autoScroll.isActive())
        m_autoScroll.start();
}

void TextArea::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    m_autoScroll.stop();
    if (m_mightDrag && e->button() == Qt::LeftButton) {
        m_mightDrag = false;
        m_mousePressed = false;
        moveTo(positionAt(at), false);
    }
    if (m_mousePressed) {
        m_mousePressed = false;
        setClipboardSelection();
    } else if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        moveTo(positionAt(at), false);
        insertFromMimeData(QGuiApplication::clipboard()->mimeData(QClipboard::Selection));
    }
    ensureCursorVisible();
}

void TextArea::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_mightDrag = false;
    const QPoint at = e->position().toPoint();
    moveTo(positionAt(at), false);
    const auto [from, to] = wordAt(m_pos);
    if (to > from) {
        moveTo(from, false);
        moveTo(to, true);
        m_wordStart = from;
        m_wordEnd = to;
        setClipboardSelection();
    }
    m_mousePressed = true;
    m_triplePoint = at;
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
}

void TextArea::wheelEvent(QWheelEvent *e)
{
    m_wheelDelta += e->angleDelta().y();
    const int notches = m_wheelDelta / 120;
    if (notches == 0) {
        e->accept();
        return;
    }
    m_wheelDelta -= notches * 120;
    int rows = notches * QApplication::wheelScrollLines();
    if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        rows = 0;
        qreal used = rowTop(m_top);
        for (Row r = m_top; (used += rowHeight(r)) <= viewport()->height() && nextRow(r);)
            ++rows;
        rows = std::max(rows, 1) * notches;
    }
    scrollRows(-rows);
    e->accept();
}

// ---------------------------------------------------------------------------
// The context menu.

QMenu *TextArea::createStandardContextMenu(QWidget *parent)
{
    // The toolkit's own texts, in the language its translation gives.
    const auto tr = [](const char *text) { return QCoreApplication::translate("QWidgetTextControl", text); };
    auto *menu = new QMenu(parent);
    const auto add = [&](const QString &text, const char *name, const char *icon, bool enabled, auto slot) {
        QAction *action = menu->addAction(text, this, slot);
        action->setEnabled(enabled);
        action->setObjectName(QLatin1String(name));
        const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
        if (!themed.isNull())
            action->setIcon(themed);
        return action;
    };
    add(tr("&Undo") + shortcutText(QKeySequence::Undo), "edit-undo", "edit-undo", isUndoAvailable(), &TextArea::undo);
    add(tr("&Redo") + shortcutText(QKeySequence::Redo), "edit-redo", "edit-redo", isRedoAvailable(), &TextArea::redo);
    menu->addSeparator();
    add(tr("Cu&t") + shortcutText(QKeySequence::Cut), "edit-cut", "edit-cut", hasSelection(), &TextArea::cut);
    add(tr("&Copy") + shortcutText(QKeySequence::Copy), "edit-copy", "edit-copy", hasSelection(), &TextArea::copy);
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    add(tr("&Paste") + shortcutText(QKeySequence::Paste), "edit-paste", "edit-paste", canInsertFromMimeData(clip),
        &TextArea::paste);
    add(tr("Delete"), "edit-delete", "edit-delete", hasSelection(), &TextArea::removeSelection);
    menu->addSeparator();
    add(tr("Select All") + shortcutText(QKeySequence::SelectAll), "select-all", "edit-select-all", !m_text.isEmpty(),
        &TextArea::selectAll);
    return menu;
}

void TextArea::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// ---------------------------------------------------------------------------
// Focus, caret blink, painting.

void TextArea::focusInEvent(QFocusEvent *e)
{
    m_caretOn = true;
    restartBlink();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(e);
}

void TextArea::focusOutEvent(QFocusEvent *e)
{
    m_caretOn = false;
    m_blink.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(e);
}

void TextArea::restartBlink()
{
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash >= 2)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void TextArea::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        if (hasSelection())
            m_caretOn &= style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, this) != 0;
        viewport()->update();
    } else if (e->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
    } else {
        QAbstractScrollArea::timerEvent(e);
    }
}

void TextArea::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    invalidateLayouts();
}

void TextArea::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange)
        invalidateLayouts();
}

void TextArea::paintEvent(QPaintEvent *e)
{
    QPainter painter(viewport());
    const QRect clip = e->rect();
    painter.setClipRect(clip);
    painter.setPen(palette().color(QPalette::Text));
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const qreal bottom = viewport()->height();

    int start = m_top.line;
    qreal y = rowTop(m_top) - layoutOf(start).lineAt(m_top.row).y();
    for (;;) {
        const QTextLayout &layout = layoutOf(start);
        const int end = start + int(layout.text().size());
        QList<QTextLayout::FormatRange> selections;
        if (hasSelection() && selectionStart() <= end && selectionEnd() > start) {
            const int from = std::max(selectionStart() - start, 0);
            // A selection that goes on past the line takes its line break too.
            const int to = std::min(selectionEnd() - start, end - start + 1);
            selections.append({from, to - from, selected});
        }
        const QPointF origin(0, y);
        const bool caretLine = m_pos >= start && m_pos <= end;
        if (caretLine && !m_preedit.isEmpty()) {
            // The composition shows in the caret's line, in its own formats.
            QTextLayout composed(layout.text(), font(), viewport());
            composed.setTextOption(layout.textOption());
            composed.setPreeditArea(m_pos - start, m_preedit);
            QList<QTextLayout::FormatRange> formats;
            int caret = int(m_preedit.size());
            for (const QInputMethodEvent::Attribute &a : std::as_const(m_preeditFormats)) {
                if (a.type == QInputMethodEvent::Cursor)
                    caret = a.start;
                else if (a.type == QInputMethodEvent::TextFormat)
                    formats.append(
                        {m_pos - start + a.start, a.length, qvariant_cast<QTextFormat>(a.value).toCharFormat()});
            }
            composed.setFormats(formats);
            composed.beginLayout();
            qreal lineY = 0;
            for (QTextLine line = composed.createLine(); line.isValid(); line = composed.createLine()) {
                line.setLineWidth(textWidth());
                line.setPosition(QPointF(Margin, lineY));
                lineY += line.height();
            }
            composed.endLayout();
            composed.draw(&painter, origin, selections, clip);
            if (hasFocus())
                composed.drawCursor(&painter, origin, m_pos - start + caret, cursorWidth);
        } else {
            layout.draw(&painter, origin, selections, clip);
            if (m_caretOn && hasFocus() && caretLine)
                layout.drawCursor(&painter, origin, m_pos - start, cursorWidth);
        }
        if (m_dropPos >= start && m_dropPos <= end)
            layout.drawCursor(&painter, origin, m_dropPos - start, cursorWidth);
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        y += last.y() + last.height();
        if (y > bottom || end >= characterCount())
            break;
        start = end + 1;
    }
}

// ---------------------------------------------------------------------------
// The screen reader's view.

namespace {

// The items around an offset are found in the lines around it.
class TextAreaAccessible : public EditableTextAccessible {
public:
    explicit TextAreaAccessible(TextArea *area)
        : EditableTextAccessible(area, QAccessible::EditableText, Reach::NearLines)
    {}

    TextArea *area() const { return static_cast<TextArea *>(widget()); }
    const QString &all() const { return area()->toPlainText(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return all();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            area()->setPlainText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && area()->hasSelection()) {
            *startOffset = area()->selectionStart();
            *endOffset = area()->selectionEnd();
        }
    }
    int selectionCount() const override { return area()->hasSelection() ? 1 : 0; }
    void removeSelection(int index) override
    {
        if (index == 0)
            area()->setCursorPosition(area()->cursorPosition());
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index != 0)
            return;
        area()->setCursorPosition(startOffset);
        area()->setCursorPosition(endOffset, true);
    }
    int cursorPosition() const override { return area()->cursorPosition(); }
    void setCursorPosition(int position) override { area()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        const int length = characterCount();
        if (endOffset < 0 || endOffset > length)
            endOffset = length;
        if (startOffset < 0 || startOffset > endOffset)
            return QString();
        return all().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return area()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        QRect r = area()->cursorRect(offset);
        if (r.isEmpty())
            return QRect();
        const QRect after = area()->cursorRect(offset + 1);
        r.setWidth(after.top() == r.top() && after.left() > r.left() ? after.left() - r.left() : 1);
        return QRect(area()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = area()->viewport()->mapFromGlobal(point);
        if (!area()->viewport()->rect().contains(local))
            return -1;
        return area()->positionAt(local);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        area()->setCursorPosition(endIndex);
        area()->setCursorPosition(startIndex);
    }
    using QAccessibleWidget::text;

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (startOffset < 0 || startOffset > endOffset || endOffset > characterCount())
            return;
        area()->replaceRange(startOffset, endOffset, text);
    }
};

} // namespace

QAccessibleInterface *textAreaAccessible(TextArea *area) { return new TextAreaAccessible(area); }

} // namespace arkelo
