// SPDX-License-Identifier: MIT
// The price list "Ostokset - Hinnat": the shopping list grid with row and
// grand totals, the product catalogue, the settings and list files, and
// printing.
#pragma once

#include "platform/formbase.h"
#include "platform/platform.h"
#include "pricelist/catalogue.h"
#include "pricelist/pricegrid.h"

#include <QMainWindow>
#include <QStringList>
#include <array>

namespace Ui {
class TForm2;
}
namespace arkelo {
class PriceGridView;
}
class QAction;
class QLabel;
class QStatusBar;

class TForm2 : public arkelo::Form<QMainWindow> {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Controls, by the names everyone uses.
    ARKELO_CONTROL(arkelo::PriceGridView, Taulukko);
    ARKELO_CONTROL(QStatusBar, StatusBar1);
    // The file dialogs: each keeps the full name last chosen in it.
    arkelo::FileDialogOptions OpenDialog1;
    arkelo::FileDialogOptions SaveDialog1;

    int ValittuSarake = 0;
    int ValittuRivi = 0;

    // The grid's cells.
    arkelo::PriceGrid Grid;

    // The product catalogue, loaded and saved with the window; the catalogue
    // list shows it and the product dialog adds to it.
    arkelo::CatalogueModel &catalogue() { return m_catalogue; }
    const arkelo::CatalogueModel &catalogue() const { return m_catalogue; }
    // The currency symbol of the grand total. A new symbol shows at the next
    // computation of the total.
    const QString &Rahamerkki() const { return m_symbol; }
    void setRahamerkki(const QString &symbol) { m_symbol = symbol; }

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    // The grid's column widths as the program knows them (a width from the
    // settings file counts whole even where the screen cannot show it).
    arkelo::ColumnWidths columnWidths() const { return m_widths; }
    void setColumnWidths(const arkelo::ColumnWidths &widths);

    // Methods and handlers.
    void LaskeRivinHinta();
    void LaskeYhteisHinta();
    void FormCreate();
    void FormActivate();
    void FormClose();
    void TaulukkoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    void TaulukkoPoistaRivi(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    // The keyboard's press on a cell (column, row): a move there, or Enter
    // or Space on it (chosen).
    void TaulukkoKeyDown(QPoint cell, bool chosen);
    QChar TaulukkoKeyPress(QChar key);
    void Poistarivi1Click();
    void Listuotelistaan1Click();
    void Listuoteohjelmaan1Click();
    void Mrittunnus1Click();
    void Avaa1Click();
    void Tallenna1Click();
    void Tyhjenn1Click();
    void Sulje1Click();
    void Tulosta1Click();

    // Whether the next press on the grid picks the row to delete.
    bool rowChoiceArmed() const { return m_deleteArmed; }

protected:
    void buildControls() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TaulukkoPress(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    // The press handling of one cell, (-1, -1) for none, whichever way it
    // was pressed.
    void SoluPainettu(QPoint cell);
    // The row choice of "Poista rivi" on one cell.
    void PoistaSolunRivi(QPoint cell);
    // Puts a catalogue product into a new last row (the catalogue list's "Lisää").
    void addCatalogueRow(const arkelo::Product &product);
    QString programFile(const QString &name) const;

    arkelo::LazyUi<Ui::TForm2> ui{this};
    arkelo::CatalogueModel m_catalogue;
    QString m_symbol;
    // The status bar's panels; the second shows the pressed cell, the third
    // the grand total.
    ARKELO_CONTROL(QLabel, Panel0);
    ARKELO_CONTROL(QLabel, Panel1);
    ARKELO_CONTROL(QLabel, Panel2);
    std::array<const arkelo::Control<QLabel> *, 3> m_panels{&Panel0, &Panel1, &Panel2};
    arkelo::ColumnWidths m_widths{};
    bool m_deleteArmed = false;
    bool m_applyingWidths = false;
};
