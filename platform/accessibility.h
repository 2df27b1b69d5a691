// SPDX-License-Identifier: MIT
// What the windows tell a screen reader beyond what the toolkit tells.
#pragma once

namespace arkelo {

// Top-level windows that are neither main windows nor dialogs report the
// window role; the toolkit would report them as a bare client area, which
// the desktop's accessibility bus reads as "filler".
void installAccessibility();

} // namespace arkelo
