// SPDX-License-Identifier: MIT
#include "calendar/Unit6.h"

#include "ui_Unit6.h"

#include "calendar/calendarsheet.h"
#include "calendar/sheetwidgets.h"
#include "platform/accessibility.h"
#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QKeyEvent>
#include <QMouseEvent>

using namespace arkelo;

// Lets the user set the sheet's background, title font and picture, and arrange title, grid and
// picture on a preview at half the sheet's scale. setSheet() must come before any handler that
// needs the sheet, and prepareShowing() before the window is shown. The button handlers change
// Preview and the sheet side by side, then showPreview() moves the preview's widgets and
// sheetChanged() tells the owner to repaint. Mouse events reach startDrag(), DragOver() and
// DragDrop() through eventFilter(), and arrow keys reach moveByKey(). Both ways end in place(),
// which writes the preview position and its double on the sheet.
TForm6::TForm6(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Kalenteri - Asetukset"));
    // The font dialog starts with the title's first font, in points.
    FontDialog1 = defaultTitleFont();
    // Twice the preview's point size, as the preview is half scale. Setting points also clears the
    // pixel size that defaultTitleFont() gives, and titleFontFromDialog() converts only fonts that
    // have no pixel size.
    FontDialog1.setPointSize(previewPointSize(FontDialog1, logicalDpiY()) * 2);
    ActivationRule::instance().registerWindow(this);
}

void TForm6::buildControls()
{
    // The window's font before its controls: each text field lays its text
    // out once, in the font it shows.
    setFont(sansFont(13));
    ui->setupUi(this);

    TaustaLabel->adjustSize();
    Label2->adjustSize();
    // The lambda hands out a reference, so it copies no pixels.
    Image1->setRaster([this]() -> const QImage & { return std::as_const(Preview).background(); });
    setupWindow(this, QStringLiteral("Kalenteri - Asetukset"), QSize(536, 460), Border::Fixed);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, guarded([this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, guarded([this] { Button5Click(); }));
    connect(Button6, &QPushButton::clicked, this, guarded([this] { Button6Click(); }));
    // All four send their mouse events through eventFilter(), and the three elements their arrow
    // keys as well.
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Label1), static_cast<QWidget *>(Panel1),
                       static_cast<QWidget *>(Panel2)})
        w->installEventFilter(this);
    // The preview's elements take the focus, from Tab or a click, and then
    // move by the arrow keys.
    // A screen reader reads each by name, where it lies and how it moves
    // (see showPreview), and speaks where an arrow key took it.
    Label1->setAccessibleName(QStringLiteral("Otsikko"));
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel2)})
        w->setFocusPolicy(Qt::StrongFocus);
    Image1->setAccessibleName(QStringLiteral("Esikatselu"));
    // No button is the window's default: Enter presses the focused button
    // and, on a preview element, nothing (not the picture dialog of a
    // button that merely came first).
    for (QPushButton *b : {Button1, Button4, Button3, Button2, Button5, Button6})
        b->setAutoDefault(false);
    // Two "Aseta..." and two removals: the group tells them apart.
    for (QWidget *w : {Button1, Button4, Button3})
        w->setAccessibleDescription(TaustaLabel->text());
    for (QWidget *w : {Button5, Button6})
        w->setAccessibleDescription(Label2->text());
    // setSheet() skips the preview while the controls are unbuilt, so whatever it left waiting is
    // shown here. With no sheet set yet the title is drawn in the fallback colour of
    // showPreview().
    showPreview();
}

TForm6::~TForm6() = default;

