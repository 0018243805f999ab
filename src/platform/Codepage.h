#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of the language files and the value file.
// Our own table, so the result does not depend on the codecs Qt was built with.
namespace Cp1252 {
QString decode(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
} // namespace Cp1252
