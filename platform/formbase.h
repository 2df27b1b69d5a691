// SPDX-License-Identifier: MIT
// The windows' common base: every window is created at start, but its
// controls are built from its layout only when first needed, on the first
// showing or the first time code reaches a control, whichever comes first.
// Until then nothing can tell them apart from built ones: every way to a
// control (the layout's `ui` and the named control members) builds them.
//
// A window declares each control it names once, by type and name:
//
//     ARKELO_CONTROL(QLineEdit, Edit1);
//
// and the base finds it in the built layout by that name. Right after the
// build every declared control is looked up; one the layout lacks, holds
// twice or holds as another type stops the program with a message naming
// the window and the control, so the first showing of a window with a slip
// fails in every build. During the build a control is found when it is
// first reached, which needs the layout set up (`ui->setupUi(this)`) first.
#pragma once

#include <QWidget>
#include <vector>

namespace arkelo {

class DeclaredControl;

class LazyControls {
public:
    LazyControls(const LazyControls &) = delete;
    LazyControls &operator=(const LazyControls &) = delete;

    // Builds the controls, once. Reached again while they are being built,
    // it returns at once.
    void ensureControls() const;
    bool controlsBuilt() const { return m_state == State::Built; }

    // The controls the window declares, in declaration order.
    const std::vector<const DeclaredControl *> &declaredControls() const { return m_declared; }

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
    friend class DeclaredControl;
    enum class State { Waiting, Building, Built };
    // The declared control from the window's objects, or the program stops.
    void find(const DeclaredControl &control) const;

    QWidget *m_window;
    mutable State m_state = State::Waiting;
    std::vector<const DeclaredControl *> m_declared;
};

// One declared control: its name, its class and, once found, the object.
class DeclaredControl {
public:
    const char *name() const { return m_name; }
    // The class as its meta-object names it ("QLineEdit", "arkelo::BitButton").
    const char *className() const { return m_class; }
    // The control found in the layout; reaching it first builds the
    // window's controls.
    QObject *object() const
    {
        if (!m_object)
            m_owner->find(*this);
        return m_object;
    }

protected:
    DeclaredControl(LazyControls *owner, const char *className, const char *name);
    // A copy (a list of controls) is the built control itself, declared
    // nowhere.
    DeclaredControl(const DeclaredControl &other);
    DeclaredControl &operator=(const DeclaredControl &) = delete;
    ~DeclaredControl() = default;

private:
    friend class LazyControls;
    LazyControls *m_owner;
    const char *m_class;
    const char *m_name;
    mutable QObject *m_object = nullptr;
};

// A window's named control, declared with ARKELO_CONTROL. The class is
// needed only where the control is used: a window's header declares it.
template <class T> class Control : public DeclaredControl {
public:
    Control(LazyControls *owner, const char *className, const char *name) : DeclaredControl(owner, className, name) {}
    Control(const Control &other) = default;

    T *get() const { return static_cast<T *>(object()); }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }
};

// Declares the window's control `name` of class `Type`, found in its layout
// by that name. The class is named as its meta-object names it, with its
// namespace.
#define ARKELO_CONTROL(Type, name)                                                                                     \
    ::arkelo::Control<Type> name { this, #Type, #name }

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
