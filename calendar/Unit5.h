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

    arkelo::Control<QFrame> Bevel1{this};
    arkelo::Control<QFrame> Bevel2{this};
    arkelo::Control<QFrame> Bevel3{this};
    arkelo::Control<QFrame> Bevel4{this};
    arkelo::Control<QLabel> Label1{this};
    arkelo::Control<QComboBox> Kuukausi{this};
    arkelo::Control<arkelo::YearEdit> Vuosi{this};
    arkelo::Control<QPushButton> Button1{this};
    arkelo::Control<QPushButton> Button3{this};
    arkelo::Control<QPushButton> Button2{this};
    arkelo::Control<arkelo::SheetView> Image1{this};
    arkelo::Control<arkelo::PictureView> Image2{this};
    arkelo::Control<arkelo::TitleLabel> KuukausiVuosiLabel{this};
    arkelo::Control<arkelo::RasterView> OikeaKalenteri{this};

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
