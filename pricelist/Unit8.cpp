// SPDX-License-Identifier: MIT
#include "pricelist/Unit8.h"

#include "ui_Unit8.h"

#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "pricelist/catalogue.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QScopeGuard>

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
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    TuoteList->setStyleSheet(QStringLiteral("QListView::item { height: 16px; }"));

    TuoteList->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(TuoteList, &QAbstractItemView::doubleClicked, this, guarded([this] { Button1Click(); }));

    setupWindow(this, QStringLiteral("TuoteLista"), QSize(448, 234), Border::Fixed);
}

TForm8::~TForm8() = default;

void TForm8::choose(CatalogueModel &catalogue, const std::function<void(const Product &)> &take)
{
    if (m_catalogue != &catalogue)
        setCatalogue(&catalogue);
    m_take = take;
    const auto release = qScopeGuard([this] { m_take = nullptr; });
    // With nothing selected the list opens on no entry at all: the view
    // would otherwise make the first one current as it takes the focus and
    // announce it as focused, though Enter and Space would not choose it.
    if (!TuoteList->selectionModel()->hasSelection())
        TuoteList->setCurrentIndex(QModelIndex());
    exec();
}

bool TForm8::eventFilter(QObject *watched, QEvent *event)
{
    // From no entry, End goes to the last entry and Page Down a page down
    // from the top, as from the first; the view alone would stop at the
    // first entry for either.
    if (watched == TuoteList.get() && event->type() == QEvent::KeyPress && !TuoteList->currentIndex().isValid()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int rows = TuoteList->model() ? TuoteList->model()->rowCount() : 0;
        if (rows > 0 && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_End || key->key() == Qt::Key_PageDown)) {
            QModelIndex target = TuoteList->model()->index(rows - 1, 0);
            if (key->key() == Qt::Key_PageDown) {
                const QModelIndex pageEnd = TuoteList->indexAt(QPoint(0, TuoteList->viewport()->height() - 1));
                if (pageEnd.isValid())
                    target = pageEnd;
            }
            TuoteList->setCurrentIndex(target);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TForm8::setCatalogue(CatalogueModel *catalogue)
{
    m_catalogue = catalogue;
    QItemSelectionModel *old = TuoteList->selectionModel();
    TuoteList->setModel(catalogue);
    delete old;
    // As the classic list box: with nothing selected there is no current
    // row either, so no row looks chosen and Down or Home selects the first
    // entry (the view would otherwise make the first row current on focus,
    // without selecting it, and Down would then skip to the second). A mouse
    // press makes its row current before it selects it; that row stays.
    QItemSelectionModel *selection = TuoteList->selectionModel();
    const auto noCurrentWithoutSelection = [selection] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        if (selection->currentIndex().isValid() && !selection->hasSelection())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    };
    connect(selection, &QItemSelectionModel::currentChanged, this, noCurrentWithoutSelection);
    connect(selection, &QItemSelectionModel::selectionChanged, this, noCurrentWithoutSelection);
}

void TForm8::Button1Click()
{
    const QModelIndexList selected =
        TuoteList->selectionModel() ? TuoteList->selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty() || !m_catalogue) {
        platform().showMessage(this, QStringLiteral("Valitse ensin tuote ja yritä sitten uudelleen!"));
        return;
    }
    const Product product = m_catalogue->product(selected.constFirst().row());
    if (m_take)
        m_take(product);
    accept();
}
