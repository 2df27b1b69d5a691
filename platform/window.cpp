// SPDX-License-Identifier: MIT
#include "platform/window.h"

#include "platform/keyboard.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace arkelo {

namespace {

// The windows' labels were laid out for a face up to a few per cent
// narrower than its substitute. A label keeps its designed width and shows
// its whole text: within that margin its letters close up just enough; a
// text wider still grows the label to the right, as a classic label sizes
// itself to its text.
void fitLabelText(QLabel *label)
{
    constexpr qreal closest = 97; // per cent of the face's own spacing
    if (label->sizeHint().width() <= label->width())
        return;
    QFont face = label->font();
    const qreal natural = QFontMetricsF(face).horizontalAdvance(label->text());
    const qreal room = label->width() - (label->sizeHint().width() - std::ceil(natural));
    for (qreal spacing = std::floor(100 * 100 * room / natural) / 100; natural > 0 && spacing >= closest;
         spacing -= 0.25) {
        face.setLetterSpacing(QFont::PercentageSpacing, spacing);
        label->setFont(face);
        if (label->sizeHint().width() <= label->width())
            return;
    }
    face.setLetterSpacing(QFont::PercentageSpacing, 100);
    label->setFont(face);
    label->resize(label->sizeHint().width(), label->height());
}

// Centres a window's outer frame, as the window manager draws it, on the
// window's screen. The frame's size is known only from a window that is on
// screen: the first window of the run shows centred by its client area and
// is moved by half the frame's difference as soon as it is framed (a few
// pixels, once); every later window is centred with the frame learnt from
// the windows before it, before it shows, and moved only if its own frame
// turns out different. A window shown again stays where it was.
class FrameCentring : public QObject {
public:
    static constexpr char Name[] = "arkeloFrameCentring";

    explicit FrameCentring(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QString::fromLatin1(Name));
        window->installEventFilter(this);
    }

    void centre()
    {
        QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        m_frame = learntFrame();
        const QRectF area = screen->availableGeometry();
        const QSize outer = m_window->size().grownBy(m_frame);
        const QPointF topLeft = area.center() - QPointF(outer.width(), outer.height()) / 2;
        m_window->move(qRound(topLeft.x()), qRound(topLeft.y()));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_framed)
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            centre();
        } else if (m_shown && (event->type() == QEvent::Move || event->type() == QEvent::Paint)) {
            // Framing moves the client area into the frame; the first paint
            // comes after it.
            checkFrame();
        }
        return false;
    }

private:
    static QMargins &learntFrame()
    {
        static QMargins frame;
        return frame;
    }

    void checkFrame()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || !handle->isExposed())
            return;
        const QMargins frame = handle->frameMargins();
        if (frame.isNull())
            return;
        m_framed = true;
        learntFrame() = frame;
        if (frame != m_frame)
            centre();
    }

    QWidget *m_window;
    QMargins m_frame;
    bool m_shown = false;
    bool m_framed = false;
};

} // namespace

void setupWindow(QWidget *window, const QString &caption, QSize client, Border border)
{
    window->setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                            | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (border == Border::Sizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    QSize outer = client;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        // A status bar lies along the bottom edge of the client area, inside
        // it; the central widget has the rest.
        QSize central = client;
        if (auto *status = main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            central.rheight() -=
                status->minimumHeight() == status->maximumHeight() ? status->height() : status->sizeHint().height();
        if (QWidget *widget = main->centralWidget()) {
            if (border == Border::Fixed)
                widget->setFixedSize(central);
            else
                widget->resize(central);
        }
        if (QWidget *menu = main->menuWidget()) {
            // Menus speak in the desktop's menu font, not in the window's.
            menu->setFont(QApplication::font("QMenuBar"));
            if (auto *bar = qobject_cast<QMenuBar *>(menu))
                cycleMenuLetters(bar);
            outer.rheight() += menu->sizeHint().height();
        }
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Labels show what the user typed (a currency symbol, say): as it is,
        // never read as markup.
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        if (!label->wordWrap() && label->textFormat() != Qt::RichText)
            fitLabelText(label);
    }
    enterPressesFocusedButton(window);
    if (border == Border::Fixed)
        window->setFixedSize(outer);
    else
        window->resize(outer);
    centreOnScreen(window);
}

void centreOnScreen(QWidget *window)
{
    auto *centring = static_cast<FrameCentring *>(
        window->findChild<QObject *>(QString::fromLatin1(FrameCentring::Name), Qt::FindDirectChildrenOnly));
    if (!centring)
        centring = new FrameCentring(window);
    centring->centre();
}

} // namespace arkelo
