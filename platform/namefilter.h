// SPDX-License-Identifier: MIT
// File dialog filters: what the user reads, and the patterns matched.
#pragma once

#include <QString>

namespace arkelo {

// A filter of the program's file dialogs, from the description the user
// reads and the blank-separated patterns the dialog matches. The toolkit
// would append the patterns to the description; the dialogs hide them, so a
// description that carries its own list, such as "Rahurin tiedostot(*.las)",
// is shown exactly as it stands.
inline QString nameFilter(const QString &description, const QString &patterns)
{
    return description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

} // namespace arkelo
