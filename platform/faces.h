// SPDX-License-Identifier: MIT
// The faces the windows are drawn in. The layouts were made for the classic
// desktop faces (MS Sans Serif and Arial, Courier New, Times New Roman); these
// are their metric-compatible counterparts from fonts-liberation2, named
// directly: a family that is not installed makes the font database search
// every font for fallbacks, once for each family and style that names it.
#pragma once

#include <QString>

namespace arkelo::faces {

inline QString sans() { return QStringLiteral("Liberation Sans"); }
inline QString serif() { return QStringLiteral("Liberation Serif"); }
inline QString mono() { return QStringLiteral("Liberation Mono"); }

} // namespace arkelo::faces
