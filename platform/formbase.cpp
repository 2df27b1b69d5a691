// SPDX-License-Identifier: MIT
#include "platform/formbase.h"

#include "platform/accessibility.h"

#include <QAbstractButton>

namespace arkelo {

LazyControls::LazyControls(QWidget *window) : m_window(window) { installAccessibility(); }

void LazyControls::ensureControls() const
{
    if (m_state != State::Waiting)
        return;
    m_state = State::Building;
    // The window's caption is set when it is created (and may have changed
    // since, for a dialog titled for one of its uses): it stays.
    const QString caption = m_window->windowTitle();
    struct Done {
        State &state;
        ~Done() { state = State::Built; }
    } done{m_state};
    // Building is no change a caller could see: a const reader may build.
    const_cast<LazyControls *>(this)->buildControls();
    m_window->setWindowTitle(caption);
    nameControls(m_window);
}

void nameControls(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->accessibleName().isEmpty() || w->toolTip().isEmpty())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            continue;
        w->setAccessibleName(w->toolTip());
    }
}

} // namespace arkelo
