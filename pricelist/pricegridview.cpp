// SPDX-License-Identifier: MIT
#include "pricelist/pricegridview.h"

#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "pricelist/linefield.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace arkelo {

namespace {

bool isEnter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Marks an editor the view has let go of: it may live on for a moment, but
// it no longer writes into the grid.
constexpr char ClosedProperty[] = "arkeloEditorClosed";

// Cell editors pass every typed character through the grid's key filter.
class FilteredDelegate : public QStyledItemDelegate {
public:
    explicit FilteredDelegate(PriceGridView *view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setFrame(false);
            // A screen reader names the editor as the cell: by its column.
            line->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
            LineField::install(line);
            const QPointer<PriceGridView> view = m_view;
            installKeyPress(line, [view](QChar c) { return view && view->keyFilter ? view->keyFilter(c) : c; });
            // The cell holds what is typed at once, so every command sees it
            // without the editor being closed first.
            auto *self = const_cast<FilteredDelegate *>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] {
                if (!line->property(ClosedProperty).toBool())
                    emit self->commitData(line);
            });
        }
        return editor;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Enter in a cell editor closes it and is a press on its cell, at
        // once: the row total then counts what was just typed. So is Space
        // while it chooses.
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line && event->type() == QEvent::KeyPress && m_view && !line->property(ClosedProperty).toBool()
            && m_view->choosesCell(static_cast<QKeyEvent *>(event))) {
            emit commitData(line);
            emit closeEditor(line, QAbstractItemDelegate::SubmitModelCache);
            m_view->chooseCurrentCell();
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    QPointer<PriceGridView> m_view;
};

} // namespace

PriceGridView::PriceGridView(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new FilteredDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    // The pointer shows the resize cursor over a row border; a row can be
    // made as low as the user drags it.
    viewport()->setMouseTracking(true);
    verticalHeader()->setMinimumSectionSize(MinimumRowHeight);
}

// The column widths were made for a monospaced face that advances a whole
// number of pixels per character (11 at 19 pixels); its substitute advances
// 11.4, which makes an eleven-letter heading such as "YhteisHinta" wider
// than its 125-pixel column. The heading closes its letters up to whole
// pixels, so it shows as the columns were made for; the cells (and the
// printout, which takes the cells' face) keep the face as it is.
void PriceGridView::setHeadingFont(const QFont &cellFont)
{
    QFont heading = cellFont;
    if (QFontInfo(cellFont).fixedPitch()) {
        const qreal advance = QFontMetricsF(cellFont).horizontalAdvance(QLatin1Char('M'));
        heading.setLetterSpacing(QFont::AbsoluteSpacing, std::floor(advance) - advance);
    }
    horizontalHeader()->setFont(heading);
}

int PriceGridView::headerHeight() const { return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0; }

QPoint PriceGridView::cellAt(QPoint p) const
{
    const int hh = headerHeight();
    const int x = p.x();
    int column = -1, row = -1;
    if (p.y() < hh) {
        column = horizontalHeader()->logicalIndexAt(x);
        row = column >= 0 && p.y() >= 0 ? 0 : -1;
    } else {
        column = columnAt(x);
        const int r = rowAt(p.y() - hh);
        row = r >= 0 ? r + 1 : -1;
    }
    if (column < 0 || row < 0)
        return QPoint(-1, -1);
    return QPoint(column, row);
}

QPoint PriceGridView::cellCentre(int column, int row) const
{
    const int x = columnViewportPosition(column) + columnWidth(column) / 2;
    if (row == 0)
        return QPoint(x, headerHeight() / 2);
    return QPoint(x, headerHeight() + rowViewportPosition(row - 1) + rowHeight(row - 1) / 2);
}

int PriceGridView::rowBorderAt(int y) const
{
    // The border of row r is the line under it; the grip reaches a little
    // above and below the line, as the column borders' do in the heading.
    const int r = rowAt(y + RowGrip);
    for (int row : {r, r - 1, rowAt(y)}) {
        if (row < 0)
            continue;
        const int bottom = rowViewportPosition(row) + rowHeight(row);
        if (y >= bottom - RowGrip && y <= bottom + RowGrip)
            return row;
    }
    return -1;
}

void PriceGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rowBorderAt(at.y()) >= 0) {
        // A grip on a row border resizes that row; it is no press on a cell.
        m_resizingRow = rowBorderAt(at.y());
        m_resizeOffset = rowViewportPosition(m_resizingRow) + rowHeight(m_resizingRow) - at.y();
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    const QPoint p = event->position().toPoint() + QPoint(0, headerHeight());
    emit pressed(event->button(), event->modifiers(), p);
}

void PriceGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second quick press on a row border grabs it again; it opens no cell.
    if (event->button() == Qt::LeftButton && rowBorderAt(event->position().toPoint().y()) >= 0) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void PriceGridView::mouseMoveEvent(QMouseEvent *event)
{
    const int y = event->position().toPoint().y();
    if (m_resizingRow >= 0) {
        setRowHeight(m_resizingRow,
                     std::max(MinimumRowHeight, y + m_resizeOffset - rowViewportPosition(m_resizingRow)));
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        if (rowBorderAt(y) >= 0)
            viewport()->setCursor(Qt::SizeVerCursor);
        else
            viewport()->unsetCursor();
    }
    QTableView::mouseMoveEvent(event);
}

void PriceGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_resizingRow >= 0 && event->button() == Qt::LeftButton) {
        m_resizingRow = -1;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

bool PriceGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press on the heading row; the header still handles it (a drag
        // on a column border resizes the column).
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint p = mouse->position().toPoint();
        const Qt::MouseButton button = mouse->button();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        horizontalHeader()->viewport()->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        horizontalHeader()->viewport()->installEventFilter(this);
        emit pressed(button, modifiers, p);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void PriceGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor)
        editor->setProperty(ClosedProperty, true);
    // Tab in an editor moves on to the next cell: a move by key.
    const bool moves = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    const QScopedValueRollback<bool> moving(m_movingByKey, m_movingByKey || moves);
    QTableView::closeEditor(editor, hint);
}

void PriceGridView::chooseCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        emit keyPressed(QPoint(current.column(), current.row() + 1), true);
}

void PriceGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Only a key's move counts: a mouse press reports itself, and the
    // program's own changes to the rows are no press at all.
    if (!m_movingByKey || !current.isValid() || current == previous)
        return;
    m_movingByKey = false;
    emit keyPressed(QPoint(current.column(), current.row() + 1), false);
}

void PriceGridView::keyboardSearch(const QString &)
{
    // A character typed where no cell can be edited goes nowhere, as in a
    // classic grid; the current cell does not jump to a text beginning with
    // it (which would also be a press there).
}

bool PriceGridView::choosesCell(const QKeyEvent *event) const
{
    if (isEnter(event))
        return true;
    return event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && spaceChooses && spaceChooses();
}

void PriceGridView::keyPressEvent(QKeyEvent *event)
{
    if (state() != EditingState && choosesCell(event)) {
        event->accept();
        chooseCurrentCell();
        return;
    }
    const QScopedValueRollback<bool> moving(m_movingByKey, true);
    const QChar typed = typedCharacter(event);
    if (typed.isNull() || !keyFilter) {
        QTableView::keyPressEvent(event);
        return;
    }
    QChar result;
    if (!runGuarded([&] { result = keyFilter(typed); }) || result.isNull()) {
        event->accept();
        return;
    }
    if (result == typed) {
        QTableView::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(result));
    QTableView::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

} // namespace arkelo
