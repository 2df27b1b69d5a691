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
    for (const DeclaredControl *control : m_declared)
        control->object();
    m_window->setWindowTitle(caption);
    nameControls(m_window);
}

void LazyControls::find(const DeclaredControl &control) const
{
    ensureControls();
    if (control.m_object)
        return;
    // Reached while the controls are being built, or left unreached by a
    // build that failed: found now.
    const QList<QObject *> found = m_window->findChildren<QObject *>(QLatin1String(control.m_name));
    if (found.size() != 1 || !found.front()->inherits(control.m_class)) {
        const QByteArray window = m_window->objectName().toLatin1() + " (" + m_window->metaObject()->className() + ")";
        if (found.isEmpty())
            qFatal("%s: its layout has no %s %s", window.constData(), control.m_class, control.m_name);
        else if (found.size() > 1)
            qFatal("%s: its layout has %d objects named %s", window.constData(), int(found.size()), control.m_name);
        else
            qFatal("%s: %s is a %s in its layout, not a %s", window.constData(), control.m_name,
                   found.front()->metaObject()->className(), control.m_class);
    }
    control.m_object = found.front();
}

DeclaredControl::DeclaredControl(LazyControls *owner, const char *className, const char *name)
    : m_owner(owner), m_class(className), m_name(name)
{
    owner->m_declared.push_back(this);
}

DeclaredControl::DeclaredControl(const DeclaredControl &other)
    : m_owner(other.m_owner), m_class(other.m_class), m_name(other.m_name), m_object(other.object())
{}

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
