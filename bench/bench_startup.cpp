// Start-up time of the real program: from process start to its main window
// shown on a private X display, with the delivered database.

#include "support/BenchSupport.h"
#include "support/ProgramFolder.h"
#include "support/X11Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Reagex"));
    const QString error = AssembleProgramFolder(folder, QStringLiteral("bench"), QStringLiteral("LangSE.ini"));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    X11Session x11;
    if (!x11.isRunning()) {
        std::fprintf(stderr, "Xvfb is not available\n");
        return 1;
    }
    const QProcessEnvironment env = x11.environment();

    auto once = [&] {
        QProcess program;
        program.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        program.start(folder + QStringLiteral("/reagex"), {});
        const unsigned long window = x11.waitForWindow(QStringLiteral("Reagex - Kemikaliebeständighet"), 30000);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!window) {
            std::fprintf(stderr, "no main window\n");
            std::exit(1);
        }
        x11.requestClose(window);
        program.waitForFinished(10000);
        return ms;
    };
    once(); // warm the file cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(once());
    Bench::report(QStringLiteral("start-up to main window shown"), times);
    // A time, not a ratio: nothing of the program's own can stand beside it.
    Bench::figure(QStringLiteral("start-up to the main window in ms"), Bench::median(times), 1000);
    return 0;
}
