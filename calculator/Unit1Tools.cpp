// SPDX-License-Identifier: MIT
// The calculator's tool commands: precision, conversions, percentage and
// VAT, clipboard, calculation files and interest.
#include "calculator/Unit1.h"

void TEUROForm1::connectTools() {}
