/*
 * Feeds small hand-built import files to ValueImport and checks what lands in an SQLite database
 * holding the delivered data. A test builds a Fixture, optionally prepares rows or triggers
 * through the global connection, writes Upd.skv and calls Importera. It then compares the returned
 * change count, the table contents and the message boxes that the recording platform caught. Two
 * kinds of failure are kept apart: a failed step shows a box and the import goes on, while a stop
 * shows a box, beeps and returns 0. Further tests cover where transactions may end and when the
 * progress text is repainted.
 */
#include "state/Globals.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "update/ValueImport.h"

#include <QCoreApplication>
#include <QTest>

#include <sqlite3.h>

namespace {

const QByteArray kHeader = QByteArrayLiteral("ID;Formel;Namn;Name;Name\r\n");
// The delivered temperature texts in Windows-1252 (º is 0xBA).
const QByteArray T20 = QByteArrayLiteral("20\272C");
// Octal escapes end after three digits, so the C stays a letter; a hex escape would swallow it as
// a further digit.
const QByteArray T40 = QByteArrayLiteral("40\272C");

// Builds a line of eleven fields, 0 to 10, which is what a chemical line needs to be saved. The
// number in field 0 is what makes it a chemical line; the name goes to field 2.
QByteArray chem(int id, const QByteArray& name = QByteArrayLiteral("Testsyra"))
{
    return QByteArray::number(id) + ";Fx;" + name + ";NameEN;NameGE;NoteSE;NoteEN;NoteGE;NickSE;NickEN;NickGE";
}

// A value line of 14 fields plus the given grade cells (field 14 on).
QByteArray val(const QByteArray& conc, const QByteArray& temp, const QList<QByteArray>& cells = {})
{
    // Field 0 stays empty, which makes this a value line. Fields 3 and 4, the English and German
    // concentration texts, stay empty too, so tests that need them build their own line.
    QList<QByteArray> fields(14);
    fields[2] = conc;
    fields[13] = temp;
    fields += cells;
    return fields.join(';');
}

// Joins with CR LF and ends the last line as well; files with other line ends are written out byte
// by byte in lines_data().
QByteArray file(const QList<QByteArray>& lines)
{
    return kHeader + lines.join("\r\n") + "\r\n";
}

// Text that is no number becomes 0, and so does the empty text of a query without a row, so a
// result of 0 can also mean that nothing was found.
int number(const QString& sql)
{
    return SqlValue(sql).toInt();
}

// Fetches one plastic grade, empty if the row is missing. In the delivered data concentration 3 is
// 10%, temperature 1 is 20ºC and 2 is 40ºC; concentration -1 stands for all concentrations.
QString plast(int chemId, int concId, int tempId, int plastId)
{
    return SqlValue(QStringLiteral("SELECT TheValue FROM relPlast WHERE ChemID = %1 AND ConcID = %2 AND TempID = %3 "
                                   "AND PlastID = %4")
                        .arg(chemId)
                        .arg(concId)
                        .arg(tempId)
                        .arg(plastId));
}

// Adds up the rows of the three grade tables. One stored value line gives 16 of them: 6 in
// relPlast, 4 in relMetal and 6 in relTight. The condition runs against each table, so it may only
// use columns they share, such as ChemID, ConcID and TempID; "1" counts everything.
int gradeRows(const QString& where)
{
    int n = 0;
    for (const char* table : {"relPlast", "relMetal", "relTight"})
        n += number(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QLatin1String(table), where));
    return n;
}

// One program folder with the delivered data, a recording platform and
// one importer, as frmUPD holds it.
struct Fixture {
    // Members are destroyed in reverse order, so the importer goes before the progress list its
    // callback writes to. Keep the importer below it.
    TestFolder folder{TestFolder::Data::Delivered};
    RecordingPlatform rec;
    QStringList progress;
    QList<bool> committedAtBox; // was there no open transaction when a box came?
    ValueImport importer{[this](const QString& line) { progress << line; }};

    Fixture()
    {
        folder.startGlobals();
        // SQLite reports autocommit as non-zero when no transaction is open. A box may stay up for
        // as long as the user likes, and an open write transaction would keep the database locked
        // meanwhile. The lambda holds this, so a Fixture must not be copied or moved.
        rec.onBox = [this](const RecordingPlatform::Box&) {
            committedAtBox << (sqlite3_get_autocommit(gDB->handle()) != 0);
        };
    }

    // Writes the file the importer reads and returns its change count. Calling it twice on one
    // Fixture reuses the same importer, which is how leftovers from an earlier import are tested.
    int run(const QByteArray& bytes)
    {
        folder.write(QStringLiteral("Upd.skv"), bytes);
        return importer.Importera();
    }
};

} // namespace

// Each data function feeds the test of the same name, and the test runs once per row. Every run
// builds its own Fixture, so changed rows, triggers and limits do not reach the next one.
class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void fieldZero_data();
    void fieldZero();
    void gradeCells_data();
    void gradeCells();
    void valueLineFilledUp_data();
    void valueLineFilledUp();
    void currentConcentration();
    void concentrationLookup_data();
    void concentrationLookup();
    void temperatureLookup_data();
    void temperatureLookup();
    void temperatureDoesNotCarryOver();
    void cells_data();
    void cells();
    void chemicalLine_data();
    void chemicalLine();
    void countSums();
    void valueLinesBeforeFirstChemical_data();
    void valueLinesBeforeFirstChemical();
    void chemicalNotSavedSkipsItsValues();
    void lookupFailedStoresNothing_data();
    void lookupFailedStoresNothing();
    void stepErrors_data();
    void stepErrors();
    void aBatchTheEngineRolledBackIsNotCounted();
    void stops_data();
    void stops();
    void stopKeepsEarlierTransactions();
    void transactionsEndAtAChemical();
    void progressLine();
    void progressShownBeforeAMessage_data();
    void progressShownBeforeAMessage();
};

