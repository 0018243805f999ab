// The chemical editor, driven through its window: the English list and its
// fall-back, the whole-name duplicate test, the capital first letter, the
// formula through the formula control, the own-entry marker, the delete
// that takes the grades along, and the two ways into the maintainer mode
// with what the mode changes in the other windows.

#include "support/EditorDriver.h"
#include "support/Editors.h"
#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "support/X11Session.h"

#include "lookup/frmMain.h"
#include "maintenance/frmUReagex.h"
#include "maintenance/frmUTemperature.h"
#include "platform/Rtf.h"
#include "platform/widgets/FormulaControl.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "ui_frmMain.h"
#include "ui_frmUReagex.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>
#include <string>

namespace {

// 1 and 4 delivered, 2 and 3 own. 2 has a blank English name, a plain
// formula only and is hidden; 3 has no English name at all.
const char* const kFixture[] = {
    "INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NoteSE, NoteEN, NoteGE, NickNameSE, NickNameEN, NickNameGE,"
    " Formula, FormulaRTF, Egen, Med) VALUES"
    " (1, 'Svavelsyra', 'Sulphuric acid', 'Schwefelsäure', 'Konc.', 'Conc.', 'Konz.', 'Vitriol', 'Oil of vitriol',"
    "  'Vitriolöl', 'H2SO4', NULL, 0, -1),"
    " (2, 'Bensin', '  ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'C8H18', NULL, -1, 0),"
    " (3, 'Ättiksyra', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'CH3COOH', '', -1, -1),"
    " (4, 'Aceton', 'Acetone', 'Aceton', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, -1)",
    // Bensin's grades, delivered and own, one for all concentrations (-1),
    // and one grade of Svavelsyra in each group.
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES"
    " (2, 1, 1, 1, '+', 0), (2, -1, 1, 2, '0', -1), (1, 1, 1, 1, '+', 0)",
    "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (2, 1, 1, 1, '-', -1), (1, 1, 1, 1, "
    "'+', 0)",
    "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (2, 1, 1, 1, '0', 0), (1, 1, 1, 1, "
    "'+', 0)",
    "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES (2, -1, 2, 1, '+', 0), (1, 1, 1, 1, "
    "'+', 0)",
};

// gradesOf() prints its counts in this order, so the expected strings of the delete test depend on
// it.
const char* const kGradeTables[] = {"relMetal", "relPlast", "relTight", "relMisc"};

// The grades of one chemical, group by group.
QString gradesOf(int chemId)
{
    // Gives four counts with blanks between them. Bensin has two rows in relMetal, one of them for
    // ConcID -1, and one in each other table, so the fixture reads "2 1 1 1"; Svavelsyra reads "1
    // 1 1 1".
    QStringList counts;
    for (const char* table : kGradeTables)
        counts << SqlValue(
            QStringLiteral("SELECT count(*) FROM %1 WHERE ChemID = %2").arg(QLatin1String(table)).arg(chemId));
    return counts.join(QLatin1Char(' '));
}

// Every column that the editor writes, in the order of its fields.
QString chemicalRow(const QString& where)
{
    // ifnull() keeps a missing text apart from an empty one and stops a NULL from making the whole
    // joined value NULL. The condition is appended as it stands, so it has to be complete SQL that
    // picks out one row.
    return SqlValue(
        QStringLiteral("SELECT ifnull(Formula, '<null>') || '|' || ifnull(NameSE, '<null>') || '|' || ifnull(NameEN, "
                       "'<null>') || '|' || ifnull(NameGE, '<null>') || '|' || ifnull(NoteSE, '<null>') || '|' || "
                       "ifnull(NoteEN, '<null>') || '|' || ifnull(NoteGE, '<null>') || '|' || ifnull(NickNameGE, "
                       "'<null>') || '|' || ifnull(NickNameEN, '<null>') || '|' || ifnull(NickNameSE, '<null>') || "
                       "'|' || Egen || '|' || Med FROM Chemical WHERE ")
        + where);
}

// Runs written as text: "_" marks a subscript, "^" a superscript.
QString describe(const Rtf::Runs& runs)
{
    // Joins the runs with blanks, so H3O+ with its scripts reads "H _3 O ^+". Of the format just
    // the script is written; other differences between two formulas do not show in a comparison.
    QStringList parts;
    for (const Rtf::Run& run : runs) {
        const char* mark = run.format.script == Rtf::Script::Sub ? "_"
            : run.format.script == Rtf::Script::Super            ? "^"
                                                                 : "";
        parts << QLatin1String(mark) + run.text;
    }
    return parts.join(QLatin1Char(' '));
}

Rtf::Runs runsOf(const QString& described)
{
    // The way back from describe(): "SO _4 ^2-" gives SO as normal text, 4 as a subscript and 2-
    // as a superscript. It splits at blanks, so a run cannot hold a blank itself, and an empty
    // text gives no runs.
    Rtf::Runs runs;
    for (const QString& part : described.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Rtf::Run run;
        run.text = part;
        if (part.startsWith(QLatin1Char('_')) || part.startsWith(QLatin1Char('^'))) {
            run.format.script = part.startsWith(QLatin1Char('_')) ? Rtf::Script::Sub : Rtf::Script::Super;
            run.text = part.mid(1);
        }
        runs << run;
    }
    return runs;
}

// A key going down on a control as the keyboard sends it: the shortcut
// check first, then the key itself.
void keyDown(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    widget->setFocus();
    // The first call sends the press, offered as a shortcut before it reaches the control, and the
    // second the release. With the default delay the event loop does not run in between, so what
    // the key has queued still waits when the function returns; theAccessCodeTrigger() relies on
    // that.
    QTest::simulateEvent(widget, true, key, modifiers, QString(), false, -1);
    QTest::simulateEvent(widget, false, key, modifiers, QString(), false, -1);
}

// Child mode: the editor on the display of the environment, its Close
// button focused, with the platform's own input box. After a line "look"
// on the standard input, when the access-code box has opened and every
// key has arrived, it tells what the box's field holds ("box <boxes
// opened> <text>"), cancels it, and says "ready" when the Close button has
// the focus again. Nothing waits in a loop of its own: the box has its
// own loop, in which all this runs.
class RealKeysChild : public QObject {
public:
    RealKeysChild()
    {
        // The globals have to be there before the editor is built. The filter sits on the
        // application and so sees the show event of a box that the editor creates by itself. The
        // first "ready" comes from makeReady(), after the editor has been shown.
        folder.startGlobals();
        editor = std::make_unique<frmUReagex>();
        qApp->installEventFilter(this);
        editor->show();
        // Reads one command for each signal. That fits the protocol: the test waits for "box" and
        // "ready" before it sends the next "look", so two lines do not pile up in the buffer of
        // stdin, where the notifier would not see them.
        connect(&input, &QSocketNotifier::activated, this, [this] {
            char line[64];
            // fgets() returns null when the test closes its end of the pipe, and that ends the
            // child.
            if (!std::fgets(line, sizeof line, stdin))
                QCoreApplication::quit();
            else if (std::string(line) == "look\n")
                look();
        });
        makeReady();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Input boxes are counted as they show, but just the first is kept: its text is what the
        // test asks for, and the count tells of a second one. report() is called here for the case
        // that "look" came before the box.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QInputDialog*>(watched)) {
                ++boxes;
                if (!box)
                    box = dialog;
                report();
            }
        return false;
    }

private:
    void say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        // Standard output to a pipe is buffered in blocks, so without the flush the test would
        // wait for a line that is still in here.
        std::fflush(stdout);
    }

    void makeReady()
    {
        // Tries again every 20 ms until the window is active and Close has the focus, as the
        // window system grants activation in its own time. "ready" thus means that the next key
        // goes to Close.
        editor->activateWindow();
        editor->form()->cmdClose->setFocus();
        if (editor->isActiveWindow() && editor->form()->cmdClose->hasFocus())
            say(QStringLiteral("ready"));
        else
            QTimer::singleShot(20, this, [this] { makeReady(); });
    }

    void look()
    {
        asked = true;
        ++looks;
        // Answers a request for which no box opens, so that the test gets a line with "box 0" and
        // not just silence. The timer keeps the number of its request: one left over from an
        // earlier request finds another number in looks and does nothing.
        QTimer::singleShot(5000, this, [this, look = looks] {
            if (asked && look == looks && !box) {
                asked = false;
                say(QStringLiteral("box 0 <no box>"));
                makeReady();
            }
        });
        report();
    }

    // Once asked and the box is there: what the box holds after the keys
    // that the server sent meanwhile, and whether a second box follows.
    void report()
    {
        // Called from look() and from the event filter; whichever comes last does the work. asked
        // goes false at once, so a second box shown during the waits does not start a second
        // answer.
        if (!asked || !box)
            return;
        asked = false;
        QTimer::singleShot(100, this, [this] {
            // The box is held by a QPointer, so one that has been destroyed meanwhile reads as
            // null and is reported as closed.
            const QString text = box ? box->textValue() : QStringLiteral("<closed>");
            if (box)
                box->reject();
            QTimer::singleShot(150, this, [this, text] {
                if (auto* another = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
                    another->reject();
                say(QStringLiteral("box %1 %2").arg(boxes).arg(text));
                boxes = 0;
                box = nullptr;
                makeReady();
            });
        });
    }

    // Declared before the editor, so it is destroyed after it.
    TestFolder folder{TestFolder::Data::Empty};
    std::unique_ptr<frmUReagex> editor;
    QSocketNotifier input{0, QSocketNotifier::Read};
    QPointer<QInputDialog> box;
    int boxes = 0;
    // True from a "look" until its answer is under way, so one request gets one answer.
    bool asked = false;
    int looks = 0;
};

