// SPDX-License-Identifier: MIT
#pragma once

namespace arkelo {

// Installs the desktop's own style, unchanged in look, except that the
// standard icons every menu bar builds but shows only when its menus
// overflow are read on first use: reading them at start-up would load every
// image format plugin.
void installStyle();

} // namespace arkelo
