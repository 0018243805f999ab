#pragma once

#include <QString>

class AppError;

// Texts of the user interface (module mTexter), read from the active
// language file at every look-up. The texts of windows and their controls
// are in texts/widgets/ControlTexts.h.

// Path of the active language file.
QString ActiveLanguageFile();

// The text of one key of section "System" (at most 254 characters), or an
// empty text.
QString TextTillAndra(const QString& key);

// The text of one key of section "System" as read into a buffer of this many
// characters (the last one taken by the terminating zero); an empty key
// gives an empty text. Throws AppError when the file cannot be read.
QString ReadLanguageText(const QString& key, int buffer);

// The message of a failed routine of module mTexter.
void ReportTextError(const AppError& e, const char* procedure);

// The parts of a Tag "A", "A;B", ";B", "A+C" or "A+C;B".
struct TagParts {
    QString captionKey;
    QString appendKey;
    QString tooltipKey;
};
TagParts SplitTag(const QString& tag);
