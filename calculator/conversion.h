// SPDX-License-Identifier: MIT
// Euro and markka conversion at the rate the user sets for the run.
#pragma once

#include <QString>

namespace arkelo {

// The rate every run starts from: markkas for one euro.
extern const QString DefaultMarkkaRate;

// The message of "Eurot Markoiksi...": the display text as it stands, then
// display x rate in `decimals` decimals, 20 wide. Throws the reading error
// of the display or the rate (the display is read first).
QString EurosToMarkkasMessage(const QString &display, const QString &rate, int decimals);
// The message of "Markat Euroiksi...": display / rate. A zero rate throws
// "Floating point division by zero" ("Invalid floating point operation"
// when the display is zero too).
QString MarkkasToEurosMessage(const QString &display, const QString &rate, int decimals);
// The message of "Näytä": the rate text unread, as typed.
QString RateMessage(const QString &rate);

} // namespace arkelo
