// SPDX-License-Identifier: MIT
#include "shell/ArkeloUnit1.h"

#include "ui_ArkeloUnit1.h"

#include "calculator/Unit1.h"
#include "calendar/Unit5.h"
#include "platform/activation.h"
#include "platform/bitbutton.h"
#include "shell/forms.h"
#include "platform/launcher.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "pricelist/ArkeloUnit2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QTimer>

using namespace arkelo;

TForm1::TForm1(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Arkelo"));
    setLauncherWindow(this);
    ActivationRule::instance().registerWindow(this);
    // The launcher shows at once: its creation builds its controls.
    runGuarded([this] { FormCreate(); });
}

void TForm1::buildControls()
{
    ui->setupUi(this);
    setupWindow(this, QStringLiteral("Arkelo"), QSize(419, 113));
    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, guarded([this] { BitBtn3Click(); }));
    // A tool's controls are built when the user points at its button or
    // moves the keyboard focus onto it, in the moment before the click, so
    // that the click finds its window ready. Only a move counts: a button
    // that merely lies under a resting pointer, or gets the focus as the
    // launcher opens, builds nothing.
    for (QWidget *button : {BitBtn1.get(), BitBtn2.get(), BitBtn3.get()}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // Reaching the buttons builds the launcher first: the glyphs are painted
    // in the font its layout gives.
    BitButton *const buttons[] = {BitBtn1, BitBtn2, BitBtn3};
    // The glyphs are painted here, once: a program left running across New
    // Year keeps the old year's digits.
    // Painted at the screen's device pixel ratio, so the glyphs stay crisp
    // on a high-density screen; positions are in the 25 x 20 logical pixels.
    const qreal ratio = devicePixelRatioF();
    QImage bitmap(qRound(25 * ratio), qRound(20 * ratio), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::white);
    QFont font = QWidget::font();
    font.setPointSize(12);
    font.setBold(true);
    const auto drawText = [&](const QString &text) {
        QPainter painter(&bitmap);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        const QFontMetrics metrics(font);
        painter.drawText(QPoint(1, 1 + metrics.ascent()), text);
    };
    drawText(QStringLiteral("$"));
    buttons[0]->setGlyph(bitmap);
    buttons[1]->setGlyph(bitmap);
    bitmap.fill(Qt::white);
    const QString today = platform().locale().toString(platform().today(), QLocale::ShortFormat);
    drawText(today.right(2));
    buttons[2]->setGlyph(bitmap);
}

void TForm1::handOver(QWidget *tool) { ActivationRule::instance().handOver(this, tool); }

QWidget *TForm1::toolOf(QObject *button) const
{
    if (button == BitBtn1.get())
        return EUROForm1;
    if (button == BitBtn2.get())
        return Form2;
    if (button == BitBtn3.get())
        return Form5;
    return nullptr;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    bool pointed = event->type() == QEvent::MouseMove;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        pointed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }
    QWidget *window = pointed ? toolOf(watched) : nullptr;
    if (auto *tool = dynamic_cast<LazyControls *>(window); tool && !tool->controlsBuilt()) {
        // After the event, so the button answers the pointer first.
        QTimer::singleShot(0, window, guarded([tool] { tool->ensureControls(); }));
    }
    return Form::eventFilter(watched, event);
}

void TForm1::BitBtn1Click() { handOver(EUROForm1); }
void TForm1::BitBtn2Click() { handOver(Form2); }
void TForm1::BitBtn3Click() { handOver(Form5); }

void TForm1::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // The launcher is there for the keyboard from the start: the focused
    // button shows its focus frame at once, not only after the first Tab.
    // (Showing a window clears the mark the frame is drawn by.)
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The launcher is the main window: closing it ends the program, even
    // with a calculator sub-window still open.
    event->accept();
    QCoreApplication::exit(0);
}
