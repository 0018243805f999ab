// The platform's clipboard on a real X display: the copy never waits on
// another program that holds the clipboard.

#include "support/X11Session.h"

#include "platform/widgets/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <string>

namespace {

// Child mode: copy a text on the display of the environment and tell how it went.
int copy(int argc, char* argv[])
{
    // This runs in a process of its own, because an application connects to its display once, at
    // construction.
    QApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const std::optional<AppError> failure = QtPlatform().setClipboardText(QString::fromUtf8(argv[2]));
    // The text comes last because it may hold blanks itself; the two fields before it never do.
    std::printf("%s %lld %s\n", failure ? "failed" : "copied", static_cast<long long>(timer.elapsed()),
                qPrintable(QGuiApplication::clipboard()->text()));
    return 0;
}

} // namespace

// The test program starts itself again as a child on a private display and judges the copy by the
// line the child prints.
class QtPlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyDoesNotWaitOnTheClipboardsOwner_data()
    {
        QTest::addColumn<bool>("hangingOwner");
        QTest::newRow("clipboard free") << false;
        QTest::newRow("held by a program that does not answer") << true;
    }

    void copyDoesNotWaitOnTheClipboardsOwner()
    {
        QFETCH(bool, hangingOwner);
        X11Session x11;
        if (!x11.isRunning())
            QSKIP("Xvfb is not available");
        if (hangingOwner)
            QVERIFY(x11.holdClipboard());
        QProcess child;
        child.setProcessEnvironment(x11.environment());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--copy"), QStringLiteral("Svavelsyra\t+")});
        // The long limit only ends a child that hangs; the real time limit is checked below on the
        // child's own measurement.
        QVERIFY(child.waitForFinished(30000));
        // Only blanks split the answer, so the tab inside the text survives, and joining from the
        // third field on restores any blanks.
        const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(answer.value(0), QByteArray("copied"));
        QVERIFY2(answer.value(1).toInt() < 2000, answer.value(1).constData());
        QCOMPARE(answer.mid(2).join(' '), QByteArray("Svavelsyra\t+"));
    }
};

int main(int argc, char* argv[])
{
    // Child mode must be recognised before the test runner sees the arguments, as it would not
    // know this option.
    if (argc == 3 && std::string(argv[1]) == "--copy")
        return copy(argc, argv);
    QApplication app(argc, argv);
    QtPlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qtplatform.moc"