void TestImport::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name"); // NameSE of chemical 900, empty: no row
    QTest::addColumn<int>("grades");   // grade rows of chemical 900
    QTest::addColumn<int>("count");

    // Every row below shares this chemical line and varies only the bytes around it or inside its
    // name, so a difference in the result comes from the splitting.
    const QByteArray line = chem(900, "Namn");
    QTest::newRow("header only") << kHeader << QString() << 0 << 0;
    QTest::newRow("LF alone ends no line") << QByteArray("ID\n" + line + "\n") << QString() << 0 << 0;
    QTest::newRow("CR alone ends a line") << QByteArray("ID\r" + line + "\r") << "Namn" << 0 << 1;
    QTest::newRow("CR LF") << QByteArray("ID\r\n" + line + "\r\n") << "Namn" << 0 << 1;
    QTest::newRow("last line without line end") << QByteArray("ID\r\n" + line) << "Namn" << 0 << 1;
    QTest::newRow("LF inside a line stays in its field")
        << QByteArray("ID\r\n" + chem(900, "Na\nmn") + "\r\n") << "Na\nmn" << 0 << 1;
    QTest::newRow("line 1 skipped though a chemical line") << QByteArray(line + "\r\n") << QString() << 0 << 0;
    QTest::newRow("empty lines skipped") << QByteArray("ID\r\n\r\n\r\r\n" + line + "\r\n\r\n\r\r\n") << "Namn" << 0
                                         << 1;
    // Three blanks are not an empty line: field 0 holds no number, so it is read as a value line
    // and its missing fields are filled up. Sixteen blank grades are stored, but new blank grades
    // are no changes, so the count stays 1 for the chemical.
    QTest::newRow("line of blanks read as a value line")
        << QByteArray("ID\r\n" + line + "\r\n   \r\n") << "Namn" << 16 << 1;
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two decodings apart, which 0xE4 alone would not.
    QTest::newRow("Windows-1252") << QByteArray("ID\r\n" + chem(900, "S\xE4ure \x80") + "\r\n")
                                  << QStringLiteral("Säure €") << 0 << 1;
}

void TestImport::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, grades);
    QFETCH(int, count);
    Fixture f;
    QCOMPARE(f.run(bytes), count);
    QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = 900")), name);
    // The delivered data has 74 chemicals and none with ID 900, so a line that was read makes 75.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Chemical")), name.isEmpty() ? 74 : 75);
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 900")), grades);
    QVERIFY(f.rec.boxes.isEmpty());
    QVERIFY(!f.importer.StepFailed);
}

// Field 0 counts as an ID when, after trimming blanks, it is an optional sign followed by digits
// only. Anything else turns the line into a value line.
void TestImport::fieldZero_data()
{
    QTest::addColumn<QByteArray>("field0");
    QTest::addColumn<int>("id"); // the chemical line's ID; 0: read as a value line

    QTest::newRow("digits") << QByteArray("901") << 901;
    QTest::newRow("blanks around") << QByteArray("  901 ") << 901;
    QTest::newRow("plus sign") << QByteArray("+901") << 901;
    QTest::newRow("minus sign") << QByteArray(" -901") << -901;
    QTest::newRow("leading zero") << QByteArray("0901") << 901;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("letters after digits") << QByteArray("901a") << 0;
    // A lenient number parser would take these for IDs: 9e2 is 900, and &H385 is 901 in Basic
    // notation.
    QTest::newRow("decimal") << QByteArray("9.5") << 0;
    QTest::newRow("exponent") << QByteArray("9e2") << 0;
    QTest::newRow("hex") << QByteArray("&H385") << 0;
    QTest::newRow("blank inside") << QByteArray("9 01") << 0;
    QTest::newRow("tab is no blank") << QByteArray("\t901") << 0;
    QTest::newRow("sign alone") << QByteArray("-") << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << 0;
}

// One line serves both readings. With its eleven fields it is complete as a chemical line, where
// "Ny" is the name, and as a value line "Ny" is a new concentration and the missing fields are
// filled up. Where "Ny" ends up shows which way it was read.
void TestImport::fieldZero()
{
    QFETCH(QByteArray, field0);
    QFETCH(int, id);
    Fixture f;
    // As a value line, field 2 ("Ny") is a concentration of chemical 900.
    f.run(file({chem(900), field0 + ";Fx;Ny;En;De;;;;;;"}));
    QVERIFY(f.rec.boxes.isEmpty());
    if (id != 0) {
        QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = %1").arg(id)), QStringLiteral("Ny"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Conc WHERE ConcentrationSE = 'Ny'")), 0);
    } else {
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Chemical")), 75);
        const int concId = number(QStringLiteral("SELECT ID FROM Conc WHERE ConcentrationSE = 'Ny'"));
        // Nine concentrations are delivered, so an ID above 9 proves that the value line added a
        // new row instead of hitting a delivered one.
        QVERIFY(concId > 9);
        QCOMPARE(gradeRows(QStringLiteral("ChemID = 900 AND ConcID = %1").arg(concId)), 16);
    }
}

void TestImport::gradeCells_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("material");

    // The array index plus 14 is the field number, so the order here is the column order of the
    // file and not that of the material IDs. Field 15 goes to PlastID 6, field 20 to MetalID 8 and
    // field 29 to TightID 5. A swapped pair would file grades under the wrong material without any
    // error message.
    const struct {
        const char* table;
        const char* column;
        int material;
    } cells[16] = {
        {"relPlast", "PlastID", 1}, {"relPlast", "PlastID", 6}, {"relPlast", "PlastID", 4}, {"relPlast", "PlastID", 2},
        {"relPlast", "PlastID", 3}, {"relPlast", "PlastID", 5}, {"relMetal", "MetalID", 8}, {"relMetal", "MetalID", 1},
        {"relMetal", "MetalID", 5}, {"relMetal", "MetalID", 7}, {"relTight", "TightID", 4}, {"relTight", "TightID", 2},
        {"relTight", "TightID", 3}, {"relTight", "TightID", 7}, {"relTight", "TightID", 8}, {"relTight", "TightID", 5},
    };
    for (int i = 0; i < 16; ++i)
        QTest::addRow("field %d", 14 + i) << 14 + i << QString::fromLatin1(cells[i].table)
                                          << QString::fromLatin1(cells[i].column) << cells[i].material;
}

