// The settings window, driven through its widgets.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "platform/widgets/ListView.h"
#include "platform/widgets/Twips.h"
#include "settings/RowTabWidget.h"
#include "settings/frmInstallningar.h"
#include "state/Globals.h"
#include "ui_frmInstallningar.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QtTest>

namespace {

// Every list has shown and hidden rows; some English texts are missing.
const char* const kFixture[] = {
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES"
    " (1, '10%', '10 %', 0, -1), (2, '5%', '5 %', 0, 0), (3, '50%', NULL, 0, -1)",
    "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20', 0, -1), (2, '100', 0, 0), (3, '5', 0, -1)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Stål', 'Kolstål', 'Steel', 'Carbon steel', 0, -1), (2, 'Koppar', NULL, 'Copper', NULL, 0, 0),"
    " (3, 'Zink', 'Förzinkat', NULL, NULL, 0, -1)",
    "INSERT INTO Plast (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'PVC', 'Polyvinylklorid', 'PVC', 'Polyvinyl chloride', 0, -1), (2, 'ABS', 'Akryl', 'ABS', 'Acrylic', 0, 0)",
    "INSERT INTO Tight (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'EPDM', 'Etenpropen', 'EPDM', 'Ethylene propylene', 0, 0)",
    "INSERT INTO Misc (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Glas', 'Borosilikat', 'Glass', 'Borosilicate', 0, -1), (2, 'Betong', 'Cement', 'Concrete', 'Cement', 0, -1)",
};

// The index is the tab number that window->list() takes, so 3 is Temp and 4 is Tight. Snapshots
// from allFlags() follow this order too, while a save writes the tables in another one.
const char* const kTables[6] = {"Conc", "Metal", "Plast", "Temp", "Tight", "Misc"}; // by tab

// "[x] text|sub-item" per item, in list order.
QStringList rowsOf(const ListView* list)
{
    // An empty sub-item still leaves its separator, so Koppar without a description reads "[ ]
    // Koppar|".
    QStringList out = RowTexts(list);
    for (int i = 0; i < out.size(); ++i)
        out[i].prepend(ListView::isChecked(list->item(i)) ? "[x] " : "[ ] ");
    return out;
}

// "ID:Med" of a table's rows by ID.
QString flagsOf(const char* table)
{
    // A set flag is stored as -1 and a cleared one as 0, so the untouched Metal rows give "1:-1
    // 2:0 3:-1".
    QStringList out;
    Statement st = gDB->prepare(QStringLiteral("SELECT ID, Med FROM %1 ORDER BY ID").arg(QLatin1String(table)));
    while (st.step())
        out << st.text(0) + QLatin1Char(':') + st.text(1);
    return out.join(QLatin1Char(' '));
}

QStringList allFlags()
{
    // One string per table makes a snapshot that tests compare before and after an action, to
    // prove that nothing was written anywhere.
    QStringList out;
    for (const char* table : kTables)
        out << flagsOf(table);
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

frmInstallningarState& state()
{
    // The state outlives the window object. That lets tests read ChangedFlag after closing, and it
    // is also why an unsaved change is still known at the next opening.
    return WindowState<frmInstallningarState>();
}

} // namespace

// Each test calls prepare() for a fresh folder, database and message recorder, and then open() for
// the window; cleanup() takes them down again. Tests act through the widgets and judge by the list
// rows, the stored flags, the shared window state and the recorded messages. Changes to the
// database or the active language file that should be there at loading must come between prepare()
// and open().
class FrmInstallningarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Stands in for the message boxes: it keeps their text, flags and title, gives queued answers,
    // and can run a callback while a box is up.
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<frmInstallningar> window;

    Ui::frmInstallningar* ui() { return window->form(); }

