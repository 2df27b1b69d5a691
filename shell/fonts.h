// SPDX-License-Identifier: MIT
#pragma once

namespace arkelo {

// The fonts the windows name are those of another desktop. Map them to
// metric-compatible faces (Debian's fonts-liberation2) so text has the same
// widths on every machine, and make the toolkit's default font one of them.
void installFonts();

} // namespace arkelo
