// SPDX-License-Identifier: MIT
#pragma once

namespace arkelo {

// Creates the eleven windows in their fixed order and shows the launcher.
void createForms();
// Destroys them (tests), the launcher last.
void destroyForms();

} // namespace arkelo
