#include "app/Main.h"
#include "platform/widgets/DesignedFonts.h"
#include "platform/widgets/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reagex"));
    // Before anything can show a message.
    QtPlatform qtPlatform;
    setDefaultPlatform(&qtPlatform);
    UseDesignedFonts();
    // Everything is found beside the executable; no arguments are read.
    return Main(QApplication::applicationDirPath());
}
