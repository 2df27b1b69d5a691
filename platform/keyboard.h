// SPDX-License-Identifier: MIT
// Keyboard routes of the classic desktop that the toolkit lacks: Enter on a
// focused button presses it, and a menu letter pressed again moves on to the
// next menu of the menu bar with the same letter.
#pragma once

class QMenuBar;
class QWidget;

namespace arkelo {

// Enter (or the keypad's Enter) on a push button that has the focus presses
// that button, in any window; elsewhere Enter goes on as before (a dialog's
// default button, a window's own handling).
void enterPressesFocusedButton(QWidget *window);

// While a menu of the bar is open, its access letter (with or without Alt)
// that names none of the open menu's own items opens the next menu of the
// bar with that letter, round the bar.
void cycleMenuLetters(QMenuBar *bar);

} // namespace arkelo
