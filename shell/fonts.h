// SPDX-License-Identifier: MIT
#pragma once

namespace arkelo {

// The windows are drawn in metric-compatible faces (platform/faces.h), so
// text has the same widths on every machine; the toolkit's default font is
// the sans face at 9 points. Faces named by the classic desktop's names (in a
// metafile, or a title font from older settings) map to the same faces.
void installFonts();

} // namespace arkelo
