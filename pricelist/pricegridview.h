// SPDX-License-Identifier: MIT
// The price list's grid on screen: the PriceGrid with its heading row as the
// fixed header. Column borders are dragged in the heading, row borders
// anywhere along their line. It reports each mouse press on a cell after
// handling it itself, with the point in grid pixels (the heading row at the
// top), and runs every typed character through a key filter before a cell
// editor takes it. The keyboard has presses of its own: the current cell
// moved by a key, and Enter (or Space, while it chooses) on the current cell.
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

    // The heading row in the cells' face, each character on whole pixels.
    void setHeadingFont(const QFont &cellFont);

    // Returns the character to insert, a replacement, or QChar() to drop it.
    std::function<QChar(QChar)> keyFilter;
    // Whether Space on the current cell chooses it (otherwise Space is typed).
    std::function<bool()> spaceChooses;

    // Whether a key chooses the current cell: Enter, or Space while it
    // chooses. In a cell editor it closes the editor first.
    bool choosesCell(const QKeyEvent *event) const;
    void chooseCurrentCell();

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint gridPoint);
    // The keyboard's press on a cell, as (column, row) in the grid's own
    // numbering: the current cell moved there by a key (chosen false), or
    // Enter or a choosing Space on it (chosen true). Never for a mouse press.
    void keyPressed(QPoint cell, bool chosen);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyboardSearch(const QString &search) override;

private:
    int headerHeight() const;
    // The row whose bottom border lies at viewport height y, or -1.
    int rowBorderAt(int y) const;

    static constexpr int RowGrip = 2;
    static constexpr int MinimumRowHeight = 2;
    int m_resizingRow = -1;
    int m_resizeOffset = 0;
    // Set while a key moves the current cell.
    bool m_movingByKey = false;
};

} // namespace arkelo
