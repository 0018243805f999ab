#pragma once

#include "platform/AppError.h"

#include <QString>
#include <optional>

// The installed language files ("bin/Lang*.ini", any letter case) and the
// active copy "bin/lang.ini", shared by the language chooser and the
// settings window; texts/widgets/LanguageCombo.h fills their list.

// The file name of a list entry: what follows its last blank.
QString LanguageEntryFileName(const QString& entryText);

// Makes an installed file the active one, standard buttons included. The
// active file is replaced in one step, so a failed copy leaves the previous
// one in place.
std::optional<AppError> ActivateLanguageFile(const QString& fileName);

// Qt's standard buttons in the active file's language: Swedish for
// "Svenska", Qt's English for every other.
void ApplyLanguageToStandardButtons();

// Is this file name the active file's (letter case ignored)?
bool IsActiveLanguageFileName(const QString& fileName);
