// Start-up time of the real program: from process start to its main window
// shown on a private X display, with the delivered database.

#include "support/BenchSupport.h"
#include "support/X11Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Reagex"));
    QProcess assemble;
    assemble.start(QStringLiteral(REAGEX_ASSEMBLE),
                   {QStringLiteral("--folder"), folder, QStringLiteral("--seed"),
                    QStringLiteral(REAGEX_SOURCE_DIR "/src/data/seed"), QStringLiteral("--languages"),
                    QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang"), QStringLiteral("--access-code"),
                    QStringLiteral("bench")});
    if (!assemble.waitForFinished(60000) || assemble.exitCode() != 0) {
        std::fprintf(stderr, "assembly failed\n");
        return 1;
    }
    QFile::copy(QStringLiteral(REAGEX_EXECUTABLE), folder + QStringLiteral("/reagex"));
    QFile::setPermissions(folder + QStringLiteral("/reagex"), QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QFile::copy(folder + QStringLiteral("/bin/LangSE.ini"), folder + QStringLiteral("/bin/lang.ini"));

    X11Session x11;
    if (!x11.isRunning()) {
        std::fprintf(stderr, "Xvfb is not available\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x11.displayName());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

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
    return 0;
}
