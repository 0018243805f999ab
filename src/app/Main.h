#pragma once

#include <QString>

class frmMain;

// Start-up up to the shown main window: language chooser at the first
// start, database, global texts. Returns the main window, or nullptr when
// the program is to end (no language chosen, database not opened); failed
// tells the start that failed from the one the user left in the chooser.
// Requires a QApplication.
frmMain* StartProgram(const QString& programFolder, bool* failed = nullptr);

// The whole run: start-up, then the event loop until the main window
// unloads. The exit status: 0, or 1 when start-up failed.
int Main(const QString& programFolder);
