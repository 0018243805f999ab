// Start-up and shutdown: the first-start language chooser, the global
// texts, the exit paths, and the real program started from its folder.

#include "support/GuiHelpers.h"
#include "support/ProgramFolder.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "support/X11Session.h"

#include "app/Main.h"
#include "lookup/frmMain.h"
#include "platform/StandardButtons.h"
#include "state/Config.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "texts/widgets/frmLang.h"
#include "ui_frmMain.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the raw bytes, with no text decoding or line-end conversion, so comparisons are exact. A
// file that can't be opened reads as empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Picks the list entry whose visible name is `name`, as the user would.
void choose(QWidget* dialog, const QString& name)
{
    // Found by object name, so renaming cboLang in the form breaks the tests that look it up.
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cboLang"));
    // An entry holds more than the name: blanks and the file name follow it, as listingRules
    // checks. An exact match would therefore find nothing.
    const int index = list->findText(name, Qt::MatchStartsWith);
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to make the dialog's handler run.
    Q_EMIT list->activated(index);
}

void click(QWidget* dialog, const char* button)
{
    dialog->findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one of the same name. Most tests build a temporary program folder, run StartProgram in this
// process and look at the globals and the recorded boxes; the last two start the real executable
// on an X display of their own.
class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, also a failed one, so globals such as gDB and
    // gUnderhall don't leak into the next.
    void cleanup() { ResetGlobals(); }

    // The assembled folder keeps only the hash of the code it was given.
    void assembledFolderTakesTheAccessCodeFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("given"); // null: none in the environment
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        // Refusing the default code here shows that a given code replaces it and isn't merely
        // accepted beside it.
        QTest::newRow("from the environment") << "Tr1ck"
                                              << "Tr1ck"
                                              << "reagex";
        // The refused code differs only in its first letter, so the check must heed letter case.
        QTest::newRow("default") << QString() << "reagex"
                                 << "Reagex";
    }

    void assembledFolderTakesTheAccessCodeFromTheEnvironment()
    {
        QFETCH(QString, given);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        // An empty result means success; otherwise the text tells what went wrong.
        QCOMPARE(AssembleProgramFolder(dir.path(), given, QStringLiteral("LangSE.ini")), QString());
        const Config config = Config::load(dir.path());
        QVERIFY(config.checkAccessCode(accepted));
        QVERIFY(!config.checkAccessCode(refused));
        // Searches the raw file, so the plain code may not stand anywhere in it, not even under
        // another key.
        QVERIFY(!readAll(dir.filePath(Config::fileName())).contains(accepted.toUtf8()));
    }

    void firstStartChooserThenCancelStillStarts()
    {
        TestFolder folder(TestFolder::Data::Empty, QString());
        RecordingPlatform recorder;
        QStringList shown;
        bool selectedAtOpen = true;
        // Has to be set before StartProgram, which doesn't return until the chooser has been left.
        // What the handler sees is kept in locals and checked afterwards.
        WhenModal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cboLang"));
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i).trimmed().section(QLatin1Char(' '), 0, 0);
            // Read before the choice is made: without an active language file, no entry may be
            // preselected.
            selectedAtOpen = list->currentIndex() >= 0;
            choose(dialog, QStringLiteral("Svenska"));
            // The copy is made on the choice, not on leaving.
            QCOMPARE(readAll(folder.file(QStringLiteral("bin/lang.ini"))),
                     readAll(folder.file(QStringLiteral("bin/LangSE.ini"))));
            click(dialog, "cmdAvbryt");
        });
        frmMain* window = StartProgram(folder.path());
        QVERIFY(window);
        // The names come sorted, English before Svenska.
        QCOMPARE(shown, (QStringList{"English", "Svenska"}));
        QVERIFY(!selectedAtOpen);
        QCOMPARE(window->windowTitle(), TextTillAndra(QStringLiteral("R0001")));
        // The comparison above would also hold if both sides were wrong in the same way; this word
        // shows that the Swedish text was really loaded.
        QVERIFY(window->windowTitle().contains(QStringLiteral("Kemikalie")));
        QVERIFY(recorder.boxes.isEmpty());
        window->close();
        // Closing the main window has to release the database connection as well.
        QVERIFY(!gDB);
    }

    void chooserLeftWithoutChoiceEndsSilently()
    {
        TestFolder folder(TestFolder::Data::Empty, QString());
        RecordingPlatform recorder;
        bool stayedOpen = false;
        WhenModal([&](QWidget* dialog) {
            click(dialog, "cmdOk"); // nothing chosen: stays open, list focused
            // Taken before Cancel is clicked, since the dialog is gone by the time the checks
            // below run.
            stayedOpen = dialog->isVisible()
                && dialog->focusWidget() == dialog->findChild<QComboBox*>(QStringLiteral("cboLang"));
            click(dialog, "cmdAvbryt");
        });
        // A null window is how StartProgram reports that the program shall end; no message box
        // goes with it.
        QVERIFY(StartProgram(folder.path()) == nullptr);
        QVERIFY(stayedOpen);
        QVERIFY(!gDB);
        QVERIFY(recorder.boxes.isEmpty());
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("bin/lang.ini"))));
    }

    void globalsComeFromTheLanguageFile()
    {
        TestFolder folder;
        // The byte e5 is å in Latin-1, and gSprak below must hold that letter, so the file is read
        // as Latin-1 and not as UTF-8. The escape ends before the k, which is no hex digit.
        folder.write(QStringLiteral("bin/lang.ini"), "[System]\r\nlang=Testspr\xe5k\r\nR0001=Main\r\nR0112=+ ja\r\n");
        RecordingPlatform recorder;
        frmMain* window = StartProgram(folder.path());
        QVERIFY(window);
        QCOMPARE(gVarde1, QStringLiteral("+ ja"));
        // No line of the file holds four blanks, so this value doesn't depend on the language
        // file's texts.
        QCOMPARE(gVarde4, QStringLiteral("    "));
        QCOMPARE(gTitel, QString());
        QCOMPARE(gSprak, QStringLiteral("Testspråk"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Main"));
        delete window;
        // cleanup calls this again, so ResetGlobals must bear being called twice in a row.
        ResetGlobals();
    }

    // From the first box on, also the one of a failed open.
    void standardButtonsInTheStartsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("yes");
        QTest::newRow("Svenska") << "LangSE.ini"
                                 << "&Ja";
        QTest::newRow("English") << "LangEN.ini"
                                 << "&Yes";
    }

    void standardButtonsInTheStartsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, yes);
        // Without a database the open fails, which brings up the two boxes counted below and makes
        // StartProgram return null.
        TestFolder folder(TestFolder::Data::None, language);
        RecordingPlatform recorder;
        QVERIFY(!StartProgram(folder.path()));
        QCOMPARE(recorder.boxes.size(), 2);
        // Qt looks up the text of its standard Yes button under this context, so asking for it
        // here shows what a box would display.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
        // The translation holds for the whole process; it is taken out so that later tests find
        // Qt's own button texts.
        SetSwedishStandardButtons(false);
    }

    void exitPathsCloseTheConnection_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("exit item") << "menu";
        QTest::newRow("Esc in maintainer mode") << "esc";
    }

    void exitPathsCloseTheConnection()
    {
        QFETCH(QString, how);
        TestFolder folder;
        RecordingPlatform recorder;
        // QPointer turns null when the window is deleted, which makes the deletion visible below
        // without touching a dead object.
        QPointer<frmMain> window = StartProgram(folder.path());
        QVERIFY(window);
        QVERIFY(gDB);
        if (how == QLatin1String("close"))
            window->close();
        else if (how == QLatin1String("menu"))
            window->form()->mnuExit->trigger();
        else {
            // The key should reach a window that is active, as it would be in use.
            window->activateWindow();
            PressKey(window->form()->txtChem, Qt::Key_Escape);
            // The same key is pressed twice: with gUnderhall false the connection must stay open,
            // with it true the program must end.
            QVERIFY2(gDB, "Esc in ordinary use must not end the program");
            gUnderhall = true;
            PressKey(window->form()->txtChem, Qt::Key_Escape);
        }
        // The connection must be gone as soon as the exit path returns, while the deletion of the
        // window may wait for the event loop, which QTRY_VERIFY keeps running.
        QVERIFY(!gDB);
        QTRY_VERIFY(window.isNull()); // deleted on close
        // The file is free again.
        QVERIFY(folder.open());
    }

    void listingRules_data()
    {
        // Entries are written as name|file in list order, and selected is the expected index, with
        // -1 for none.
        QTest::addColumn<QStringList>("files"); // name=lang value ("-" for no value)
        QTest::addColumn<QString>("active");    // lang value of bin/lang.ini, empty: none
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        // The files are given in reverse order: sorting puts English at 0 and Svenska at 1, so the
        // active Svenska gives index 1.
        QTest::newRow("sorted by name") << QStringList{"LangSE.ini=Svenska", "LangEN.ini=English"} << "Svenska"
                                        << QStringList{"English|LangEN.ini", "Svenska|LangSE.ini"} << 1;
        // The value "-" writes a file that has a text but no lang line; it is left out of the
        // list.
        QTest::newRow("file without lang")
            << QStringList{"LangXX.ini=-", "LangEN.ini=English"} << "" << QStringList{"English|LangEN.ini"} << -1;
        // Equal names are ordered by file name, and the first of them is selected: LangA.ini at
        // index 0.
        QTest::newRow("duplicate names") << QStringList{"LangB.ini=Svenska", "LangA.ini=Svenska"} << "Svenska"
                                         << QStringList{"Svenska|LangA.ini", "Svenska|LangB.ini"} << 0;
        // File names match the Lang*.ini pattern in capitals as well as in small letters.
        QTest::newRow("letter case of names") << QStringList{"LANGDE.INI=Deutsch", "langen.ini=English"} << "Deutsch"
                                              << QStringList{"Deutsch|LANGDE.INI", "English|langen.ini"} << 0;
        QTest::newRow("no files") << QStringList{} << "" << QStringList{} << -1;
        // The active name equals the entry's, yet nothing is selected: a name of 51 characters is
        // listed in full but not matched.
        QTest::newRow("long name never selected")
            << QStringList{QStringLiteral("LangL.ini=") + QString(51, QLatin1Char('L'))}
            << QString(51, QLatin1Char('L'))
            << QStringList{QString(51, QLatin1Char('L')) + QStringLiteral("|LangL.ini")} << -1;
        // Other.ini does have a lang value, so it is the file name that keeps it out.
        QTest::newRow("not a language file")
            << QStringList{"Other.ini=English", "LangEN.ini=English"} << "" << QStringList{"English|LangEN.ini"} << -1;
    }

    void listingRules()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, active);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        TestFolder folder(TestFolder::Data::None, QString());
        // The folder comes with these two files; without them only the row's own files can be
        // listed.
        QFile::remove(folder.file(QStringLiteral("bin/LangSE.ini")));
        QFile::remove(folder.file(QStringLiteral("bin/LangEN.ini")));
        for (const QString& f : files) {
            const QString name = f.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first equals sign.
            const QString value = f.section(QLatin1Char('='), 1);
            folder.write(QStringLiteral("bin/") + name,
                         value == QLatin1String("-") ? QByteArray("[System]\r\nR0001=x\r\n")
                                                     : "[System]\r\nlang=" + value.toLatin1() + "\r\n");
        }
        if (!active.isEmpty())
            folder.write(QStringLiteral("bin/lang.ini"), "[System]\r\nlang=" + active.toLatin1() + "\r\n");
        // Must come before the chooser is built, because its constructor already fills the list
        // from this folder.
        SetProgramFolder(folder.path());
        frmLang chooser;
        auto* list = chooser.findChild<QComboBox*>(QStringLiteral("cboLang"));
        QStringList got;
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->itemText(i);
            // At least 100 blanks must follow the name, from the first blank on.
            QCOMPARE(text.mid(text.indexOf(QLatin1Char(' ')), 100), QString(100, QLatin1Char(' ')));
            // Joins the first and the last word: "Svenska", the blanks and "LangSE.ini" become
            // "Svenska|LangSE.ini". This works because the names in the rows are single words.
            got << text.section(QLatin1Char(' '), 0, 0) + QLatin1Char('|') + text.section(QLatin1Char(' '), -1);
        }
        QCOMPARE(got, entries);
        QCOMPARE(list->currentIndex(), selected);
    }

    void failedCopyKeepsTheActiveFile()
    {
        TestFolder folder;
        const QByteArray before = readAll(folder.file(QStringLiteral("bin/lang.ini")));
        SetProgramFolder(folder.path());
        RecordingPlatform recorder;
        frmLang chooser;
        // The chooser has read the folder by now, so the entry is still there to be picked while
        // the copy's source is missing.
        QFile::remove(folder.file(QStringLiteral("bin/LangEN.ini"))); // vanishes after the listing
        choose(&chooser, QStringLiteral("English"));
        QCOMPARE(readAll(folder.file(QStringLiteral("bin/lang.ini"))), before);
        QCOMPARE(recorder.boxes.size(), 1);
        QVERIFY(recorder.boxes[0].text.endsWith(QStringLiteral(") in procedure cboLang_Click in Form frmLang")));
        QVERIFY(recorder.boxes[0].text.contains(QStringLiteral("No such file")));
        QCOMPARE(recorder.boxes[0].flags, 16);
        // A failed copy must not leave a half-made .new file in bin.
        QVERIFY(QDir(folder.file(QStringLiteral("bin"))).entryList({QStringLiteral("*.new")}, QDir::Files).isEmpty());
    }

    void realProgramStartsFromItsFolderAndEnds()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Reagex"));
        const QString error = AssembleProgramFolder(folder, QStringLiteral("code"), QStringLiteral("LangEN.ini"));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The configuration is private and holds a new 6-character password.
        const QFileInfo config(folder + QStringLiteral("/Reagex.ini"));
        // Masks out all but the two read bits and expects neither to be set.
        QCOMPARE(config.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        const Config values = Config::load(folder);
        QCOMPARE(values.databasePassword.size(), 6);
        QVERIFY(values.checkAccessCode(QStringLiteral("code")));
        QVERIFY(!values.checkAccessCode(QStringLiteral("Code")));
        // With the line end included, only a line that closes with the code matches; the word in
        // the middle of a line doesn't count.
        QVERIFY(!readAll(config.filePath()).contains("code\r\n"));

        X11Session x11;
        // Skips only the part that needs a display; the checks of the folder above have already
        // run.
        if (!x11.isRunning())
            QSKIP("Xvfb is not available");
        QProcess program;
        program.setProcessEnvironment(x11.environment());
        // The program has to find its files from its own location, since a relative path would
        // lead to the parent folder here.
        program.setWorkingDirectory(dir.path()); // not the program's folder
        program.start(folder + QStringLiteral("/reagex"), {});
        QVERIFY(program.waitForStarted());
        const unsigned long window = x11.waitForWindow(QStringLiteral("Reagex - Chemical Resistance"), 20000);
        // Window 0 means none came in time. The message then shows the titles that did appear and
        // the program's error output.
        QVERIFY2(window != 0, qPrintable(x11.windowTitles().join(QLatin1Char('|')) + program.readAllStandardError()));
        x11.requestClose(window);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void realProgramFailedStartExitsWithAnError()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Reagex"));
        const QString error = AssembleProgramFolder(folder, QStringLiteral("code"), QStringLiteral("LangEN.ini"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QFile database(folder + QStringLiteral("/Reagex.db"));
        // Opening with Truncate leaves the file in place with 0 bytes, so the start fails on its
        // content and not on a missing file.
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.close();

        X11Session x11;
        if (!x11.isRunning())
            QSKIP("Xvfb is not available");
        QProcess program;
        program.setProcessEnvironment(x11.environment());
        program.start(folder + QStringLiteral("/reagex"), {});
        QVERIFY(program.waitForStarted());
        // The two boxes of the failed open, untitled: the platform shows the
        // program's name. Each is closed as it comes.
        QSet<unsigned long> boxes;
        // Limits the loop to 30 seconds, so a program that hangs fails the checks below and
        // doesn't block the run.
        QElapsedTimer timer;
        timer.start();
        while (program.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
            if (const unsigned long window = x11.waitForWindow(QStringLiteral("Reagex"), 100)) {
                // A box may still be found again after it was asked to close. The set keeps each
                // window once, so its size counts boxes and not rounds.
                boxes.insert(window);
                x11.requestClose(window);
            }
            // Besides pausing, this lets QProcess notice the end of the program; no event loop
            // runs here, and state() would otherwise not change.
            program.waitForFinished(100);
        }
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // The start fails in an orderly way: a normal exit with code 1, not a crash.
        QCOMPARE(program.exitCode(), 1);
        // The failed open must not have written anything into the empty file.
        QCOMPARE(QFileInfo(database.fileName()).size(), 0);
    }
};

// Supplies main with an application object, which widgets need. The moc file below is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
