// SPDX-License-Identifier: MIT
// The price list's grid on screen: the PriceGrid with its heading row as the
// fixed header. Column borders are dragged in the heading, row borders
// anywhere along their line. It reports each mouse press on a cell after
// handling it itself, with the point in grid pixels (the heading row at the
// top), and runs every typed character through a key filter before a cell
// editor takes it.
#pragma once

#include <QTableView>
#include <functional>

namespace arkelo {

class PriceGridView : public QTableView {
    Q_OBJECT
public:
    explicit PriceGridView(QWidget *parent = nullptr);

    // The cell under a point in grid pixels, as (column, row) in the grid's
    // own numbering (the heading is row 0); (-1, -1) when no cell is there.
    QPoint cellAt(QPoint gridPoint) const;
    // The point in grid pixels at the middle of a cell (tests, drag aids).
    QPoint cellCentre(int column, int row) const;

    // Returns the character to insert, a replacement, or QChar() to drop it.
    std::function<QChar(QChar)> keyFilter;

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint gridPoint);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    int headerHeight() const;
    // The row whose bottom border lies at viewport height y, or -1.
    int rowBorderAt(int y) const;

    static constexpr int RowGrip = 2;
    static constexpr int MinimumRowHeight = 2;
    int m_resizingRow = -1;
    int m_resizeOffset = 0;
};

} // namespace arkelo