    void prepare(const QString& language = QStringLiteral("LangSE.ini"))
    {
        // The window goes first, so that it never lives on while the folder and the database under
        // it are replaced. The fixture rows need the database that startGlobals() opens.
        window.reset();
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty, language);
        folder->startGlobals();
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
    }

    void open()
    {
        // Without this reset the assignment below would build the new window while the old one
        // still exists, and two windows would share one state.
        window.reset();
        window = std::make_unique<frmInstallningar>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // Keyboard focus needs an active window; without this wait the key presses and the focus
        // checks of the tests could go astray.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // A check box toggled as a user does it: the space bar on the item.
    void toggle(ListView* list, int row)
    {
        // The space bar acts on the current item, so focus and current item are set before the
        // key. The row is the place in the list's present order, not the ID: row 1 of the metals
        // is Stål, whose ID is 1, and row 0 is Koppar with ID 2.
        list->setFocus();
        list->setCurrentItem(list->item(row));
        PressKey(list, Qt::Key_Space);
    }

    void chooseLanguage(const QString& name)
    {
        // The entries carry a file name after the language name, so only the start is matched.
        // Setting the index from code does not emit activated(), which Qt keeps for choices by the
        // user, so the signal is sent by hand.
        const int index = ui()->cboLang->findText(name, Qt::MatchStartsWith);
        QVERIFY(index >= 0);
        ui()->cboLang->setCurrentIndex(index);
        Q_EMIT ui()->cboLang->activated(index);
    }

private Q_SLOTS:
    void cleanup()
    {
        // Runs after every data row, also after a failed one. The window is destroyed while the
        // recorder and the folder it works with are still there.
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void untouchedWindowClosesWithoutAsking_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Close button") << false;
        QTest::newRow("Esc") << true;
    }

    void untouchedWindowClosesWithoutAsking()
    {
        QFETCH(bool, escape);
        prepare();
        const QStringList before = allFlags();
        open();
        // The key is sent to a list and not to the window, so Esc must also work while a child
        // widget has the focus.
        if (escape)
            PressKey(ui()->lvwConcentrations, Qt::Key_Escape);
        else
            ui()->cmdStang->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(allFlags(), before);
        QVERIFY(!state().ChangedFlag);
    }

    void openingShowsTheFlagsWithoutCountingAChange()
    {
        prepare();
        const QByteArray active = readFile(folder->file(QStringLiteral("bin/lang.ini")));
        open();
        QCOMPARE(rowsOf(ui()->lvwConcentrations), (QStringList{"[x] 10%", "[ ] 5%", "[x] 50%"}));
        QCOMPARE(rowsOf(ui()->lvwMetal), (QStringList{"[ ] Koppar|", "[x] Stål|Kolstål", "[x] Zink|Förzinkat"}));
        QCOMPARE(rowsOf(ui()->lvwTight), (QStringList{"[ ] EPDM|Etenpropen"}));
        QCOMPARE(ui()->cboLang->currentText().left(7), QStringLiteral("Svenska"));
        QCOMPARE(ui()->SSTab1->currentIndex(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Urval: Koncentration"));
        QVERIFY(ui()->lvwConcentrations->selectedItems().isEmpty());
        QVERIFY(!state().ChangedFlag);
        // Loading selects the current entry in the language box. The unchanged file shows that
        // this selection is not taken for a choice by the user.
        QCOMPARE(readFile(folder->file(QStringLiteral("bin/lang.ini"))), active);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void listsAndOrdersByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("name"); // given to the active file when set
        QTest::addColumn<QStringList>("concentrations");
        QTest::addColumn<QStringList>("metals");
        QTest::addColumn<QStringList>("headers");

        // Metals are sorted by name and not by ID: Koppar has ID 2, Stål 1 and Zink 3.
        QTest::newRow("Svenska") << "LangSE.ini" << QByteArray() << QStringList{"[x] 10%", "[ ] 5%", "[x] 50%"}
                                 << QStringList{"[ ] Koppar|", "[x] Stål|Kolstål", "[x] Zink|Förzinkat"}
                                 << QStringList{"Koncentration", "Material|Beskrivning", "Temperatur"};
        // A material without English texts shows its Swedish ones, at the
        // place of its missing English name.
        QTest::newRow("English") << "LangEN.ini" << QByteArray() << QStringList{"[x] ", "[x] 10 %", "[ ] 5 %"}
                                 << QStringList{"[x] Zink|Förzinkat", "[ ] Copper|", "[x] Steel|Carbon steel"}
                                 << QStringList{"Concentration", "Material|Description", "Temperature"};
        // The tables have no columns for this language, so the rows must match the English ones
        // exactly.
        QTest::newRow("another language: the English columns")
            << "LangEN.ini" << QByteArray("Deutsch") << QStringList{"[x] ", "[x] 10 %", "[ ] 5 %"}
            << QStringList{"[x] Zink|Förzinkat", "[ ] Copper|", "[x] Steel|Carbon steel"}
            << QStringList{"Concentration", "Material|Description", "Temperature"};
    }

    void listsAndOrdersByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, name);
        QFETCH(QStringList, concentrations);
        QFETCH(QStringList, metals);
        QFETCH(QStringList, headers);
        prepare(language);
        // prepare() has already started the globals, so a new name in the file alone would not
        // reach gSprak; both are changed to keep them in agreement.
        if (!name.isEmpty()) {
            QByteArray file = readFile(folder->file(QStringLiteral("bin/lang.ini")));
            file.replace("\r\nlang=English", "\r\nlang=" + name);
            folder->write(QStringLiteral("bin/lang.ini"), file);
            gSprak = QString::fromLatin1(name);
        }
        open();
        QCOMPARE(rowsOf(ui()->lvwConcentrations), concentrations);
        QCOMPARE(rowsOf(ui()->lvwMetal), metals);
        // Temperatures by ID, not by their text, in every language.
        QCOMPARE(rowsOf(ui()->lvwTemp), (QStringList{"[x] 20", "[ ] 100", "[x] 5"}));
        const auto headersOf = [](const ListView* l) { return HeaderTexts(l).join(QLatin1Char('|')); };
        QCOMPARE((QStringList{headersOf(ui()->lvwConcentrations), headersOf(ui()->lvwMisc), headersOf(ui()->lvwTemp)}),
                 headers);
        // One list's width serves for all three checks, so the lists must be equally wide. With
        // 6000 twips the expected columns are 2940 for a material name, 5640 for a concentration
        // and 5940 for a temperature.
        const int width = PixelsToTwipsX(ui()->lvwMisc->width());
        QCOMPARE(ui()->lvwMisc->columnWidth(1), TwipsToPixelsX(width / 2 - 60));
        QCOMPARE(ui()->lvwConcentrations->columnWidth(0), TwipsToPixelsX(width - 360));
        QCOMPARE(ui()->lvwTemp->columnWidth(0), TwipsToPixelsX(width - 60));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void aToggleAndBackStillCounts()
    {
        prepare();
        const QStringList before = allFlags();
        open();
        toggle(ui()->lvwConcentrations, 1);
        QCOMPARE(rowsOf(ui()->lvwConcentrations)[1], QStringLiteral("[x] 5%"));
        toggle(ui()->lvwConcentrations, 1);
        QCOMPARE(rowsOf(ui()->lvwConcentrations)[1], QStringLiteral("[ ] 5%"));
        // The flag records that a box was touched; it is not worked out by comparing the boxes
        // with the stored values, which are equal again here.
        QVERIFY(state().ChangedFlag);

        ui()->cmdStang->click();
        // No answer is queued, which counts as No: the window closes and the stored flags stay as
        // they were. No is also the default button of the question.
        QCOMPARE(recorder->boxTexts(), QStringList{"Inställningarna har ändrats. Vill du spara ändringarna?"});
        QCOMPARE(recorder->boxes[0].flags, int(Msg::YesNo | Msg::Question | Msg::DefaultButton2));
        QCOMPARE(recorder->boxes[0].title, std::optional<QString>(gTitel));
        QVERIFY(!window->isVisible());
        QCOMPARE(allFlags(), before);
    }

    void markButtonsActOnTheCurrentTabOnly_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("empty");
        QTest::newRow("check all metals") << 1 << 0 << false;
        QTest::newRow("clear all temperatures") << 3 << 1 << false;
        QTest::newRow("clear all other materials") << 5 << 1 << false;
        // Button 0 checks and button 1 clears. The emptied table shows that the click itself
        // counts as a change, even with no item to alter.
        QTest::newRow("empty list still counts") << 4 << 0 << true;
    }

    void markButtonsActOnTheCurrentTabOnly()
    {
        QFETCH(int, tab);
        QFETCH(int, button);
        QFETCH(bool, empty);
        prepare();
        // The rows must be gone before the window opens, because the lists are filled at opening.
        if (empty)
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kTables[tab])));
        open();
        QList<QStringList> before;
        for (int t = 0; t < 6; ++t)
            before << rowsOf(window->list(t));
        ui()->SSTab1->setCurrentIndex(tab);
        window->findChild<QPushButton*>(QStringLiteral("cmdMarkera_%1").arg(button))->click();

        QVERIFY(state().ChangedFlag);
        for (int t = 0; t < 6; ++t) {
            if (t != tab) {
                QCOMPARE(rowsOf(window->list(t)), before[t]);
                continue;
            }
            // Without this count the loop below would also pass on a list that had lost its items.
            QCOMPARE(window->list(t)->itemCount(), empty ? 0 : before[t].size());
            for (const QString& row : rowsOf(window->list(t)))
                QVERIFY2(row.startsWith(button == 0 ? "[x]" : "[ ]"), qPrintable(row));
        }
    }

    void unsavedChangeIsAskedForAgainAndSavedInOrder()
    {
        prepare();
        // Every write of a flag, in the order it happens.
        Sql(QStringLiteral("CREATE TABLE Writes (Seq INTEGER PRIMARY KEY, Entry TEXT)"));
        // SQLite fires such a trigger for each updated row even when the new value equals the old
        // one. The log therefore shows every write, not just the real changes.
        for (const char* table : kTables)
            Sql(QStringLiteral("CREATE TRIGGER log%1 AFTER UPDATE OF Med ON %1 BEGIN "
                               "INSERT INTO Writes (Entry) VALUES ('%1 ' || NEW.ID || ':' || NEW.Med); END")
                    .arg(QLatin1String(table)));
        open();
        // Row 0 is Koppar, ID 2. Its check is dropped by the No, so the second opening reads 0
        // again and the log later has "Metal 2:0".
        toggle(ui()->lvwMetal, 0);
        ui()->cmdStang->click(); // No
        QVERIFY(!window->isVisible());
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Writes")), QStringLiteral("0"));

        open();
        // Sorting is no change in itself; the second question comes from the flag left by the
        // first window. The click turns Betong, Glas into Glas, Betong, so ID 1 is logged before
        // ID 2.
        ClickHeader(ui()->lvwMisc, 0); // Betong last: descending
        recorder->answers.push_back(Msg::Yes);
        ui()->cmdStang->click();
        // The list holds the same text twice, once for each closing.
        QCOMPARE(recorder->boxTexts(), (QStringList(2, "Inställningarna har ändrats. Vill du spara ändringarna?")));
        QVERIFY(!window->isVisible());
        QVERIFY(!state().ChangedFlag);

        QStringList writes;
        Statement st = gDB->prepare(QStringLiteral("SELECT Entry FROM Writes ORDER BY Seq"));
        while (st.step())
            writes << st.text(0);
        // Kinds 1, 5, 2, 3, 6, 4; items in each list's current order.
        QCOMPARE(
            writes,
            (QStringList{"Conc 1:-1", "Conc 2:0", "Conc 3:-1", "Metal 2:0", "Metal 1:-1", "Metal 3:-1", "Misc 1:-1",
                         "Misc 2:-1", "Plast 2:0", "Plast 1:-1", "Temp 1:-1", "Temp 2:0", "Temp 3:-1", "Tight 1:0"}));
    }

    void saveWritesTheChecksAndTheLanguage()
    {
        prepare();
        open();
        ui()->SSTab1->setCurrentIndex(1);
        ui()->cmdMarkera_1->click();
        // After all metals are cleared only Stål is checked again, which gives "1:-1 2:0 3:0" in
        // the table.
        toggle(ui()->lvwMetal, 1); // Stål
        chooseLanguage(QStringLiteral("English"));
        // The choice alone leaves the running language as it was; gSprak follows only when the
        // save is done.
        QCOMPARE(gSprak, QStringLiteral("Svenska"));
        ui()->cmdSpara->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(flagsOf("Metal"), QStringLiteral("1:-1 2:0 3:0"));
        QCOMPARE(flagsOf("Conc"), QStringLiteral("1:-1 2:0 3:-1"));
        QCOMPARE(gSprak, QStringLiteral("English"));
        QVERIFY(!state().ChangedFlag);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void saveWithNothingChangedWritesNothing()
    {
        prepare();
        // Any update of Conc would now fail and bring up a message, so an empty message list
        // proves that none was tried.
        Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Conc BEGIN SELECT RAISE(ABORT, 'written'); END"));
        open();
        PressKey(ui()->lvwConcentrations, Qt::Key_Return);
        QVERIFY(!window->isVisible());
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(gSprak, QStringLiteral("Svenska"));
    }

    void failedRowIsReportedAndTheSaveGoesOn_data()
    {
        QTest::addColumn<QString>("raise");
        // In SQLite, ABORT undoes the failing statement and leaves an open transaction open, while
        // ROLLBACK ends the transaction as well. The save must carry on after either.
        QTest::newRow("statement undone") << "ABORT";
        QTest::newRow("transaction undone") << "ROLLBACK";
    }

    void failedRowIsReportedAndTheSaveGoesOn()
    {
        QFETCH(QString, raise);
        prepare();
        Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Metal WHEN NEW.ID = 2 BEGIN "
                           "SELECT RAISE(%1, 'refused'); END")
                .arg(raise));
        open();
        // The mark button works on the current tab only, so each tab is visited. Every row should
        // then end as -1, except Metal 2, which the trigger refuses.
        for (int tab = 0; tab < 6; ++tab) {
            ui()->SSTab1->setCurrentIndex(tab);
            ui()->cmdMarkera_0->click();
        }
        QList<bool> inTransaction;
        // The callback runs while a message is up and notes whether a transaction is open then.
        // None may be, since the database would stay locked for as long as the user reads.
        recorder->onBox = [&](const RecordingPlatform::Box&) { inTransaction << gDB->inTransaction(); };
        ui()->cmdSpara->click();

        const QStringList texts = recorder->boxTexts();
        // One message carries the technical error of the refused row, and the other tells the user
        // in plain words.
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].contains(QStringLiteral("(refused) in procedure SetValdaMaterial in Module mMain")),
                 qPrintable(texts[0]));
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Critical));
        QCOMPARE(texts[1], QStringLiteral("Inställningen kunde inte sparas för en av raderna."));
        QCOMPARE(recorder->boxes[1].flags, int(Msg::Exclamation));
        // Concentration 2 started at 0 and is saved before the metals, so its -1 in the flags
        // below shows that earlier rows also survive a ROLLBACK.
        QCOMPARE(inTransaction, (QList<bool>{false, false}));
        // The rows before and after the refused one are written.
        QCOMPARE(allFlags(),
                 (QStringList{"1:-1 2:-1 3:-1", "1:-1 2:0 3:-1", "1:-1 2:-1", "1:-1 2:-1 3:-1", "1:-1", "1:-1 2:-1"}));
        QVERIFY(!gDB->inTransaction());
        QVERIFY(!window->isVisible());
        QVERIFY(!state().ChangedFlag);
    }

    void rowsAndItemsWithoutTheirCounterpartAreSkipped()
    {
        prepare();
        // The temperature filler fails; while its message is up the data
        // change under the window before the check boxes are set.
        Sql(QStringLiteral("DROP TABLE Temp"));
        Sql(QStringLiteral("CREATE TABLE Temp (ID INTEGER PRIMARY KEY, Grader TEXT, Egen INTEGER, Med INTEGER)"));
        Sql(QStringLiteral("INSERT INTO Temp VALUES (1, '20', 0, -1)"));
        // Conc 4 becomes a row without an item and Stål an item without a row. The lists are
        // filled by now, so only the later setting of check boxes meets the difference.
        recorder->onBox = [](const RecordingPlatform::Box&) {
            Sql(QStringLiteral("INSERT INTO Conc (ID, ConcentrationSE, Med) VALUES (4, '1%', -1)"));
            Sql(QStringLiteral("DELETE FROM Metal WHERE ID = 1"));
        };
        open();
        QCOMPARE(recorder->boxTexts().size(), 1);
        QVERIFY(recorder->boxTexts()[0].endsWith(QStringLiteral("in procedure FyllTemp in Form frmInställningar")));
        QCOMPARE(rowsOf(ui()->lvwConcentrations), (QStringList{"[x] 10%", "[ ] 5%", "[x] 50%"}));
        // Stål keeps its item but finds no stored flag, so its box stays unchecked although the
        // fixture had it set.
        QCOMPARE(rowsOf(ui()->lvwMetal), (QStringList{"[ ] Koppar|", "[ ] Stål|Kolstål", "[x] Zink|Förzinkat"}));
        QCOMPARE(ui()->lvwTemp->itemCount(), 0);
        QCOMPARE(rowsOf(ui()->lvwMisc), (QStringList{"[x] Betong|Cement", "[x] Glas|Borosilikat"}));
    }

    void failedQueryEndsTheFilling()
    {
        prepare();
        // The new table lacks the description columns, so the query for the plastics fails. Unlike
        // a failing temperature list, which is reported by its own procedure, this error reaches
        // FillValues and stops the lists that follow.
        Sql(QStringLiteral("DROP TABLE Plast"));
        Sql(QStringLiteral(
            "CREATE TABLE Plast (ID INTEGER PRIMARY KEY, Name TEXT, NameEN TEXT, Egen INTEGER, Med INTEGER)"));
        open();
        const QStringList texts = recorder->boxTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].endsWith(QStringLiteral("in procedure FillValues in Form frmInställningar")));
        // Filled in the order concentrations, other materials, plastics ...
        QCOMPARE(ui()->lvwConcentrations->itemCount(), 3);
        QCOMPARE(ui()->lvwMisc->itemCount(), 2);
        // These tables, apart from the broken one, do hold rows, so the empty lists come from the
        // stopped filling.
        for (int tab : {1, 2, 3, 4})
            QCOMPARE(window->list(tab)->itemCount(), 0);
        QVERIFY(window->isVisible());
    }

    void headerClicksAlternateAcrossOpenings()
    {
        prepare();
        open();
        // The list opens in ascending order without a mark, so the first click turns it to
        // descending. Image 1 marks descending, 0 ascending and -1 a column without a mark.
        ClickHeader(ui()->lvwMetal, 0);
        QCOMPARE(rowsOf(ui()->lvwMetal), (QStringList{"[x] Zink|Förzinkat", "[x] Stål|Kolstål", "[ ] Koppar|"}));
        QCOMPARE(HeaderImages(ui()->lvwMetal), (QList<int>{1, -1}));
        ClickHeader(ui()->lvwMetal, 0);
        QCOMPARE(rowsOf(ui()->lvwMetal), (QStringList{"[ ] Koppar|", "[x] Stål|Kolstål", "[x] Zink|Förzinkat"}));
        QCOMPARE(HeaderImages(ui()->lvwMetal), (QList<int>{0, -1}));
        // Another list keeps its own direction.
        ClickHeader(ui()->lvwTemp, 0);
        // A click sorts the temperatures as text, so descending gives 5, 20, 100.
        QCOMPARE(rowsOf(ui()->lvwTemp), (QStringList{"[x] 5", "[x] 20", "[ ] 100"}));
        window->close();

        open();
        QCOMPARE(HeaderImages(ui()->lvwMetal), (QList<int>{-1, -1}));
        // The direction belongs to the list and not to the column, and it outlives the window. The
        // last click was ascending, so this one is descending although it hits another column.
        ClickHeader(ui()->lvwMetal, 1);
        QCOMPARE(rowsOf(ui()->lvwMetal), (QStringList{"[x] Stål|Kolstål", "[x] Zink|Förzinkat", "[ ] Koppar|"}));
        QCOMPARE(HeaderImages(ui()->lvwMetal), (QList<int>{-1, 1}));
        QVERIFY(!state().ChangedFlag);
    }

    void languageChoiceReplacesTheActiveFileAtOnce_data()
    {
        QTest::addColumn<bool>("arrowKey");
        QTest::newRow("chosen from the list") << false;
        QTest::newRow("arrow key on the closed list") << true;
    }

    void languageChoiceReplacesTheActiveFileAtOnce()
    {
        QFETCH(bool, arrowKey);
        prepare();
        open();
        if (arrowKey) {
            ui()->cboLang->setFocus();
            // A real key press makes the box emit activated() by itself, so this row needs no
            // signal sent by hand.
            PressKey(ui()->cboLang, Qt::Key_Up); // English sorts above Svenska
        } else {
            chooseLanguage(QStringLiteral("English"));
        }
        QCOMPARE(readFile(folder->file(QStringLiteral("bin/lang.ini"))),
                 readFile(folder->file(QStringLiteral("bin/LangEN.ini"))));
        QVERIFY(state().ChangedFlag);

        // The caption prefix comes from the new file, the tab caption was set before.
        ui()->SSTab1->setCurrentIndex(2);
        // "Selection" is read from the English file just copied, while "Plaster" is still the
        // Swedish caption the tab got at opening.
        QCOMPARE(window->windowTitle(), QStringLiteral("Selection: Plaster"));

        // Closing this way asks nothing, unlike the Close button, and undoes nothing: the active
        // file stays English while gSprak stays Svenska, and the change still counts as unsaved.
        window->close(); // the close box
        QVERIFY(!window->isVisible());
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(gSprak, QStringLiteral("Svenska"));
        QCOMPARE(readFile(folder->file(QStringLiteral("bin/lang.ini"))),
                 readFile(folder->file(QStringLiteral("bin/LangEN.ini"))));
        QVERIFY(state().ChangedFlag);
    }

    // The entries keep the file name after the blanks for the copy; the
    // opened list shows the language names only, as the chooser's does.
    void languageListShowsNamesOnly()
    {
        prepare();
        open();
        QComboBox* list = ui()->cboLang;
        QCOMPARE(list->count(), 2);
        list->showPopup();
        QAbstractItemView* view = list->view();
        // The popup may take a moment to appear, so the check is repeated until it does.
        QTRY_VERIFY(view->isVisible());
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
            QVERIFY(delegate);
            QVERIFY(list->itemText(row).endsWith(QStringLiteral(".ini")));
            // The expected name is the part before the first blank. The delegate is asked for its
            // text directly, so the test needs no look at painted pixels.
            QCOMPARE(delegate->displayText(index.data(), QLocale()),
                     list->itemText(row).section(QLatin1Char(' '), 0, 0));
        }
        list->hidePopup();
        QVERIFY(recorder->boxes.isEmpty());
    }

    void tabOrder()
    {
        prepare();
        open();
        // Only the list on the current page can take the focus, so tab 3 puts the temperatures in
        // the chain.
        ui()->SSTab1->setCurrentIndex(3);
        QTabBar* strip = ui()->SSTab1->tabBar();
        strip->setFocus();
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (int i = 0; i < 7; ++i) {
            // The key goes to whichever widget has the focus now. Seven presses pass the six other
            // stops and must end on the strip again, which proves that the chain is closed.
            PressKey(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited,
                 (QList<QWidget*>{strip, ui()->lvwTemp, ui()->cmdMarkera_0, ui()->cmdMarkera_1, ui()->cmdSpara,
                                  ui()->cmdStang, ui()->cboLang, strip}));
    }

    void tabStripInTwoRowsAndListsOnTheTabControl()
    {
        prepare();
        open();
        // The lists' places count from the tab control, not from its pages.
        for (int tab = 0; tab < 6; ++tab) {
            // Each list is measured while its own page is the current one.
            ui()->SSTab1->setCurrentIndex(tab);
            QCOMPARE(window->list(tab)->mapTo(ui()->SSTab1, QPoint(0, 0)), TwipsRect(240, 840, 0, 0).topLeft());
        }
        ui()->SSTab1->setCurrentIndex(0);
        auto* strip = static_cast<RowTabBar*>(ui()->SSTab1->tabBar());
        QCOMPARE(strip->rowCount(), 2);
        // The current tab's row next to the page, under the other one.
        QCOMPARE(strip->cellRect(0).top(), strip->cellRect(3).bottom() + 1);
        // Six tabs in two rows make three a row, so tab 4 is the second of its row and lines up
        // with tab 1.
        QCOMPARE(strip->cellRect(4).left(), strip->cellRect(1).left());
        // A click at the drawn cell shows that hit testing follows the two-row layout too.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->cellRect(4).center());
        QCOMPARE(ui()->SSTab1->currentIndex(), 4);
        QCOMPARE(window->windowTitle(), QStringLiteral("Urval: Tätningsmaterial"));
    }
};

QTEST_MAIN(FrmInstallningarTest)
#include "test_frminstallningar.moc"
