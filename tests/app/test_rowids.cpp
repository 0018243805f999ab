// The IDs of new rows, through the real record editors, the real value
// update and the real start-up: own rows from 1,000,000,000 up, the
// maker's rows after the maker's highest ID, no ID given twice, and no
// grade that changes owner on the way.

#include "support/EditorDriver.h"
#include "support/Editors.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "app/Main.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "update/widgets/frmUPD.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <map>

namespace {

// An entity table and the editor that adds its rows; a row is named by
// the text typed into the editor's name field.
struct Kind {
    // The name goes into the SQL text as it stands, since a table name cannot be bound as a
    // parameter.
    const char* table;
    const char* window;
    // The position of the field in the editor, as EditorDriver counts them; field 0 shows the ID.
    int nameField;
    const char* nameColumn;
    const char* unit; // the editor stores the typed text with it
};

// Chemicals are the one kind whose name is typed into field 2. Temperatures are the one kind with
// a unit, so a typed 55 is looked up as 55ºC.
const Kind kKinds[] = {
    {"Metal", "frmUMetal", 1, "Name", ""},
    {"Temp", "frmUTemperature", 1, "Temp", "\u00BAC"},
    {"Conc", "frmUConcentration", 1, "ConcentrationSE", ""},
    {"Chemical", "frmUReagex", 2, "NameSE", ""},
};

// An unknown table ends the test program, so a misspelt step cannot pass unnoticed. The reference
// stays valid because it points into the constant array.
const Kind& kindOf(const QString& table)
{
    for (const Kind& k : kKinds)
        if (table == QLatin1String(k.table))
            return k;
    qFatal("no such table");
}

// The steps and the expected results use the typed text; the database and the editor's list use
// this form.
QString storedName(const Kind& k, const QString& typed)
{
    return typed + QString::fromUtf8(k.unit);
}

// The IDs of the rows of a table with this name.
QStringList idsOf(const Kind& k, const QString& typed)
{
    // The table and the column are put into the text, the name is bound. The fixed order matters
    // because the caller joins several IDs into one string for the comparison.
    Statement st = gDB->prepare(
        QStringLiteral("SELECT ID FROM %1 WHERE %2 = ? ORDER BY ID").arg(QLatin1String(k.table), k.nameColumn));
    st.bind(1, storedName(k, typed));
    QStringList ids;
    while (st.step())
        ids << st.text(0);
    return ids;
}

// Own grades of a row, in the grade tables that refer to its kind; %1 is
// the row's ID.
void giveGrades(const Kind& k, qint64 id)
{
    // Each kind gets two own grades that refer to the new row, with the other columns pointing to
    // low IDs or to -1. They are what stays behind when the row is deleted, and so what would show
    // a reused ID.
    static const std::map<QString, QStringList> grades{
        {"Metal",
         {"INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (1, 3, 1, %1, '+', -1), "
          "(2, -1, 2, %1, '0', -1)"}},
        {"Temp",
         {"INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (1, 3, %1, 1, '+', -1)",
          "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (1, 3, %1, 1, '-', -1)"}},
        {"Conc",
         {"INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (1, %1, 1, 1, '+', -1)",
          "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (1, %1, 1, 2, '0', -1)"}},
        {"Chemical",
         {"INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (%1, 3, 1, 1, '+', -1)",
          "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES (%1, -1, 1, 1, '-', -1)"}},
    };
    // arg() replaces each %1 in a statement, so the two rows of the Metal insert both get the ID.
    // A kind without an entry in the map makes at() throw.
    for (const QString& sql : grades.at(QLatin1String(k.table)))
        Sql(sql.arg(id));
}

// Every grade row with the rows it refers to: "-" for a row that is not
// there (a deleted one, or the all-concentrations -1).
QMap<QString, QStringList> gradeOwners()
{
    // One grade table, its column for the material, and the table that column refers to. The other
    // three references have the same columns in each grade table.
    struct Group {
        const char* grades;
        const char* column;
        const char* materials;
    };
    const Group groups[] = {{"relMetal", "MetalID", "Metal"},
                            {"relPlast", "PlastID", "Plast"},
                            {"relTight", "TightID", "Tight"},
                            {"relMisc", "MiscID", "Misc"}};
    QMap<QString, QStringList> owners;
    for (const Group& g : groups) {
        // The left joins keep a grade whose chemical, concentration, temperature or material is
        // gone. ifnull() gives a row without a name its label alone, so it is not mistaken for a
        // missing row. The names are read beside the IDs because a reused ID looks the same as
        // before, while the name behind it differs.
        Statement st = gDB->prepare(
            QStringLiteral(
                "SELECT g.ChemID || ',' || g.ConcID || ',' || g.TempID || ',' || g.%2, "
                "CASE WHEN c.ID IS NULL THEN '-' ELSE 'chemical ' || ifnull(c.NameSE, '') END, "
                "CASE WHEN k.ID IS NULL THEN '-' ELSE 'concentration ' || ifnull(k.ConcentrationSE, '') END, "
                "CASE WHEN t.ID IS NULL THEN '-' ELSE 'temperature ' || ifnull(t.Temp, '') END, "
                "CASE WHEN m.ID IS NULL THEN '-' ELSE 'material ' || ifnull(m.Name, '') END "
                "FROM %1 g LEFT JOIN Chemical c ON c.ID = g.ChemID LEFT JOIN Conc k ON k.ID = g.ConcID "
                "LEFT JOIN Temp t ON t.ID = g.TempID LEFT JOIN %3 m ON m.ID = g.%2")
                .arg(QLatin1String(g.grades), QLatin1String(g.column), QLatin1String(g.materials)));
        // The key is the grade table with the four IDs, such as "relMetal 1,3,1,1000000000". The
        // value lists the chemical, the concentration, the temperature and the material in this
        // order.
        while (st.step())
            owners.insert(QLatin1String(g.grades) + QLatin1Char(' ') + st.text(0),
                          {st.text(1), st.text(2), st.text(3), st.text(4)});
    }
    return owners;
}

// A grade that stayed keeps its rows; a row it refers to may only be gone
// (deleted), never another row.
QStringList ownerChanges(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after)
{
    // Only grades from before are followed, so grades added by the step do not count as changes. A
    // reference that was "-" and now has a name is reported: that is a leftover grade taken over
    // by a new row.
    QStringList changes;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto now = after.find(it.key());
        if (now == after.end())
            continue; // deleted along with its chemical
        for (int i = 0; i < 4; ++i)
            if (now.value()[i] != it.value()[i] && now.value()[i] != QLatin1String("-"))
                changes << it.key() + QStringLiteral(": ") + it.value()[i] + QStringLiteral(" -> ") + now.value()[i];
    }
    return changes;
}