int editorForRealKeys(int argc, char* argv[])
{
    // This runs in a process of its own, so it needs its own QApplication; child is declared after
    // it and destroyed first, as widgets must go before the application.
    QApplication app(argc, argv);
    RealKeysChild child;
    return QCoreApplication::exec();
}

} // namespace

// The macro has to stand at global scope, hence the break in the unnamed namespace. It lets a test
// column hold an optional text, in which no value means that the box was cancelled.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// The right answer in these tests; the wrong ones in theAccessCodeTrigger_data() differ from it in
// letter case, blanks or length.
const QString kCode = QStringLiteral("test-code");
// The access code is typed into a masked box: it never shows in the clear.
const QString kPrompt = QStringLiteral("Lösen?|Lösen|masked");

} // namespace

// Tests that run in this process begin with prepare(); extra rows and gUnderhall follow it, as it
// starts the globals afresh. The real-keys test works on a child process and needs neither folder
// nor window here.
class FrmUReagexTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<frmUReagex> window;

    void prepare(const QString& language = QStringLiteral("Svenska"))
    {
        // The earlier window goes while its folder still exists. The rows are put in before a test
        // opens a window, so its list has them from the start.
        window.reset();
        const bool english = language != QLatin1String("Svenska");
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty,
                                              english ? QStringLiteral("LangEN.ini") : QStringLiteral("LangSE.ini"));
        folder->startGlobals();
        gSprak = language;
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
    }

    static void showActive(QWidget* w)
    {
        // hasFocus() and the leaving of a field depend on the active window, so a test that went
        // on without it would fail for the wrong reason; qFatal() ends the run at that point.
        w->show();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qFatal("the window did not become active");
    }

    EditorDriver open()
    {
        // Destroys the old window first, so two editors are not alive at the same time; a driver
        // of the old one must not be used any more.
        window.reset();
        window = std::make_unique<frmUReagex>();
        showActive(window.get());
        return EditorDriver(window.get());
    }

    Ui::frmUReagex* ui() const { return window->form(); }
    // isHidden() tells whether the marker itself was hidden, whether or not the window around it
    // can be seen.
    bool markerShown() const { return !ui()->txtEgen->isHidden(); }

    // The access-code trigger with one scripted answer; the box opens once
    // the key is done with.
    void giveAccessCode(const std::optional<QString>& typed)
    {
        // The answer is queued before the key, since the box takes it as soon as it opens. The key
        // alone does not open the box: that happens in processEvents().
        recorder->inputs.push_back(typed);
        keyDown(ui()->cmdClose, Qt::Key_A, Qt::AltModifier);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void theListShowsTheEnglishNameOrTheSwedishOne_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("action"); // "", "save" or "delete"
        QTest::addColumn<QStringList>("list");
        QTest::newRow("Svenska") << "Svenska"
                                 << "" << QStringList{"Aceton", "Bensin", "Svavelsyra", "Ättiksyra"};
        // Sorted by the stored English name, with NULL (Ättiksyra) before the two blanks (Bensin),
        // and then Acetone and Sulphuric acid.
        QTest::newRow("English: missing and blank names fall back")
            << "English"
            << "" << QStringList{"Ättiksyra", "Bensin", "Acetone", "Sulphuric acid"};
        // The order 3, 2, 4, 1 stays, while Acetone and Sulphuric acid now read Aceton and
        // Svavelsyra.
        QTest::newRow("English, after Save: Swedish names, English order")
            << "English"
            << "save" << QStringList{"Ättiksyra", "Bensin", "Aceton", "Svavelsyra"};
        QTest::newRow("English, after Delete") << "English"
                                               << "delete" << QStringList{"Ättiksyra", "Aceton", "Svavelsyra"};
        QTest::newRow("another language as English")
            << "Deutsch"
            << "" << QStringList{"Ättiksyra", "Bensin", "Acetone", "Sulphuric acid"};
    }

    void theListShowsTheEnglishNameOrTheSwedishOne()
    {
        QFETCH(QString, language);
        QFETCH(QString, action);
        QFETCH(QStringList, list);
        prepare(language);
        EditorDriver d = open();
        if (action == QLatin1String("save")) {
            // An own entry, so Edit works without the maintainer mode, and one shown by its
            // Swedish name in either language.
            QVERIFY(d.select(QStringLiteral("Ättiksyra")));
            QVERIFY(d.press("cmdEdit"));
            QVERIFY(d.press("cmdUpdate"));
        } else if (action == QLatin1String("delete")) {
            QVERIFY(d.select(QStringLiteral("Bensin")));
            recorder->answers.push_back(Msg::Yes);
            QVERIFY(d.press("cmdDelete"));
        }
        QCOMPARE(d.listTexts(), list);
        // Delete shows its question first, which is skipped here; Save shows no box.
        QCOMPARE(recorder->boxTexts().mid(action == QLatin1String("delete") ? 1 : 0), QStringList());
        if (!action.isEmpty()) {
            QCOMPARE(d.selectedText(), QStringLiteral("<none>"));
            QCOMPARE(d.fieldTexts(11), QStringList(11, QString()));
            QCOMPARE(ui()->oFormula1->plainText(), QString());
        }
    }

    void theFieldsShowTheirColumnsInEveryLanguage()
    {
        prepare(QStringLiteral("English"));
        EditorDriver d = open();
        QVERIFY(d.select(QStringLiteral("Sulphuric acid")));
        // Fields 1 to 10 in order: formula, names, notes and then the nicknames in the order
        // German, English, Swedish.
        QCOMPARE(d.fieldTexts(10),
                 (QStringList{"H2SO4", "Svavelsyra", "Sulphuric acid", "Schwefelsäure", "Konc.", "Conc.", "Konz.",
                              "Vitriolöl", "Oil of vitriol", "Vitriol"}));
        QCOMPARE(d.field(0)->text(), QStringLiteral("1"));
        // Field 0 holds the ID and field 1 the plain formula, which the user sees in the formula
        // control.
        for (int hidden : {0, 1, 11})
            QVERIFY(d.field(hidden)->isHidden());
        QCOMPARE(window->windowTitle(), TextTillAndra(QStringLiteral("R0218")));
        QCOMPARE(ui()->oFormula1->toolTip(), TextTillAndra(QStringLiteral("R0331")));
    }

    void onlyAnEqualSwedishNameIsADuplicate_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal, other letter case") << ""
                                                  << "SVAVELSYRA" << true;
        // Takes a comparison that folds letters beyond ASCII, which SQLite's built-in NOCASE does
        // not.
        QTest::newRow("equal, national letters in another case") << ""
                                                                 << "äTTIKSYRA" << true;
        QTest::newRow("part of a stored name") << ""
                                               << "Svavel" << false;
        QTest::newRow("containing a stored name") << ""
                                                  << "Bensinblandning" << false;
        // Put into the SQL text as it is, this name would make the condition true for every row;
        // as a bound or quoted value it equals no stored name.
        QTest::newRow("a quote is only a letter") << ""
                                                  << "Bensin' OR '1'='1" << false;
        QTest::newRow("the English name is not tested") << ""
                                                        << "Acetone" << false;
        // A NULL name is not equal to an empty one, so the new entry without a name is accepted.
        QTest::newRow("empty, only missing names stored") << "INSERT INTO Chemical (ID, NameSE) VALUES (9, NULL)"
                                                          << "" << false;
        QTest::newRow("empty, an empty name stored") << "INSERT INTO Chemical (ID, NameSE) VALUES (9, '')"
                                                     << "" << true;
    }

    void onlyAnEqualSwedishNameIsADuplicate()
    {
        QFETCH(QString, setup);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        prepare();
        if (!setup.isEmpty())
            Sql(setup);
        // Counted after the setup, so the row it inserts does not pass for the saved one.
        const int before = SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")).toInt();
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(2, typed));
        QVERIFY(d.type(3, QStringLiteral("New")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), refused ? QStringList{TextTillAndra(QStringLiteral("R0064"))} : QStringList());
        QCOMPARE(recorder->beeps, refused ? 1 : 0);
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")).toInt(), before + (refused ? 0 : 1));
        QVERIFY(!d.editMode());
        if (!refused)
            QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE || '|' || NameEN FROM Chemical ORDER BY ID DESC")),
                     typed + QStringLiteral("|New"));
    }

    void leavingTheSwedishNameGivesItACapitalFirstLetter_data()
    {
        QTest::addColumn<QString>("mode"); // "add" or "view"
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("national first letter") << "add" << 2 << "åttiksyra, ren"
                                               << "Åttiksyra, ren";
        // Just the first letter changes; the rest, here a small p before a capital H, stays.
        QTest::newRow("the rest keeps its case") << "add" << 2 << "éTHER pH"
                                                 << "ÉTHER pH";
        QTest::newRow("empty") << "add" << 2 << ""
                               << "";
        QTest::newRow("no upper case to the first character") << "add" << 2 << "1-butanol"
                                                              << "1-butanol";
        // This letter takes two UTF-16 units, and one unit alone has no capital. U+10428 has its
        // capital at U+10400, so the whole character has to be converted.
        QTest::newRow("beyond the basic plane")
            << "add" << 2 << QString::fromUcs4(U"\U00010428x") << QString::fromUcs4(U"\U00010400x");
        QTest::newRow("another field is left as typed") << "add" << 3 << "acetone"
                                                        << "acetone";
        QTest::newRow("view mode too") << "view" << 2 << "svavelsyra"
                                       << "Svavelsyra";
    }

    void leavingTheSwedishNameGivesItACapitalFirstLetter()
    {
        QFETCH(QString, mode);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        prepare();
        // The small first letter is written by SQL, because the name field would have turned it
        // into a capital on the way to Save.
        if (mode == QLatin1String("view"))
            Sql(QStringLiteral("UPDATE Chemical SET NameSE = '%1' WHERE ID = 1").arg(typed));
        EditorDriver d = open();
        if (mode == QLatin1String("add")) {
            QVERIFY(d.press("cmdAdd"));
            d.field(field)->setFocus();
            QVERIFY(d.type(field, typed));
        } else {
            QVERIFY(d.select(typed));
            d.field(field)->setFocus();
        }
        QVERIFY(d.field(field)->hasFocus());
        // Moving the focus to another field is what sets off the change; the check before makes
        // sure that there was a focus to lose.
        d.field(5)->setFocus();
        QCOMPARE(d.field(field)->text(), shown);
        // In view mode the change is one of display: the database keeps the small letter.
        if (mode == QLatin1String("view"))
            QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = 1")), typed);
    }

    void leavingTheNameForSaveStoresTheCapital_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("accessKey"); // else a click
        QTest::newRow("a click on Save") << "Svenska" << false;
        QTest::newRow("the access key of Save") << "Svenska" << true;
        QTest::newRow("the access key of Save in English") << "English" << true;
    }

    void leavingTheNameForSaveStoresTheCapital()
    {
        QFETCH(QString, language);
        QFETCH(bool, accessKey);
        prepare(language);
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd"));
        d.field(2)->setFocus();
        QVERIFY(d.type(2, QStringLiteral("ättika")));
        const int before = SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")).toInt();
        // The key sequence is taken from the button's own text, so it fits the letter marked in
        // either language. The name field must lose the focus before Save reads it, or the small
        // letter would be stored.
        if (accessKey)
            QTest::keySequence(d.field(2), QKeySequence::mnemonic(d.button("cmdUpdate")->text()));
        else
            QTest::mouseClick(d.button("cmdUpdate"), Qt::LeftButton);
        // Waits for the row, as Save need not have run when the key or click call returns.
        QTRY_COMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")).toInt(), before + 1);
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical ORDER BY ID DESC")), QStringLiteral("Ättika"));
    }

    void saveWritesEveryTextAndTheOwnerByMode_data()
    {
        QTest::addColumn<QString>("entry"); // empty: a new one
        QTest::addColumn<bool>("maintainer");
        // 0 stands for delivered and -1 for own, as in the fixture. A Save in the maintainer mode
        // writes 0 also for an entry that was the user's own.
        QTest::addColumn<int>("egen");
        QTest::newRow("new") << "" << false << -1;
        QTest::newRow("new, maintainer: delivered") << "" << true << 0;
        // Bensin is stored with Med 0, and the test expects -1 after Save, so saving also brings a
        // hidden entry back.
        QTest::newRow("hidden own entry") << "Bensin" << false << -1;
        QTest::newRow("own entry, maintainer: becomes delivered") << "Bensin" << true << 0;
        QTest::newRow("delivered entry, maintainer: stays delivered") << "Svavelsyra" << true << 0;
    }

    void saveWritesEveryTextAndTheOwnerByMode()
    {
        QFETCH(QString, entry);
        QFETCH(bool, maintainer);
        QFETCH(int, egen);
        prepare();
        gUnderhall = maintainer;
        EditorDriver d = open();
        if (entry.isEmpty()) {
            QVERIFY(d.press("cmdAdd"));
        } else {
            QVERIFY(d.select(entry));
            QVERIFY(d.press("cmdEdit"));
        }
        ui()->oFormula1->setPlainText(QStringLiteral("HNO3"));
        // Field 1 is left out, since the formula goes in through the control above. Each text
        // names its field, and its capital T is not changed on leaving field 2.
        for (int i = 2; i <= 10; ++i)
            QVERIFY(d.type(i, QStringLiteral("T%1").arg(i)));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());
        // For a new entry this is "HNO3|T2|T3|T4|T5|T6|T7|T8|T9|T10|-1|-1"; a text in the wrong
        // column would stand out of order.
        QCOMPARE(chemicalRow(QStringLiteral("NameSE = 'T2'")),
                 QStringLiteral("HNO3|T2|T3|T4|T5|T6|T7|T8|T9|T10|%1|-1").arg(egen));
        QCOMPARE(describe(Rtf::read(SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE NameSE = 'T2'")))),
                 QStringLiteral("HNO3"));
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")), entry.isEmpty() ? "5" : "4");
        QVERIFY(!markerShown());
    }

    void theFormulaGoesThroughTheFormulaControl_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("rtf"); // runs as describe() writes them; empty: no RTF stored
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("runs");
        QTest::newRow("plain formula only") << "C8H18"
                                            << ""
                                            << "C8H18"
                                            << "C8H18";
        QTest::newRow("sub- and superscripts") << "SO42-"
                                               << "SO _4 ^2-"
                                               << "SO42-"
                                               << "SO _4 ^2-";
        // The control shows D2O from the RTF although Formula holds H2O, and Save then writes D2O
        // into both columns.
        QTest::newRow("the RTF before a differing plain text") << "H2O"
                                                               << "D _2 O"
                                                               << "D2O"
                                                               << "D _2 O";
    }

    void theFormulaGoesThroughTheFormulaControl()
    {
        QFETCH(QString, formula);
        QFETCH(QString, rtf);
        QFETCH(QString, shown);
        QFETCH(QString, runs);
        prepare();
        Statement st = SharedDb().prepare(QStringLiteral(
            "INSERT INTO Chemical (ID, NameSE, Formula, FormulaRTF, Egen, Med) VALUES (9, 'Prov', ?, ?, -1, -1)"));
        st.bind(1, formula);
        if (rtf.isEmpty())
            st.bindNull(2);
        else
            st.bind(2, Rtf::write(runsOf(rtf), QStringLiteral("Arial"), 10));
        st.exec();
        EditorDriver d = open();
        QVERIFY(d.select(QStringLiteral("Prov")));
        QCOMPARE(ui()->oFormula1->plainText(), shown);
        QCOMPARE(describe(Rtf::read(ui()->oFormula1->rtfText())), runs);
        QVERIFY(ui()->oFormula1->isReadOnly());
        // Edit and Save without typing: the runs must come through the control unchanged, and the
        // plain column is written anew from what was shown.
        QVERIFY(d.press("cmdEdit"));
        QVERIFY(!ui()->oFormula1->isReadOnly());
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(SqlValue(QStringLiteral("SELECT Formula FROM Chemical WHERE ID = 9")), shown);
        QCOMPARE(describe(Rtf::read(SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE ID = 9")))), runs);
        QVERIFY(d.select(QStringLiteral("Prov")));
        QCOMPARE(describe(Rtf::read(ui()->oFormula1->rtfText())), runs);
    }

    // Add gives the formula the focus; the script keys work there while it
    // is editable, and no key changes it in view mode.
    void aFormulaIsTypedWithItsScriptKeys()
    {
        prepare();
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd"));
        auto* edit = ui()->oFormula1->findChild<QTextEdit*>();
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("H"));
        // Ctrl+Down switches the subscript on and the second time off again, so 3 is lowered and O
        // is not; Ctrl+Up then raises the plus sign.
        QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("3"));
        QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("O"));
        QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("+"));
        QVERIFY(d.type(2, QStringLiteral("Oxoniumjon")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(SqlValue(QStringLiteral("SELECT Formula FROM Chemical WHERE NameSE = 'Oxoniumjon'")),
                 QStringLiteral("H3O+"));
        QCOMPARE(describe(Rtf::read(
                     SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE NameSE = 'Oxoniumjon'")))),
                 QStringLiteral("H _3 O ^+"));

        QVERIFY(d.select(QStringLiteral("Oxoniumjon")));
        // Back in view mode, neither the typed x nor the script key may change the formula.
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(describe(Rtf::read(ui()->oFormula1->rtfText())), QStringLiteral("H _3 O ^+"));
    }

    void theOwnEntryMarker_data()
    {
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("then"); // "", "edit", "add", "save", "delete No", "delete No, edit"
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing selected") << false << ""
                                          << "" << false;
        QTest::newRow("own entry") << false << "Bensin"
                                   << "" << true;
        QTest::newRow("delivered entry") << false << "Svavelsyra"
                                         << "" << false;
        QTest::newRow("own entry, maintainer") << true << "Bensin"
                                               << "" << false;
        QTest::newRow("own entry, editing") << false << "Bensin"
                                            << "edit" << true;
        // Bensin is selected first, so Add has to take away a marker that is showing.
        QTest::newRow("adding") << false << "Bensin"
                                << "add" << false;
        QTest::newRow("after Save") << false << "Bensin"
                                    << "save" << false;
        QTest::newRow("after Delete answered No") << false << "Bensin"
                                                  << "delete No" << false;
        // Answering No hides the marker although the entry stays selected; Edit brings it back.
        QTest::newRow("after Delete answered No, until the next mode") << false << "Bensin"
                                                                       << "delete No, edit" << true;
    }

    void theOwnEntryMarker()
    {
        QFETCH(bool, maintainer);
        QFETCH(QString, entry);
        QFETCH(QString, then);
        QFETCH(bool, shown);
        prepare();
        gUnderhall = maintainer;
        EditorDriver d = open();
        if (!entry.isEmpty())
            QVERIFY(d.select(entry));
        if (then == QLatin1String("edit")) {
            QVERIFY(d.press("cmdEdit"));
        } else if (then == QLatin1String("add")) {
            QVERIFY(d.press("cmdAdd"));
        } else if (then == QLatin1String("save")) {
            QVERIFY(d.press("cmdEdit"));
            QVERIFY(d.press("cmdUpdate"));
        } else if (then.startsWith(QLatin1String("delete No"))) {
            recorder->answers.push_back(Msg::No);
            QVERIFY(d.press("cmdDelete"));
            QCOMPARE(d.selectedText(), entry);
            QCOMPARE(d.field(2)->text(), entry);
            if (then.endsWith(QLatin1String("edit")))
                QVERIFY(d.press("cmdEdit"));
        }
        QCOMPARE(markerShown(), shown);
        if (shown)
            QCOMPARE(ui()->txtEgen->text(), TextTillAndra(QStringLiteral("R0153")));
    }

    void deleteTakesTheEntrysGradesOrNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("refusing"); // the table whose deletion fails
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(Msg::Yes) << "" << true;
        QTest::newRow("No") << int(Msg::No) << "" << false;
        // The refusal comes from one of the four grade tables; whatever was deleted before it has
        // to come back.
        QTest::newRow("Yes, a group's grades refused") << int(Msg::Yes) << "relTight" << false;
        QTest::newRow("Yes, the entry refused") << int(Msg::Yes) << "Chemical" << false;
    }

    void deleteTakesTheEntrysGradesOrNothing()
    {
        QFETCH(int, answer);
        QFETCH(QString, refusing);
        QFETCH(bool, deleted);
        prepare();
        // The trigger fires for each row about to be deleted, so it takes a grade of Bensin in
        // that table; relTight has one. RAISE(ABORT) fails the statement with the text "kept",
        // which is then expected in the second box.
        if (!refusing.isEmpty())
            Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'kept'); END")
                    .arg(refusing));
        EditorDriver d = open();
        const QStringList list = d.listTexts();
        QVERIFY(d.select(QStringLiteral("Bensin")));
        recorder->answers.push_back(answer);
        QVERIFY(d.press("cmdDelete"));

        QCOMPARE(recorder->boxes[0].text, QStringLiteral("Är du säker?"));
        // The second button, No, is the default, so a bare Enter deletes nothing.
        QCOMPARE(recorder->boxes[0].flags, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        QCOMPARE(recorder->boxes[0].title, std::optional<QString>(gTitel));
        QCOMPARE(recorder->boxTexts().mid(1), refusing.isEmpty() ? QStringList() : QStringList{"kept"});
        if (!refusing.isEmpty())
            QCOMPARE(recorder->boxes[1].flags, int(Msg::Critical));
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = 2")), deleted ? "0" : "1");
        // A refusal must leave the four counts as in the fixture, so the grades and the entry go
        // in one piece or not at all.
        QCOMPARE(gradesOf(2), deleted ? QStringLiteral("0 0 0 0") : QStringLiteral("2 1 1 1"));
        QCOMPARE(gradesOf(1), QStringLiteral("1 1 1 1"));
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical")), deleted ? "3" : "4");
        if (deleted) {
            QCOMPARE(d.listTexts(), (QStringList{"Aceton", "Svavelsyra", "Ättiksyra"}));
            QCOMPARE(d.selectedText(), QStringLiteral("<none>"));
        } else {
            QCOMPARE(d.listTexts(), list);
            QCOMPARE(d.selectedText(), QStringLiteral("Bensin"));
            QCOMPARE(d.field(2)->text(), QStringLiteral("Bensin"));
            QCOMPARE(ui()->oFormula1->plainText(), QStringLiteral("C8H18"));
        }
        // A failed deletion leaves the marker as it was; otherwise it goes.
        QCOMPARE(markerShown(), !refusing.isEmpty());
    }

    void theAccessCodeTrigger_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("on");
        QTest::newRow("the code") << int(Qt::Key_A) << true << std::optional<QString>(kCode) << true << true;
        // The code is compared as typed: letter case counts, and blanks around it are not trimmed.
        QTest::newRow("another letter case")
            << int(Qt::Key_A) << true << std::optional<QString>("Test-Code") << true << false;
        QTest::newRow("a leading blank") << int(Qt::Key_A) << true << std::optional<QString>(" test-code") << true
                                         << false;
        QTest::newRow("a trailing blank")
            << int(Qt::Key_A) << true << std::optional<QString>("test-code ") << true << false;
        QTest::newRow("part of the code") << int(Qt::Key_A) << true << std::optional<QString>("test") << true << false;
        QTest::newRow("empty") << int(Qt::Key_A) << true << std::optional<QString>("") << true << false;
        QTest::newRow("box cancelled") << int(Qt::Key_A) << true << std::optional<QString>() << true << false;
        // Here the key arrives without the Alt modifier, so the trigger has to know the key itself
        // as well.
        QTest::newRow("the Alt key itself")
            << int(Qt::Key_Alt) << false << std::optional<QString>(kCode) << true << true;
        // The mnemonic would close the window, but the box opens instead, and the window is still
        // visible at the end.
        QTest::newRow("Alt and the Close mnemonic")
            << int(Qt::Key_S) << true << std::optional<QString>(kCode) << true << true;
        QTest::newRow("Alt and Esc") << int(Qt::Key_Escape) << true << std::optional<QString>("x") << true << false;
        QTest::newRow("without Alt") << int(Qt::Key_A) << false << std::optional<QString>(kCode) << false << false;
    }

    void theAccessCodeTrigger()
    {
        QFETCH(int, key);
        QFETCH(bool, alt);
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, asked);
        QFETCH(bool, on);
        prepare();
        open();
        // Queued also for the row where nothing is asked; there the answer stays unused.
        recorder->inputs.push_back(typed);
        keyDown(ui()->cmdClose, Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
        // Not while the key goes down: then the box would get its keys.
        QCOMPARE(recorder->prompts, QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(recorder->prompts, asked ? QStringList{kPrompt} : QStringList());
        QCOMPARE(gUnderhall, on);
        QCOMPARE(recorder->boxTexts(), QStringList());
        QVERIFY(window->isVisible());
    }

    // Alt and a key from the keyboard on a real display, let go in the
    // opposite order, the key right after Alt or a while later: whichever
    // key it is, one box opens, and it opens empty.
    void theAccessCodeBoxOpensEmptyForRealKeys()
    {
        X11Session x11;
        if (!x11.isRunning())
            QSKIP("Xvfb is not available");
        QProcess child;
        child.setProcessEnvironment(x11.environment());
        // Starts this same program once more; main() sees the option and runs RealKeysChild on the
        // new display.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--real-keys")});
        QVERIFY(child.waitForStarted());
        // Waits up to 20 seconds for a whole line, longer than the 5 seconds after which the child
        // reports that no box came. If nothing comes, the empty result fails the comparison.
        const auto answer = [&child]() -> QByteArray {
            QElapsedTimer timer;
            timer.start();
            while (!child.canReadLine() && timer.elapsed() < 20000)
                child.waitForReadyRead(100);
            return child.readLine().trimmed();
        };
        QCOMPARE(answer(), QByteArray("ready"));
        // Two rounds, so each key is tried again in an editor that has already had the box open
        // and cancelled.
        for (int round = 0; round < 2; ++round) {
            // The empty name stands for Alt pressed alone. With a gap of 0 the second key comes
            // right behind Alt; with 150 ms the box may already be open when it comes.
            for (const char* key : {"x", "s", "l", "k", "Escape", ""}) {
                for (int gapMs : {0, 150}) {
                    const QString what = QStringLiteral("Alt+%1, %2 ms").arg(QLatin1String(key)).arg(gapMs);
                    QStringList keys{QStringLiteral("Alt_L")};
                    if (*key)
                        keys << QLatin1String(key);
                    QVERIFY(x11.pressKeys(keys, gapMs));
                    child.write("look\n");
                    const QByteArray box = answer();
                    // Trimmed, "box 1" says one box and no text; "box 1 s" would mean that the key
                    // got into the box, and a 2 that a second box was opened.
                    QVERIFY2(box == "box 1",
                             qPrintable(what + QStringLiteral(": ") + QString::fromUtf8(box)
                                        + QString::fromUtf8(child.readAllStandardError())));
                    QVERIFY2(answer() == "ready", qPrintable(what));
                }
            }
        }
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(10000));
    }

    void theModeStaysOnWhateverIsTypedLater()
    {
        prepare();
        EditorDriver d = open();
        giveAccessCode(kCode);
        QVERIFY(gUnderhall);
        // Rights follow from the next mode change.
        QVERIFY(d.select(QStringLiteral("Svavelsyra")));
        QVERIFY(d.canEdit());
        QVERIFY(d.canDelete());
        // The mode is already on, yet the box opens again; a wrong code, or closing the window,
        // does not switch it off.
        giveAccessCode(QStringLiteral("wrong"));
        QCOMPARE(recorder->prompts, (QStringList{kPrompt, kPrompt}));
        QVERIFY(gUnderhall);
        window->close();
        QVERIFY(gUnderhall);
    }

    void theCancelTrigger_data()
    {
        // A list of words that theCancelTrigger() carries out one by one: "add arm cancel" presses
        // Add, sends Alt to the Cancel button and presses Cancel.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("on");
        const std::optional<QString> code(kCode);
        QTest::newRow("armed, Cancel, the code") << "add arm cancel" << code << true << true;
        QTest::newRow("armed after Edit, Cancel, the code") << "edit arm cancel" << code << true << true;
        QTest::newRow("armed, Cancel, a wrong code")
            << "add arm cancel" << std::optional<QString>("TEST-CODE") << true << false;
        QTest::newRow("armed, Cancel, box cancelled") << "add arm cancel" << std::optional<QString>() << true << false;
        QTest::newRow("not armed") << "add cancel" << code << false << false;
        QTest::newRow("a key without Alt does not arm") << "add key cancel" << code << false << false;
        QTest::newRow("armed, Save asks nothing") << "add arm save" << code << false << false;
        // Save does not use up the arming: the next Cancel in the same window asks. A window
        // opened anew starts unarmed.
        QTest::newRow("armed, Save, a later Cancel asks") << "add arm save edit cancel" << code << true << true;
        QTest::newRow("armed, reopened: cleared") << "add arm save reopen add cancel" << code << false << false;
    }

    void theCancelTrigger()
    {
        QFETCH(QString, steps);
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, asked);
        QFETCH(bool, on);
        prepare();
        EditorDriver d = open();
        // One answer is enough, as the steps lead to at most one box.
        recorder->inputs.push_back(typed);
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("add")) {
                QVERIFY(d.press("cmdAdd"));
                QVERIFY(d.type(2, QStringLiteral("Ny")));
            } else if (step == QLatin1String("edit")) {
                QVERIFY(d.select(QStringLiteral("Bensin")));
                QVERIFY(d.press("cmdEdit"));
            } else if (step == QLatin1String("arm")) {
                // Alt with the focus on Cancel arms it; nothing is asked until Cancel is pressed.
                keyDown(ui()->cmdCancel, Qt::Key_Alt, Qt::NoModifier);
            } else if (step == QLatin1String("key")) {
                keyDown(ui()->cmdCancel, Qt::Key_A, Qt::NoModifier);
            } else if (step == QLatin1String("cancel")) {
                QVERIFY(d.press("cmdCancel"));
            } else if (step == QLatin1String("save")) {
                QVERIFY(d.press("cmdUpdate"));
            } else if (step == QLatin1String("reopen")) {
                QVERIFY(d.press("cmdClose"));
                d = open();
            }
        }
        QCOMPARE(recorder->prompts, asked ? QStringList{kPrompt} : QStringList());
        QCOMPARE(gUnderhall, on);
        QCOMPARE(recorder->boxTexts(), QStringList());
        QVERIFY(!d.editMode());
    }

    void escapeEndsTheSearchWindowOnlyInTheMaintainerMode()
    {
        prepare();
        // The QPointer goes null if the window deletes itself on closing, and the delete at the
        // end then does nothing.
        QPointer<frmMain> main = new frmMain;
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.data()));
        PressKey(main->form()->txtChem, Qt::Key_Escape);
        QVERIFY(main->isVisible());
        QVERIFY(gDB);

        open();
        giveAccessCode(kCode);
        // The mode is a global, so it outlives the editor in which the code was typed.
        window.reset();

        PressKey(main->form()->txtChem, Qt::Key_Escape);
        QVERIFY(!main->isVisible());
        QVERIFY(!gDB);
        delete main;
    }

    void aDeliveredRowIsEditableInEveryEditorInTheMaintainerMode_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("entry");
        const QString unit = frmUTemperature::kUnit;
        QTest::newRow("chemicals") << "frmUReagex"
                                   << ""
                                   << "Svavelsyra";
        QTest::newRow("concentrations") << "frmUConcentration"
                                        << "INSERT INTO Conc (ID, ConcentrationSE, Egen, Med) VALUES (1, '10%', 0, -1)"
                                        << "10%";
        // A temperature is stored with its unit, so the inserted text and the list entry are built
        // from the same constant.
        QTest::newRow("temperatures") << "frmUTemperature"
                                      << "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20" + unit + "', 0, -1)"
                                      << "20" + unit;
        // The insert fits each of these four tables, and each window's name is frmU followed by
        // the table name.
        for (const char* table : {"Metal", "Plast", "Tight", "Misc"})
            QTest::newRow(table) << QStringLiteral("frmU%1").arg(QLatin1String(table))
                                 << QStringLiteral(
                                        "INSERT INTO %1 (ID, Name, Egen, Med) VALUES (1, 'Levererad', 0, -1)")
                                        .arg(QLatin1String(table))
                                 << "Levererad";
    }

    void aDeliveredRowIsEditableInEveryEditorInTheMaintainerMode()
    {
        QFETCH(QString, editor);
        QFETCH(QString, insert);
        QFETCH(QString, entry);
        prepare();
        if (!insert.isEmpty())
            Sql(insert);
        // The first pass, with the mode off, shows that the row is closed to the user; the second
        // gives the code in a chemical editor and opens the other editor anew.
        for (bool on : {false, true}) {
            if (on) {
                open();
                giveAccessCode(kCode);
                QVERIFY(gUnderhall);
                window.reset();
            }
            std::unique_ptr<QDialog> other = MakeEditor(editor);
            showActive(other.get());
            EditorDriver d(other.get());
            QVERIFY(d.select(entry));
            QCOMPARE(d.canEdit(), on);
            QCOMPARE(d.canDelete(), on);
        }
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void theFocusGoesThroughTheGroupsAndEndsAtTheFormula()
    {
        prepare();
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd")); // the formula control takes the focus only while editable
        // The fields go by language, not by number: name, note and nickname in Swedish (2, 5, 10),
        // then English (3, 6, 9), then German (4, 7, 8).
        const QStringList order{"lstReagex",   "txtFields_2", "txtFields_5", "txtFields_10", "txtFields_3",
                                "txtFields_6", "txtFields_9", "txtFields_4", "txtFields_7",  "txtFields_8",
                                "cmdAdd",      "cmdUpdate",   "cmdCancel",   "cmdEdit",      "cmdDelete",
                                "cmdClose",    "cmdRefresh",  "oFormula1"};
        QStringList chain;
        QWidget* w = ui()->lstReagex;
        do {
            // A widget inside the formula control can take its place in the chain, so a child of
            // oFormula1 is counted as the control, and once only. The chain is a ring, so the loop
            // ends back at the list.
            const QString name = w->parentWidget() == ui()->oFormula1 ? QStringLiteral("oFormula1") : w->objectName();
            if (order.contains(name) && !chain.contains(name))
                chain << name;
            w = w->nextInFocusChain();
        } while (w != ui()->lstReagex);
        QCOMPARE(chain, order);
        QCOMPARE(ui()->txtEgen->focusPolicy(), Qt::NoFocus);
    }
};

// Stands in for QTEST_MAIN, because the program has two modes. The option is looked for before a
// QApplication is made: a process may have one at a time, and the child makes its own on the
// display it was given.
int main(int argc, char* argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--real-keys")
        return editorForRealKeys(argc, argv);
    QApplication app(argc, argv);
    FrmUReagexTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_frmureagex.moc"
