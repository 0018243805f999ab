// The about box, driven through its widgets.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "about/frmAbout.h"
#include "state/Globals.h"
#include "state/Version.h"
#include "ui_frmAbout.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// A platform on which no page ever opens.
class NoBrowserPlatform : public RecordingPlatform {
public:
    // The base class records the address before the false is returned, so a test can still see
    // which page was asked for although none opened.
    bool openUrl(const QUrl& url) override
    {
        RecordingPlatform::openUrl(url);
        return false;
    }
};

// Makes a language file out of a delivered one: the copy gets another language name and some extra
// lines, and its other texts stay. A delivered file that cannot be opened gives an empty result.
QByteArray languageFile(const QString& source, const QByteArray& name, const QByteArray& extraLines)
{
    // The macro and the path are adjacent literals that join at compile time, so the file comes
    // from the source tree and not from the test folder.
    QFile f(QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang/") + source);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // The line break in the pattern ties it to the start of a line, which also means the file must
    // have CRLF line ends. For the name Deutsch the line becomes lang=Deutsch, and the former
    // value moves to a line of its own behind old-lang=.
    bytes.replace(QByteArray("\r\nlang="), QByteArray("\r\nlang=") + name + "\r\nold-lang=");
    // The extra lines go in directly below the section header, so each has to end with its own
    // CRLF; otherwise the last one would run into the entry that follows.
    return bytes.replace(QByteArray("[System]\r\n"), QByteArray("[System]\r\n") + extraLines);
}

// Puts a small shell script at the path that ends at once with success, so a test can offer it as
// a system tool. A failed QVERIFY here leaves only this helper; the calling test runs on, marked
// as failed.
void writeProgram(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    // setPermissions() replaces the whole set, so read and write are named again beside the
    // execute right, which is what makes the file count as a program.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

} // namespace

// Each test calls prepare() before it constructs the box, because the language and the two
// addresses have to be in place by then. The test then reads the widgets through form() or
// findChild(), and the recorder tells which pages, programs and message boxes were asked for.
class FrmAboutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    // The PATH of the test process, read once before the first test. systemInformation() replaces
    // the variable, and cleanup() puts this value back.
    QByteArray savedPath;

    // Starts with the delivered file, or with an active file made from it.
    void prepare(const QString& language, const QByteArray& name = {}, const QByteArray& extraLines = {})
    {
        // With a name, the active bin/lang.ini is written before startGlobals(), so that the start
        // already finds it. Without a name the extra lines are not used at all.
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty, language);
        if (!name.isEmpty())
            folder->write(QStringLiteral("bin/lang.ini"), languageFile(language, name, extraLines));
        folder->startGlobals();
        // A copy is changed and set again, so the other settings stay as the start left them. The
        // rows of logosOpenTheirPages_data() expect these same two addresses.
        Config config = InstallationConfig();
        config.homePageUrl = QStringLiteral("https://maker.example/");
        config.partnerUrl = QStringLiteral("https://partner.example/start");
        SetInstallationConfig(config);
        // The recorder comes last, so its lists hold only what happens after the set-up.
        recorder = std::make_unique<RecordingPlatform>();
    }

