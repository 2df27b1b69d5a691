// SPDX-License-Identifier: MIT
// The general error report. A handler that does not catch an error of its
// own stops at the failing step; the error's text and a full stop show in an
// error box, and the program goes on with what the earlier steps left.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace arkelo {

// Shows the general error report for an error text (the full stop is added).
void reportError(const QString &text);

// Inside a catch block: reports the error being handled.
void reportCurrentError();

// Runs fn and reports any error it raises; returns false when it failed.
bool runGuarded(const std::function<void()> &fn);

namespace detail {
// Calls fn with the signal's arguments when it takes them, else with none.
// A function template of its own, so the branch not taken stays dependent
// and is never compiled.
template <class F, class... Args> void callGuarded(const F &fn, Args &&...args)
{
    if constexpr (std::is_invocable_v<const F &, Args...>)
        runGuarded([&] { fn(std::forward<Args>(args)...); });
    else
        runGuarded([&] { fn(); });
}
} // namespace detail

// Wraps a handler for connect(): errors never cross into the event loop.
// Signal arguments the handler does not take (a click's "checked") are dropped.
template <class F> auto guarded(F fn)
{
    return [fn = std::move(fn)](auto &&...args) { detail::callGuarded(fn, std::forward<decltype(args)>(args)...); };
}

// Connects a control's signal to a handler of the window that owns it: a
// member function or a callable taking the window. The handler runs guarded
// and takes none of the signal's arguments.
template <class Control, class Signal, class Window, class Handler>
QMetaObject::Connection connectHandler(Control *control, Signal signal, Window *window, Handler handler)
{
    return QObject::connect(control, signal, window,
                            guarded([window, handler = std::move(handler)] { std::invoke(handler, window); }));
}

} // namespace arkelo
