// The temperature editor: the unit kept in the stored text, the list in
// ID order, and its Add that goes on after an error.

#include "support/EditorDriver.h"
#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "maintenance/frmUMisc.h"
#include "maintenance/frmUTemperature.h"
#include "state/Globals.h"
#include "texts/Texter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The unit as stored: U+00BA, then "C".
const QString U = QStringLiteral("\u00BAC");
// The degree sign, which is not the unit.
const QString kDegree = QStringLiteral("\u00B0C");

} // namespace

// Each case fills the Temp table through prepare(), shows a real editor through open(), drives it
// through the EditorDriver, and then compares the window, the table as read by stored(), and the
// message boxes caught by the recorder. The members are declared in the order they are set up, so
// on destruction the window goes first and the folder last; cleanup() keeps the same order between
// data rows.
class FrmUTemperatureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<QDialog> window;

    // Rows 1 to n with these texts; the odd IDs are own rows.
    void prepare(const QStringList& temps)
    {
        // An editor left from an earlier call goes first, before the folder and the globals it
        // works on are replaced.
        window.reset();
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty);
        folder->startGlobals();
        for (int i = 0; i < temps.size(); ++i) {
            Statement st = gDB->prepare(QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (?, ?, ?, -1)"));
            // Index 0 gives ID 1 with Egen -1, an own row; index 1 gives ID 2 with Egen 0, a
            // delivered one. The position in the list therefore decides who may edit the row.
            st.bind(1, i + 1).bind(2, temps[i]).bind(3, i % 2 == 0 ? -1 : 0);
            st.exec();
        }
        recorder = std::make_unique<RecordingPlatform>();
    }

    // The window type is a parameter so that one case can open the material editor for comparison.
    // The driver works on the window held here, so a driver from an earlier open() must not be
    // used after the next one.
    template <class Window = frmUTemperature> EditorDriver open()
    {
        window.reset();
        window = std::make_unique<Window>();
        window->show();
        // QVERIFY ends its function with a plain return, which does not compile in a function that
        // returns a value; hence qFatal.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the editor did not show");
        return EditorDriver(window.get());
    }

    // Reads the table past the editor, so a case can tell what was written from what is merely
    // listed.
    QStringList stored()
    {
        QStringList out;
        Statement st = gDB->prepare(QStringLiteral("SELECT Temp FROM Temp ORDER BY ID"));
        while (st.step())
            out << st.text(0);
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void theUnitIsTheOrdinalIndicator()
    {
        QCOMPARE(frmUTemperature::kUnit, U);
        // Octal 272 is 0xBA, the Latin-1 code of U+00BA. An octal escape ends after three digits,
        // so the C stays a character of its own; a hexadecimal escape would take it in as another
        // digit.
        QCOMPARE(frmUTemperature::kUnit.toLatin1(), QByteArray("\272C"));
    }

    // The rows without the unit guard against cutting two characters blindly: "80" would then show
    // as empty, and the entry with the degree sign as "60".
    void aShownRowLosesOnlyTheUnit_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with the unit") << "20" + U << "20";
        QTest::newRow("without a unit") << "80"
                                        << "80";
        QTest::newRow("degree sign is not the unit") << "60" + kDegree << "60" + kDegree;
        QTest::newRow("the unit alone") << U << "";
    }

    void aShownRowLosesOnlyTheUnit()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        // Holds every entry of the data rows. The first one is none of them, so it can serve as
        // the other row to move to and back from.
        const QStringList rows{"120" + U, "20" + U, "80", "60" + kDegree, U};
        prepare(rows);
        EditorDriver d = open();
        QCOMPARE(d.listTexts(), rows); // stored texts, ID order
        QVERIFY(d.select(entry));
        QCOMPARE(d.field(1)->text(), shown);
        // Again after another row, and in the next opening.
        QVERIFY(d.select(rows[0]));
        QVERIFY(d.select(entry));
        QCOMPARE(d.field(1)->text(), shown);
        // This destroys the window behind d; from here on only the new driver may be used.
        EditorDriver again = open();
        QVERIFY(again.select(entry));
        QCOMPARE(again.field(1)->text(), shown);
    }

    void saveAppendsTheUnit_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed"); // null: Save without typing
        QTest::addColumn<QString>("saved");
        QTest::newRow("typed over a row with the unit") << "20" + U << "25"
                                                        << "25" + U;
        QTest::newRow("row without a unit") << "80" << QString() << "80" + U;
        QTest::newRow("degree sign kept, unit appended") << "60" + kDegree << QString() << "60" + kDegree + U;
        // Save appends the unit without looking at what was typed, so a typed unit ends up in the
        // table twice.
        QTest::newRow("unit typed: stored twice") << "20" + U << "30" + U << "30" + U + U;
    }

    void saveAppendsTheUnit()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QStringList rows{"20" + U, "80", "60" + kDegree};
        prepare(rows);
        // "80" becomes ID 2, a delivered row, which can be edited only with this flag set.
        gUnderhall = true;
        EditorDriver d = open();
        const int index = rows.indexOf(entry);
        QVERIFY(d.select(entry));
        QVERIFY(d.press("cmdEdit"));
        // A null text means that nothing is typed, which differs from typing an empty one.
        if (!typed.isNull())
            QVERIFY(d.type(1, typed));
        QVERIFY(d.press("cmdUpdate"));
        // The fixture list turns into the expected result: one entry replaced, the others and the
        // order unchanged.
        rows[index] = saved;
        QCOMPARE(stored(), rows);
        QCOMPARE(d.listTexts(), rows); // in the same place
        QVERIFY(d.field(1)->text().isEmpty());
        QVERIFY(d.select(saved));
        // The unit is two characters long. For the unit stored twice this leaves "30" with one
        // unit, so showing a row takes off one unit, not both.
        QCOMPARE(d.field(1)->text(), saved.chopped(2));
        // Both columns are -1 after a Save, joined here to "-1-1". For "80" that is a change, as
        // its Egen began as 0.
        QCOMPARE(SqlValue(QStringLiteral("SELECT Egen || Med FROM Temp WHERE ID = %1").arg(index + 1)),
                 QStringLiteral("-1-1"));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void cancelAfterEditShowsTheStoredValue()
    {
        // A single row gets ID 1 and is an own row, so Edit works without the maintainer flag.
        prepare({"20" + U});
        EditorDriver d = open();
        QVERIFY(d.select("20" + U));
        QVERIFY(d.press("cmdEdit"));
        QVERIFY(d.type(1, QStringLiteral("99")));
        QVERIFY(d.press("cmdCancel"));
        QCOMPARE(d.field(1)->text(), QStringLiteral("20"));
        QCOMPARE(stored(), QStringList{"20" + U});
    }

    // The test asks whether the typed text is part of a stored one, not the reverse: "20" lies
    // within the stored 120 and is refused, while "120" does not lie within the stored 20 and is
    // added. An empty text is part of any text, so it is refused as soon as there is a row. As
    // wildcards "%" and "_0" would both match the stored 20; they are added because they count as
    // plain characters.
    void aNewTemperatureIsTestedAgainstTheStoredOnes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("added"); // null: refused
        QTest::newRow("part of a stored one") << QStringList{"120" + U} << "20" << QString();
        QTest::newRow("containing a stored one") << QStringList{"20" + U} << "120"
                                                 << "120" + U;
        QTest::newRow("empty, rows stored") << QStringList{"20" + U} << "" << QString();
        QTest::newRow("empty, empty table") << QStringList{} << "" << U;
        QTest::newRow("typed percent") << QStringList{"20" + U} << "%"
                                       << "%" + U;
        QTest::newRow("typed underscore") << QStringList{"20" + U} << "_0"
                                          << "_0" + U;
    }

    void aNewTemperatureIsTestedAgainstTheStoredOnes()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(QString, added);
        prepare(rows);
        EditorDriver d = open();
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(1, typed));
        QVERIFY(d.press("cmdUpdate"));
        // Null marks a refusal. It cannot be confused with an addition, since what is added holds
        // at least the unit.
        if (added.isNull()) {
            QCOMPARE(recorder->boxTexts(), QStringList{TextTillAndra(QStringLiteral("R0106"))});
            QCOMPARE(stored(), rows);
            // The refused text stays in the field, without a unit.
            QCOMPARE(d.field(1)->text(), typed);
        } else {
            QCOMPARE(recorder->boxTexts(), QStringList());
            // The new row must come last in ID order, behind the rows of the fixture.
            QCOMPARE(stored(), rows + QStringList{added});
            QCOMPARE(d.listTexts().last(), added);
            QVERIFY(d.select(added));
            QCOMPARE(d.field(1)->text(), added.chopped(2));
        }
        // Holds for both outcomes: a refusal also leaves edit mode.
        QVERIFY(!d.editMode());
    }

    void editAndDeleteRights_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own row") << "20" + U << true;
        QTest::newRow("delivered row") << "40" + U << false;
    }

    void editAndDeleteRights()
    {
        QFETCH(QString, entry);
        QFETCH(bool, allowed);
        // The order matters: the first text becomes ID 1, an own row, the second ID 2, a delivered
        // one.
        prepare({"20" + U, "40" + U});
        EditorDriver d = open();
        QVERIFY(d.select(entry));
        QCOMPARE(d.canEdit(), allowed);
        QCOMPARE(d.canDelete(), allowed);
    }

    void addGoesOnAfterAnErrorOnlyHere_data()
    {
        QTest::addColumn<bool>("temperature");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<int>("messages"); // each failing step of Add shows one
        QTest::newRow("temperature editor: goes on into edit mode, adding") << true << true << 2;
        QTest::newRow("material editor: stops") << false << false << 1;
    }

    void addGoesOnAfterAnErrorOnlyHere()
    {
        QFETCH(bool, temperature);
        QFETCH(bool, editMode);
        QFETCH(int, messages);
        prepare({});
        // The table goes before the editor opens, so loading fails as well and Add runs in a
        // window that was not fully set up.
        Sql(temperature ? QStringLiteral("DROP TABLE Temp") : QStringLiteral("DROP TABLE Misc"));
        EditorDriver d = temperature ? open<frmUTemperature>() : open<frmUMisc>();
        QCOMPARE(recorder->boxes.size(), 1);
        QVERIFY(recorder->boxes[0].text.contains(QLatin1String("in procedure Form_Load in Form ")));
        QVERIFY(d.press("cmdAdd"));
        QCOMPARE(recorder->boxes.size(), 1 + messages);
        // Box 0 came from loading; those from Add start at index 1.
        for (int i = 1; i <= messages; ++i) {
            QCOMPARE(recorder->boxes[i].text, QStringLiteral("Object variable or With block variable not set"));
            QCOMPARE(recorder->boxes[i].flags, int(Msg::Critical));
        }
        QCOMPARE(d.editMode(), editMode);
        // A pending addition: Esc leaves the window open, as in every edit
        // mode; from the view mode it closes it.
        const bool adding =
            temperature ? WindowState<frmUTemperatureState>().AddFlag : WindowState<frmUMiscState>().AddFlag;
        QCOMPARE(adding, editMode);
        PressKey(d.field(1), Qt::Key_Escape);
        // The same flag gives the expected result for both editors: the temperature editor is
        // adding and stays open, the material editor never left the view mode and closes.
        QCOMPARE(window->isVisible(), editMode);
    }

    void aFailingDuplicateTestNamesTheWindowAndTheSaveGoesOn()
    {
        prepare({"20" + U});
        EditorDriver d = open();
        // Renamed only after the editor has loaded, so the duplicate test and the write are the
        // first to miss the table.
        Sql(QStringLiteral("ALTER TABLE Temp RENAME TO TempOld"));
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(1, QStringLiteral("30")));
        QVERIFY(d.press("cmdUpdate"));
        const QStringList boxes = recorder->boxTexts();
        // Two boxes show that the failed duplicate test did not stop the Save: the first is from
        // the test, the second from the write it went on to.
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].startsWith(TextTillAndra(QStringLiteral("R0026"))));
        QVERIFY(boxes[0].endsWith(QLatin1String(") in procedure FinnsRedan in Form frmUTemerature")));
        QCOMPARE(boxes[1], QStringLiteral("no such table: Temp")); // the write itself, bare
        // A failed write keeps edit mode, unlike a refusal as a duplicate, which leaves it.
        QVERIFY(d.editMode());
    }
};

// Supplies main(). The moc output is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(FrmUTemperatureTest)
#include "test_frmutemperature.moc"