private Q_SLOTS:
    void initTestCase() { savedPath = qgetenv("PATH"); }

    // Qt Test runs this after each data row, also after a failed one, so a changed PATH cannot
    // reach the next row. The recorder and the folder go in the reverse order of their creation.
    void cleanup()
    {
        qputenv("PATH", savedPath);
        recorder.reset();
        folder.reset();
    }

    void captionHasNoAccessKeyMark_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Swedish") << "LangSE.ini" << QByteArray() << "Om Reagex";
        QTest::newRow("English") << "LangEN.ini" << QByteArray() << "About Reagex";
        // Each mark is dropped, the doubled one too, instead of being read as a literal ampersand.
        // In "Ab&out && R&eagex&" the pair stands between two spaces, and with it gone both spaces
        // remain: "About  Reagex".
        QTest::newRow("several marks") << "LangEN.ini" << QByteArray("R0205=Ab&out && R&eagex&\r\n") << "About  Reagex";
    }

    void captionHasNoAccessKeyMark()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, text);
        QFETCH(QString, caption);
        // Extra lines need a name, since prepare() writes an active file only when it gets one.
        // "English" serves for that; the rows without extra lines use the delivered file as it is.
        prepare(language, text.isEmpty() ? QByteArray() : QByteArray("English"), text);
        frmAbout about;
        QCOMPARE(about.windowTitle(), caption);
        // Buttons keep their marks, which Qt turns into underlined Alt shortcuts. The same two
        // texts are expected for the Swedish and the English file.
        QCOMPARE(about.form()->cmdOK->text(), QStringLiteral("&OK"));
        QCOMPARE(about.form()->cmdSysInfo->text(), QStringLiteral("&System Info..."));
    }

    // The name of the language decides which pictures show, and the file supplies the texts. The
    // last two rows share the texts of LangEN.ini and differ in the name alone: without a new name
    // the English picture stands by itself at (8, 8), as Deutsch it stands at (0, 0) with the
    // Swedish one also shown.
    void pictureAndTextsByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("swedishShown");
        QTest::addColumn<bool>("englishShown");
        QTest::addColumn<QPoint>("englishAt");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("disclaimerJoint"); // where the two legal texts meet
        QTest::newRow("Svenska") << "LangSE.ini" << QByteArray() << true << false << QPoint(0, 0)
                                 << "Uppslagsverk över konstruktionsmaterials beständighet mot kemikalier.\n\n"
                                    "Metaller, plaster, tätningsmaterial och övriga material."
                                 << "användning. Uppgifterna";
        QTest::newRow("English in the Swedish place")
            << "LangEN.ini" << QByteArray() << false << true << QPoint(8, 8)
            << "Reference tool for the chemical resistance of construction materials.\n\n"
               "Metals, plastics, seal materials and other materials."
            << "before use. The data";
        QTest::newRow("another language shows both")
            << "LangEN.ini" << QByteArray("Deutsch") << true << true << QPoint(0, 0)
            << "Reference tool for the chemical resistance of construction materials.\n\n"
               "Metals, plastics, seal materials and other materials."
            << "before use. The data";
    }

    void pictureAndTextsByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, name);
        QFETCH(bool, swedishShown);
        QFETCH(bool, englishShown);
        QFETCH(QPoint, englishAt);
        QFETCH(QString, description);
        QFETCH(QString, disclaimerJoint);
        prepare(language, name);
        frmAbout about;
        Ui::frmAbout* ui = about.form();
        // The box is not shown in this test, so isVisible() would be false for both pictures.
        // isHidden() tells whether a picture itself was hidden, whatever the state of its window.
        QCOMPARE(!ui->imgBild_0->isHidden(), swedishShown);
        QCOMPARE(!ui->imgBild_1->isHidden(), englishShown);
        QCOMPARE(ui->imgBild_1->pos(), englishAt);
        QCOMPARE(ui->lblDescription->text(), description);
        QCOMPARE(ui->lblTitle->text(), QStringLiteral("Reagex"));
        // The joint holds the end of one legal text and the start of the next, as in "before use.
        // The data". It is found only if both are there, in this order, with a single space
        // between them.
        QVERIFY(ui->lblDisclaimer->text().contains(disclaimerJoint));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void versionLineHasPlainNumbers()
    {
        prepare(QStringLiteral("LangSE.ini"));
        frmAbout about;
        const QString line = about.form()->lblVersion->text();
        // Each part is either a lone 0 or starts with a digit from 1 to 9, so "Version 1.2.10"
        // matches and "Version 1.02.10" does not. The anchors rule out text before or after the
        // numbers.
        const QRegularExpression plain(QStringLiteral("^Version (0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$"));
        const QRegularExpressionMatch match = plain.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // The parts are compared as numbers with the build's version macros, so the spelling of
        // the macros does not matter here.
        QCOMPARE(match.captured(1).toInt(), QByteArray(REAGEX_VERSION_MAJOR).toInt());
        QCOMPARE(match.captured(2).toInt(), QByteArray(REAGEX_VERSION_MINOR).toInt());
        QCOMPARE(match.captured(3).toInt(), QByteArray(REAGEX_VERSION_PATCH).toInt());
    }

    // The rows without a browser expect the same address and tooltip as those with one: a page
    // that fails to open must not change what the user sees.
    void logosOpenTheirPages_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("partner") << "imgMrv" << true << "https://partner.example/start"
                                 << "Klicka för att besöka samarbetspartnerns webbplats";
        QTest::newRow("maker") << "imgTs" << true << "https://maker.example/"
                               << "Klicka för att besöka tillverkarens webbplats";
        QTest::newRow("partner, no browser") << "imgMrv" << false << "https://partner.example/start"
                                             << "Klicka för att besöka samarbetspartnerns webbplats";
        QTest::newRow("maker, no browser") << "imgTs" << false << "https://maker.example/"
                                           << "Klicka för att besöka tillverkarens webbplats";
    }

    void logosOpenTheirPages()
    {
        QFETCH(QString, logo);
        QFETCH(bool, browser);
        QFETCH(QString, address);
        QFETCH(QString, tooltip);
        prepare(QStringLiteral("LangSE.ini"));
        if (!browser) {
            // The first recorder is destroyed before the second is built. A plain assignment from
            // make_unique would construct the new one while the old one still lived.
            recorder.reset();
            recorder = std::make_unique<NoBrowserPlatform>();
        }
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* picture = about.findChild<QLabel*>(logo);
        QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(picture->toolTip(), tooltip);
        QTest::mouseClick(picture, Qt::LeftButton);
        // The list must hold exactly one address, so a click that opens the page twice fails as
        // well. The checks after it demand that even a failed opening brings no message and leaves
        // the box open.
        QCOMPARE(recorder->openedUrls, QList<QUrl>{QUrl(address)});
        QCOMPARE(recorder->boxTexts(), QStringList());
        QVERIFY(about.isVisible());
    }

    void logoTooltipsWithoutTheirTexts()
    {
        // The two entries are there but have no text. The name is passed so that prepare() writes
        // the changed file; the box must then show its other wording and not a blank tooltip.
        prepare(QStringLiteral("LangSE.ini"), QByteArray("Svenska"), QByteArray("R0120=\r\nR0121=\r\n"));
        frmAbout about;
        QCOMPARE(about.form()->imgMrv->toolTip(), QStringLiteral("Klicka för att gå till Morrevik på Internet"));
        QCOMPARE(about.form()->imgTs->toolTip(), QStringLiteral("Klicka för att gå till Tessarin på Internet"));
    }

    void systemInformation_data()
    {
        QTest::addColumn<QString>("configured"); // "" none, else a file name in the tool folder
        QTest::addColumn<QStringList>("onPath"); // programs in the folder on the PATH
        QTest::addColumn<QString>("started");    // "" when the message is expected

        QTest::newRow("configured program") << "mytool" << QStringList{"hardinfo"} << "tools/mytool";
        // A configured tool that is not there ends in the message, although the PATH offers a
        // program: the setting is not replaced by a search.
        QTest::newRow("configured path names no program") << "missing" << QStringList{"hardinfo"} << "";
        // xfce4-taskmanager is named first here, yet gnome-system-monitor is expected, so the
        // choice follows the program's own order of preference.
        QTest::newRow("first known program on the PATH")
            << "" << QStringList{"xfce4-taskmanager", "gnome-system-monitor"} << "path/gnome-system-monitor";
        QTest::newRow("unknown programs only") << "" << QStringList{"top", "msinfo32"} << "";
        QTest::newRow("nothing at all") << "" << QStringList{} << "";
    }

    void systemInformation()
    {
        QFETCH(QString, configured);
        QFETCH(QStringList, onPath);
        QFETCH(QString, started);
        prepare(QStringLiteral("LangSE.ini"));
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("tools"));
        QDir(dir.path()).mkpath(QStringLiteral("path"));
        // mytool is written for each row, but outside the folder on the PATH, so it can only be
        // started through the setting.
        writeProgram(dir.filePath(QStringLiteral("tools/mytool")));
        for (const QString& name : onPath)
            writeProgram(dir.filePath(QStringLiteral("path/") + name));
        // The PATH is cut down to the one test folder. Tools installed on the machine that runs
        // the test would otherwise be found and change the result.
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("path"))));
        if (!configured.isEmpty()) {
            // Through the configuration file, as an installation sets it.
            Config config = InstallationConfig();
            config.systemInfoTool = dir.filePath(QStringLiteral("tools/") + configured);
            QVERIFY(config.save(ProgramFolder(), nullptr));
            // The configuration is read back from the file just saved, so the setting has to
            // survive both the writing and the reading.
            SetInstallationConfig(Config::load(ProgramFolder()));
        }

        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        about.form()->cmdSysInfo->click();

        if (started.isEmpty()) {
            QCOMPARE(recorder->startedPrograms, QList<QStringList>());
            QCOMPARE(recorder->boxTexts(), QStringList{"System Information Is Unavailable At This Time"});
            QCOMPARE(recorder->boxes[0].flags, int(Msg::Information));
            QCOMPARE(recorder->boxes[0].title, std::optional<QString>(gTitel));
        } else {
            // One inner list stands for one started program. It holds the full path alone, so the
            // program must be started once and without arguments.
            QCOMPARE(recorder->startedPrograms, QList<QStringList>{{dir.filePath(started)}});
            QCOMPARE(recorder->boxTexts(), QStringList());
        }
        QVERIFY(about.isVisible());
    }

    void enterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterAndEscapeClose()
    {
        QFETCH(int, key);
        prepare(QStringLiteral("LangEN.ini"));
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The OK button has the focus from the start, which is why Enter closes the box without a
        // Tab or a click before it.
        QCOMPARE(about.focusWidget(), about.form()->cmdOK);
        PressKey(about.form()->cmdOK, key);
        QVERIFY(!about.isVisible());
        // With no program started, it is certain that the key did not press the system information
        // button instead.
        QCOMPARE(recorder->startedPrograms, QList<QStringList>());
    }
};

// The generated main() creates the application object that widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(FrmAboutTest)
#include "test_frmabout.moc"
