// SPDX-License-Identifier: MIT
// The per-character key event of an edit field: the handler sees each typed
// character (from the keyboard or committed by an input method) before the
// field inserts it and may let it through, replace it or cancel it. Menu shortcuts (Ctrl+C, Ctrl+V ...) reach the menu before
// the field, as on the classic desktop.
#pragma once

#include <QChar>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace arkelo {

// Returns the character to insert, or QChar() to cancel. Errors the handler
// raises end at the general error report, and the character is cancelled.
using KeyPressHandler = std::function<QChar(QChar)>;

void installKeyPress(QLineEdit *field, KeyPressHandler handler);

// The number fields' one rule. A character the field refuses is cancelled.
// A field with decimals types a comma as a point and beeps at a second
// point; a whole-number field takes neither a comma nor a point.
enum class NumberKeys { Decimals, WholeNumbers };
using RefusedKey = bool (*)(QChar);
void installNumberKeyPress(QLineEdit *field, NumberKeys kind, RefusedKey refused);

// The character a key press types, as the per-character key event sees it:
// Enter is 13, Backspace 8, Escape 27; QChar() for keys that type nothing
// (arrows, Tab, Delete) and for Ctrl/Alt combinations, which belong to
// shortcuts.
QChar typedCharacter(const QKeyEvent *key);

} // namespace arkelo
