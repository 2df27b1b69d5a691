// SPDX-License-Identifier: MIT
// The calculator's paper tape: text rows in the order written. A row never
// holds a line break: text written there ends at its first CR, LF or NUL.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace arkelo {

class Tape : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(m_rows.size()); }
    const QString &row(int index) const; // throws ListIndexError when out of range
    const std::vector<QString> &rows() const { return m_rows; }

    void append(const QString &text);
    void append(std::initializer_list<QString> texts);
    void replaceLast(const QString &text);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> m_rows;
};

} // namespace arkelo