void TestImport::gradeCells()
{
    QFETCH(int, field);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, material);
    Fixture f;
    QList<QByteArray> cells;
    // Sixteen different letters make each field recognisable: field 14 carries a and field 29
    // carries p, so a grade that lands under the wrong material shows up as the wrong letter.
    for (char c = 'a'; c < 'a' + 16; ++c)
        cells << QByteArray(1, c);
    f.run(file({chem(900), val("", T20, cells)}));
    QCOMPARE(SqlValue(QStringLiteral("SELECT TheValue FROM %1 WHERE ChemID = 900 AND ConcID = -1 AND TempID = 1 "
                                     "AND %2 = %3")
                          .arg(table, column)
                          .arg(material)),
             QString(QLatin1Char(char('a' + field - 14))));
    // The file has no cells for relMisc, so the import must leave that table alone.
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM relMisc WHERE ChemID = 900")), 0);
}

void TestImport::valueLineFilledUp_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("ptfeSeal"); // field 29: relTight TightID 5
    QTest::addColumn<int>("count");

    // Stored before: PVC-U "+", PTFE seal "0".
    QTest::newRow("14 fields: sixteen blank grades") << val("", T20) << " " << 2;
    // Sixteen cells fill fields 14 to 29 exactly. The stored plastic grade is already "+", so 15
    // of the 16 count. Further cells hold "-", so reading beyond field 29 would show.
    QList<QByteArray> cells(16, "+");
    QTest::newRow("30 fields") << val("", T20, cells) << "+" << 15;
    QTest::newRow("31 fields: field 30 not read") << val("", T20, cells + QList<QByteArray>{"-"}) << "+" << 15;
    QTest::newRow("33 fields") << val("", T20, cells + QList<QByteArray>{"-", "-", "-"}) << "+" << 15;
}

void TestImport::valueLineFilledUp()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, ptfeSeal);
    QFETCH(int, count);
    Fixture f;
    // The chemical exists beforehand, so its own line adds nothing to the count and the expected
    // numbers come from the grades alone. With 14 fields, "+" and "0" are cleared to blanks, which
    // makes 2; the third stored grade is blank already.
    Sql(QStringLiteral("INSERT INTO Chemical (ID, NameSE, Egen, Med) VALUES (900, 'x', 0, -1)"));
    Sql(QStringLiteral("INSERT INTO relPlast VALUES (900, -1, 1, 1, '+', 0)"));
    Sql(QStringLiteral("INSERT INTO relTight VALUES (900, -1, 1, 5, '0', 0)"));
    Sql(QStringLiteral("INSERT INTO relTight VALUES (900, -1, 1, 4, ' ', 0)"));
    QCOMPARE(f.run(file({chem(900), line})), count);
    // Three rows were there before and thirteen are added. More than 16 would mean that existing
    // grades were inserted again instead of updated.
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 900")), 16);
    QCOMPARE(SqlValue(QStringLiteral("SELECT TheValue FROM relTight WHERE ChemID = 900 AND TightID = 5")), ptfeSeal);
    QVERIFY(f.rec.boxes.isEmpty());
}

// An empty field 2 keeps the concentration of the line before. Here grade a goes to -1 because
// none was named yet, b to concentration 3, and c to 3 again.
void TestImport::currentConcentration()
{
    Fixture f;
    f.run(file(
        {chem(900), val("", T20, {"a"}), val("10%", T20, {"b"}), val("", T40, {"c"}), chem(901), val("", T40, {"d"})}));
    QCOMPARE(plast(900, -1, 1, 1), QStringLiteral("a"));
    QCOMPARE(plast(900, 3, 1, 1), QStringLiteral("b"));
    QCOMPARE(plast(900, 3, 2, 1), QStringLiteral("c"));
    // A new chemical line starts again with all concentrations.
    QCOMPARE(plast(901, -1, 2, 1), QStringLiteral("d"));
    QCOMPARE(gradeRows(QStringLiteral("ChemID IN (900, 901)")), 4 * 16);
}

// A concentration is looked up by its Swedish text without regard to letter case. A row that is
// found takes over the file's texts, except that an empty English or German field leaves the
// stored one. In a new row such a field becomes NULL.
void TestImport::concentrationLookup_data()
{
    QTest::addColumn<QByteArray>("se");
    QTest::addColumn<QByteArray>("en");
    QTest::addColumn<QByteArray>("de");
    QTest::addColumn<int>("id");             // 0: a new row
    QTest::addColumn<QStringList>("stored"); // SE, EN, DE afterwards; "NULL" for none

    QTest::newRow("equal") << QByteArray("10%") << QByteArray() << QByteArray() << 3
                           << QStringList{"10%", "10%", "10%"};
    QTest::newRow("other letter case takes the file's")
        << QByteArray("KONCENTRERAD") << QByteArray() << QByteArray() << 6
        << QStringList{"KONCENTRERAD", "Concentrated", "Konzentriert"};
    // SQLite's built-in NOCASE folds ASCII letters only. With it Ä and ä would differ, and the
    // line would add concentration 10 instead of finding 7.
    QTest::newRow("letter case beyond ASCII") << QByteArray("M\xC4TTAD") << QByteArray() << QByteArray() << 7
                                              << QStringList{"MÄTTAD", "Saturated", "Gesättigt"};
    QTest::newRow("English and German replaced")
        << QByteArray("10%") << QByteArray("ten per cent") << QByteArray("zehn Prozent") << 3
        << QStringList{"10%", "ten per cent", "zehn Prozent"};
    // Blanks are significant here, unlike in grade cells, where they are trimmed before comparing.
    QTest::newRow("blanks are no match") << QByteArray("10% ") << QByteArray() << QByteArray() << 0
                                         << QStringList{"10% ", "NULL", "NULL"};
    QTest::newRow("new") << QByteArray("75%") << QByteArray("75 %") << QByteArray() << 0
                         << QStringList{"75%", "75 %", "NULL"};
    // A quote in the text has to reach the table unchanged; pasted raw into an SQL string it would
    // end the literal.
    QTest::newRow("quote in the text") << QByteArray("it's 5%") << QByteArray() << QByteArray("5'") << 0
                                       << QStringList{"it's 5%", "NULL", "5'"};
}

