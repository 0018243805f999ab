/*
 * Maps the designed fonts to a substitute and sets the application font; DesignedArial() relies on
 * the same mapping where Arial is missing.
 */
#include "DesignedFonts.h"

#include <QApplication>
#include <QFont>

void UseDesignedFonts()
{
    const QString metricTwin = QStringLiteral("Liberation Sans");
    for (const char* designed : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitution(QLatin1String(designed), metricTwin);
    QFont font(QStringLiteral("MS Sans Serif"));
    // A fractional size needs setPointSizeF; setPointSize takes whole points.
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

QFont DesignedArial()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    return arial;
}
