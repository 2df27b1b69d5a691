// SPDX-License-Identifier: MIT
// Some tools' windows made as start-up makes them, for tests that need no
// launcher or no other tool.
#pragma once

#include "platform/formbase.h"
#include "shell/startup.h"

#include <algorithm>
#include <initializer_list>

namespace arkelo::test {

using Tool = ProgramWindow::Tool;

inline bool ofTools(const ProgramWindow &w, std::initializer_list<Tool> tools)
{
    return std::find(tools.begin(), tools.end(), w.tool) != tools.end();
}

// Creates the tools' windows in the program's order, then builds their
// controls: the tests reach menu items by their names, as on a window once
// shown.
inline void createWindowsOf(std::initializer_list<Tool> tools)
{
    for (const ProgramWindow &w : programWindows()) {
        if (ofTools(w, tools))
            w.create();
    }
    for (const ProgramWindow &w : programWindows()) {
        if (ofTools(w, tools))
            w.controls()->ensureControls();
    }
}

// Destroys them, in the reverse order.
inline void destroyWindowsOf(std::initializer_list<Tool> tools)
{
    const auto &windows = programWindows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if (ofTools(*w, tools))
            w->destroy();
    }
}

} // namespace arkelo::test