FileDialogOptions TForm6::pictureDialog(const QString &lastFile)
{
    FileDialogOptions options;
    // The dialog matches patterns separated by blanks; the descriptions keep
    // their semicolons and are all the user sees.
    const std::pair<const char *, const char *> filters[] = {
        {"All (*.dib;*.bmp;*.ico;*.emf;*.wmf)", "*.dib;*.bmp;*.ico;*.emf;*.wmf"},
        {"Device Independent Bitmap (*.dib)", "*.dib"},
        {"Bitmaps (*.bmp)", "*.bmp"},
        {"Icons (*.ico)", "*.ico"},
        {"Enhanced Metafiles (*.emf)", "*.emf"},
        {"Metafiles (*.wmf)", "*.wmf"},
    };
    // Only the pattern half is rewritten: "*.dib;*.bmp" becomes "*.dib *.bmp".
    for (const auto &[description, patterns] : filters)
        options.filters << nameFilter(QString::fromUtf8(description),
                                      QString::fromUtf8(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')));
    options.filterIndex = 0;
    options.initialPath = lastFile;
    options.picturePreview = true;
    // Every load failure becomes a null image here, so merely selecting an unreadable file throws
    // nothing out of the callback into the dialog.
    options.previewLoader = [](const QString &path) {
        try {
            return Picture::load(path).toImage();
        } catch (...) {
            return QImage();
        }
    };
    return options;
}

// An empty result means that the user has already been told, so callers just return. Other
// exceptions pass through the caller to the guarded() wrapper of its button.
std::optional<Picture> TForm6::loadPicture(const QString &path)
{
    try {
        return Picture::load(path, logicalDpiX(), logicalDpiY());
    } catch (const PictureTooLargeError &e) {
        // The program's own refusal, in its own words; every other reader
        // error goes to the general error report.
        platform().showMessage(this, e.text());
        return std::nullopt;
    }
}

// Keeps a pointer and no copy, so the sheet must live for as long as this window uses it.
void TForm6::setSheet(CalendarSheet &sheet)
{
    Q_ASSERT(!m_sheet);
    m_sheet = &sheet;
    // Unbuilt controls get the preview when they are built.
    if (controlsBuilt())
        showPreview();
}

// Needs setSheet() to have run. showPreview() can run earlier than that and therefore tests
// m_sheet itself.
CalendarSheet &TForm6::sheet() const
{
    Q_ASSERT(m_sheet);
    return *m_sheet;
}

// Comes after any painting on the sheet's background: fillOutlined() leaves just one of the
// frame's two black lines, and tileBackground() covers the right and bottom edges too.
void TForm6::redrawSheetEdges()
{
    sheet().MaalaaReunat();
    emit sheetChanged();
}

// The title is copied at each showing because the calendar window changes it with the month. A
// picture background does not touch PreviewFill, so the next showing paints the preview in the
// last plain fill while the sheet keeps its tiles.
void TForm6::prepareShowing()
{
    Preview.titleText = sheet().titleText;
    fillOutlined(Preview.background(), Preview.PreviewFill);
    showPreview();
}

// A cancelled dialog leaves the remembered colour and both backgrounds as they were.
void TForm6::Button4Click()
{
    const std::optional<QColor> chosen = platform().chooseColor(this, ColorDialog1);
    if (!chosen)
        return;
    ColorDialog1 = *chosen;
    MaalaaVariTausta();
    redrawSheetEdges();
    // The background is already changed here, so the message warns and refuses nothing. rgb()
    // ignores alpha, so colours that differ in alpha alone count as the same.
    if (chosen->rgb() == sheet().titleColor.rgb())
        platform().showMessage(this, QStringLiteral("Valitsit taustan väriksi saman kuin otsikon fontin väriksi! "
                                                    "Vaikka otsikko näkyisi ohjelmassa se ei luultavasti näy "
                                                    "tulostettuna!"));
}

// Leaves the sheet with a one-pixel outline; Button4Click() then restores the full frame and
// signals once more.
void TForm6::MaalaaVariTausta()
{
    fillOutlined(Preview.background(), ColorDialog1);
    fillOutlined(sheet().background(), ColorDialog1);
    Preview.PreviewFill = ColorDialog1;
    showPreview();
    emit sheetChanged();
}

void TForm6::Button1Click()
{
    const std::optional<QString> file = platform().openFileName(this, pictureDialog(OpenPictureDialog1));
    if (!file)
        return;
    // Stored before the file is read, as MaalaaKuvaTausta() reads from this field. The dialog
    // therefore starts from this path next time even if the file is refused.
    OpenPictureDialog1 = *file;
    MaalaaKuvaTausta();
    redrawSheetEdges();
}

void TForm6::MaalaaKuvaTausta()
{
    // Read first: a file that is no picture changes nothing.
    const std::optional<Picture> picture = loadPicture(OpenPictureDialog1);
    if (!picture)
        return;
    // One tile serves both rasters unscaled, so the pattern looks twice as coarse on the
    // half-scale preview. A picture without width or height gives a null tile, which
    // tileBackground() ignores.
    const QImage tile = pictureTile(*picture, QSize(CalendarSheet::Width, CalendarSheet::Height));
    tileBackground(Preview.background(), tile);
    // Needed after the tiling, which runs over the preview's right and bottom edges. The sheet's
    // own frame is redrawn by Button1Click().
    drawPreviewEdges(Preview.background());
    tileBackground(sheet().background(), tile);
    showPreview();
    emit sheetChanged();
}

// White is also stored in PreviewFill, or the next prepareShowing() would bring the earlier colour
// back.
void TForm6::Button3Click()
{
    fillOutlined(Preview.background(), Qt::white);
    fillOutlined(sheet().background(), Qt::white);
    Preview.PreviewFill = Qt::white;
    redrawSheetEdges();
    showPreview();
}

void TForm6::Button2Click()
{
    const std::optional<Platform::FontAndColor> chosen =
        platform().chooseFontAndColor(this, fontForDialog(FontDialog1), FontDialog1Color);
    if (!chosen)
        return;
    FontDialog1 = chosen->font;
    FontDialog1Color = chosen->color;
    // The sheet's font is converted to pixels, while FontDialog1 keeps the user's choice as made,
    // so that the dialog reopens with it.
    sheet().titleFont = titleFontFromDialog(chosen->font, logicalDpiY());
    sheet().titleColor = chosen->color;
    QFont preview = chosen->font;
    preview.setPointSize(previewPointSize(chosen->font, logicalDpiY()));
    Preview.titleFont = preview;
    emit sheetChanged();
    // The title's colour has no copy in Preview: showPreview() reads it from the sheet, so
    // titleColor has to be set by now.
    showPreview();
}

void TForm6::Button5Click()
{
    const std::optional<QString> file = platform().openFileName(this, pictureDialog(OpenPictureDialog2));
    if (!file)
        return;
    OpenPictureDialog2 = *file;
    const std::optional<Picture> loaded = loadPicture(*file);
    if (!loaded)
        return;
    const Picture &picture = *loaded;
    const QSize size = picture.size();
    // The limits are inclusive: 500x200 is taken, 501x200 refused. A refused picture leaves the
    // one already on the sheet in place.
    if (size.width() > 500 || size.height() > 200) {
        platform().showMessage(this, QStringLiteral("Liian iso kuva, kuvan koko saa olla korkeintaan 500x200!"));
        return;
    }
    CalendarSheet &sheet = this->sheet();
    sheet.picture = picture;
    sheet.pictureShown = true;
    // Halved by integer division, so a 301x99 picture gets a 150x49 panel.
    Preview.pictureSize = QSize(size.width() / 2, size.height() / 2);
    Preview.pictureShown = true;
    showPreview();
    redrawSheetEdges();
}

// Only hides the picture. Its position stays in both layouts, so a picture chosen later appears
// where this one lay.
void TForm6::Button6Click()
{
    Preview.pictureShown = false;
    sheet().pictureShown = false;
    showPreview();
    emit sheetChanged();
}

// Where a preview element lies, as a screen reader says it.
static QString placeOf(const QWidget *element)
{
    return QStringLiteral("Vasemmalta %1, ylhäältä %2").arg(element->x()).arg(element->y());
}

void TForm6::showPreview()
{
    // The fallback red equals the title colour a new CalendarSheet starts with.
    Label1->setTitle(Preview.titleText, Preview.titleFont, m_sheet ? m_sheet->titleColor : QColor(255, 0, 0));
    Label1->move(Preview.titlePos);
    Panel1->setGeometry(QRect(Preview.gridPos, Preview.gridSize));
    Panel2->setGeometry(QRect(Preview.picturePos, Preview.pictureSize));
    Panel2->setVisible(Preview.pictureShown);
    for (QWidget *w :
         {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel2)}) {
        const QString description = placeOf(w) + QStringLiteral(". Siirrä nuolinäppäimillä");
        // This method also runs after colour and font changes, so elements that stayed where they
        // were keep their description untouched.
        if (w->accessibleDescription() != description)
            w->setAccessibleDescription(description);
    }
    Image1->update();
}

// The grab point is stored first, because the DragOver() call below already asks Preview for a
// drop position. The element counts as its own target here, since the press landed on it.
void TForm6::startDrag(QWidget *element, int X, int Y)
{
    Preview.GrabOffset = QPoint(X, Y);
    m_dragged = element;
    element->setCursor(DragOver(element, element, X, Y) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TForm6::Label1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { startDrag(Label1, X, Y); }
void TForm6::Panel1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { startDrag(Panel1, X, Y); }
void TForm6::Panel2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { startDrag(Panel2, X, Y); }

// The title's size follows its text and font, so it is read from the widget; the other two sizes
// are kept in Preview. Anything but Label1 and Panel1 is taken to be the picture.
QSize TForm6::elementSize(QWidget *element) const
{
    if (element == Label1)
        return Label1->size();
    if (element == Panel1)
        return Preview.gridSize;
    return Preview.pictureSize;
}

bool TForm6::mayLie(QWidget *element, const QPoint &position) const
{
    return SheetPreview::accepts(position, elementSize(element));
}

// X and Y are relative to the target and are turned into preview coordinates by adding its
// position. A press at (5, 3) in an element lying at (40, 20) is the preview point (45, 23). A
// null target, with the pointer outside the preview, refuses the drop.
bool TForm6::DragOver(QWidget *target, QWidget *source, int X, int Y) const
{
    if (!target || !source)
        return false;
    const QPoint targetPos = target == Image1 ? QPoint(0, 0) : target->pos();
    return mayLie(source, Preview.dropPosition(targetPos + QPoint(X, Y)));
}

// Checks nothing itself: the caller must have had DragOver() accept the same arguments.
void TForm6::DragDrop(QWidget *target, QWidget *source, int X, int Y)
{
    const QPoint targetPos = target == Image1 ? QPoint(0, 0) : target->pos();
    place(source, Preview.dropPosition(targetPos + QPoint(X, Y)));
}

void TForm6::moveByKey(QWidget *element, const QPoint &step)
{
    // place() moves the widget by way of showPreview(), so the announcement below reads the new
    // position, or the old one after a refused step.
    const QPoint position = element->pos() + step;
    if (mayLie(element, position))
        place(element, position);
    // A screen reader tells where it went, or that it stayed at an edge.
    announce(this, placeOf(element));
}

// Does not test the position; callers ask mayLie() first, directly or through DragOver(). A
// preview position of (30, 45) puts the part at (60, 90) on the sheet.
void TForm6::place(QWidget *source, const QPoint &position)
{
    CalendarSheet &sheet = this->sheet();
    if (source == Label1) {
        Preview.titlePos = position;
        sheet.titlePos = position * 2;
    } else if (source == Panel1) {
        Preview.gridPos = position;
        sheet.gridPos = position * 2;
    } else if (source == Panel2) {
        Preview.picturePos = position;
        sheet.picturePos = position * 2;
    }
    showPreview();
    redrawSheetEdges();
}

// childAt() passes over hidden widgets, so a hidden picture panel is never a target. The dragged
// element stays put until the drop and may itself be the target.
QWidget *TForm6::targetAt(const QPoint &globalPos) const
{
    const QPoint p = Image1->mapFromGlobal(globalPos);
    if (!Image1->rect().contains(p))
        return nullptr;
    QWidget *child = Image1->childAt(p);
    return child ? child : Image1;
}

bool TForm6::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched != Image1) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows carry KeypadModifier and count as plain ones. Arrows with Shift, Ctrl or
        // Alt go on to the usual handling.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QPoint step;
            switch (key->key()) {
            case Qt::Key_Left: step = QPoint(-1, 0); break;
            case Qt::Key_Right: step = QPoint(1, 0); break;
            case Qt::Key_Up: step = QPoint(0, -1); break;
            case Qt::Key_Down: step = QPoint(0, 1); break;
            default: break;
            }
            if (!step.isNull()) {
                auto *element = static_cast<QWidget *>(watched);
                runGuarded([&] { moveByKey(element, step); });
                // The key is consumed even when the step was refused at an edge.
                return true;
            }
        }
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint local = mouse->position().toPoint();
    // Qt sends the second press of a quick pair as a double click, so without that case it would
    // start no drag.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // Any button starts dragging at once, without a movement threshold.
        runGuarded([&] {
            if (watched == Label1)
                Label1MouseDown(mouse->button(), mouse->modifiers(), local.x(), local.y());
            else if (watched == Panel1)
                Panel1MouseDown(mouse->button(), mouse->modifiers(), local.x(), local.y());
            else if (watched == Panel2)
                Panel2MouseDown(mouse->button(), mouse->modifiers(), local.x(), local.y());
        });
        // A press on the bare preview starts no drag and goes on to the widget.
        return watched != Image1;
    }
    if (!m_dragged)
        return QDialog::eventFilter(watched, event);
    // While a button is held, the pressed widget gets the mouse events wherever the pointer is.
    // The place is therefore worked out from the global position and not from the event's local
    // one.
    const QPoint global = mouse->globalPosition().toPoint();
    QWidget *target = targetAt(global);
    const QPoint inTarget = target ? target->mapFromGlobal(global) : QPoint();
    const bool accepted = DragOver(target, m_dragged, inTarget.x(), inTarget.y());
    if (type == QEvent::MouseMove) {
        m_dragged->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return true;
    }
    // Release: the drag ends here, with a drop or without.
    QWidget *source = m_dragged;
    // Cleared before the drop is carried out, so the drag is over whatever becomes of the drop.
    // The release of any button gets here.
    m_dragged = nullptr;
    source->unsetCursor();
    if (accepted)
        runGuarded([&] { DragDrop(target, source, inTarget.x(), inTarget.y()); });
    return true;
}
