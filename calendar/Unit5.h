// SPDX-License-Identifier: MIT
// The calendar window: one month as a printable sheet.
#pragma once

#include "calendar/calendarsheet.h"
#include "platform/formbase.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TForm6;

namespace Ui {
class TForm5;
}
namespace arkelo {
class PictureView;
class RasterView;
class SheetView;
class TitleLabel;
class YearEdit;
} // namespace arkelo

class TForm5 : public arkelo::Form<QWidget> {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    ARKELO_CONTROL(QFrame, Bevel1);
    ARKELO_CONTROL(QFrame, Bevel2);
    ARKELO_CONTROL(QFrame, Bevel3);
    ARKELO_CONTROL(QFrame, Bevel4);
    ARKELO_CONTROL(QLabel, Label1);
    ARKELO_CONTROL(QComboBox, Kuukausi);
    ARKELO_CONTROL(arkelo::YearEdit, Vuosi);
    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QPushButton, Button3);
    ARKELO_CONTROL(QPushButton, Button2);
    ARKELO_CONTROL(arkelo::SheetView, Image1);
    ARKELO_CONTROL(arkelo::PictureView, Image2);
    ARKELO_CONTROL(arkelo::TitleLabel, KuukausiVuosiLabel);
    ARKELO_CONTROL(arkelo::RasterView, OikeaKalenteri);

    arkelo::CalendarSheet Sheet;

    void FormActivate();
    void FormClose();
    void Button1Click(); // "Aseta"
    void Button2Click(); // "&Tulosta"
    void Button3Click(); // "&Asetukset.."
    void MaalaaKalenteri();
    void MaalaaReunat();
    // Puts the sheet's parts where the sheet says and repaints them.
    void showSheet();
    // The settings window that "&Asetukset.." opens: it works on this
    // window's sheet and says when the sheet is to be shown anew.
    void connectSettings(TForm6 &settings);

protected:
    void buildControls() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    arkelo::LazyUi<Ui::TForm5> ui{this};
    TForm6 *m_settings = nullptr;
};
