#pragma once

#include <QString>

// Reads one value of an ini file the way the language files have always
// been read: the file is read anew on every call (no cache), Windows-1252,
// section and key names match without regard to letter case, leading
// blanks of the value are dropped, and the value is cut to bufferSize - 1
// characters. A missing file, section or key yields an empty text.
QString ReadIniValue(const QString& filePath, const QString& section, const QString& key, int bufferSize);
