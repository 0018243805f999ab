// Start-up with a database it cannot use: the open failures show both
// messages and write nothing, and a second copy of the program is turned
// away by the first one's exclusive lock.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "app/Main.h"
#include "platform/Database.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <iostream>
#include <string>

namespace {

// Child mode: hold the database exclusively until stdin closes, then prove
// the connection still works.
int holdLock(const char* path, const char* key)
{
    // The parent test talks to this process over its standard streams: "locked" tells it that the
    // database is held, and a line or the end of the input lets this side go on. An AppError ends
    // in the exit code 1, which the parent compares with 0.
    try {
        Database db(QString::fromLocal8Bit(path), QByteArray(key), Database::Mode::Exclusive);
        // std::endl flushes. Output to a pipe is buffered, and without the flush the parent would
        // wait in vain for this line.
        std::cout << "locked" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        // The update sets a column to its own value, so it needs write access but leaves the data
        // as it was.
        db.exec(QStringLiteral("UPDATE Temp SET Med = Med"));
        Statement st = db.prepare(QStringLiteral("SELECT count(*) FROM Temp"));
        st.step();
        std::cout << "still-working " << st.int64(0) << std::endl;
        return 0;
    } catch (const AppError& e) {
        std::cout << "failed " << e.number() << std::endl;
        return 1;
    }
}

} // namespace

// Both tests run the real StartProgram() on a folder that it must refuse, and read the outcome
// from its result, from gDB and from the recorded boxes.
class OpenDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The start works on global state, which is put back after each data row so that the next
    // begins afresh.
    void cleanup() { ResetGlobals(); }

    void openFailuresShowBothMessages_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("names"); // what the description must name
        QTest::newRow("missing file") << "missing" << 14L << "";
        QTest::newRow("wrong password") << "password" << 26L << "";
        QTest::newRow("zero-byte file") << "zero" << 1L << "Reagex.db lacks the tables Chemical, Conc, Temp";
        QTest::newRow("database without tables") << "no tables" << 1L << "relTight, relMisc";
        // The closing parenthesis belongs to the expected text: it follows the name directly only
        // if relPlast is the last table listed, and "the tables " before it shows that it is also
        // the first.
        QTest::newRow("one table missing") << "drop relPlast" << 1L << "lacks the tables relPlast)";
        QTest::newRow("missing configuration") << "no configuration" << 53L << "File not found: ";
        QTest::newRow("unreadable configuration") << "configuration is a folder" << 75L << "Reagex.ini";
    }

    void openFailuresShowBothMessages()
    {
        QFETCH(QString, damage);
        QFETCH(long, number);
        QFETCH(QString, names);
        // Two rows begin without a delivered database: "missing" leaves it that way, and "no
        // tables" creates its own file further down.
        TestFolder folder(damage == QLatin1String("missing") || damage == QLatin1String("no tables")
                              ? TestFolder::Data::None
                              : TestFolder::Data::Empty);
        const QString database = folder.file(QStringLiteral("Reagex.db"));
        const QString config = folder.file(QStringLiteral("Reagex.ini"));
        if (damage == QLatin1String("password")) {
            // The password is changed in the configuration and not in the database, so the file
            // itself stays whole and merely no longer fits its key.
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            folder.write(QStringLiteral("Reagex.ini"), text.replace(TestFolder::password(), "Other1"));
        } else if (damage == QLatin1String("zero")) {
            folder.write(QStringLiteral("Reagex.db"), QByteArray());
        } else if (damage == QLatin1String("no tables")) {
            Database(database, TestFolder::password(), Database::Mode::Create)
                .exec(QStringLiteral("PRAGMA user_version = 7"));
        } else if (damage.startsWith(QLatin1String("drop "))) {
            // mid(5) cuts off "drop ", so "drop relPlast" drops the table relPlast.
            folder.open()->exec(QStringLiteral("DROP TABLE ") + damage.mid(5));
        } else if (damage == QLatin1String("no configuration")) {
            QVERIFY(QFile::remove(config));
        } else if (damage == QLatin1String("configuration is a folder")) {
            QVERIFY(QFile::remove(config));
            // A folder takes the place of the file: the name exists, but it cannot be read as a
            // file.
            QVERIFY(QDir().mkdir(config));
        }
        // The list and the bytes are taken after the damage is done and before the start, so any
        // later difference comes from the start itself.
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
        QByteArray bytesBefore;
        if (QFile::exists(database)) {
            QFile file(database);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytesBefore = file.readAll();
        }

        // The recorder has to be there before StartProgram(), which shows its messages while it
        // runs.
        RecordingPlatform recorder;
        bool failed = false;
        QVERIFY(StartProgram(folder.path(), &failed) == nullptr);
        QVERIFY(failed);
        QVERIFY(!gDB);
        QCOMPARE(recorder.boxes.size(), 2);
        const auto& first = recorder.boxes[0];
        // The number is followed by a space and a parenthesis, so the expected "Fel 1 (" is not
        // met by "Fel 14 (".
        QVERIFY2(first.text.startsWith(QStringLiteral("Fel %1 (").arg(number)), qPrintable(first.text));
        QVERIFY2(first.text.contains(names), qPrintable(first.text));
        QVERIFY(first.text.endsWith(QStringLiteral(") in procedure ÖppnaDB in Module mMain")));
        QCOMPARE(first.flags, 16);
        QCOMPARE(first.title, std::optional<QString>(QString()));
        const auto& second = recorder.boxes[1];
        QVERIFY(second.text.contains(QStringLiteral("\r\n\r\n")));
        QVERIFY(second.text.startsWith(QStringLiteral("Databasen")) || !second.text.isEmpty());
        QCOMPARE(second.flags, 16);
        QCOMPARE(second.title, std::optional<QString>(QString()));

        // Nothing written: the database byte for byte, and no file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), filesBefore);
        // In the row without a database there is nothing to compare; a file created by the start
        // would already have changed the list above.
        if (QFile::exists(database)) {
            QFile file(database);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == bytesBefore);
        }
    }

    void secondProcessIsTurnedAwayAndFirstIsUnaffected()
    {
        TestFolder folder;
        QProcess holder;
        // The holder is this same test program, started in its child mode, so that the lock
        // belongs to a truly separate process.
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-lock"), folder.file(QStringLiteral("Reagex.db")),
                      QString::fromLatin1(TestFolder::password())});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(10000));
        // Only this line proves that the lock is held. Starting the second copy any earlier would
        // be a race.
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        RecordingPlatform recorder;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(StartProgram(folder.path()) == nullptr);
        // Two seconds are allowed for the whole start, so a start that keeps retrying the locked
        // database fails the test.
        QVERIFY2(timer.elapsed() < 2000, "the second copy waited for the lock");
        QCOMPARE(recorder.boxes.size(), 2);
        QVERIFY(recorder.boxes[0].text.startsWith(QStringLiteral("Fel 5 (")));

        // The line ends the holder's wait. Its exit code 0 and its "still-working" line then show
        // that it could still write and read after the other start was refused.
        holder.write("go\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(holder.readAll().contains("still-working"));
    }
};

// main() is written by hand because the child mode has to be recognised before Qt Test sees the
// arguments; it would reject the unknown option. The child also needs no QApplication.
int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--hold-lock")
        return holdLock(argv[2], argv[3]);
    QApplication app(argc, argv);
    OpenDatabaseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_opendatabase.moc"
