// The resistance view's copy to the clipboard, compared character for
// character.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "lookup/frmChemical.h"
#include "state/Globals.h"
#include "ui_frmChemical.h"

#include <QtTest>

namespace {

// Chemical 1: an all-concentrations grade, an ordinary one and a blank one
// (shown only with the blank grade box) on a metal whose name has blanks
// around it. Chemical 2: an own entry without grades.
const char* const kFixture[] = {
    "INSERT INTO Chemical (ID, NameSE, NameEN, NickNameSE, NickNameEN, NoteSE, NoteEN, Formula, Egen, Med) VALUES"
    " (1, 'Saltsyra', 'Hydrochloric acid', 'Muriatsyra', 'Muriatic acid', 'Frätande', 'Corrosive', 'HCl', 0, -1),"
    " (2, 'Natronlut', 'Caustic soda', NULL, NULL, NULL, NULL, 'NaOH', -1, -1)",
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES (1, '10%', '10 %', 0, -1)",
    "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20', 0, -1), (2, '100ºC', 0, -1)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Stål', 'Kolstål', 'Steel', 'Carbon steel', 0, -1), (2, ' Koppar ', NULL, ' Copper ', NULL, 0, -1)",
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES"
    " (1, 1, 1, 1, '+', 0), (1, -1, 2, 1, '-', 0), (1, 1, 2, 2, ' ', 0)",
};

// A tab follows each cell, the last one included, so five columns give five tabs before the line
// break. The data lines expected below are built the same way.
const QString kHead = QStringLiteral("Koncentration\tTemperatur\tVärde\tMaterial\tBeskrivning\t\r\n");

// Builds the expected text above the table: six labelled lines, a blank line and the line for the
// selection. The labels are fixed in Swedish, because the data language changes the values only.
// An empty value leaves its label with the blank after the colon.
QString headerLines(const QString& formula, const QString& name, const QString& tradeNames, const QString& note,
                    const QString& conc, const QString& temp)
{
    return QStringLiteral("Formel: ") + formula + QStringLiteral("\r\nKemikalie: ") + name
        + QStringLiteral("\r\nHandelsnamn: ") + tradeNames + QStringLiteral("\r\nAnmärkning: ") + note
        + QStringLiteral("\r\nKoncentration: ") + conc + QStringLiteral("\r\nTemperatur: ") + temp
        + QStringLiteral("\r\n\r\nUrval: \r\n");
}

// The header of chemical 1 in Swedish. Just the concentration varies between the tests that use
// it, while the temperature stays at "(Alla)".
QString saltsyra(const QString& conc = QStringLiteral("(Alla koncentrationer)"))
{
    return headerLines(QStringLiteral("HCl"), QStringLiteral("Saltsyra"), QStringLiteral("Muriatsyra"),
                       QStringLiteral("Frätande"), conc, QStringLiteral("(Alla)"));
}

} // namespace

// Opens the resistance view on a small database, triggers the copy by menu or by Ctrl+C and
// compares the text that reaches the RecordingPlatform. The real clipboard plays no part in the
// comparison. Each test builds its folder, recorder and view in that order, and cleanup takes them
// down in reverse.
class ClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<frmChemical> view;

    Ui::frmChemical* ui() { return view->form(); }

    // Brings up an active window for the given chemical. The globals are started before the
    // fixture goes in, and the fixture goes in before the view is made, because the view reads its
    // rows while it is being built.
    void open(int chemical)
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty);
        folder->startGlobals();
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        // Installed before the view exists, so that messages from its opening are counted too.
        recorder = std::make_unique<RecordingPlatform>();
        // The key is static and belongs to no window, so it has to be set before the constructor
        // runs.
        frmChemical::setNyckel(chemical);
        view = std::make_unique<frmChemical>();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        // Focus and key presses reach a widget reliably only in the active window, which the
        // Ctrl+C rows depend on.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }

