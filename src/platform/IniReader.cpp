/*
 * Scans the whole file line by line, remembering only whether the last section header matched, and
 * returns at the first matching key.
 */
#include "IniReader.h"

#include "Codepage.h"

#include <QFile>

QString ReadIniValue(const QString& filePath, const QString& section, const QString& key, int bufferSize)
{
    // One place is reserved, as for a closing null, so a size of 1 leaves no room for text.
    if (bufferSize <= 1)
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString content = Cp1252::decode(file.readAll());

    bool inSection = false;
    qsizetype pos = 0;
    // A last line without a line feed ends at the content's size; pos then becomes size + 1, which
    // stops the loop.
    while (pos <= content.size()) {
        qsizetype end = content.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = content.size();
        QStringView line = QStringView(content).mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            const QStringView name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
            // A later section of the same name is searched too if the key was not found before.
            inSection = name.trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QStringView value = line.mid(eq + 1);
        // Blanks at the end of the value are kept.
        while (!value.isEmpty() && (value.front() == QLatin1Char(' ') || value.front() == QLatin1Char('\t')))
            value = value.mid(1);
        return value.left(bufferSize - 1).toString();
    }
    return {};
}
