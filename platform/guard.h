// SPDX-License-Identifier: MIT
// The general error report. A handler that does not catch an error of its
// own stops at the failing step; the error's text and a full stop show in an
// error box, and the program goes on with what the earlier steps left.
#pragma once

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

// Wraps a handler for connect(): errors never cross into the event loop.
// Signal arguments the handler does not take (a click's "checked") are dropped.
template <class F>
auto guarded(F fn)
{
    return [fn = std::move(fn)](auto &&...args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F &, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    };
}

} // namespace arkelo
