// SPDX-License-Identifier: MIT
#include "pricelist/catalogue.h"

#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace arkelo {

CatalogueModel::CatalogueModel(QObject *parent) : QAbstractListModel(parent) {}

int CatalogueModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_names.size()); }

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.at(index.row());
    return QVariant();
}

Qt::ItemFlags CatalogueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool CatalogueModel::contains(const QString &name) const
{
    const QString stored = storableText(name);
    for (const QString &known : m_names) {
        if (QString::compare(known, stored, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CatalogueModel::add(const QString &name, const QString &price)
{
    const QString stored = storableText(name);
    if (stored.isEmpty() || contains(stored))
        return false;
    const int row = int(m_names.size());
    beginInsertRows(QModelIndex(), row, row);
    m_names.append(stored);
    m_prices.append(price);
    endInsertRows();
    return true;
}

Product CatalogueModel::product(int row) const
{
    if (row < 0 || row >= m_names.size() || row >= m_prices.size())
        throw listIndexError(row);
    return Product{m_names.at(row), m_prices.at(row)};
}

void CatalogueModel::replace(const Catalogue &catalogue)
{
    beginResetModel();
    m_names = catalogue.names;
    m_prices = catalogue.prices;
    endResetModel();
}

PairedCatalogue CatalogueModel::load(const QString &folder)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(NamesFileName)) && !QFileInfo::exists(dir.filePath(PricesFileName)))
        return PairedCatalogue{contents(), {}, {}};
    PairedCatalogue paired = pairCatalogue(readCatalogue(folder));
    replace(paired.products);
    return paired;
}

void CatalogueModel::save(const QString &folder) const
{
    writeCatalogue(folder, mergeCatalogues(readCatalogue(folder), contents()));
}

} // namespace arkelo