private Q_SLOTS:
    void cleanup()
    {
        // The view goes first, while the recorder and the database it works with are still there.
        view.reset();
        recorder.reset();
        folder.reset();
    }

    void copiesTheView_data()
    {
        QTest::addColumn<int>("chemical");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");

        // Chemical 2 has Egen -1, which adds "(egen)" to the formula, and its NULL trade name and
        // note come out empty. Without grades the concentration line reads "(Gäller alla
        // koncentrationer)", and the five column headers stand alone.
        QTest::newRow("own entry, empty list")
            << 2 << QStringList{} << "menu"
            << headerLines("NaOH (egen)", "Natronlut", "", "", "(Gäller alla koncentrationer)", "(Alla)") + kHead;
        // Without a row the list keeps the three columns it is loaded with, so the header line is
        // shorter than kHead.
        QTest::newRow("no row: the loading headers")
            << 999 << QStringList{} << "menu"
            << headerLines("", "", "", "", "(Gäller alla koncentrationer)", "(Alla)")
                + QStringLiteral("Värde\tMaterial\tBeskrivning\t\r\n");
        // ConcID -1 has no concentration text, so the line begins with a tab. The stored
        // temperature '20' is listed as " 20", with a leading blank that sorts it before "100ºC".
        // The blank grade for Koppar is missing here because its box is off at the start.
        QTest::newRow("all-concentrations grade has an empty first cell") << 1 << QStringList{} << "menu"
                                                                          << saltsyra() + kHead
                + QStringLiteral("\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
        // Ticking chkVarde_3 adds the blank grade: the stored ' ' becomes an empty cell and '
        // Koppar ' loses its outer blanks. Its description is NULL, so the cell stays empty and no
        // "(Metall)" is added.
        QTest::newRow("blank grade, trimmed material") << 1 << QStringList{"chkVarde_3"} << "menu"
                                                       << saltsyra() + kHead
                + QStringLiteral("\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t100ºC\t\tKoppar\t\t\r\n");
        // Column 3 is the material. Koppar moves to the top, and the two Stål rows keep the order
        // they had before the click.
        QTest::newRow("in the order the user sorted") << 1 << QStringList{"chkVarde_3", "header 3"} << "menu"
                                                      << saltsyra() + kHead
                + QStringLiteral("10%\t100ºC\t\tKoppar\t\t\r\n"
                                 "\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
        // Choosing 10% drops the grade that holds for all concentrations, and the header names the
        // choice.
        QTest::newRow("chosen concentration")
            << 1 << QStringList{"conc 10%"} << "menu"
            << saltsyra("10%") + kHead + QStringLiteral("10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
        QTest::newRow("data language English, headers Swedish")
            << 1 << QStringList{"opt1Sprak_0"} << "menu"
            << headerLines("HCl", "Hydrochloric acid", "Muriatic acid", "Corrosive", "(Alla koncentrationer)", "(Alla)")
                + kHead
                + QStringLiteral("\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
        QTest::newRow("Ctrl+C in the list") << 1 << QStringList{} << "lvwMaterial"
                                            << saltsyra() + kHead
                + QStringLiteral("\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
        // A text box would otherwise copy its own selection.
        QTest::newRow("Ctrl+C in the name box") << 1 << QStringList{} << "txtFields_2"
                                                << saltsyra() + kHead
                + QStringLiteral("\t100ºC\t-\tStål\tKolstål (Metall)\t\r\n"
                                 "10%\t 20\t+\tStål\tKolstål (Metall)\t\r\n");
    }

    void copiesTheView()
    {
        QFETCH(int, chemical);
        QFETCH(QStringList, actions);
        QFETCH(QString, command);
        QFETCH(QString, text);
        open(chemical);
        // An action is "header " with a column number, "conc " with the text to choose, or else
        // the object name of a button. So "header 3" clicks column 3, and "conc 10%" looks up
        // "10%" in the list.
        for (const QString& action : actions) {
            if (action.startsWith(QLatin1String("header ")))
                ClickHeader(ui()->lvwMaterial, action.mid(7).toInt());
            else if (action.startsWith(QLatin1String("conc ")))
                ui()->cboConc->setCurrentIndex(ui()->cboConc->findText(action.mid(5)));
            else
                view->findChild<QAbstractButton*>(action)->click();
        }
        // A command other than "menu" is the object name of the widget that gets Ctrl+C.
        if (command == QLatin1String("menu")) {
            ui()->mnuClip->trigger();
        } else {
            auto* target = view->findChild<QWidget*>(command);
            target->setFocus();
            // With its text selected, the box has something of its own to copy, so the test would
            // notice if it took the key itself.
            if (auto* edit = qobject_cast<QLineEdit*>(target))
                edit->selectAll();
            PressKey(target, Qt::Key_C, Qt::ControlModifier);
        }

        QCOMPARE(recorder->clipboard, text);
        // Exactly one message means that one key press or menu choice exported once.
        QCOMPARE(recorder->boxes.size(), 1);
        QCOMPARE(recorder->boxes[0].text, QStringLiteral("Beständighetslistan har kopierats till Urklipp."));
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Information));
        QCOMPARE(recorder->boxes[0].title, std::optional<QString>(gTitel));
    }

    // Stored texts with tabs and line breaks of their own: each becomes a
    // blank, so every line keeps its columns and the table its rows.
    void controlCharactersBecomeBlanks()
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty);
        folder->startGlobals();
        // The C++ escapes and the char() calls both store real control characters, in each kind of
        // text the export writes.
        for (const char* sql : {
                 "INSERT INTO Chemical (ID, NameSE, NickNameSE, NoteSE, Formula, Egen, Med) VALUES"
                 " (3, 'Tab\there', 'Rad\r\nbrytning', 'Sista' || char(10), 'H' || char(9) || 'Cl' || char(10) "
                 "|| 'O', 0, -1)",
                 "INSERT INTO Conc (ID, ConcentrationSE, Egen, Med) VALUES (2, '5' || char(9) || '%', 0, -1)",
                 "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (3, '30' || char(10) || 'ºC', 0, -1)",
                 "INSERT INTO Metal (ID, Name, Description, Egen, Med) VALUES"
                 " (3, ' Rost' || char(9) || 'fritt' || char(9), 'Syra' || char(13) || char(10) || 'fast', 0, -1)",
                 "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (3, 2, 3, 3, '+', 0)",
             })
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
        // This test sets up the view itself because it needs other rows than kFixture. The menu
        // action is triggered directly, so it need not wait for an active window.
        frmChemical::setNyckel(3);
        view = std::make_unique<frmChemical>();
        view->show();
        ui()->mnuClip->trigger();

        // Each character is replaced on its own, so the CR and LF in the trade name leave two
        // blanks. The note keeps the blank at its end, while the material is also trimmed: "
        // Rost", tab, "fritt", tab becomes "Rost fritt".
        QCOMPARE(recorder->clipboard,
                 headerLines("H Cl O", "Tab here", "Rad  brytning", "Sista ", "(Alla koncentrationer)", "(Alla)")
                     + kHead + QStringLiteral("5 %\t30 ºC\t+\tRost fritt\tSyra  fast (Metall)\t\r\n"));
    }

    void refusedClipboardIsReported()
    {
        open(1);
        recorder->clipboard = QStringLiteral("kept");
        // The recorder refuses the next copy with this error. The number and the text both turn up
        // in the message below.
        recorder->clipboardFailure = AppError(521, QStringLiteral("Can't open Clipboard"));
        ui()->mnuClip->trigger();

        QCOMPARE(recorder->clipboard, QStringLiteral("kept"));
        // The error is the single message, so a refused copy is not also announced as done.
        QCOMPARE(recorder->boxes.size(), 1);
        QCOMPARE(recorder->boxes[0].text,
                 QStringLiteral("Fel 521 (Can't open Clipboard) in procedure mnuClip_Click in Form frmChemical"));
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Critical));
    }
};

QTEST_MAIN(ClipboardTest)
#include "test_clipboard.moc"
