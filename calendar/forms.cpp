// SPDX-License-Identifier: MIT
#include "calendar/forms.h"

TForm5 *Form5 = nullptr;
TForm6 *Form6 = nullptr;