void TestImport::concentrationLookup()
{
    QFETCH(QByteArray, se);
    QFETCH(QByteArray, en);
    QFETCH(QByteArray, de);
    QFETCH(int, id);
    QFETCH(QStringList, stored);
    Fixture f;
    QList<QByteArray> fields(14);
    fields[2] = se;
    fields[3] = en;
    fields[4] = de;
    fields[13] = T20;
    // New concentrations and changed texts are no changes; the new chemical is.
    QCOMPARE(f.run(file({chem(900), fields.join(';')})), 1);
    QVERIFY(f.rec.boxes.isEmpty());

    // The six relPlast rows of the single value line share one ConcID, so it does not matter which
    // of them the query returns.
    const int concId = number(QStringLiteral("SELECT ConcID FROM relPlast WHERE ChemID = 900"));
    if (id != 0)
        QCOMPARE(concId, id);
    else
        QCOMPARE(concId, 10);
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Conc")), id != 0 ? 9 : 10);
    const QString row = QStringLiteral(" FROM Conc WHERE ID = %1").arg(concId);
    // coalesce turns NULL into a visible word, because an empty text and a NULL have to be told
    // apart here.
    QCOMPARE((QStringList{SqlValue("SELECT coalesce(ConcentrationSE, 'NULL')" + row),
                          SqlValue("SELECT coalesce(ConcentrationEN, 'NULL')" + row),
                          SqlValue("SELECT coalesce(ConcentrationDE, 'NULL')" + row)}),
             stored);
    if (id == 0)
        QCOMPARE(SqlValue("SELECT Egen || ' ' || Med" + row), QStringLiteral("0 -1"));
}

// Temperatures match without regard to letter case too, and the row that is found takes the file's
// spelling. An empty field is a temperature of its own, stored as an empty text.
void TestImport::temperatureLookup_data()
{
    QTest::addColumn<QByteArray>("temp");
    QTest::addColumn<int>("id"); // 0: a new row
    QTest::addColumn<QString>("stored");

    QTest::newRow("equal") << T20 << 1 << QStringLiteral("20ºC");
    QTest::newRow("other letter case") << QByteArray("100\272c") << 5 << QStringLiteral("100ºc");
    // The degree sign is 0xB0 and the ordinal 0xBA. They look alike on screen but are different
    // characters, so this text gets a new row.
    QTest::newRow("degree sign instead of ordinal") << QByteArray("20\260C") << 0 << QStringLiteral("20°C");
    QTest::newRow("blank before the unit") << QByteArray("20 \272C") << 0 << QStringLiteral("20 ºC");
    QTest::newRow("empty") << QByteArray() << 0 << QString();
}

void TestImport::temperatureLookup()
{
    QFETCH(QByteArray, temp);
    QFETCH(int, id);
    QFETCH(QString, stored);
    Fixture f;
    // The count of 2 is the new chemical and its one "+" grade. A new temperature row adds
    // nothing, and neither do the fifteen blank grades.
    QCOMPARE(f.run(file({chem(900), val("", temp, {"+"})})), 2);
    const int tempId = number(QStringLiteral("SELECT TempID FROM relPlast WHERE ChemID = 900 AND PlastID = 1"));
    QCOMPARE(tempId, id != 0 ? id : 6);
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Temp")), id != 0 ? 5 : 6);
    QCOMPARE(SqlValue(QStringLiteral("SELECT Temp FROM Temp WHERE ID = %1").arg(tempId)), stored);
    // The comparison above treats a null and an empty string as equal, so the NULL check has to be
    // made in SQL.
    QCOMPARE(SqlValue(QStringLiteral("SELECT Temp IS NULL FROM Temp WHERE ID = %1").arg(tempId)), QStringLiteral("0"));
    if (id == 0)
        QCOMPARE(SqlValue(QStringLiteral("SELECT Egen || ' ' || Med FROM Temp WHERE ID = 6")), QStringLiteral("0 -1"));
}

// The second value line leaves both steps empty. The concentration carries over and stays 3, but
// the temperature does not: the grade goes to a row with an empty text, whose ID lies beyond the
// five delivered ones.
void TestImport::temperatureDoesNotCarryOver()
{
    Fixture f;
    f.run(file({chem(900), val("10%", T40, {"a"}), val("", "", {"b"})}));
    QCOMPARE(plast(900, 3, 2, 1), QStringLiteral("a"));
    const int emptyTemp = number(QStringLiteral("SELECT ID FROM Temp WHERE Temp = ''"));
    QVERIFY(emptyTemp > 5);
    QCOMPARE(plast(900, 3, emptyTemp, 1), QStringLiteral("b"));
}

