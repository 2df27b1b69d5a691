// SPDX-License-Identifier: MIT
#include "calculator/Unit3.h"

#include "ui_Unit3.h"

#include "calculator/calcfile.h"
#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QResizeEvent>

using namespace arkelo;

// Shows a calculation as editable text and saves it under a name the user picks. Text comes in
// through setText; saving takes it out through text(), asks about characters the file can't hold,
// then encodes and writes it. Each resize event goes to FormResize, which keeps the minimum size
// and refits the text area.
TEUROForm3::TEUROForm3(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("EUROForm3"));
    setWindowTitle(QStringLiteral("Lasku:"));
    ActivationRule::instance().registerWindow(this);
}

void TEUROForm3::buildControls()
{
    ui->setupUi(this);
    Memo1->setAccessibleName(QStringLiteral("Laskun teksti"));
    // A tab typed into a calculation would be saved with it.
    tabMovesFocusOnly(Memo1);
    setupWindow(this, QStringLiteral("Lasku:"), MinimumWindowSize, Border::Sizeable);
    setMinimumSize(MinimumWindowSize);
    resize(MinimumWindowSize);
    centreOnScreen(this);
    connect(Tallenna1, &QAction::triggered, this, guarded([this] { Tallenna1Click(); }));
}

TEUROForm3::~TEUROForm3() = default;

QString TEUROForm3::text() const { return Memo1->toPlainText(); }

// A new text starts a new editing history.
void TEUROForm3::setText(const QString &text) { Memo1->setPlainText(text); }

// A cancelled dialog and a declined question both return before the write, so neither touches a
// file.
void TEUROForm3::Tallenna1Click()
{
    FileDialogOptions options;
    options.filters = CalcFileFilters();
    options.defaultSuffix = CalcFileSuffix;
    const std::optional<QString> name = platform().saveFileName(this, options);
    if (!name)
        return;
    const QString text = this->text();
    // The format keeps its code page; the user hears first what it changes.
    const QString question = UnstorableQuestion(text);
    if (!question.isEmpty() && !platform().ask(this, question))
        return;
    WriteFileAtomically(WithCalcFileSuffix(*name), ViewerTextToFileBytes(text));
}

QSize TEUROForm3::outerSize() const { return size() + ClassicFrame; }

// Works in outer sizes: a window of 395 x 208 counts as 403 x 235, is widened to 416 x 208, and
// the text area becomes 401 x 169.
void TEUROForm3::FormResize()
{
    const int w = std::max(outerSize().width(), MinimumSize.width());
    const int h = std::max(outerSize().height(), MinimumSize.height());
    if (w != outerSize().width() || h != outerSize().height())
        resize(QSize(w, h) - ClassicFrame);
    Memo1->setGeometry(8, 8, w - MemoMargins.width(), h - MemoMargins.height());
}

void TEUROForm3::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // An exception must not escape from an event handler into Qt's event loop.
    runGuarded([this] { FormResize(); });
}
