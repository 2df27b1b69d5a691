// SPDX-License-Identifier: MIT
#include "pricelist/Unit8.h"

#include "ui_Unit8.h"

#include "platform/activation.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "pricelist/ArkeloUnit2.h"

#include <QItemSelectionModel>
#include <QListWidget>

using namespace arkelo;

TForm8::TForm8(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("TuoteLista"));
    setModal(true);
    ActivationRule::instance().registerWindow(this);
}

void TForm8::buildControls()
{
    ui->setupUi(this);
    TuoteList = ui->TuoteList;
    Button1 = ui->Button1;
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    TuoteList->setStyleSheet(QStringLiteral("QListView::item { height: 16px; }"));

    // As the classic list box: with nothing selected there is no current
    // row either, so no row looks chosen and Down or Home selects the first
    // entry (the view would otherwise make the first row current on focus,
    // without selecting it, and Down would then skip to the second).
    const auto noCurrentWithoutSelection = [this] {
        QItemSelectionModel *selection = TuoteList->selectionModel();
        if (selection->currentIndex().isValid() && !selection->hasSelection())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    };
    connect(TuoteList->selectionModel(), &QItemSelectionModel::currentChanged, this, noCurrentWithoutSelection);
    connect(TuoteList->selectionModel(), &QItemSelectionModel::selectionChanged, this, noCurrentWithoutSelection);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(TuoteList, &QListWidget::itemDoubleClicked, this, guarded([this] { Button1Click(); }));

    setupWindow(this, QStringLiteral("TuoteLista"), QSize(448, 234), Border::Fixed);
}

TForm8::~TForm8() = default;

void TForm8::Button1Click()
{
    const QList<QListWidgetItem *> selected = TuoteList->selectedItems();
    if (selected.isEmpty()) {
        platform().showMessage(this, QStringLiteral("Valitse ensin tuote ja yritä sitten uudelleen!"));
        return;
    }
    Form2->addCatalogueRow(TuoteList->row(selected.constFirst()));
    accept();
}

QStringList TForm8::names() const
{
    QStringList list;
    list.reserve(TuoteList->count());
    for (int i = 0; i < TuoteList->count(); ++i)
        list.append(TuoteList->item(i)->text());
    return list;
}

void TForm8::setNames(const QStringList &names)
{
    TuoteList->clear();
    TuoteList->addItems(names);
}

bool TForm8::contains(const QString &name) const
{
    for (int i = 0; i < TuoteList->count(); ++i)
        if (QString::compare(TuoteList->item(i)->text(), name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
