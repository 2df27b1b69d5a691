// SPDX-License-Identifier: MIT
#include "calculator/tape.h"

#include "platform/errors.h"
#include "platform/textfile.h"

namespace arkelo {

const QString &Tape::row(int index) const
{
    if (index < 0 || index >= count())
        throw listIndexError(index);
    return m_rows[static_cast<size_t>(index)];
}

void Tape::append(const QString &text) { append({text}); }

void Tape::append(std::initializer_list<QString> texts)
{
    if (texts.size() == 0)
        return;
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
    // A row is one line of the calculation file, whatever reached the display.
    for (const QString &text : texts)
        m_rows.push_back(firstLine(text));
    endInsertRows();
}

void Tape::replaceLast(const QString &text)
{
    if (m_rows.empty())
        throw listIndexError(-1);
    m_rows.back() = firstLine(text);
    const QModelIndex last = index(count() - 1);
    emit dataChanged(last, last, {Qt::DisplayRole});
}

void Tape::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    endResetModel();
}

int Tape::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant Tape::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return m_rows[static_cast<size_t>(index.row())];
}

} // namespace arkelo