// Old and new grade are compared with blanks trimmed, and a missing row compares as blank; only a
// difference counts. What is stored is the cell as it stands, with a single blank for an empty
// one. So " +" over "+" changes the row and still counts 0.
void TestImport::cells_data()
{
    QTest::addColumn<QString>("before"); // null: no row
    QTest::addColumn<int>("egenBefore");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");

    QTest::newRow("no row, grade") << QString() << 0 << QByteArray("+") << "+" << 1;
    QTest::newRow("no row, empty cell") << QString() << 0 << QByteArray() << " " << 0;
    QTest::newRow("no row, blank cell") << QString() << 0 << QByteArray(" ") << " " << 0;
    QTest::newRow("no row, blanks around a grade") << QString() << 0 << QByteArray(" 0 ") << " 0 " << 1;
    QTest::newRow("same grade") << "+" << 0 << QByteArray("+") << "+" << 0;
    // A grade the user changed is overwritten like any other, but its Egen mark of -1 stays.
    QTest::newRow("user's grade overwritten") << "+" << -1 << QByteArray("-") << "-" << 1;
    QTest::newRow("blank and grade equal once trimmed") << "+" << 0 << QByteArray(" +") << " +" << 0;
    QTest::newRow("stored blanks trimmed too") << "0 " << 0 << QByteArray("0") << "0" << 0;
    QTest::newRow("empty cell and stored blank equal") << " " << 0 << QByteArray() << " " << 0;
    QTest::newRow("grade cleared") << "+" << 0 << QByteArray() << " " << 1;
    QTest::newRow("longer than one character") << "+" << 0 << QByteArray("++") << "++" << 1;
    QTest::newRow("tab is no blank") << "+" << 0 << QByteArray("+\t") << "+\t" << 1;
}

void TestImport::cells()
{
    QFETCH(QString, before);
    QFETCH(int, egenBefore);
    QFETCH(QByteArray, cell);
    QFETCH(QString, after);
    QFETCH(int, count);
    Fixture f;
    Sql(QStringLiteral("INSERT INTO Chemical (ID, NameSE, Egen, Med) VALUES (900, 'x', 0, -1)"));
    // A null string means no row at all, which is a different case from a row holding a blank. The
    // inserted values are chemical, concentration, temperature, material, grade and Egen.
    if (!before.isNull())
        Sql(QStringLiteral("INSERT INTO relPlast VALUES (900, 3, 1, 1, '%1', %2)").arg(before).arg(egenBefore));
    QCOMPARE(f.run(file({chem(900), val("10%", T20, {cell})})), count);
    QCOMPARE(plast(900, 3, 1, 1), after);
    // An existing row keeps its Egen, and a new one gets 0, which is why the rows without a stored
    // grade give 0 as the value before.
    QCOMPARE(number(QStringLiteral("SELECT Egen FROM relPlast WHERE ChemID = 900 AND PlastID = 1")), egenBefore);
}

// For an existing entry the import replaces the texts but leaves Egen, Med and FormulaRTF alone,
// and it counts 0. A new entry gets Egen 0, Med -1 and no FormulaRTF, and it counts 1.
void TestImport::chemicalLine_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("egen");
    QTest::addColumn<int>("med");
    QTest::addColumn<QString>("rtf"); // afterwards; "NULL" for none
    QTest::addColumn<int>("count");

    QTest::newRow("delivered entry") << 2
                                     << QStringLiteral("UPDATE Chemical SET FormulaRTF = '{\\rtf1 HCl}' WHERE ID = 2")
                                     << 0 << -1 << QStringLiteral("{\\rtf1 HCl}") << 0;
    QTest::newRow("user's own hidden entry")
        << 3 << QStringLiteral("UPDATE Chemical SET Egen = -1, Med = 0, FormulaRTF = 'r' WHERE ID = 3") << -1 << 0
        << QStringLiteral("r") << 0;
    QTest::newRow("new entry") << 900 << QString() << 0 << -1 << QStringLiteral("NULL") << 1;
    QTest::newRow("negative ID") << -5 << QString() << 0 << -1 << QStringLiteral("NULL") << 1;
}

void TestImport::chemicalLine()
{
    QFETCH(int, id);
    QFETCH(QString, setup);
    QFETCH(int, egen);
    QFETCH(int, med);
    QFETCH(QString, rtf);
    QFETCH(int, count);
    Fixture f;
    if (!setup.isEmpty())
        Sql(setup);
    // Fields 1 to 10 map in order to the ten columns below; the twelfth field must have no effect.
    // Empty fields are stored as empty texts and not as NULL, so they also wipe what an existing
    // entry held.
    const QByteArray line = QByteArray::number(id) + ";C2;Namn;;Name GE;Not;;Notiz;Handel;;Handel GE;ignored";
    QCOMPARE(f.run(file({line})), count);
    const QString row = QStringLiteral(" FROM Chemical WHERE ID = %1").arg(id);
    const QStringList columns = {"Formula", "NameSE", "NameEN",     "NameGE",     "NoteSE",
                                 "NoteEN",  "NoteGE", "NickNameSE", "NickNameEN", "NickNameGE"};
    const QStringList expected = {"C2", "Namn", "", "Name GE", "Not", "", "Notiz", "Handel", "", "Handel GE"};
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(SqlValue("SELECT coalesce(" + columns[i] + ", 'NULL')" + row), expected[i]);
    QCOMPARE(number("SELECT Egen" + row), egen);
    QCOMPARE(number("SELECT Med" + row), med);
    QCOMPARE(SqlValue("SELECT coalesce(FormulaRTF, 'NULL')" + row), rtf);
}

void TestImport::countSums()
{
    Fixture f;
    // The stored grades are for PlastID 1, 6 and 4, which are the first three cells of a value
    // line. The fourth cell goes to PlastID 2, which has no row yet.
    Sql(QStringLiteral("INSERT INTO Chemical (ID, NameSE, Egen, Med) VALUES (900, 'x', 0, -1)"));
    Sql(QStringLiteral("INSERT INTO relPlast VALUES (900, 3, 1, 1, '-', 0)"));
    Sql(QStringLiteral("INSERT INTO relPlast VALUES (900, 3, 1, 6, '+', 0)"));
    Sql(QStringLiteral("INSERT INTO relPlast VALUES (900, 3, 1, 4, ' ', 0)"));
    const int count = f.run(file({
        "900;F;Nytt namn;;;;;;;;",            // existing entry with changed texts: 0
        val("10%", T20, {"+", "+", "", "0"}), // changed 1, same 0, blank and empty 0, new grade 1
        chem(901),                            // new entry: 1
        val("Ny", "Ny", {"0", "", "-"}),      // new steps 0, new grades 2
    }));
    QCOMPARE(count, 5);
}

