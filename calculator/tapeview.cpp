// SPDX-License-Identifier: MIT
#include "calculator/tapeview.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace arkelo {

namespace {

// One row of the tape, as a screen reader sees it.
class TapeRowAccessible : public QAccessibleInterface {
public:
    TapeRowAccessible(TapeView *view, int row) : m_view(view), m_row(row) {}

    const TapeView *view() const { return m_view; }
    int row() const { return m_row; }

    bool isValid() const override { return m_view && index().isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? index().data().toString() : QString();
    }

    QRect rect() const override
    {
        if (!isValid() || !m_view->isVisible())
            return {};
        const QRect shown = m_view->shownRowRect(m_row);
        return shown.isEmpty() ? QRect() : shown.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        const QModelIndex at = index();
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(at);
        s.focused = m_view->hasFocus() && m_view->currentIndex() == at;
        // A row scrolled out of view exists but is not on screen.
        s.invisible = !m_view->isVisible();
        s.offscreen = rect().isNull();
        return s;
    }

private:
    QModelIndex index() const
    {
        return m_view && m_view->model() ? m_view->model()->index(m_row, 0, m_view->rootIndex()) : QModelIndex();
    }

    QPointer<TapeView> m_view;
    int m_row;
};

// The tape as a list whose children are its rows. Each row's interface is
// made when first asked for and kept for the list's life, so a row keeps
// its identity for the reader however the tape scrolls.
class TapeAccessible : public QAccessibleWidget {
public:
    explicit TapeAccessible(TapeView *view) : QAccessibleWidget(view, QAccessible::List) {}
    ~TapeAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    TapeView *view() const { return static_cast<TapeView *>(widget()); }

    int childCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = m_rows.constFind(index); known != m_rows.cend())
            return QAccessible::accessibleInterface(*known);
        auto *row = new TapeRowAccessible(view(), index);
        m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const TapeRowAccessible *>(child);
        return row && row->view() == view() ? row->row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!view()->viewport()->rect().contains(at))
            return nullptr;
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_rows;
};

QAccessibleInterface *tapeAccessible(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<TapeView *>(object))
        return new TapeAccessible(view);
    return nullptr;
}

} // namespace

TapeView::TapeView(QWidget *parent) : QListView(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(tapeAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    // Rows 20 pixels high, and a list that stays quick however long the
    // tape grows.
    setStyleSheet(QStringLiteral("QListView::item { height: 20px; }"));
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(512);
    // A row wider than the list is cut at its right edge, as a classic list
    // box does; a horizontal scroll bar would take one of the eight rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

int TapeView::rowTextWidth() const
{
    // The item's text keeps the focus frame's margin and a pixel from either
    // side of the row.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - 2 * margin;
}

// The tape's rows were laid out for a face whose widest row, the 63
// characters that close a calculation, fits the list beside its scroll bar;
// the substitute face is a few per cent wider. Its letters are narrowed by
// that much, the same for every row, so the tape reads as one face.
void TapeView::fitRowsTo(const QString &widest)
{
    QFont face = font();
    face.setStretch(QFont::Unstretched);
    const qreal available = rowTextWidth();
    const qreal natural = QFontMetricsF(face).horizontalAdvance(widest);
    if (natural > available) {
        int stretch = int(std::floor(100 * available / natural));
        face.setStretch(stretch);
        while (stretch > 50 && QFontMetricsF(face).horizontalAdvance(widest) > available)
            face.setStretch(--stretch);
    }
    setFont(face);
}

QRect TapeView::shownRowRect(int row) const
{
    const QModelIndex index = model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
    if (!index.isValid())
        return {};
    // A row spans the list's width, as a list box's rows do, whatever its
    // text's width.
    QRect rect = visualRect(index);
    rect.setLeft(0);
    rect.setRight(viewport()->width() - 1);
    return rect.intersected(viewport()->rect());
}

} // namespace arkelo
