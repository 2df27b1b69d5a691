// SPDX-License-Identifier: MIT
#include "pricelist/ArkeloUnit2.h"

#include "ui_ArkeloUnit2.h"

#include "platform/activation.h"
#include "platform/errors.h"
#include "platform/faces.h"
#include "pricelist/forms.h"
#include "platform/launcher.h"
#include "platform/guard.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegridview.h"
#include "pricelist/printdocument.h"
#include "pricelist/printlayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTextDocument>

using namespace arkelo;

namespace {
// A list longer than this shows its work in a progress window.
constexpr int LongList = 5000;

// The widest a column is drawn; a wider width from the settings file is
// still the column's width for the files and the print check.
constexpr int MaxShownWidth = 32767;

// What the reading of the catalogue files left out of the catalogue, in
// one message; empty when it left nothing out.
QString setAsideNote(const PairedCatalogue &found)
{
    if (found.namesWithoutPrice.isEmpty() && found.pricesWithoutName.isEmpty())
        return QString();
    // A few of each, so the message stays a message whatever the files hold.
    const auto listed = [](QStringList items) {
        constexpr qsizetype Shown = 5;
        const qsizetype more = items.size() - Shown;
        if (more <= 0)
            return items.join(QStringLiteral(", "));
        items.resize(Shown);
        return items.join(QStringLiteral(", ")) + QStringLiteral(" ja %1 muuta").arg(more);
    };
    QStringList lines{QStringLiteral("Tuotetiedostojen nimet ja hinnat eivät täsmää! Nämä jäävät pois tuotelistasta:")};
    if (!found.namesWithoutPrice.isEmpty())
        lines << QStringLiteral("Tuotteet ilman hintaa: ") + listed(found.namesWithoutPrice);
    if (!found.pricesWithoutName.isEmpty()) {
        QStringList numbers;
        for (const int line : found.pricesWithoutName)
            numbers << QString::number(line);
        lines << QStringLiteral("Hinnat ilman nimeä hintatiedoston riveillä: ") + listed(numbers);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TForm2::TForm2(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ostokset - Hinnat"));
    m_widths = DesignedColumnWidths;
    const QStringList filters{nameFilter(QStringLiteral("Tekstitiedostot (*.txt)"), QStringLiteral("*.txt")),
                              nameFilter(QStringLiteral("Kaikki tiedostot"), QStringLiteral("*"))};
    for (FileDialogOptions *dialog : {&OpenDialog1, &SaveDialog1}) {
        dialog->filters = filters;
        dialog->defaultSuffix = QStringLiteral("txt");
    }
    // The files are read when the launcher hands over, not on a return from
    // the calculator's modeless windows: that would drop what was added
    // since, and the close would write the loss over the files.
    ActivationRule::instance().registerWindow(
        this, [this] { FormActivate(); }, ActivationRule::Trigger::HandOver);
    runGuarded([this] { FormCreate(); });
}

void TForm2::buildControls()
{
    ui->setupUi(this);

    QFont windowFont = font();
    windowFont.setPixelSize(16);
    setFont(windowFont);
    QFont gridFont(faces::mono());
    gridFont.setPixelSize(19);
    gridFont.setBold(true);
    Taulukko->setFont(gridFont);
    Taulukko->setHeadingFont(gridFont);
    Taulukko->setModel(&Grid);

    StatusBar1->setFixedHeight(27);
    const int panelWidths[] = {400, 50, 0};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (panelWidths[i] > 0)
            panel->setFixedWidth(panelWidths[i]);
        StatusBar1->addWidget(panel, panelWidths[i] > 0 ? 0 : 1);
    }

    setColumnWidths(DesignedColumnWidths);
    connect(Taulukko->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_applyingWidths && column >= 0 && column < GridColumnCount)
            m_widths[size_t(column)] = size;
    });

