#pragma once

#include <QString>
#include <QStringView>

// Without leading and trailing blanks: blanks only, as grades and list
// cells have always been trimmed; a tab stays.
QStringView TrimBlanks(QStringView text);
inline QString TrimBlanks(const QString& text)
{
    return TrimBlanks(QStringView(text)).toString();
}
