/*
 * Adds or removes one translator for the standard buttons' Swedish texts, loaded on first use and
 * then kept for later switches.
 */
#include "StandardButtons.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Compiled from StandardButtons_sv.ts by the build.
QTranslator& swedish()
{
    static QTranslator* translator = [] {
        // Owned by the application object, which must therefore exist before the first switch to
        // Swedish.
        auto* t = new QTranslator(QCoreApplication::instance());
        if (!t->load(QStringLiteral(":/translations/StandardButtons_sv.qm")))
            qWarning("The Swedish texts of the standard buttons are missing");
        return t;
    }();
    return *translator;
}

bool installed = false;

} // namespace

void SetSwedishStandardButtons(bool on)
{
    // Repeated calls change nothing, so the translator is never installed twice.
    if (on == installed)
        return;
    if (on)
        QCoreApplication::installTranslator(&swedish());
    else
        QCoreApplication::removeTranslator(&swedish());
    installed = on;
}
