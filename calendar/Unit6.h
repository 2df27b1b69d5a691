// SPDX-License-Identifier: MIT
// The calendar settings: background, title font, the user's picture, and a
// half-scale preview on which the sheet is laid out by dragging.
#pragma once

#include "calendar/pictures/picture.h"
#include "calendar/sheetpreview.h"
#include "platform/formbase.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace Ui {
class TForm6;
}
namespace arkelo {
class CalendarSheet;
class PlaceholderPanel;
class RasterView;
class TitleLabel;
struct FileDialogOptions;
} // namespace arkelo

class TForm6 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    ARKELO_CONTROL(QFrame, Bevel1);
    ARKELO_CONTROL(QFrame, Bevel2);
    ARKELO_CONTROL(QFrame, Bevel3);
    ARKELO_CONTROL(QFrame, Bevel4);
    ARKELO_CONTROL(QFrame, Bevel5);
    ARKELO_CONTROL(QFrame, Bevel6);
    ARKELO_CONTROL(QFrame, Bevel7);
    ARKELO_CONTROL(QFrame, Bevel8);
    ARKELO_CONTROL(QLabel, TaustaLabel);
    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QPushButton, Button4);
    ARKELO_CONTROL(QPushButton, Button3);
    ARKELO_CONTROL(QPushButton, Button2);
    ARKELO_CONTROL(QLabel, Label2);
    ARKELO_CONTROL(QPushButton, Button5);
    ARKELO_CONTROL(QPushButton, Button6);
    ARKELO_CONTROL(arkelo::RasterView, Image1);
    ARKELO_CONTROL(arkelo::TitleLabel, Label1);
    ARKELO_CONTROL(arkelo::PlaceholderPanel, Panel1);
    ARKELO_CONTROL(arkelo::PlaceholderPanel, Panel2);

    arkelo::SheetPreview Preview;
    // What the dialogs remember from their last choice.
    QColor ColorDialog1{0, 0, 0};
    QFont FontDialog1;
    QColor FontDialog1Color{255, 0, 0};
    QString OpenPictureDialog1;
    QString OpenPictureDialog2;

    // The sheet this window sets up, given once before it first shows; it
    // is the calendar window's, which sheetChanged() tells to show it anew.
    void setSheet(arkelo::CalendarSheet &sheet);

    // The steps before the window shows: the sheet's title and a preview
    // painted afresh with PreviewFill.
    void prepareShowing();

    void Button4Click(); // "Väri..."
    void Button1Click(); // "Aseta..." of the background
    void Button3Click(); // "Poista"
    void Button2Click(); // "Otsikon Fontti..."
    void Button5Click(); // "Aseta..." of the picture
    void Button6Click(); // "Poista..."
    void MaalaaVariTausta();
    void MaalaaKuvaTausta();

    // Dragging: a press on an element starts it at once; over the preview or
    // one of its elements the drop is accepted where the element would lie
    // wholly inside the preview; a release there moves the element and its
    // part of the sheet.
    void Label1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Panel2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    bool DragOver(QWidget *target, QWidget *source, int X, int Y) const;
    void DragDrop(QWidget *target, QWidget *source, int X, int Y);
    // The keyboard's way: an arrow key moves the focused element by one
    // preview pixel where a drop there would be accepted, and nothing moves
    // where it would be refused.
    void moveByKey(QWidget *element, const QPoint &step);
    QWidget *dragged() const { return m_dragged; }

    // Puts the preview's elements where the preview says and repaints them.
    void showPreview();
    static arkelo::FileDialogOptions pictureDialog(const QString &lastFile);

signals:
    // The sheet changed: its owner shows it as it now is.
    void sheetChanged();

protected:
    void buildControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    arkelo::CalendarSheet &sheet() const;
    // The sheet's frame drawn again on its background, and the sheet shown.
    void redrawSheetEdges();
    // A picture file read at this window's dots per inch; a picture too
    // large to load is refused with the program's message (nothing read).
    std::optional<arkelo::Picture> loadPicture(const QString &path);
    void startDrag(QWidget *element, int X, int Y);
    // The preview or the element under a point of the screen, if any.
    QWidget *targetAt(const QPoint &globalPos) const;
    QSize elementSize(QWidget *element) const;
    // The one rule for every move, dragged or keyed.
    bool mayLie(QWidget *element, const QPoint &position) const;
    // An element and its part of the sheet to a preview position.
    void place(QWidget *element, const QPoint &position);

    arkelo::LazyUi<Ui::TForm6> ui{this};
    QPointer<QWidget> m_dragged;
    arkelo::CalendarSheet *m_sheet = nullptr;
};