void TestImport::valueLinesBeforeFirstChemical_data()
{
    QTest::addColumn<bool>("earlierImport");
    QTest::newRow("first import of the run") << false;
    QTest::newRow("after an earlier import") << true;
}

// Value lines ahead of the first chemical belong to nothing and are dropped. In the second data
// row the importer has already handled chemical 900, and the new file's leading lines must not be
// filed under it.
void TestImport::valueLinesBeforeFirstChemical()
{
    QFETCH(bool, earlierImport);
    Fixture f;
    if (earlierImport)
        QCOMPARE(f.run(file({chem(900), val("10%", T20, {"+"})})), 2);
    const int before = gradeRows(QStringLiteral("1"));
    // Only the last three fields of this file's story count: chemical 901 is new and its "0" is a
    // new grade, which makes 2. The two leading lines would have added 32 more rows.
    QCOMPARE(f.run(file({val("", T40, {"+"}), val("", T20, {"-"}), chem(901), val("", T20, {"0"})})), 2);
    QCOMPARE(gradeRows(QStringLiteral("1")), before + 16);
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 901")), 16);
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 0")), 0);
    if (earlierImport)
        QCOMPARE(plast(900, 3, 1, 1), QStringLiteral("+"));
    QVERIFY(f.rec.boxes.isEmpty());
}

// The line for 900 ends after field 4, so saving it fails with a box and the import goes on. Its
// value lines are skipped, since they would otherwise be grades without a chemical. The count of 2
// is chemical 901 and its one grade.
void TestImport::chemicalNotSavedSkipsItsValues()
{
    Fixture f;
    const int count =
        f.run(file({"900;Fx;Namn;En;De", val("10%", T20, {"+"}), val("", T40, {"+"}), chem(901), val("", T20, {"0"})}));
    QCOMPARE(count, 2);
    QCOMPARE(f.rec.boxes.size(), 1);
    QVERIFY(f.rec.boxes[0].text.contains(QStringLiteral("in procedure SättKemikalie in Form frmUPD")));
    QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = 900")), 0);
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 900")), 0);
    QCOMPARE(plast(901, -1, 1, 1), QStringLiteral("0"));
}

void TestImport::lookupFailedStoresNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("stored"); // grade rows of chemical 900 afterwards

    // RAISE(ABORT) undoes just the refused statement and leaves the transaction open, so the
    // import can carry on after the failure.
    const QString concTrigger = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Conc "
                                               "WHEN NEW.ConcentrationSE = 'Ny' BEGIN SELECT RAISE(ABORT, 'no'); END");
    const QString tempTrigger = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Temp "
                                               "WHEN NEW.Temp = 'Ny' BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The lines that keep the failed concentration store nothing either.
    QTest::newRow("concentration") << concTrigger
                                   << QList<QByteArray>{val("Ny", T20, {"+"}), val("", T40, {"+"}),
                                                        val("10%", T20, {"+"})}
                                   << "GetKonc" << 16;
    // A failed temperature costs only its own line. The next line names its own temperature and
    // still inherits the 10%, so its 16 grades are stored.
    QTest::newRow("temperature") << tempTrigger << QList<QByteArray>{val("10%", "Ny", {"+"}), val("", T40, {"+"})}
                                 << "GetTemp" << 16;
}

void TestImport::lookupFailedStoresNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, procedure);
    QFETCH(int, stored);
    Fixture f;
    Sql(trigger);
    f.run(file(QList<QByteArray>{chem(900)} + lines));
    // One box for the whole file: lines that merely inherit the failed concentration are skipped
    // without another message.
    QCOMPARE(f.rec.boxes.size(), 1);
    QVERIFY(f.rec.boxes[0].text.contains(QStringLiteral("in procedure %1 in Form frmUPD").arg(procedure)));
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 900")), stored);
    // A failed lookup must not leave grades filed under an ID of 0.
    QCOMPARE(gradeRows(QStringLiteral("ConcID = 0 OR TempID = 0")), 0);
}

void TestImport::stepErrors_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("line"); // the failing line, after chemical 900
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rowsOf900"); // grade rows of chemical 900 afterwards

    // Builds a trigger that makes one kind of insert fail. Error 19 in the messages is SQLite's
    // constraint code, and the text in brackets is the one given to RAISE. The grade conditions
    // name TempID 2 so that only the failing 40ºC line is hit, not the 20ºC lines before and after
    // it: 16 rows plus 15 make 31.
    auto refuse = [](const char* table, const char* condition) {
        return QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                              "'refused'); END")
            .arg(QLatin1String(table), QLatin1String(condition));
    };
    QTest::newRow("SättKemikalie") << QString() << QByteArray("900;Fx;Namn;En;De;Not")
                                   << "Fel 9 (Subscript out of range) in procedure SättKemikalie in Form frmUPD" << 16;
    QTest::newRow("GetKonc") << refuse("Conc", "1") << val("Ny", T20, {"+"})
                             << "Fel 19 (refused) in procedure GetKonc in Form frmUPD" << 16;
    QTest::newRow("GetTemp") << refuse("Temp", "1") << val("10%", "Ny", {"+"})
                             << "Fel 19 (refused) in procedure GetTemp in Form frmUPD" << 16;
    // A failed grade leaves the other fifteen of its line stored.
    QTest::newRow("SättPlastVärde") << refuse("relPlast", "NEW.PlastID = 4 AND NEW.TempID = 2") << val("", T40)
                                    << "Fel 19 (refused) in procedure SättPlastVärde in Form frmUPD" << 31;
    QTest::newRow("SättMetallVärde") << refuse("relMetal", "NEW.MetalID = 5 AND NEW.TempID = 2") << val("", T40)
                                     << "Fel 19 (refused) in procedure SättMetallVärde in Form frmUPD" << 31;
    QTest::newRow("SättTätningVärde") << refuse("relTight", "NEW.TightID = 3 AND NEW.TempID = 2") << val("", T40)
                                      << "Fel 19 (refused) in procedure SättTätningVärde in Form frmUPD" << 31;
}

