// SPDX-License-Identifier: MIT
// The calculation viewer "Lasku:": any file as plain text, editable and
// saved again; modeless beside the calculator.
#pragma once

#include "platform/formbase.h"
#include "platform/textarea.h"

#include <QMainWindow>
#include <QSize>

namespace Ui {
class TEUROForm3;
}
class QAction;

class TEUROForm3 : public arkelo::Form<QMainWindow> {
    Q_OBJECT
public:
    explicit TEUROForm3(QWidget *parent = nullptr);
    ~TEUROForm3() override;

    // Sizes in the classic desktop's outer terms: frame and caption
    // included. The smallest the viewer gets, and the text area's margins
    // to the outer size.
    static constexpr QSize MinimumSize{424, 235};
    static constexpr QSize MemoMargins{23, 66};
    // What the classic sizeable frame and caption add to the window's own
    // area (menu bar included): 4 pixels of frame on each side, a 19-pixel
    // caption. The outer size is the window's size plus this, whatever the
    // window manager draws, so the text area fills the window as designed.
    static constexpr QSize ClassicFrame{8, 27};
    static constexpr QSize MinimumWindowSize{MinimumSize.width() - ClassicFrame.width(),
                                             MinimumSize.height() - ClassicFrame.height()};

    // The window's size in outer terms.
    QSize outerSize() const;

    ARKELO_CONTROL(arkelo::TextArea, Memo1);
    ARKELO_CONTROL(QAction, Tallenna1);

    // The text area's whole text, line breaks as "\n".
    QString text() const;
    void setText(const QString &text);

    void Tallenna1Click();
    void FormResize();

protected:
    void buildControls() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    arkelo::LazyUi<Ui::TEUROForm3> ui{this};
};