// Every row of a table, in ID order, each as its columns joined.
QString rowsOf(Database& db, const QString& table, const QString& where = QString())
{
    // The sort makes two snapshots comparable as text whatever order the rows are stored in. The
    // condition goes into the SQL unchanged.
    Statement st = db.prepare(QStringLiteral("SELECT * FROM ") + table
                              + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                              + QStringLiteral(" ORDER BY 1, 2, 3, 4"));
    QStringList rows;
    while (st.step()) {
        QStringList cells;
        // A null gets a mark of its own, so a cell that turns from null into empty text counts as
        // a difference.
        for (int c = 0; c < st.columnCount(); ++c)
            cells << (st.isNull(c) ? QStringLiteral("<null>") : st.text(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// IdCounter is not in the list. The start may therefore add the counters to an older database and
// still pass the comparison of all the rows listed.
QString everyRow(Database& db)
{
    QString all;
    for (const char* table :
         {"Chemical", "Conc", "Temp", "Metal", "Plast", "Tight", "Misc", "relMetal", "relPlast", "relTight", "relMisc"})
        all += QLatin1String(table) + QLatin1Char('\n') + rowsOf(db, QLatin1String(table)) + QLatin1Char('\n');
    return all;
}

// Covers the four kinds of kKinds, marked as own by Egen = -1; the grade tables are not part of
// it.
QString ownRows()
{
    QString all;
    for (const Kind& k : kKinds)
        all += rowsOf(*gDB, QLatin1String(k.table), QStringLiteral("Egen = -1"));
    return all;
}

// A program folder as one assembled before the counters of row IDs: the
// user's rows took the database's next IDs. An own metal (11) and an own
// temperature (6) were deleted, their grades stayed; an own chemical (75)
// and an own concentration (10) are there with their grades.
void makeOlderDatabase(Database& db)
{
    // The order matters: each grade is inserted while its row exists, and the row is deleted
    // afterwards. Metal 11 and temperature 6 then live on in the grades alone, so the highest ID
    // left in their own tables is too low to count on from.
    const char* const statements[] = {
        "DROP TABLE IdCounter",
        "INSERT INTO Metal (ID, Name, Egen, Med) VALUES (11, 'Gammalmetall', -1, -1)",
        "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (1, 3, 1, 11, '+', -1), "
        "(2, -1, 2, 11, '-', -1)",
        "DELETE FROM Metal WHERE ID = 11",
        "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (6, '55\u00BAC', -1, -1)",
        "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (1, 3, 6, 1, '0', -1)",
        "DELETE FROM Temp WHERE ID = 6",
        "INSERT INTO Chemical (ID, NameSE, Formula, Egen, Med) VALUES (75, 'Egensyra', 'HX', -1, -1)",
        "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES (75, 3, 1, 1, '+', -1)",
        "INSERT INTO Conc (ID, ConcentrationSE, Egen, Med) VALUES (10, '33%', -1, -1)",
        "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (1, 10, 1, 2, '+', -1)",
    };
    for (const char* sql : statements)
        db.exec(QString::fromUtf8(sql));
}

// The maker's next value file: the two chemicals after the delivered 74,
// with a new concentration and a new temperature.
const QByteArray kValueFile = QByteArrayLiteral("ID;Formel;Namn;Name;Name\r\n"
                                                "75;KCl;Kaliumklorid;Potassium chloride;Kaliumchlorid;;;;;;\r\n"
                                                ";;15%;15%;15%;;;;;;;;;35\272C;+;+;0;+;+;+;+;+;+;+;+;+;+;+;+;+\r\n"
                                                "76;KBr;Kaliumbromid;Potassium bromide;Kaliumbromid;;;;;;\r\n"
                                                ";;10%;;;;;;;;;;;20\272C;+;+;+;+;+;+;0;+;+;+;+;+;+;+;+;+\r\n");

} // namespace

// A data row is a list of steps, which run() carries out through the real windows, and
// gradeOwners() is compared after each of them. The helpers check with QVERIFY, which leaves only
// the helper, so the caller has to ask whether the test has failed.
class RowIdsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // The boxes add up over all steps of a test, so a helper looks at the last box or counts from
    // where it began.
    std::unique_ptr<RecordingPlatform> recorder;

    // Each call opens a fresh window, which the caller owns and which closes when the caller's
    // scope ends. QVERIFY cannot be used here because it returns without a value, hence qFatal().
    std::unique_ptr<QDialog> show(const QString& window)
    {
        std::unique_ptr<QDialog> dialog = MakeEditor(window);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qFatal("the editor did not show");
        return dialog;
    }

    // Add and Save in the kind's editor; with refused, the database refuses
    // the first Save and the row is saved at the second. The new row is
    // then selected: the window holds its ID whole, and it is the user's
    // own outside the maintainer mode.
    void add(const Kind& k, const QString& name, bool refused)
    {
        std::unique_ptr<QDialog> dialog = show(QLatin1String(k.window));
        EditorDriver d(dialog.get());
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(k.nameField, name));
        if (refused) {
            // The trigger lets the database itself abort the insert, so the editor meets a real
            // error in the middle of its save. The window must stay in edit mode with the typed
            // text, because the second save uses it without typing again.
            Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'write refused'); "
                               "END")
                    .arg(QLatin1String(k.table)));
            QVERIFY(d.press("cmdUpdate"));
            // value() gives an empty text if no box came, so the comparison fails in the usual way
            // instead of reading past the list.
            QCOMPARE(recorder->boxTexts().value(recorder->boxes.size() - 1), QStringLiteral("write refused"));
            QVERIFY(d.editMode());
            Sql(QStringLiteral("DROP TRIGGER refuse"));
        }
        // Counted after the refused save, so its message is left out and only boxes from the
        // successful save would show.
        const int boxes = recorder->boxes.size();
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts().mid(boxes), QStringList());
        const QStringList ids = idsOf(k, name);
        QCOMPARE(ids.size(), 1);
        QVERIFY(d.select(storedName(k, name)));
        // The field must match the ID as the database gives it, so 1000000000 may be neither
        // shortened nor grouped.
        QCOMPARE(d.field(0)->text(), ids.first());
        QCOMPARE(d.canEdit(), true);
    }

    void remove(const Kind& k, const QString& name)
    {
        std::unique_ptr<QDialog> dialog = show(QLatin1String(k.window));
        EditorDriver d(dialog.get());
        QVERIFY(d.select(storedName(k, name)));
        // The answer has to be queued first, because the question comes up while cmdDelete is
        // being pressed.
        recorder->answers.push_back(Msg::Yes);
        QVERIFY(d.press("cmdDelete"));
        QCOMPARE(idsOf(k, name), QStringList());
    }

    // The value update's import button, with the file at the configured
    // address; the import changes no own row.
    void import()
    {
        // The file holds the sign in 35ºC as one byte, while kKinds has it in UTF-8. The row with
        // the expected "Temp 35 6" is found only if the import converts it.
        folder->write(QStringLiteral("Values.skv"), kValueFile);
        const QString own = ownRows();
        frmUPD dialog;
        dialog.show();
        // The results are checked right after click(), so the download and the import have to be
        // finished when it returns.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        // This check comes first because last() must not be called on an empty list.
        QVERIFY(!recorder->boxes.isEmpty());
        QCOMPARE(recorder->boxes.last().flags, int(Msg::Information));
        QVERIFY(recorder->boxes.last().text.endsWith(TextTillAndra(QStringLiteral("R0078"))));
        // The maker's new rows may arrive, but the user's rows in the four tables must be the same
        // text as before the import.
        QCOMPARE(ownRows(), own);
    }

    // A step is a verb with an optional table and name, split at spaces, so a name must be a
    // single word.
    void run(const QString& step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString& verb = words[0];
        if (verb == QLatin1String("maintainer")) {
            // No step switches the mode off again, so all later steps of the row run in it.
            gUnderhall = true;
        } else if (verb == QLatin1String("restart")) {
            // The old connection is closed before the globals are started again, so that the
            // database is opened anew and nothing remembered in the connection survives.
            gDB.reset();
            folder->startGlobals();
        } else if (verb == QLatin1String("import")) {
            import();
        } else if (verb == QLatin1String("add") || verb == QLatin1String("add-refused-first")) {
            add(kindOf(words[1]), words[2], verb != QLatin1String("add"));
        } else if (verb == QLatin1String("delete")) {
            remove(kindOf(words[1]), words[2]);
        } else if (verb == QLatin1String("grades")) {
            const Kind& k = kindOf(words[1]);
            // If no row has the name, value(0) is empty and the ID becomes 0.
            giveGrades(k, idsOf(k, words[2]).value(0).toLongLong());
        } else {
            QFAIL(qPrintable(QStringLiteral("no step ") + step));
        }
    }

