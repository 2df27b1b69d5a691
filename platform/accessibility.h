// SPDX-License-Identifier: MIT
// What the windows tell a screen reader beyond what the toolkit tells.
#pragma once

class QString;
class QWidget;

namespace arkelo {

// Installs the program's accessible interfaces:
// - top-level windows that are neither main windows nor dialogs report the
//   window role; the toolkit would report them as a bare client area, which
//   the desktop's accessibility bus reads as "filler";
// - line edits, spin boxes and text areas answer a reader's questions about
//   their text (its characters, words, sentences, lines, formats) from the
//   text itself, where the toolkit's own answers can spin for ever.
void installAccessibility();

// Tells a screen reader of a change away from its focus (a result that
// appears beside the fields): `text` is spoken as a notification of
// `window`, wherever the reader's focus is.
void announce(QWidget *window, const QString &text);

} // namespace arkelo
