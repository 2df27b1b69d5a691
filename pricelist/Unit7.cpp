// SPDX-License-Identifier: MIT
#include "pricelist/Unit7.h"

#include "ui_Unit7.h"

#include "calculator/currency.h"
#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "pricelist/catalogue.h"
#include "pricelist/linefield.h"

#include <QScopeGuard>
#include <utility>

using namespace arkelo;

TForm7::TForm7(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Uuden tuotteen lisääminen/rahatunnuksen asetus"));
    setModal(true);
    ActivationRule::instance().registerWindow(this);
}

void TForm7::buildControls()
{
    ui->setupUi(this);

    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    QFont addFont = Button1->font();
    addFont.setPixelSize(19);
    Button1->setFont(addFont);
    QFont okFont = Button2->font();
    okFont.setPixelSize(24);
    Button2->setFont(okFont);

    // Whole currency units only: digits and Backspace, no point, no comma.
    installNumberKeyPress(Edit2, NumberKeys::WholeNumbers,
                          [](QChar c) { return c != QChar(8) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')); });
    // Every other way in (paste, drop, input method) obeys the same rules.
    LineField::install(Edit1);
    LineField::install(Edit2, LineField::Kind::Digits);
    m_symbolField = LineField::install(Edit3, LineField::Kind::Text, 10);
    if (m_symbol)
        m_symbolField->setProgramText(*m_symbol);
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));

    setupWindow(this, QStringLiteral("Uuden tuotteen lisääminen/rahatunnuksen asetus"), QSize(457, 234), Border::Fixed);
}

TForm7::~TForm7() = default;

void TForm7::setSymbol(const QString &symbol)
{
    // Put in now, or by the build step when the dialog first shows.
    m_symbol = symbol;
    if (controlsBuilt())
        m_symbolField->setProgramText(symbol);
}

bool TForm7::addProduct(CatalogueModel &catalogue)
{
    setWindowTitle(QStringLiteral("Uuden tuotteen lisääminen.."));
    Panel1->show();
    // Each opening starts in the name, whichever control had the focus
    // when the dialog last closed; the last name stays, selected, so typing
    // replaces it.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    m_catalogue = &catalogue;
    const auto release = qScopeGuard([this] { m_catalogue = nullptr; });
    return exec() == Accepted;
}

std::optional<QString> TForm7::askSymbol()
{
    setWindowTitle(QStringLiteral("Määritä rahayksikön tunnus.."));
    Panel2->show();
    Edit3->setFocus(Qt::OtherFocusReason);
    Edit3->selectAll();
    m_chosenSymbol.reset();
    exec();
    return std::exchange(m_chosenSymbol, std::nullopt);
}

void TForm7::Button1Click()
{
    // The check runs on the name as the files store it, so two names
    // that only the code page's '?' tells apart are one product.
    const QString name = storableText(Edit1->text());
    if (name.isEmpty()) {
        platform().showMessage(this, QStringLiteral("Tuotteen nimi puuttuu!"));
        return;
    }
    // The page shows only while a catalogue is given.
    if (!m_catalogue)
        return;
    if (m_catalogue->contains(name)) {
        platform().showMessage(this, QStringLiteral("Tuote on jo olemassa!"));
        return;
    }
    // A price no total can count (past the money type's range) is no price
    // either: taken, it would fail every total it entered.
    Currency price;
    if (Edit2->text().isEmpty() || !TryTextToCurrency(Edit2->text(), price)) {
        platform().showMessage(this, QStringLiteral("Hinta puuttuu"));
        return;
    }
    m_catalogue->add(name, Edit2->text());
    accept();
}

void TForm7::Button2Click()
{
    m_chosenSymbol = Edit3->text();
    accept();
}

void TForm7::FormClose()
{
    Panel1->hide();
    Panel2->hide();
}

void TForm7::done(int result)
{
    runGuarded([this] { FormClose(); });
    QDialog::done(result);
}
