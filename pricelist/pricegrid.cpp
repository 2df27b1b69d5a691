// SPDX-License-Identifier: MIT
#include "pricelist/pricegrid.h"

#include "platform/errors.h"
#include "pricelist/StringUnit.h"

#include <limits>

namespace arkelo {

PriceGrid::PriceGrid(QObject *parent) : QAbstractTableModel(parent), m_rows(2) {}

void PriceGrid::setGridRowCount(int count)
{
    count = qMax(count, 1);
    const int old = gridRowCount();
    if (count > old) {
        beginInsertRows(QModelIndex(), old - 1, count - 2);
        m_rows.resize(size_t(count));
        endInsertRows();
    } else if (count < old) {
        // A few rows dropped leave the sum; many are counted afresh.
        constexpr int Adjusted = 64;
        if (m_sumValid && old - count <= Adjusted) {
            for (int r = count; r < old; ++r)
                countTotal(r, -1);
        } else {
            m_sumValid = false;
        }
        beginRemoveRows(QModelIndex(), count - 1, old - 2);
        m_rows.resize(size_t(count));
        endRemoveRows();
    }
}

QString PriceGrid::cell(int column, int row) const
{
    if (column < 0 || column >= ColumnCount || row < 0 || row >= gridRowCount())
        return QString();
    return m_rows[size_t(row)][size_t(column)];
}

void PriceGrid::setCell(int column, int row, const QString &text)
{
    if (column < 0 || column >= ColumnCount || row < 0 || row >= gridRowCount())
        return;
    QString &cell = m_rows[size_t(row)][size_t(column)];
    if (cell == text && cell.isNull() == text.isNull())
        return;
    const bool total = row > 0 && column == Total;
    if (total)
        countTotal(row, -1);
    cell = text;
    if (total)
        countTotal(row, +1);
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else if (m_batch > 0) {
        rowsChanged(row, row);
    } else {
        const QModelIndex i = index(row - 1, column);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void PriceGrid::setRow(int row, const Row &texts)
{
    if (row < 1 || row >= gridRowCount())
        return;
    countTotal(row, -1);
    m_rows[size_t(row)] = texts;
    countTotal(row, +1);
    rowsChanged(row, row);
}

void PriceGrid::replaceRows(std::vector<Row> &&rows)
{
    if (rows.empty())
        rows.resize(1);
    rows[0] = m_rows[0];
    m_sumValid = false;
    const int count = int(rows.size());
    const int old = gridRowCount();
    if (count < old) {
        beginRemoveRows(QModelIndex(), count - 1, old - 2);
        m_rows.resize(size_t(count));
        endRemoveRows();
    }
    if (count > old) {
        beginInsertRows(QModelIndex(), old - 1, count - 2);
        m_rows.swap(rows);
        endInsertRows();
    } else {
        m_rows.swap(rows);
    }
    const int kept = std::min(count, old);
    if (kept > 1)
        rowsChanged(1, kept - 1);
}

void PriceGrid::rowsChanged(int first, int last)
{
    if (m_batch > 0) {
        if (m_changedLast < m_changedFirst) {
            m_changedFirst = first;
            m_changedLast = last;
        } else {
            m_changedFirst = std::min(m_changedFirst, first);
            m_changedLast = std::max(m_changedLast, last);
        }
        return;
    }
    emit dataChanged(index(first - 1, 0), index(last - 1, ColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
}

PriceGrid::Batch::~Batch()
{
    if (--m_grid.m_batch > 0)
        return;
    // Rows dropped meanwhile are no longer there to report.
    const int first = m_grid.m_changedFirst;
    const int last = std::min(m_grid.m_changedLast, m_grid.gridRowCount() - 1);
    m_grid.m_changedFirst = 0;
    m_grid.m_changedLast = -1;
    if (first <= last)
        m_grid.rowsChanged(first, last);
}

void PriceGrid::countTotal(int row, int sign)
{
    if (!m_sumValid)
        return;
    const QString &text = m_rows[size_t(row)][Total];
    if (text.isEmpty())
        return;
    Currency value;
    if (!TryTextToCurrency(text, value)) {
        if (sign > 0)
            m_unreadTotals.insert(row);
        else
            m_unreadTotals.erase(row);
        return;
    }
    m_sum += sign * __int128(value.raw);
}

Currency PriceGrid::totalsSum() const
{
    if (!m_sumValid) {
        // Whole ten-thousandths add up exactly; 128 bits cannot overflow here.
        m_sum = 0;
        m_unreadTotals.clear();
        for (int r = 1; r < gridRowCount(); ++r) {
            const QString &text = m_rows[size_t(r)][Total];
            Currency value;
            if (text.isEmpty())
                continue;
            if (TryTextToCurrency(text, value))
                m_sum += value.raw;
            else
                m_unreadTotals.insert(r);
        }
        m_sumValid = true;
    }
    // The first total that is no number is the one reported, as a count
    // from the first row would meet it.
    if (!m_unreadTotals.empty())
        TextToCurrency(m_rows[size_t(*m_unreadTotals.begin())][Total]);
    if (m_sum > std::numeric_limits<qint64>::max() || m_sum < std::numeric_limits<qint64>::min())
        throw invalidOp();
    return Currency::fromRaw(qint64(m_sum));
}

int PriceGrid::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : gridRowCount() - 1; }

int PriceGrid::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PriceGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.column(), index.row() + 1);
}

bool PriceGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant PriceGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cell(section, 0);
    return QVariant();
}

Qt::ItemFlags PriceGrid::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The total is the program's to write.
    if (m_editing && !isComputedColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

void computeRowTotal(PriceGrid &grid, int row)
{
    if (row < 1 || row >= grid.gridRowCount())
        return;
    const PriceGrid::Row &texts = grid.row(row);
    if (texts[PriceGrid::Product].isEmpty() || texts[PriceGrid::Price].isEmpty()
        || texts[PriceGrid::Quantity].isEmpty())
        return;
    const Currency price = TextToCurrency(texts[PriceGrid::Price]);
    const Currency quantity = TextToCurrency(texts[PriceGrid::Quantity]);
    const Currency total = currencyMul(price, quantity);
    grid.setCell(PriceGrid::Total, row, MuotoileHinta(CurrencyToText(total), QString(DecimalSeparator)));
}

Currency grandTotal(const PriceGrid &grid) { return grid.totalsSum(); }

QString grandTotalText(const PriceGrid &grid, const QString &symbol)
{
    return MuotoileHinta(CurrencyToText(grandTotal(grid)), QString(DecimalSeparator)) + QLatin1Char(' ') + symbol;
}

} // namespace arkelo
