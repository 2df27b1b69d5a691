// SPDX-License-Identifier: MIT
#include "platform/activation.h"

#include "platform/guard.h"

#include <QEvent>
#include <QWidget>

namespace arkelo {

ActivationRule &ActivationRule::instance()
{
    static ActivationRule rule;
    return rule;
}

ActivationRule::ActivationRule() = default;

void ActivationRule::registerWindow(QWidget *window, std::function<void()> handler, Trigger trigger)
{
    m_handlers[window] = Handler{std::move(handler), trigger};
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject *o) { m_handlers.erase(o); });
}

void ActivationRule::reset()
{
    m_last = nullptr;
    m_lastModal = nullptr;
    m_handedOver = nullptr;
}

void ActivationRule::handOver(QWidget *from, QWidget *tool)
{
    m_handedOver = tool;
    if (from)
        from->hide();
    tool->show();
    tool->raise();
    tool->activateWindow();
}

bool ActivationRule::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::WindowActivate) {
        // A modal window is always some window's own dialog: it is never
        // where the user "comes from" when its owner gets the focus back.
        // It has a tracker of its own, so that its own handler runs once per
        // showing and not again on return from its own message boxes.
        QPointer<QWidget> &last = window->isModal() ? m_lastModal : m_last;
        const bool fromElsewhere = last != window;
        last = window;
        const bool handedOver = m_handedOver == window;
        if (handedOver)
            m_handedOver = nullptr;
        const auto it = m_handlers.find(watched);
        if (it != m_handlers.end() && it->second.run) {
            const bool runs = it->second.trigger == Trigger::HandOver ? handedOver : fromElsewhere;
            if (runs)
                runGuarded(it->second.run);
        }
    } else if (event->type() == QEvent::Hide && m_lastModal == window) {
        m_lastModal = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace arkelo
