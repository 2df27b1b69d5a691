// SPDX-License-Identifier: MIT
// The calendar window: one month as a printable sheet.
#pragma once

#include "calendar/calendarsheet.h"

#include <QScopedPointer>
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

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    QFrame *Bevel1;
    QFrame *Bevel2;
    QFrame *Bevel3;
    QFrame *Bevel4;
    QLabel *Label1;
    QComboBox *Kuukausi;
    arkelo::YearEdit *Vuosi;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button2;
    arkelo::SheetView *Image1;
    arkelo::PictureView *Image2;
    arkelo::TitleLabel *KuukausiVuosiLabel;
    arkelo::RasterView *OikeaKalenteri;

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
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QScopedPointer<Ui::TForm5> ui;
    TForm6 *m_settings = nullptr;
};
