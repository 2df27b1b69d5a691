// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calendar/Unit5.h"
#include "calendar/Unit6.h"
#include "shell/fonts.h"
#include "shell/style.h"
#include "platform/accessibility.h"
#include "shell/forms.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "shell/ArkeloUnit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TForm1 *Form1 = nullptr;

namespace arkelo {

namespace {

// The toolkit's own dialogs and buttons speak Finnish, like the windows.
void installFinnishDialogs()
{
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void createForms()
{
    QApplication::setApplicationName(QStringLiteral("Arkelo"));
    QApplication::setQuitOnLastWindowClosed(false);
    installStyle();
    installFonts();
    installFinnishDialogs();
    installAccessibility();
    // Each window's creation handler can reach only the windows before it.
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form5 = new TForm5;
    EUROForm1 = new TEUROForm1;
    EUROForm2 = new TEUROForm2;
    EUROForm3 = new TEUROForm3;
    EUROForm4 = new TEUROForm4;
    Form6 = new TForm6;
    Form5->connectSettings(*Form6);
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    Form1->show();
}

template <class T> static void destroy(T *&form)
{
    delete form;
    form = nullptr;
}

void destroyForms()
{
    destroy(Form9);
    destroy(Form8);
    destroy(Form7);
    destroy(Form6);
    destroy(EUROForm4);
    destroy(EUROForm3);
    destroy(EUROForm2);
    destroy(EUROForm1);
    destroy(Form5);
    destroy(Form2);
    destroy(Form1);
}

} // namespace arkelo