void TestImport::stepErrors()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, line);
    QFETCH(QString, message);
    QFETCH(int, rowsOf900);
    Fixture f;
    if (!setup.isEmpty())
        Sql(setup);
    // The import goes on after the message: chemical 901 and its grades come in.
    f.run(file({chem(900), val("", T20), line, chem(901), val("", T20, {"+"})}));
    QCOMPARE(f.rec.boxes.size(), 1);
    QCOMPARE(f.rec.boxes[0].text, message);
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Critical));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(gTitel));
    // The box must come when no transaction is open, so the work before the failure is already
    // settled while the message waits.
    QCOMPARE(f.committedAtBox, QList<bool>{true});
    // A failed step does not beep; a stop beeps once, as stops() checks.
    QCOMPARE(f.rec.beeps, 0);
    QCOMPARE(gradeRows(QStringLiteral("ChemID = 900")), rowsOf900);
    QCOMPARE(plast(901, -1, 1, 1), QStringLiteral("+"));
    QVERIFY(f.importer.StepFailed);
    QVERIFY(!f.importer.Stopped);
    // Equal numbers mean that nothing that was counted got lost in a rollback.
    QCOMPARE(f.importer.StoredChanges, f.importer.ChangeCount);
}

// A full database makes the engine roll back the whole open batch at the
// chemical that does not fit: what the batch had counted is not stored and
// does not count, and the value line of the chemical that was not stored is
// not filed.
void TestImport::aBatchTheEngineRolledBackIsNotCounted()
{
    Fixture f;
    // Allows the database file to grow by eight pages only, which is enough for the small
    // chemicals and their grades but not for the large note on top.
    Sql(QStringLiteral("PRAGMA max_page_count = %1").arg(number(QStringLiteral("PRAGMA page_count")) + 8));
    // The long text is field 5, the Swedish note, and the line still has eleven fields. It
    // therefore fails for its size and not for missing fields.
    const QByteArray tooLarge = "902;Fx;Stor;;;" + QByteArray(20000, 'n') + ";;;;;";
    const int count = f.run(file({chem(900), val("", T20, {"+"}), chem(901), tooLarge, val("", T20, {"+"}), chem(903),
                                  val("", T20, {"+"}), chem(904)}));
    QCOMPARE(f.rec.boxes.size(), 1);
    QVERIFY2(f.rec.boxes[0].text.contains(QStringLiteral("(database or disk is full) in procedure SättKemikalie")),
             qPrintable(f.rec.boxes[0].text));
    QVERIFY(f.importer.StepFailed);
    // Chemicals 900 and 901 went with the rolled back batch. Their two entries and one grade had
    // counted 3, and 903, its grade and 904 count 3 again, so a count of 6 would mean that the
    // lost batch was still included.
    QCOMPARE(SqlValue(QStringLiteral("SELECT group_concat(ID) FROM Chemical WHERE ID >= 900")),
             QStringLiteral("903,904"));
    QCOMPARE(gradeRows(QStringLiteral("ChemID >= 900")), 16);
    QCOMPARE(count, 3);
    QCOMPARE(f.importer.StoredChanges, 3);
}

// These inputs end the import. A chemical line of one or two fields does so, while one that is
// longer but still incomplete is only a failed step.
void TestImport::stops_data()
{
    QTest::addColumn<QByteArray>("bad"); // null: no file at all
    QTest::addColumn<QString>("message");

    const QString app = QCoreApplication::applicationName();
    QTest::newRow("chemical line of two fields") << QByteArray("901;Fx") << "9\r\nSubscript out of range\r\n" + app;
    QTest::newRow("chemical line of one field") << QByteArray(" 901 ") << "9\r\nSubscript out of range\r\n" + app;
    // This is one more than the largest 32-bit signed number, 2147483647. Such a field still
    // counts as a number, so the line stops the import instead of passing as a value line.
    QTest::newRow("ID beyond 32 bits") << QByteArray("2147483648;Fx;Namn") << "6\r\nOverflow\r\n" + app;
    QTest::newRow("ID beyond 64 bits") << QByteArray("-99999999999999999999;Fx;Namn") << "6\r\nOverflow\r\n" + app;
    // An empty but non-null array stands for a file without content, and a null one for no file;
    // stops() tells them apart with isNull().
    QTest::newRow("empty file") << QByteArray("") << "62\r\nInput past end of file\r\n" + app;
    QTest::newRow("no file") << QByteArray() << "53\r\nFile not found\r\n" + app;
}

void TestImport::stops()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, message);
    Fixture f;
    int result;
    if (bad.isNull()) {
        // Calls the importer directly, because run() would create the file first.
        result = f.importer.Importera();
    } else if (bad.isEmpty()) {
        result = f.run(bad);
    } else {
        // What came before the bad line stays stored, and nothing after it is read. The result is
        // 0 all the same, so 0 does not mean that the database is unchanged.
        result = f.run(file({chem(900), val("10%", T20, {"+"}), bad, chem(902), val("", T20, {"+"})}));
        QCOMPARE(plast(900, 3, 1, 1), QStringLiteral("+"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID IN (901, 902)")), 0);
    }
    QCOMPARE(result, 0);
    QCOMPARE(f.rec.beeps, 1);
    QCOMPARE(f.rec.boxes.size(), 1);
    QCOMPARE(f.rec.boxes[0].text, message);
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Critical));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(gTitel));
    QCOMPARE(f.committedAtBox, QList<bool>{true});
}