private Q_SLOTS:
    void cleanup()
    {
        recorder.reset();
        folder.reset();
    }

    void newRowsGetIdsNoRowHadBefore_data()
    {
        QTest::addColumn<bool>("older"); // a folder assembled before the counters
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ids"); // "table name ID" afterwards

        // Builds the steps shared by the first four rows. The first own row gets 1000000000,
        // receives grades and is deleted; the second must get 1000000001, although no own row is
        // left in the table, since the grades still refer to 1000000000.
        const auto lastOwnDeleted = [](const char* table, const char* gone, const char* added) {
            const QString t = QLatin1String(table);
            return QStringList{"add " + t + ' ' + gone, "grades " + t + ' ' + gone, "delete " + t + ' ' + gone,
                               "add " + t + ' ' + added};
        };
        QTest::newRow("a material: the last own one deleted, then one added")
            << false << lastOwnDeleted("Metal", "Gammal", "Nymetall") << QStringList{"Metal Nymetall 1000000001"};
        QTest::newRow("a temperature: the last own one deleted, then one added")
            << false << lastOwnDeleted("Temp", "55", "57") << QStringList{"Temp 57 1000000001"};
        QTest::newRow("a concentration: the last own one deleted, then one added")
            << false << lastOwnDeleted("Conc", "33%", "34%") << QStringList{"Conc 34% 1000000001"};
        QTest::newRow("a chemical: the last own one deleted, then one added")
            << false << lastOwnDeleted("Chemical", "Gammalsyra", "Nysyra") << QStringList{"Chemical Nysyra 1000000001"};
        // The table holds no own metal at the restart, so the next ID must come from what the
        // database keeps and not from memory.
        QTest::newRow("a restart between the delete and the add")
            << false
            << QStringList{"add Metal Gammal", "grades Metal Gammal", "delete Metal Gammal", "restart",
                           "add Metal Nymetall"}
            << QStringList{"Metal Nymetall 1000000001"};
        // The refused save leaves no gap: Gammal had 1000000000, Nymetall gets 1000000001 at its
        // second save, and Tredje follows with 1000000002.
        QTest::newRow("a save the database refused, then saved")
            << false
            << QStringList{"add Metal Gammal", "grades Metal Gammal", "delete Metal Gammal",
                           "add-refused-first Metal Nymetall", "add Metal Tredje"}
            << QStringList{"Metal Nymetall 1000000001", "Metal Tredje 1000000002"};
        QTest::newRow("the maintainer mode: after the maker's highest ID, also a deleted one")
            << false
            << QStringList{"maintainer",
                           "delete Metal Brons", // its delivered grades stay
                           "add Metal Tillverkarmetall",
                           "add Temp 55",
                           "add Conc 33%",
                           "add Chemical Kaliumjodid"}
            << QStringList{"Metal Tillverkarmetall 11", "Temp 55 6", "Conc 33% 10", "Chemical Kaliumjodid 75"};
        // Own and delivered IDs grow apart from each other. The import gives the maker's chemicals
        // 75 and 76, while the next own one becomes 1000000001. Once 76 is deleted, the
        // maintainer's next chemical gets 77, not 76 again.
        QTest::newRow("an own chemical, then the maker's next chemicals imported")
            << false
            << QStringList{"add Chemical Natriumbromid",
                           "grades Chemical Natriumbromid",
                           "add Conc 33%",
                           "add Temp 55",
                           "import",
                           "add Chemical Natriumjodid",
                           "maintainer",
                           "delete Chemical Kaliumbromid",
                           "add Chemical Kaliumjodid"}
            << QStringList{"Chemical Natriumbromid 1000000000",
                           "Conc 33% 1000000000",
                           "Temp 55 1000000000",
                           "Chemical Kaliumklorid 75",
                           "Conc 15% 10",
                           "Temp 35 6",
                           "Chemical Natriumjodid 1000000001",
                           "Chemical Kaliumjodid 77"};
        // The counters have to be worked out from what is there. The leftover grades of metal 11
        // and temperature 6 make the maker's next IDs 12 and 7; the rows that exist, chemical 75
        // and concentration 10, lead to 76 and 11. New own rows still begin at 1000000000, and the
        // older own rows keep their low IDs.
        QTest::newRow("a database made before the counters")
            << true << QStringList{"add Metal Nymetall",         "add Temp 57", "maintainer",
                                   "add Metal Tillverkarmetall", "add Temp 58", "add Conc 34%",
                                   "add Chemical Kaliumjodid"}
            << QStringList{"Metal Nymetall 1000000000",
                           "Temp 57 1000000000",
                           "Metal Tillverkarmetall 12",
                           "Temp 58 7",
                           "Conc 34% 11",
                           "Chemical Kaliumjodid 76",
                           "Chemical Egensyra 75",
                           "Conc 33% 10"};
    }

    void newRowsGetIdsNoRowHadBefore()
    {
        QFETCH(bool, older);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ids);
        folder = std::make_unique<TestFolder>(TestFolder::Data::Delivered);
        recorder = std::make_unique<RecordingPlatform>();
        QString before;
        if (older) {
            // The connection ends with this block, so the database is closed before startGlobals()
            // opens it.
            std::unique_ptr<Database> db = folder->open();
            makeOlderDatabase(*db);
            before = everyRow(*db);
        }
        folder->startGlobals();
        if (older) // the start kept every row as it was
            QCOMPARE(everyRow(*gDB), before);

        QMap<QString, QStringList> owners = gradeOwners();
        for (const QString& step : steps) {
            run(step);
            // A failed check inside run() only returns from there. Without this question the
            // remaining steps would go on and hide which one went wrong.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("at step ") + step));
            const QMap<QString, QStringList> now = gradeOwners();
            QCOMPARE(ownerChanges(owners, now), QStringList());
            // Each step is measured against the one before it. A reference that a delete turned
            // into "-" must therefore stay "-", and a later row that takes the ID is caught.
            owners = now;
        }
        for (const QString& expected : ids) {
            const QStringList words = expected.split(QLatin1Char(' '));
            // The text is built again from the table, the name and the IDs found, then compared
            // whole. A missing row gives no ID and a doubled one gives something like "75,76", so
            // both fail.
            QCOMPARE(words[0] + ' ' + words[1] + ' ' + idsOf(kindOf(words[0]), words[1]).join(QLatin1Char(',')),
                     expected);
        }
        QVERIFY(!gDB->inTransaction());
    }

    // The two ranges meet without overlap: the maker's ends at 999999999, and the own range runs
    // from 1000000000 to 2147483647, which is 2^31 - 1.
    void aRangeThatIsUsedUpRefusesTheSave_data()
    {
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<QString>("highest"); // a metal that holds the range's last ID
        QTest::addColumn<QString>("message");
        QTest::newRow("the maker's range ends before the own range") << true << "999999999"
                                                                     << "R0350";
        QTest::newRow("the own range ends at the largest 32-bit ID") << false << "2147483647"
                                                                     << "R0351";
    }

    void aRangeThatIsUsedUpRefusesTheSave()
    {
        QFETCH(bool, maintainer);
        QFETCH(QString, highest);
        QFETCH(QString, message);
        folder = std::make_unique<TestFolder>(TestFolder::Data::Delivered);
        recorder = std::make_unique<RecordingPlatform>();
        folder->startGlobals();
        // The row goes in by plain SQL after the start, past the editors, and takes the last ID of
        // its range.
        Sql(QStringLiteral("INSERT INTO Metal (ID, Name, Egen, Med) VALUES (%1, 'Sista', -1, -1)").arg(highest));
        gUnderhall = maintainer;
        // Taken after the insert, so the row Sista is part of what must remain unchanged.
        const QString metals = rowsOf(*gDB, QStringLiteral("Metal"));

        std::unique_ptr<QDialog> dialog = show(QStringLiteral("frmUMetal"));
        EditorDriver d(dialog.get());
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(1, QStringLiteral("Nymetall")));
        QVERIFY(d.press("cmdUpdate"));
        // Exactly one message is expected, and the window stays in edit mode, so what was typed is
        // not lost with the refusal.
        QCOMPARE(recorder->boxTexts(), QStringList{TextTillAndra(message)});
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Critical));
        QVERIFY(d.editMode());
        QCOMPARE(rowsOf(*gDB, QStringLiteral("Metal")), metals);
        QVERIFY(!gDB->inTransaction());
    }

    // Another object holds the counters' name: the start cannot add them.
    void aDatabaseThatCannotGetTheCountersIsLeftAsItWas()
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Delivered);
        recorder = std::make_unique<RecordingPlatform>();
        {
            // The block closes the database before its bytes are read for the later comparison.
            std::unique_ptr<Database> db = folder->open();
            makeOlderDatabase(*db);
            // makeOlderDatabase() has dropped the table of this name, which frees it for the view.
            // Tables and views share one set of names in SQLite, so the start cannot create its
            // table beside it.
            db->exec(QStringLiteral("CREATE VIEW IdCounter AS SELECT 'Chemical' AS TableName"));
        }
        QFile file(folder->file(QStringLiteral("Reagex.db")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        bool failed = false;
        QVERIFY(StartProgram(folder->path(), &failed) == nullptr);
        QVERIFY(failed);
        QVERIFY(!gDB);
        QCOMPARE(recorder->boxes.size(), 2);
        // The colon after the text shows that the message goes on with the cause.
        QVERIFY2(recorder->boxes[0].text.contains(TextTillAndra(QStringLiteral("R0352")) + QStringLiteral(": ")),
                 qPrintable(recorder->boxes[0].text));
        QVERIFY(recorder->boxes[0].text.contains(QStringLiteral("ÖppnaDB")));
        QCOMPARE(recorder->boxes[1].text,
                 TextTillAndra(QStringLiteral("R0117")) + QStringLiteral("\r\n\r\n")
                     + TextTillAndra(QStringLiteral("R0118")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The comparison covers the whole file, so a start that had changed part of it before
        // failing would be noticed.
        QVERIFY(file.readAll() == before);
    }
};

QTEST_MAIN(RowIdsTest)
#include "test_rowids.moc"
