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

// Tab and Shift+Tab in a text area move the focus to the next or previous
// control of its window and never type a tab character; where there is no
// other control, they do nothing. (The toolkit's own setting still types
// the tab when the text area is the window's only control.)
void tabMovesFocusOnly(QWidget *textArea);

// While a menu of the bar is open, its access letter (with or without Alt)
// that names none of the open menu's own items opens the next menu of the
// bar with that letter, round the bar.
void cycleMenuLetters(QMenuBar *bar);

} // namespace arkelo
