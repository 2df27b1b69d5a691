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

template <class T, T *&Reference> ProgramWindow entry(const char *name, ProgramWindow::Tool tool)
{
    return {name,
            tool,
            [] { Reference = new T; },
            [] {
                delete Reference;
                Reference = nullptr;
            },
            []() -> QWidget * { return Reference; },
            []() -> LazyControls * { return Reference; }};
}

const std::vector<ProgramWindow> &programWindows()
{
    using Tool = ProgramWindow::Tool;
    static const std::vector<ProgramWindow> windows{
        entry<TForm1, Form1>("Form1", Tool::Launcher),
        entry<TForm2, Form2>("Form2", Tool::PriceList),
        entry<TForm5, Form5>("Form5", Tool::Calendar),
        entry<TEUROForm1, EUROForm1>("EUROForm1", Tool::Calculator),
        entry<TEUROForm2, EUROForm2>("EUROForm2", Tool::Calculator),
        entry<TEUROForm3, EUROForm3>("EUROForm3", Tool::Calculator),
        entry<TEUROForm4, EUROForm4>("EUROForm4", Tool::Calculator),
        entry<TForm6, Form6>("Form6", Tool::Calendar),
        entry<TForm7, Form7>("Form7", Tool::PriceList),
        entry<TForm8, Form8>("Form8", Tool::PriceList),
        entry<TForm9, Form9>("Form9", Tool::PriceList),
    };
    return windows;
}

void createForms()
{
    QApplication::setApplicationName(QStringLiteral("Arkelo"));
    QApplication::setQuitOnLastWindowClosed(false);
    installStyle();
    installFonts();
    installFinnishDialogs();
    installAccessibility();
    for (const ProgramWindow &window : programWindows())
        window.create();
    Form5->connectSettings(*Form6);
    Form1->show();
}

void destroyForms()
{
    const auto &windows = programWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        window->destroy();
}

} // namespace arkelo