void TestImport::stopKeepsEarlierTransactions()
{
    Fixture f;
    // Several transactions' worth of lines, then a line that stops the import.
    QList<QByteArray> lines;
    // Each chemical brings two lines, so the file holds twice as many lines as a transaction takes
    // and more than one transaction is needed before the stop.
    for (int id = 1000; id < 1000 + ValueImport::kLinesPerTransaction; ++id)
        lines << chem(id) << val("10%", T20, {"+"});
    lines << "77;Fx" << chem(5000);
    QCOMPARE(f.run(file(lines)), 0);

    // What the program's connection saw is on disk: a new connection reads it.
    ResetGlobals();
    // Reads through a connection of its own, since the old one would also see changes that were
    // never committed.
    auto db = f.folder.open();
    Statement chemicals = db->prepare(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID >= 1000"));
    QVERIFY(chemicals.step());
    QCOMPARE(chemicals.int64(0), qint64(ValueImport::kLinesPerTransaction));
    Statement grades = db->prepare(QStringLiteral("SELECT count(*) FROM relPlast WHERE ChemID >= 1000 AND "
                                                  "PlastID = 1 AND ConcID = 3 AND TempID = 1 AND TheValue = '+'"));
    QVERIFY(grades.step());
    QCOMPARE(grades.int64(0), qint64(ValueImport::kLinesPerTransaction));
}

void TestImport::transactionsEndAtAChemical()
{
    Fixture f;
    // Blocks of seven lines, so no transaction's line count ends on a block.
    QList<QByteArray> lines;
    // The value lines give six different pairs of concentration and temperature, because empty
    // fields inherit: 10% at 20, 5% at 20 and so on. No line overwrites another, so a whole
    // chemical has 6 times 16, or 96, grade rows.
    for (int id = 1000; id < 1120; ++id)
        lines << chem(id) << val("10%", T20) << val("", T40) << val("5%", T20) << val("", T40) << val("", "60")
              << val("10%", "60");
    // The first transaction is stored, every later one fails as if the
    // program had been killed: what is left must be whole chemicals.
    int commits = 0;
    // A commit hook that returns non-zero turns the commit into a rollback. The counter is 0 at
    // the first commit, which passes, and above 0 at every later one.
    sqlite3_commit_hook(
        gDB->handle(), [](void* count) { return (*static_cast<int*>(count))++ > 0 ? 1 : 0; }, &commits);
    f.run(file(lines));
    // The hook holds a pointer to a local variable and would refuse later commits as well, so it
    // is removed as soon as the import returns.
    sqlite3_commit_hook(gDB->handle(), nullptr, nullptr);

    const int chemicals = number(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID >= 1000"));
    // Both ends matter: with no chemical stored, or with all 120, the checks below would say
    // nothing about where a transaction ended.
    QVERIFY2(chemicals > 0 && chemicals < 120, qPrintable(QString::number(chemicals)));
    QCOMPARE(gradeRows(QStringLiteral("ChemID >= 1000")), chemicals * 6 * 16);
    // The stored chemicals must be the first ones without a gap; with 50 of them the highest ID
    // would be 1049.
    QCOMPARE(number(QStringLiteral("SELECT max(ID) FROM Chemical")), 1000 + chemicals - 1);
}

void TestImport::progressLine()
{
    Fixture f;
    QList<QByteArray> lines{chem(900, "F\xF6rsta")};
    // Adds 500 chemicals between the first and the last. One repaint for each would give 502,
    // while 100 repaints at 50 ms apart would take about five seconds of importing.
    for (int id = 1000; id < 1500; ++id)
        lines << chem(id, "Mitten") << val("", T20);
    lines << chem(901, "Sista");
    f.run(file(lines));
    QVERIFY(f.progress.size() >= 2);
    QCOMPARE(f.progress.first(), QStringLiteral("Kemikalie: Första"));
    // The last name must appear even if it was read within 50 ms of the previous repaint, so a
    // repaint that is still due is made up for at the end.
    QCOMPARE(f.progress.last(), QStringLiteral("Kemikalie: Sista"));
    // At most one repaint per 50 ms, not one per chemical.
    QVERIFY2(f.progress.size() < 100, qPrintable(QString::number(f.progress.size())));
}

// The three rows reach a box in different ways: a chemical that cannot be saved, a grade that is
// refused, and a line that stops the import. In each the pending name must be on screen first, or
// the user would see the message beside the wrong chemical.
void TestImport::progressShownBeforeAMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<QByteArray>>("lines"); // after chemical "Första"; the last name read is "Andra"

    QTest::newRow("chemical step fails") << QString() << QList<QByteArray>{"901;Fx;Andra;En"};
    QTest::newRow("grade step fails") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON relPlast WHEN NEW.ChemID = 901 AND NEW.PlastID = 1 BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END")
                                      << QList<QByteArray>{chem(901, "Andra"), val("", T20, {"+"})};
    QTest::newRow("import stops") << QString() << QList<QByteArray>{chem(901, "Andra"), "77;Fx"};
}

void TestImport::progressShownBeforeAMessage()
{
    QFETCH(QString, setup);
    QFETCH(QList<QByteArray>, lines);
    Fixture f;
    if (!setup.isEmpty())
        Sql(setup);
    QStringList atBox;
    // Replaces the Fixture's own handler, so committedAtBox stays empty in this test. With no
    // progress yet the index is -1, and value() then gives an empty string instead of failing.
    f.rec.onBox = [&](const RecordingPlatform::Box&) { atBox << f.progress.value(f.progress.size() - 1); };
    // "Andra" comes within 50 ms of "Första", so its repaint is still due.
    f.run(file(QList<QByteArray>{chem(900, "F\xF6rsta")} + lines));
    // Comparing the whole list also checks that exactly one box came.
    QCOMPARE(atBox, QStringList{QStringLiteral("Kemikalie: Andra")});
}

// Supplies main() with an application object. The class with Q_OBJECT is declared in a source file
// and not in a header, so its generated moc code has to be included after it.
QTEST_MAIN(TestImport)
#include "test_import.moc"
