#include "app/Main.h"
#include "platform/DesignedFonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reagex"));
    UseDesignedFonts();
    // Everything is found beside the executable; no arguments are read.
    return Main(QApplication::applicationDirPath());
}