    Taulukko->keyFilter = [this](QChar c) { return TaulukkoKeyPress(c); };
    // While a row is being chosen for deletion, Space chooses the current row.
    Taulukko->spaceChooses = [this] { return m_deleteArmed; };
    connect(Taulukko, &PriceGridView::pressed, this,
            guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { TaulukkoPress(b, m, p); }));
    connect(Taulukko, &PriceGridView::keyPressed, this,
            guarded([this](QPoint cell, bool chosen) { TaulukkoKeyDown(cell, chosen); }));

    connectHandler(ui->Tyhjenn1, &QAction::triggered, this, &TForm2::Tyhjenn1Click);
    connectHandler(ui->Avaa1, &QAction::triggered, this, &TForm2::Avaa1Click);
    connectHandler(ui->Tallenna1, &QAction::triggered, this, &TForm2::Tallenna1Click);
    connectHandler(ui->Tulosta1, &QAction::triggered, this, &TForm2::Tulosta1Click);
    connectHandler(ui->Sulje1, &QAction::triggered, this, &TForm2::Sulje1Click);
    connectHandler(ui->Listuotelistaan1, &QAction::triggered, this, &TForm2::Listuotelistaan1Click);
    connectHandler(ui->Listuoteohjelmaan1, &QAction::triggered, this, &TForm2::Listuoteohjelmaan1Click);
    connectHandler(ui->Poistarivi1, &QAction::triggered, this, &TForm2::Poistarivi1Click);
    connectHandler(ui->Mrittunnus1, &QAction::triggered, this, &TForm2::Mrittunnus1Click);

    setupWindow(this, QStringLiteral("Ostokset - Hinnat"), QSize(673, 495), Border::Fixed);
}

TForm2::~TForm2()
{
    // The grid's cells go before the view does: the view lets go of them
    // (and of any open cell editor) first.
    if (controlsBuilt())
        Taulukko->setModel(nullptr);
}

QString TForm2::panelText(int panel) const { return m_panels.at(size_t(panel))->get()->text(); }

void TForm2::setPanelText(int panel, const QString &text) { m_panels.at(size_t(panel))->get()->setText(text); }

void TForm2::setColumnWidths(const ColumnWidths &widths)
{
    // Reaching the grid builds it, with the designed widths: they go first.
    PriceGridView *const grid = Taulukko;
    m_applyingWidths = true;
    for (int c = 0; c < GridColumnCount; ++c) {
        // A column is never narrower than nothing.
        m_widths[size_t(c)] = qMax(0, widths[size_t(c)]);
        grid->setColumnWidth(c, qMin(m_widths[size_t(c)], MaxShownWidth));
    }
    m_applyingWidths = false;
}

QString TForm2::programFile(const QString &name) const { return QDir(platform().programFolder()).filePath(name); }

void TForm2::FormCreate()
{
    for (int c = 0; c < GridColumnCount; ++c)
        Grid.setCell(c, 0, columnHeading(c));
}

void TForm2::LaskeRivinHinta() { computeRowTotal(Grid, ValittuRivi); }

void TForm2::LaskeYhteisHinta()
{
    try {
        setPanelText(2, grandTotalText(Grid, m_symbol));
    } catch (const Error &) {
        // The total there belongs to other rows: none is shown, on screen
        // or on paper, until one can be counted.
        setPanelText(2, QString());
        throw;
    }
}

void TForm2::TaulukkoPress(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)
{
    // The row choice takes one press only, whatever it hits.
    if (m_deleteArmed) {
        m_deleteArmed = false;
        TaulukkoPoistaRivi(button, shift, point);
    } else {
        TaulukkoMouseDown(button, shift, point);
    }
}

void TForm2::TaulukkoKeyDown(QPoint cell, bool chosen)
{
    if (m_deleteArmed) {
        // Moving to the row to delete chooses nothing yet.
        if (!chosen)
            return;
        m_deleteArmed = false;
        PoistaSolunRivi(cell);
    } else {
        SoluPainettu(cell);
    }
}

void TForm2::TaulukkoMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint point)
{
    SoluPainettu(Taulukko->cellAt(point));
}

void TForm2::SoluPainettu(QPoint cell)
{
    ValittuSarake = cell.x();
    ValittuRivi = cell.y();
    setPanelText(1, QStringLiteral("%1,%2").arg(ValittuSarake).arg(ValittuRivi));
    Grid.setEditing(!(ValittuRivi == 0 || isComputedColumn(ValittuSarake)));
    if (ValittuRivi > 0)
        LaskeRivinHinta();
    LaskeYhteisHinta();
}

