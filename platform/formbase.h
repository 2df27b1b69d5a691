// SPDX-License-Identifier: MIT
// The windows' common base: every window is created at start, but its
// controls are built from its layout only when first needed, on the first
// showing or the first time code reaches a control, whichever comes first.
// Until then nothing can tell them apart from built ones: every way to a
// control (the layout's `ui` and the named control members) builds them.
#pragma once

#include <QWidget>

namespace arkelo {

class LazyControls {
public:
    LazyControls(const LazyControls &) = delete;
    LazyControls &operator=(const LazyControls &) = delete;

    // Builds the controls, once. Reached again while they are being built,
    // it returns at once.
    void ensureControls() const;
    bool controlsBuilt() const { return m_state == State::Built; }

protected:
    // Every window answers a screen reader through the program's own
    // accessible interfaces (platform/accessibility.h).
    explicit LazyControls(QWidget *window);
    virtual ~LazyControls() = default;

    // The window's own step: creates the controls from its layout, sets them
    // up (geometry, keyboard, names, connections) and puts in the values the
    // window's state holds.
    virtual void buildControls() = 0;

private:
    enum class State { Waiting, Building, Built };
    QWidget *m_window;
    mutable State m_state = State::Waiting;
};

// A window's named control: the control itself once built; reaching it
// first builds the window's controls.
template <class T> class Control {
public:
    explicit Control(LazyControls *owner) : m_owner(owner) {}
    // A copy (a list of controls) is the built control itself.
    Control(const Control &other) : m_owner(other.m_owner), m_control(other.get()) {}
    Control &operator=(const Control &) = delete;
    // Set by the window's build step.
    Control &operator=(T *control)
    {
        m_control = control;
        return *this;
    }

    T *get() const
    {
        if (!m_control)
            m_owner->ensureControls();
        return m_control;
    }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }

private:
    LazyControls *m_owner;
    T *m_control = nullptr;
};

// The window's layout object (uic's Ui class); `->` builds the controls.
// The layout class is known only where the window's code is: it is made
// and deleted there, through the deleter kept at its making.
template <class Ui> class LazyUi {
public:
    explicit LazyUi(LazyControls *owner) : m_owner(owner) {}
    LazyUi(const LazyUi &) = delete;
    LazyUi &operator=(const LazyUi &) = delete;
    ~LazyUi()
    {
        if (m_ui)
            m_delete(m_ui);
    }

    Ui *operator->() const
    {
        if (!m_ui) {
            m_ui = new Ui;
            m_delete = [](Ui *ui) { delete ui; };
        }
        m_owner->ensureControls();
        return m_ui;
    }

private:
    LazyControls *m_owner;
    mutable Ui *m_ui = nullptr;
    mutable void (*m_delete)(Ui *) = nullptr;
};

// The base of every window: QWidget, QDialog or QMainWindow with its
// controls built before it first shows.
template <class Base> class Form : public Base, public LazyControls {
public:
    explicit Form(QWidget *parent = nullptr) : Base(parent), LazyControls(this) {}

    void setVisible(bool visible) override
    {
        if (visible)
            ensureControls();
        Base::setVisible(visible);
    }
};

// A screen reader names a control by its caption, a field without one by
// its hint.
void nameControls(QWidget *window);

} // namespace arkelo
