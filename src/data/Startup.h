#pragma once

// The steps of start-up below the windows (module mMain); app/Main.h holds
// the whole start.

// Opens the database into gDB; on failure the standard error message has
// been shown and the result is false.
bool OppnaDB();

// Loads the global texts from the active language file (after the open).
void LoadGlobalTexts();
