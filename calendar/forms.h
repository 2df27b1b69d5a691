// SPDX-License-Identifier: MIT
// The program-wide references to the calendar's windows, created once at
// start-up (shell/startup.cpp) and alive for the whole run.
#pragma once

class TForm5;
class TForm6;

extern TForm5 *Form5; // calendar "Kalenteri"
extern TForm6 *Form6; // calendar settings
