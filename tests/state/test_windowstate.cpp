// Window-level variables outlive their window but not a reset of the run.

#include "state/Globals.h"

#include <QtTest>

namespace {

struct FirstWindowState {
    int key = -1;
    bool sortDescending = false;
};

struct SecondWindowState {
    QString text = QStringLiteral("initial");
};

} // namespace

class WindowStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptUntilTheGlobalsAreReset()
    {
        WindowState<FirstWindowState>().key = 42;
        WindowState<FirstWindowState>().sortDescending = true;
        WindowState<SecondWindowState>().text = QStringLiteral("changed");
        gUnderhall = true;

        // The same instance at every use, as for a window opened again.
        QCOMPARE(WindowState<FirstWindowState>().key, 42);
        QCOMPARE(&WindowState<FirstWindowState>(), &WindowState<FirstWindowState>());

        ResetGlobals();
        QCOMPARE(WindowState<FirstWindowState>().key, -1);
        QCOMPARE(WindowState<FirstWindowState>().sortDescending, false);
        QCOMPARE(WindowState<SecondWindowState>().text, QStringLiteral("initial"));
        QCOMPARE(gUnderhall, false);
    }
};

QTEST_GUILESS_MAIN(WindowStateTest)
#include "test_windowstate.moc"
