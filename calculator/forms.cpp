// SPDX-License-Identifier: MIT
#include "calculator/forms.h"

TEUROForm1 *EUROForm1 = nullptr;
TEUROForm2 *EUROForm2 = nullptr;
TEUROForm3 *EUROForm3 = nullptr;
TEUROForm4 *EUROForm4 = nullptr;
