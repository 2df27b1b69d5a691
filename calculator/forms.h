// SPDX-License-Identifier: MIT
// The program-wide references to the calculator's windows, created once at
// start-up (shell/startup.cpp) and alive for the whole run.
#pragma once

class TEUROForm1;
class TEUROForm2;
class TEUROForm3;
class TEUROForm4;

extern TEUROForm1 *EUROForm1; // calculator "RAHURI"
extern TEUROForm2 *EUROForm2; // percentage / VAT dialog
extern TEUROForm3 *EUROForm3; // calculation viewer "Lasku:"
extern TEUROForm4 *EUROForm4; // interest calculator "Koron laskeminen"
