// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

class QWidget;

namespace arkelo {

class LazyControls;

// One of the program's windows: its program-wide reference, the tool it
// belongs to, and how it is made and dropped.
struct ProgramWindow {
    enum class Tool { Launcher, Calculator, PriceList, Calendar };

    const char *name; // the reference's name, also the window's object name
    Tool tool;
    void (*create)();  // creates the window into its reference
    void (*destroy)(); // deletes it and clears the reference
    QWidget *(*window)();
    LazyControls *(*controls)();
};

// The eleven windows in their creation order: each window's creation handler
// can reach only the windows before it.
const std::vector<ProgramWindow> &programWindows();

// Creates the eleven windows in their fixed order and shows the launcher.
void createForms();
// Destroys them (tests), the launcher last.
void destroyForms();

} // namespace arkelo
