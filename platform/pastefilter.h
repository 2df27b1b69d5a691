// SPDX-License-Identifier: MIT
// Ready-made text into a single-line field. A line field holds one line,
// whatever way the text comes: a pasted or dropped text goes in up to its
// first line break, without the blanks around it, and no further than the
// field's limit. Without this a line break would reach the tape, a list
// file or a catalogue line and split one row into two.
#pragma once

#include "platform/textfile.h"

#include <QString>
#include <functional>

class QLineEdit;

namespace arkelo {

// What a single-line field takes of a pasted or dropped text: its first
// line without leading and trailing blanks, so that a value copied with
// blanks in front ("      1628.89") pastes as the value itself.
QString pastedLine(const QString &text);

// Maps the pasted line to what the field takes of it (e.g. digits only).
using PasteAdjust = std::function<QString(const QString &line)>;

// Puts pasted text into the field at its caret, over its selection: the
// pasted line (adjusted when `adjust` is given), cut so that the field holds
// at most `limit` characters (-1: only the field's own maxLength). A field
// already at or beyond the limit takes nothing.
void pasteInto(QLineEdit *field, const QString &text, int limit = -1, const PasteAdjust &adjust = {});

// Sends every way the user brings ready-made text into the field through
// pasteInto: the paste of the field's own context menu, the paste keys the
// field sees itself (Shift+Insert), the middle-button paste of the X
// selection, and drag-and-drop. An input method's commit is typing: it is
// cut to its first line (and adjusted), blanks kept, and goes on to the
// field's key filter (keyfilter.h), if any, as typed characters; its length
// is the typing limit's (the field's maxLength, or the key filter's).
void installPasteFilter(QLineEdit *field, int limit = -1, PasteAdjust adjust = {});

} // namespace arkelo
