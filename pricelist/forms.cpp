// SPDX-License-Identifier: MIT
#include "pricelist/forms.h"

TForm2 *Form2 = nullptr;
TForm7 *Form7 = nullptr;
TForm8 *Form8 = nullptr;
TForm9 *Form9 = nullptr;
