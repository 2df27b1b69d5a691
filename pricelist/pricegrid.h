// SPDX-License-Identifier: MIT
// The shopping list's cells: the columns of gridcolumns.h (product, unit
// price, quantity, row total) and a heading row 0 followed by the data rows.
// As an item model the data rows are its rows and row 0 is the horizontal
// header, so the heading stays in place while the list scrolls.
#pragma once

#include "calculator/currency.h"
#include "pricelist/gridcolumns.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <set>
#include <vector>

namespace arkelo {

class PriceGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = GridColumnCount;
    // The columns the logic reaches by name. Every column of the table has
    // one, so a column added there is one whose handling has been looked at.
    enum Column { Product = 0, Price = 1, Quantity = 2, Total = 3, NamedColumns };
    using Row = std::array<QString, ColumnCount>;
    static_assert(NamedColumns == ColumnCount, "name every column of GridColumns in PriceGrid::Column");
    static_assert(GridColumns[Total].computed && !GridColumns[Total].listKey,
                  "the row total is the program's to write and is not stored");
    static_assert(GridColumns[Price].numbersOnly && GridColumns[Quantity].numbersOnly && GridColumns[Product].listKey
                      && GridColumns[Price].listKey && GridColumns[Quantity].listKey,
                  "the price and quantity take numbers, and a row's name, price and quantity are stored");

    explicit PriceGrid(QObject *parent = nullptr);

    // The grid's own row numbers: 0 is the heading, data rows from 1.
    int gridRowCount() const { return int(m_rows.size()); }
    // Rows dropped lose their texts; rows added start empty. At least the
    // heading row always stays.
    void setGridRowCount(int count);
    QString cell(int column, int row) const;
    // A cell outside the grid is left alone.
    void setCell(int column, int row, const QString &text);
    void setRow(int row, const Row &texts);
    // The data rows become rows[1..] in one step (rows[0] stands for the
    // heading, which stays): rows both had before and after change their
    // texts, the others come or go.
    void replaceRows(std::vector<Row> &&rows);

    // While one is alive, changed cells are not reported one by one: the
    // rows changed are reported once, when the last one ends.
    class Batch {
    public:
        explicit Batch(PriceGrid &grid) : m_grid(grid) { ++m_grid.m_batch; }
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        PriceGrid &m_grid;
    };
    const Row &row(int row) const { return m_rows[size_t(row)]; }

    // Whether a cell's text may be typed over (switched by the presses).
    bool editing() const { return m_editing; }
    void setEditing(bool on) { m_editing = on; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The sum of the non-empty row totals, as grandTotal() gives it. Kept
    // as the cells change, so that it costs the same for any number of rows.
    Currency totalsSum() const;

private:
    // Reports rows first to last (grid numbering) as changed, now or at the
    // end of the batch.
    void rowsChanged(int first, int last);
    // Row r's total text leaves the kept sum, or comes into it.
    void countTotal(int row, int sign);

    // The kept sum: the exact sum of the totals that are numbers, and the
    // rows whose totals are not; recounted from the cells when not valid.
    mutable bool m_sumValid = false;
    mutable __int128 m_sum = 0;
    mutable std::set<int> m_unreadTotals;

    std::vector<Row> m_rows;
    bool m_editing = true;
    int m_batch = 0;
    int m_changedFirst = 0, m_changedLast = -1; // gathered in a batch
};

// Row r's total, price times quantity rounded to four decimals and shown
// with two, when its name, price and quantity are all filled in; otherwise
// the total cell keeps its text. Throws ConvertError for a price or quantity
// that is not a number and InvalidOpError for a product out of range.
void computeRowTotal(PriceGrid &grid, int row);

// The sum of every non-empty row total, exact. Throws ConvertError for a
// total that is not a number and InvalidOpError for a sum out of range.
Currency grandTotal(const PriceGrid &grid);
// The grand total as the status bar shows it: two decimals, a blank, the
// currency symbol.
QString grandTotalText(const PriceGrid &grid, const QString &symbol);

} // namespace arkelo
