#pragma once

#include <QString>

class frmMain;

// Opens the database into gDB; on failure the standard error message has
// been shown and the result is false.
bool OppnaDB();

// Loads the global texts from the active language file (after the open).
void LoadGlobalTexts();

// Start-up up to the shown main window: language chooser at the first
// start, database, global texts. Returns the main window, or nullptr when
// the program is to end (no language chosen, database not opened).
// Requires a QApplication.
frmMain* StartProgram(const QString& programFolder);

// The whole run: start-up, then the event loop until the main window unloads.
int Main(const QString& programFolder);
