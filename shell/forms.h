// SPDX-License-Identifier: MIT
// The program-wide references to all eleven windows. Each is created once at
// start-up, in the order of createForms(), and lives for the whole run.
#pragma once

#include "calculator/forms.h"
#include "calendar/forms.h"
#include "pricelist/forms.h"

class TForm1;

extern TForm1 *Form1; // launcher "Arkelo"
