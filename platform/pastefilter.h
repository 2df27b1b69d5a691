// SPDX-License-Identifier: MIT
// Ready-made text into a single-line field. A line field holds one line,
// whatever way the text comes: a pasted or dropped text goes in up to its
// first line break, made as the field's rule says, and no further than the
// field's limit. Without this a line break would reach the tape, a list
// file or a catalogue line and split one row into two.
#pragma once

#include "platform/textfile.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace arkelo {

// How a one-line field takes text that comes into it whole.
struct LineRule {
    // The blanks around the line are dropped, so that a value copied with
    // blanks in front ("      1628.89") comes in as the value itself.
    bool trimmed = true;
    // Each character the program's files cannot store becomes '?', so the
    // field shows what its file will hold.
    bool storable = false;
    // Anything but digits refuses the whole text.
    bool digitsOnly = false;
    // The field holds at most this many characters (-1: no limit of its own).
    int limit = -1;
};

// The one place that decides what a one-line field takes of a text put into
// it while `kept` of its characters stay: the text up to its first line
// break or NUL, made as the rule says, cut to the room the limit leaves; or
// nothing at all (nullopt) when the rule refuses it.
std::optional<QString> lineTaken(QStringView text, const LineRule &rule, qsizetype kept = 0);

// Puts pasted text into the field at its caret, over its selection, as
// lineTaken() makes it with the trimming rule and `limit` (-1: only the
// field's own maxLength). A field already at or beyond the limit takes
// nothing.
void pasteInto(QLineEdit *field, const QString &text, int limit = -1);

// Sends every way the user brings ready-made text into the field through
// pasteInto: the paste of the field's own context menu, the paste keys the
// field sees itself (Shift+Insert), the middle-button paste of the X
// selection, and drag-and-drop. An input method's commit is typing: it is
// cut to its first line, blanks kept, and goes on to the field's key filter
// (keyfilter.h), if any, as typed characters; its length is the typing
// limit's (the field's maxLength, or the key filter's).
void installPasteFilter(QLineEdit *field, int limit = -1);

} // namespace arkelo
