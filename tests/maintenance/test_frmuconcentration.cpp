// The concentration editor: three texts, labels built from one text, the
// English list with its fall-back, the equality test and the delete that
// takes the grades along.

#include "support/EditorDriver.h"
#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "maintenance/frmUConcentration.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "ui_frmUConcentration.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// 1 and 3 delivered, 2 and 4 own; 2 has a blank English text, 3 none.
const char* const kFixture[] = {
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, ConcentrationDE, Egen, Med) VALUES"
    " (1, '10%', '10 %', '10 %', 0, -1), (2, 'Koncentrerad', '  ', NULL, -1, -1),"
    " (3, 'Utspädd', NULL, NULL, 0, -1), (4, 'Mättad', 'Saturated', 'Gesättigt', -1, -1)",
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (1, 4, 1, 1, '+', 0), (1, 1, 1, 1, "
    "'+', 0)",
    "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (1, 4, 1, 1, '0', -1)",
    "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (2, 4, 1, 1, '-', 0)",
    "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES (1, 4, 2, 1, '+', 0)",
};

// Adds up the rows of one concentration over the four grade tables. The fixture gives 4 for
// concentration 4, one grade in each table, and 1 for concentration 1, in relMetal.
int gradesOf(int concId)
{
    int n = 0;
    for (const char* table : {"relMetal", "relPlast", "relTight", "relMisc"})
        n += SqlValue(QStringLiteral("SELECT count(*) FROM %1 WHERE ConcID = %2").arg(QLatin1String(table)).arg(concId))
                 .toInt();
    return n;
}

} // namespace

// There is no init(): each test calls prepare() itself, because the language is chosen there, and
// extra rows or gUnderhall have to come between it and open().
class FrmUConcentrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<frmUConcentration> window;

    void prepare(const QString& language = QStringLiteral("Svenska"))
    {
        // The window of an earlier call goes while its folder still exists. Then the globals start
        // from the new folder, and the rows are inserted before a test opens a window that reads
        // them.
        window.reset();
        // Any language but "Svenska" gets LangEN.ini, so "Deutsch" runs with the English texts.
        const bool english = language != QLatin1String("Svenska");
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty,
                                              english ? QStringLiteral("LangEN.ini") : QStringLiteral("LangSE.ini"));
        folder->startGlobals();
        // Set after startGlobals(), so the test's language holds whatever the start put there.
        gSprak = language;
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
    }

    EditorDriver open()
    {
        // The old window is destroyed before the new one is built; the assignment alone would have
        // both alive for a moment.
        window.reset();
        window = std::make_unique<frmUConcentration>();
        window->show();
        // QVERIFY returns without a value, which a function returning a driver cannot do, so a
        // window that does not show ends the run.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the editor did not show");
        return EditorDriver(window.get());
    }

    QString row(int id)
    {
        // In SQL, || with a NULL gives NULL, so without ifnull() one missing text would wipe out
        // the whole line. The fixture's row 4 reads "Mättad|Saturated|Gesättigt|-1|-1".
        return SqlValue(QStringLiteral("SELECT ifnull(ConcentrationSE, '<null>') || '|' || ifnull(ConcentrationEN, "
                                       "'<null>') || '|' || ifnull(ConcentrationDE, '<null>') || '|' || Egen || '|' || "
                                       "Med FROM Conc WHERE ID = %1")
                            .arg(id));
    }

