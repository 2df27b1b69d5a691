// SPDX-License-Identifier: MIT
// The program-wide references to the eleven windows. Each window is created
// once at start-up, in the order below, and lives for the whole run.
#pragma once

class QWidget;
class TForm1;
class TForm2;
class TForm5;
class TEUROForm1;
class TEUROForm2;
class TEUROForm3;
class TEUROForm4;
class TForm6;
class TForm7;
class TForm8;
class TForm9;

extern TForm1 *Form1;         // launcher "Arkelo"
extern TForm2 *Form2;         // price list "Ostokset - Hinnat"
extern TForm5 *Form5;         // calendar "Kalenteri"
extern TEUROForm1 *EUROForm1; // calculator "RAHURI"
extern TEUROForm2 *EUROForm2; // percentage / VAT dialog
extern TEUROForm3 *EUROForm3; // calculation viewer "Lasku:"
extern TEUROForm4 *EUROForm4; // interest calculator "Koron laskeminen"
extern TForm6 *Form6;         // calendar settings
extern TForm7 *Form7;         // product / currency symbol dialog
extern TForm8 *Form8;         // catalogue list "TuoteLista"
extern TForm9 *Form9;         // price list question "Ostokset"

namespace arkelo {

// The launcher as a plain window, for the tools' close rule (the tools do
// not link the shell).
QWidget *launcherWindow();
void setLauncherWindow(QWidget *launcher);
// The close rule of every tool: show the launcher again.
void showLauncher();

} // namespace arkelo
