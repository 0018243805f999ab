#pragma once

#include <QString>

// Assembles a program folder with the build's own tool, as the build does,
// puts the built executable in it and makes bin/<activeLanguage> the active
// language. A null access code leaves the tool its default. Returns what
// went wrong, or an empty text.
QString AssembleProgramFolder(const QString& folder, const QString& accessCode, const QString& activeLanguage);
