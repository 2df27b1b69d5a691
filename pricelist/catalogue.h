// SPDX-License-Identifier: MIT
// The product catalogue: the names and their unit prices in one place, read
// from and written to the catalogue files, and shown as a list of names.
#pragma once

#include "pricelist/pricefiles.h"

#include <QAbstractListModel>
#include <QStringList>

namespace arkelo {

struct Product {
    QString name;
    QString price;
};

class CatalogueModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CatalogueModel(QObject *parent = nullptr);

    // One row per name; the name is what a view shows.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QStringList &names() const { return m_names; }
    // The unit prices, price i for name i.
    const QStringList &HintaList() const { return m_prices; }
    Catalogue contents() const { return Catalogue{m_names, m_prices}; }

    // Whether a product of that name is there: the name as the files store
    // it (a character the code page lacks is '?'), letter case aside.
    bool contains(const QString &name) const;
    // Appends a product, its name in the stored form. A name that is empty
    // in that form or already there is refused (false) and nothing changes.
    bool add(const QString &name, const QString &price);
    // Product row; throws ListIndexError when the row has no name or no price.
    Product product(int row) const;
    // Replaces the whole catalogue.
    void replace(const Catalogue &catalogue);

    // The products of the files in folder, paired line by line
    // (pairCatalogue); returns what was set aside. Where neither file is
    // there the catalogue stays as it was; where one is, the other counts as
    // empty. Both are read before anything changes: a file that cannot be
    // read throws FileError and leaves the catalogue.
    PairedCatalogue load(const QString &folder);
    // Writes both files; another copy of the program may have added products
    // since they were read: theirs are kept, ours appended (mergeCatalogues).
    void save(const QString &folder) const;

private:
    QStringList m_names;
    QStringList m_prices;
};

} // namespace arkelo
