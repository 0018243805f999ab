#pragma once

#include "platform/Database.h"
#include "state/Config.h"

#include <QString>
#include <memory>

// Process-wide state of one run (module mMain).
inline std::unique_ptr<Database> gDB;
inline QString gTitel;  // message-box title, "R0116"
inline QString gSprak;  // language name of the active language file
inline QString gVarde1; // the value editor's four grade texts
inline QString gVarde2;
inline QString gVarde3;
inline QString gVarde4;
inline bool gUnderhall = false; // maintainer mode

// The language name of the active language file, as the windows test it:
// "Svenska" picks the Swedish columns; any other name the English ones.
bool IsSvenska();
bool IsEnglish();
// "Deutsch": only the seal-material editor has German columns to offer.
bool IsDeutsch();
// The language's choice of query or column: the Swedish one under
// "Svenska", the English one under every other name.
template <class T> T ForLanguage(T swedish, T english)
{
    return IsSvenska() ? swedish : english;
}

// Window-level variables that outlive their window (one instance for the
// run, kept between openings): WindowState<frmXState>() is the window's
// struct, created on first use and put back to its initial values by
// ResetGlobals().
void RegisterStateReset(void (*reset)());
template <class State> State& WindowState()
{
    static State state;
    static const bool registered = (RegisterStateReset([] { state = State(); }), true);
    (void)registered;
    return state;
}

// The open shared connection; throws when it is closed, so every query
// reports a lost connection the same way.
Database& SharedDb();

// The folder of the executable; every file of the program is found from it.
const QString& ProgramFolder();
void SetProgramFolder(const QString& folder);
// Path of a file under the program's folder, given with "/" separators.
QString ProgramPath(const QString& relative);

// The installation's configuration, read when the program starts.
const Config& InstallationConfig();
void SetInstallationConfig(const Config& config);

// Back to the state before start-up (tests run several starts in one process).
void ResetGlobals();
