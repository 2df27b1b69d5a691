// SPDX-License-Identifier: MIT
// The program-wide references to the price list's windows, created once at
// start-up (shell/startup.cpp) and alive for the whole run.
#pragma once

class TForm2;
class TForm7;
class TForm8;
class TForm9;

extern TForm2 *Form2; // price list "Ostokset - Hinnat"
extern TForm7 *Form7; // product / currency symbol dialog
extern TForm8 *Form8; // catalogue list "TuoteLista"
extern TForm9 *Form9; // price list question "Ostokset"