private Q_SLOTS:
    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void theFieldLabelsAreBuiltFromTheDescriptionText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text"); // R0249 written into the active file; null: as delivered
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("Svenska") << "Svenska" << QString()
                                 << QStringList{"Beskrivning SE:", "Beskrivning EN:", "Beskrivning DE:"};
        QTest::newRow("English") << "English" << QString()
                                 << QStringList{"Description SE:", "Description EN:", "Description DE:"};
        // The last character is cut off whatever it is: "Text" becomes "Tex", to which " SE:", "
        // EN:" and " DE:" are added.
        QTest::newRow("no colon: its last letter goes") << "Svenska"
                                                        << "Text" << QStringList{"Tex SE:", "Tex EN:", "Tex DE:"};
    }

    void theFieldLabelsAreBuiltFromTheDescriptionText()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        prepare(language);
        // A null text leaves the file alone; an empty one would not.
        if (!text.isNull()) {
            QFile f(folder->file(QStringLiteral("bin/lang.ini")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            // The search text is 7 bytes long with its line feed and "=", so the value starts at
            // at + 7 and ends before the CR. Replacing just that stretch keeps the line end and
            // the other texts. The leading line feed ties the match to the start of a line.
            const qsizetype at = bytes.indexOf("\nR0249=");
            QVERIFY(at >= 0);
            const qsizetype end = bytes.indexOf('\r', at + 1);
            bytes.replace(at + 7, end - at - 7, text.toLatin1());
            // Written before open(), since the labels are built with the window.
            folder->write(QStringLiteral("bin/lang.ini"), bytes);
        }
        open();
        Ui::frmUConcentration* ui = window->form();
        QCOMPARE((QStringList{ui->lblLabels_2->text(), ui->lblLabels_3->text(), ui->lblLabels_4->text()}), labels);
        QCOMPARE(ui->lblLabels_11->text(), TextTillAndra(QStringLiteral("R0246")));
        QCOMPARE(window->windowTitle(), TextTillAndra(QStringLiteral("R0238")));
    }

    void theListFollowsTheLanguageUntilRefreshed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("action"); // "", "save" or "delete"
        QTest::addColumn<QStringList>("list");
        QTest::newRow("Svenska") << "Svenska"
                                 << "" << QStringList{"10%", "Koncentrerad", "Mättad", "Utspädd"};
        QTest::newRow("Svenska, after Save") << "Svenska"
                                             << "save" << QStringList{"10%", "Koncentrerad", "Mättad", "Utspädd"};
        // The order follows the stored English text: the missing one (3) sorts before the blank
        // one (2), then come "10 %" and "Saturated". The first two are shown by their Swedish
        // texts instead.
        QTest::newRow("English: missing and blank fall back, first")
            << "English"
            << "" << QStringList{"Utspädd", "Koncentrerad", "10 %", "Saturated"};
        // After Save the order 3, 2, 1, 4 stays, but each entry is shown by its Swedish text: "10
        // %" turns into "10%" and "Saturated" into "Mättad".
        QTest::newRow("English, after Save: Swedish texts, English order")
            << "English"
            << "save" << QStringList{"Utspädd", "Koncentrerad", "10%", "Mättad"};
        QTest::newRow("English, after Delete") << "English"
                                               << "delete" << QStringList{"Utspädd", "10%", "Mättad"};
        QTest::newRow("another language as English")
            << "Deutsch"
            << "" << QStringList{"Utspädd", "Koncentrerad", "10 %", "Saturated"};
    }

    void theListFollowsTheLanguageUntilRefreshed()
    {
        QFETCH(QString, language);
        QFETCH(QString, action);
        QFETCH(QStringList, list);
        prepare(language);
        // The last entry of the Swedish list is the delivered "Utspädd", which can be edited in
        // the maintainer mode only.
        gUnderhall = true;
        EditorDriver d = open();
        if (action == QLatin1String("save")) {
            QVERIFY(d.select(d.listTexts().last()));
            QVERIFY(d.press("cmdEdit"));
            QVERIFY(d.press("cmdUpdate"));
        } else if (action == QLatin1String("delete")) {
            QVERIFY(d.select(QStringLiteral("Koncentrerad")));
            // The answer has to be queued before the press, as Delete asks at once and finds it
            // there.
            recorder->answers.push_back(Msg::Yes);
            QVERIFY(d.press("cmdDelete"));
        }
        QCOMPARE(d.listTexts(), list);
        if (!action.isEmpty())
            QCOMPARE(d.fieldTexts(3), (QStringList{"", "", ""}));
    }

    void allThreeTextsAreShownAndStoredInEveryLanguage()
    {
        prepare(QStringLiteral("English"));
        EditorDriver d = open();
        QVERIFY(d.select(QStringLiteral("Saturated")));
        QCOMPARE(d.fieldTexts(3), (QStringList{"Mättad", "Saturated", "Gesättigt"}));
        QVERIFY(d.press("cmdEdit"));
        QVERIFY(d.type(3, QStringLiteral("Gesättigte Lösung")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(row(4), QStringLiteral("Mättad|Saturated|Gesättigte Lösung|-1|-1"));
        QVERIFY(d.select(QStringLiteral("Utspädd")));
        // The fixture's NULL columns of this entry show as empty fields.
        QCOMPARE(d.fieldTexts(3), (QStringList{"Utspädd", "", ""}));
    }

    void onlyAnEqualSwedishTextIsADuplicate_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal, other letter case") << ""
                                                  << "KONCENTRERAD" << true;
        // SQLite's built-in NOCASE and lower() fold ASCII letters alone, so Ä against ä needs a
        // comparison that knows more letters.
        QTest::newRow("equal, national letters in another case") << ""
                                                                 << "MÄTTAD" << true;
        QTest::newRow("part of a stored one") << ""
                                              << "Koncentr" << false;
        // With the stored "10%" taken as a LIKE pattern, "10%ig" would match it; the other way
        // round, a typed "%" would match every stored text.
        QTest::newRow("containing a stored one") << ""
                                                 << "10%ig" << false;
        QTest::newRow("percent is no wildcard") << ""
                                                << "%" << false;
        QTest::newRow("empty, no empty text stored") << ""
                                                     << "" << false;
        QTest::newRow("empty, an empty text stored") << "INSERT INTO Conc (ID, ConcentrationSE) VALUES (9, '')"
                                                     << "" << true;
        QTest::newRow("the English text is not tested") << ""
                                                        << "Saturated" << false;
    }

    void onlyAnEqualSwedishTextIsADuplicate()
    {
        QFETCH(QString, setup);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        prepare();
        if (!setup.isEmpty())
            Sql(setup);
        // Counted after the setup row, so a refused Save leaves the number as it is and an
        // accepted one adds exactly one.
        const QString before = SqlValue(QStringLiteral("SELECT count(*) FROM Conc"));
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(1, typed));
        QVERIFY(d.type(2, QStringLiteral("New")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), refused ? QStringList{TextTillAndra(QStringLiteral("R0066"))} : QStringList());
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Conc")).toInt(), before.toInt() + (refused ? 0 : 1));
        // The new row has the highest ID and so comes first. The German field was left empty and
        // is stored as an empty text: were it NULL, the whole joined value would be NULL. For "%"
        // the row reads "%|New||-1|-1".
        if (!refused)
            QCOMPARE(
                SqlValue(QStringLiteral("SELECT ConcentrationSE || '|' || ConcentrationEN || '|' || "
                                        "ConcentrationDE || '|' || Egen || '|' || Med FROM Conc ORDER BY ID DESC")),
                typed + QStringLiteral("|New||-1|-1"));
    }

    void editAndDeleteRights_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own row") << "Mättad" << false << true;
        QTest::newRow("delivered row") << "10%" << false << false;
        QTest::newRow("delivered row, maintainer") << "10%" << true << true;
    }

    void editAndDeleteRights()
    {
        QFETCH(QString, entry);
        QFETCH(bool, maintainer);
        QFETCH(bool, allowed);
        prepare();
        // Set after prepare(), which starts the globals, and before the selection whose rights are
        // tested.
        gUnderhall = maintainer;
        EditorDriver d = open();
        QVERIFY(d.select(entry));
        QCOMPARE(d.canEdit(), allowed);
        QCOMPARE(d.canDelete(), allowed);
    }

    void deletingAConcentrationTakesItsGrades_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused"); // the database refuses to delete the concentration
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(Msg::Yes) << false << true;
        QTest::newRow("No") << int(Msg::No) << false << false;
        QTest::newRow("Yes, refused: the grades stay too") << int(Msg::Yes) << true << false;
    }

    void deletingAConcentrationTakesItsGrades()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(bool, deleted);
        prepare();
        // RAISE(ABORT) makes the DELETE fail with the message "kept". The grades must then still
        // be there, so the deletion of grades and concentration has to be undone as a whole.
        if (refused)
            Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Conc BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        EditorDriver d = open();
        QVERIFY(d.select(QStringLiteral("Mättad")));
        recorder->answers.push_back(answer);
        QVERIFY(d.press("cmdDelete"));
        // The first box is the question; the one box allowed behind it is the database's refusal.
        QCOMPARE(recorder->boxes[0].text, TextTillAndra(QStringLiteral("R0063")));
        QCOMPARE(recorder->boxTexts().mid(1), refused ? QStringList{"kept"} : QStringList());
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Conc WHERE ID = 4")), deleted ? "0" : "1");
        QCOMPARE(gradesOf(4), deleted ? 0 : 4);
        QCOMPARE(gradesOf(1), 1); // another concentration's grades
        QCOMPARE(d.listTexts().contains(QStringLiteral("Mättad")), !deleted);
    }

    void escapeClosesOnlyInViewMode_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("closes");
        QTest::newRow("view mode") << "" << true;
        QTest::newRow("adding") << "cmdAdd" << false;
        QTest::newRow("editing") << "cmdEdit" << false;
    }

    void escapeClosesOnlyInViewMode()
    {
        QFETCH(QString, before);
        QFETCH(bool, closes);
        prepare();
        EditorDriver d = open();
        // An own entry, so that Edit is open without the maintainer mode.
        QVERIFY(d.select(QStringLiteral("Mättad")));
        if (!before.isEmpty())
            QVERIFY(d.press(qPrintable(before)));
        PressKey(d.field(1), Qt::Key_Escape);
        QCOMPARE(!window->isVisible(), closes);
    }

    void theFocusGoesFromTheSwedishFieldToTheButtons()
    {
        prepare();
        open();
        // The English and German fields come last, behind the buttons.
        const QStringList order{"lstConc",   "txtFields_1", "cmdAdd",     "cmdUpdate",   "cmdCancel",  "cmdEdit",
                                "cmdDelete", "cmdClose",    "cmdRefresh", "txtFields_2", "txtFields_3"};
        QStringList chain;
        QWidget* w = window->form()->lstConc;
        // Follows the focus chain once around from the list. The chain is a ring that holds other
        // widgets of the window too, so the loop ends back at the list, and names outside the
        // expected order are skipped.
        do {
            if (order.contains(w->objectName()))
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != window->form()->lstConc);
        QCOMPARE(chain, order);
    }
};

QTEST_MAIN(FrmUConcentrationTest)
#include "test_frmuconcentration.moc"