QChar TForm2::TaulukkoKeyPress(QChar key)
{
    // Only the price and quantity columns take numbers alone; the column is
    // the one last pressed, not one reached by the arrow keys.
    if (!takesNumbersOnly(ValittuSarake))
        return key;
    // Escape is the editor's "cancel", not a typed character.
    if (key == QChar(27))
        return key;
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    if (key == QChar(8) || key == QLatin1Char('.') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    return QChar();
}

void TForm2::Poistarivi1Click()
{
    if (Grid.gridRowCount() == 2) {
        platform().showMessage(this, QStringLiteral("Et voi poistaa rivejä, sillä niitä on vain 1!"));
        return;
    }
    m_deleteArmed = true;
}

void TForm2::TaulukkoPoistaRivi(Qt::MouseButton, Qt::KeyboardModifiers, QPoint point)
{
    PoistaSolunRivi(Taulukko->cellAt(point));
}

void TForm2::PoistaSolunRivi(QPoint cell)
{
    ValittuSarake = cell.x();
    ValittuRivi = cell.y();
    if (ValittuRivi < 1)
        return;
    const int chosen = ValittuRivi;
    if (!Form9->ask(QStringLiteral("Haluatko varmasti poistaa tämän rivin?")))
        return;
    const int last = Grid.gridRowCount() - 1;
    if (chosen < last)
        Grid.setRow(chosen, Grid.row(last));
    Grid.setGridRowCount(last);
    // The total shown (and printed) is the remaining rows' own.
    LaskeYhteisHinta();
}

void TForm2::Listuotelistaan1Click()
{
    if (m_catalogue.rowCount() == 0) {
        platform().showMessage(this, QStringLiteral("Tuotelista on tyhjä! Lisää ainakin 1 tuote ja yritä uudelleen!"));
        return;
    }
    // The row goes in while the list still shows: an error on the way keeps
    // the list open.
    Form8->choose(m_catalogue, [this](const Product &product) { addCatalogueRow(product); });
}

void TForm2::addCatalogueRow(const Product &product)
{
    const int row = Grid.gridRowCount();
    Grid.setGridRowCount(row + 1);
    Grid.setRow(row, {product.name, product.price, QStringLiteral("1"), product.price});
    LaskeYhteisHinta();
}

void TForm2::Listuoteohjelmaan1Click() { Form7->addProduct(m_catalogue); }

void TForm2::Mrittunnus1Click()
{
    if (const std::optional<QString> symbol = Form7->askSymbol())
        setRahamerkki(*symbol);
}

void TForm2::FormActivate()
{
    seedDataFolder(platform().executableFolder(), platform().programFolder());
    const PairedCatalogue found = m_catalogue.load(platform().programFolder());
    if (const QString settingsFile = programFile(SettingsFileName); QFileInfo::exists(settingsFile)) {
        const IniFile AsetusIni(settingsFile);
        const PriceSettings settings = readSettings(AsetusIni);
        // Whole, however long: the field's limit is for typing.
        Form7->setSymbol(settings.symbol);
        setRahamerkki(settings.symbol);
        setColumnWidths(settings.widths);
        OpenDialog1.initialPath = settings.openPath;
        SaveDialog1.initialPath = settings.savePath;
    }
    if (const QString note = setAsideNote(found); !note.isEmpty())
        platform().showMessage(this, note);
}

void TForm2::FormClose()
{
    try {
        // Another copy of the program may have added products since the
        // files were read: theirs are kept, ours appended.
        m_catalogue.save(platform().programFolder());
        IniFile AsetusIni(programFile(SettingsFileName));
        writeSettings(AsetusIni, PriceSettings{m_symbol, m_widths, OpenDialog1.initialPath, SaveDialog1.initialPath});
        AsetusIni.save();
    } catch (const FileError &) {
        platform().showMessage(this, QStringLiteral("Ei voitu luoda tallennustiedostoa Ostoslistan tuotetiedoille. "
                                                    "Varmista, että asema ei ole kirjoitussuojattu ja että siinä on "
                                                    "tarpeeksi vapaata tilaa!"));
    }
    showLauncher();
    platform().sleep(500);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    runGuarded([this] { FormClose(); });
    event->accept();
}

void TForm2::Tallenna1Click()
{
    const std::optional<QString> chosen = platform().saveFileName(this, SaveDialog1);
    if (!chosen)
        return;
    SaveDialog1.initialPath = *chosen;
    // A file that is there but cannot be read is not saved over: the new
    // file would take its permissions and not open either.
    if (QFile existing(*chosen);
        existing.exists() && QFileInfo(*chosen).isFile() && !existing.open(QIODevice::ReadOnly))
        throw unableToWrite(*chosen);
    // The file holds this list and nothing else: rows of a longer list saved
    // there before would come back on the next opening.
    BusyCursor busy;
    saveListFile(*chosen, Grid);
}

void TForm2::Avaa1Click()
{
    const std::optional<QString> chosen = platform().openFileName(this, OpenDialog1);
    if (!chosen)
        return;
    OpenDialog1.initialPath = *chosen;
    BusyCursor busy;
    // A file that is there but cannot be read is an error, not an empty
    // list: the grid (perhaps an unsaved list) stays as it was.
    const int unread = readListFile(*chosen, Grid, [this](int row) {
        ValittuRivi = row;
        LaskeRivinHinta();
    });
    if (unread == 0) {
        LaskeYhteisHinta();
        return;
    }
    // Every row came in; the first one that cannot be counted is shown as
    // a typed one is: the total of the others, and its own number pressed,
    // which reports it.
    try {
        LaskeYhteisHinta();
    } catch (const Error &) {
        // No total then; the row's report below is the one the user gets.
    }
    const PriceGrid::Row &row = Grid.row(unread);
    Currency price;
    const QPoint cell(TryTextToCurrency(row[PriceGrid::Price], price) ? PriceGrid::Quantity : PriceGrid::Price, unread);
    Taulukko->setCurrentIndex(Grid.index(cell.y() - 1, cell.x()));
    SoluPainettu(cell);
}

void TForm2::Tyhjenn1Click()
{
    if (!Form9->ask(QStringLiteral("Haluatko varmasti sulkea ostoslistan ja tehdä uuden?\n"
                                   "(Kaikki tallentamattomat tiedot menetetään!)")))
        return;
    for (int c = 0; c < PriceGrid::ColumnCount; ++c)
        Grid.setCell(c, 1, QString());
    Grid.setGridRowCount(2);
    // The new list's total, not the old one's.
    LaskeYhteisHinta();
}

void TForm2::Sulje1Click() { close(); }

void TForm2::Tulosta1Click()
{
    if (columnsTooWide(m_widths)) {
        platform().showMessage(this,
                               QStringLiteral("Tulostaminen epäonnistui. Sarakkeiden yhteisleveys on liian suuri! "
                                              "Pienennä sarakkeiden leveyttä ja yritä uudelleen!"));
        return;
    }
    BusyCursor busy;
    // A long list says how far the print has come; it can be stopped until
    // the pages start for the printer.
    std::unique_ptr<QProgressDialog> progress;
    if (Grid.gridRowCount() > LongList) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Valmistellaan tulostusta..."),
                                                     QStringLiteral("Peruuta"), 0, 0, this);
        progress->setWindowTitle(QStringLiteral("Tulostus"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
        progress->setAutoReset(false);
        progress->setAutoClose(false);
        progress->show();
        progress->setValue(0);
    }
    const auto stopped = [&] {
        if (!progress)
            return false;
        QCoreApplication::processEvents();
        return progress->wasCanceled();
    };
    QStringList lines = printLines(Grid, m_widths);
    lines << QString() << printTotalLine(panelText(2));
    if (stopped())
        return;
    const std::unique_ptr<QTextDocument> document = makePrintDocument(lines, Taulukko->font());
    lines.clear();
    if (stopped())
        return;
    const std::unique_ptr<PrintJob> job = platform().defaultPrinter(QStringLiteral("Arkelo"), false);
    paginateForPrinter(*document, *job);
    if (stopped())
        return;
    if (progress) {
        progress->setCancelButton(nullptr);
        progress->setLabelText(QStringLiteral("Tulostetaan..."));
    }
    printDocument(*document, *job, [&](int page, int pages) {
        if (!progress)
            return;
        progress->setMaximum(pages);
        progress->setLabelText(QStringLiteral("Tulostetaan sivua %1/%2...").arg(page).arg(pages));
        progress->setValue(page - 1);
    });
}
