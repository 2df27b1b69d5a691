// SPDX-License-Identifier: MIT
// The calculator window "RAHURI": display, tape, keypad and menus.
#pragma once

#include "calculator/chain.h"
#include "calculator/rates.h"
#include "calculator/tape.h"
#include "platform/formbase.h"
#include "platform/guard.h"

#include <QMainWindow>

namespace Ui {
class TEUROForm1;
}
class QLineEdit;
class QListView;
class QPushButton;
class QAction;
class QLabel;
class QMenu;

class TEUROForm1 : public arkelo::Form<QMainWindow> {
    Q_OBJECT
public:
    // The display takes at most this many typed or pasted characters; what
    // the program writes there (results) is never cut.
    static constexpr int DisplayTypingLimit = 15;

    explicit TEUROForm1(QWidget *parent = nullptr);
    ~TEUROForm1() override;

    // Controls, by the names everyone uses.
    ARKELO_CONTROL(QLabel, Label7);
    ARKELO_CONTROL(QLineEdit, Edit3);
    ARKELO_CONTROL(QPushButton, Button7);
    ARKELO_CONTROL(QListView, ListBox1);
    ARKELO_CONTROL(QLineEdit, Edit1);
    ARKELO_CONTROL(QLineEdit, Edit2);
    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QPushButton, Button2);
    ARKELO_CONTROL(QMenu, PopupMenu1);

    // The operation chain: RunningTotal, AwaitingOperand, OperationCount,
    // PendingOperator.
    arkelo::Tape Tape;
    arkelo::OperationChain Chain{Tape};

    // Handlers.
    void FormActivate();
    void FormClose();
    QChar Edit1KeyPress(QChar key);
    void DigitClick(int digit); // Button8Click, Button11Click ... Button19Click
    void Button9Click();        // +/-
    void Button10Click();       // .
    void Button20Click();       // pi
    void Button2Click();        // the evaluation step
    void Button1Click();        // =
    void Button3Click();        // /
    void Button4Click();        // *
    void Button5Click();        // -
    void Button6Click();        // +
    void Button21Click();       // sqrt
    void Button22Click();       // x^2
    void Tyhjennlaskutoimituksetkentt1Click();
    void Tietoja1Click();
    void Sulje1Click();

    // The display: focus with the caret at the end of its text.
    void focusDisplayAtEnd();

    // The menu commands of the calculator's tools (precision, conversion,
    // percentage and VAT, clipboard, calculation files, interest) are
    // declared here and defined in Unit1Tools.cpp.
    void connectTools();

    // Precision of the conversions, as the rates hold it. The "Tarkkuus"
    // items form an exclusive group, so exactly one keeps its check mark, and
    // the item that gets it sets the precision, whichever way it was checked.
    int CurrentPrecision() const;
    void N0desimaalia1Click();
    void N1desimaalia1Click();
    void N2desimaalia1Click();
    void N3desimaalia1Click();
    void N4desimaalia1Click();
    void setPrecision(int decimals);
    // Markka conversion and the rate field.
    void MK1Click();
    void Euro1Click();
    void Nyt1Click();
    void Muuta1Click();
    void Edit3Exit();
    // Percentage and VAT.
    void Button23Click();
    void Lisarvonlisvero1Click();
    void ErotaArvonlisvero1Click();
    void Mritsuuruus1Click();
    // Clipboard.
    void KopioiCtrlc1Click();
    void Liit1Click();
    void Kopioi1Click();
    // Calculation files and the viewer.
    void Tallenna1Click();
    void Tarkastele1Click();
    void Tarkastelu1Click();
    // Interest.
    void Koronlaskeminen1Click();
    void Korko2Click();

protected:
    void buildControls() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void operatorKey(const QString &op);

    // Room between the rate field and the word after it.
    static constexpr int RateWordGap = 4;
    // Rate editing that the focus has left ends before any other command of
    // the window runs, and the click or key that ended it does nothing
    // else: as with a slower click, whose release the message box takes.
    // So one message shows, never two stacked ones. True when it ended now.
    bool settleRateEditing();
    // Connects a control to a command of this window: guarded, and after
    // any rate editing that is to end.
    template <class Control, class Signal, class Handler>
    void connectCommand(Control *control, Signal signal, Handler handler);
    bool m_rateExitPending = false;

    // The markka and VAT rates and the precision: set only by this window,
    // from the rate field, the precision items and the VAT-rate dialog.
    arkelo::Rates m_rates;

    arkelo::LazyUi<Ui::TEUROForm1> ui{this};
    // The "Tarkkuus" item of so many decimals.
    QAction *precisionItem(int decimals) const;
};

template <class Control, class Signal, class Handler>
void TEUROForm1::connectCommand(Control *control, Signal signal, Handler handler)
{
    arkelo::connectHandler(control, signal, this, [handler = std::move(handler)](TEUROForm1 *window) {
        if (!window->settleRateEditing())
            std::invoke(handler, window);
    });
}
