// The writable snapshot of a query, on a database file of its own.

#include "platform/EditRecordset.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Checks that edits made through an EditRecordset reach the right column of the right row, and
// that its snapshot agrees with the table afterwards. These statements build a small database anew
// for each test. A recordset test then places the recordset with findId or addNew, changes it with
// setField and writes with update, or drops the change with cancelUpdate. The table is read back
// by separate statements, so a snapshot that only looks right is not enough. The Swedish and
// English texts of rows 1 and 3 differ, which shows a write to the wrong column.
const char* const kSchema[] = {
    "CREATE TABLE Metal (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE,"
    " NameEN TEXT COLLATE NOCASE, DescriptionEN TEXT COLLATE NOCASE, Egen INTEGER NOT NULL DEFAULT 0,"
    " Med INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE Note (MetalID INTEGER, Text TEXT)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Järn', 'Gjutjärn', 'Iron', 'Cast iron', 0, -1),"
    " (2, 'Aluminium', NULL, 'Aluminium', NULL, -1, -1),"
    " (3, 'Koppar', 'Ren', 'Copper', 'Pure', 0, 0)",
    "INSERT INTO Note VALUES (1, 'rostar')",
};

// The sort column is qualified because a bare Name would mean the alias, thus NameEN. Sorting by
// the table's Name gives Aluminium, Iron, Copper (Aluminium, Järn, Koppar); sorting by the alias
// would put Copper before Iron.
const QString kAliasQuery =
    QStringLiteral("SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med FROM Metal ORDER BY Metal.Name");

} // namespace

class EditRecordsetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Held by pointer so that the connection can be closed and opened anew for each test. Declared
    // after dir, it is destroyed first, before the folder is removed.
    std::unique_ptr<Database> db;

    // Reads the first column of the first row straight from the table, past any recordset. The two
    // markers keep a NULL and a missing row apart from an empty text.
    QString value(const QString& sql)
    {
        Statement st = db->prepare(sql);
        return st.step() ? (st.isNull(0) ? QStringLiteral("<null>") : st.text(0)) : QStringLiteral("<none>");
    }

    // Walks the whole snapshot and leaves it past the last row, so a caller that goes on with a
    // certain row has to call findId again.
    QStringList names(EditRecordset& rs, const QString& column = QStringLiteral("Name"))
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(column);
        return out;
    }

private Q_SLOTS:
    // Runs before every test and every data row. The old connection is closed before its file is
    // removed, since an open file can't be deleted on every platform, and a file left behind would
    // make CREATE TABLE fail.
    void init()
    {
        db.reset();
        QFile::remove(dir.filePath(QStringLiteral("t.db")));
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("t.db")), QByteArray(), Database::Mode::Create);
        // The statements contain Swedish letters, so they are converted as UTF-8.
        for (const char* sql : kSchema)
            db->exec(QString::fromUtf8(sql));
    }

    void cleanup() { db.reset(); }

    // SQLite offers the functions that tell a result column's table and original name only when it
    // is built with this option, so the library in use is asked directly.
    void theEngineNamesEachColumnsOrigin()
    {
        // Without column metadata an alias could not be written back.
        QVERIFY(sqlite3_compileoption_used("ENABLE_COLUMN_METADATA"));
    }

    // In each row, field is the name given to the recordset, written the table column that must
    // change, and untouched the column that a mix-up would hit.
    void writesTheColumnsThatTheQueryNames_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("untouched");

        QTest::newRow("whole row") << "SELECT * FROM Metal ORDER BY Name"
                                   << "NameEN"
                                   << "NameEN"
                                   << "Name";
        // The trap is that Metal has a Name of its own: going by the field's name alone would
        // overwrite the Swedish name with an English one.
        QTest::newRow("alias of the English name") << kAliasQuery << "Name"
                                                   << "NameEN"
                                                   << "Name";
        QTest::newRow("alias, other letter case") << kAliasQuery << "name"
                                                  << "NameEN"
                                                  << "Name";
        QTest::newRow("plain column") << "SELECT ID, Name FROM Metal ORDER BY Name"
                                      << "Name"
                                      << "Name"
                                      << "NameEN";
    }

    void writesTheColumnsThatTheQueryNames()
    {
        QFETCH(QString, query);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, untouched);
        EditRecordset rs(*db, query);
        QVERIFY(rs.findId(1));
        // Read before the edit, so that the last check compares with the real old value, such as
        // Järn for the alias rows.
        const QString before = value(QStringLiteral("SELECT %1 FROM Metal WHERE ID = 1").arg(untouched));
        rs.setField(field, QStringLiteral("Gjutgods"));
        // The pending value is visible at once, before anything is written; the same check after
        // update() covers the row as read back.
        QCOMPARE(rs.text(field), QStringLiteral("Gjutgods"));
        rs.update();
        QCOMPARE(value(QStringLiteral("SELECT %1 FROM Metal WHERE ID = 1").arg(written)), QStringLiteral("Gjutgods"));
        QCOMPARE(value(QStringLiteral("SELECT %1 FROM Metal WHERE ID = 1").arg(untouched)), before);
        QCOMPARE(rs.text(field), QStringLiteral("Gjutgods"));
    }

    void anUpdateWritesOnlyTheChangedColumns()
    {
        EditRecordset rs(*db, kAliasQuery);
        // Changes the table behind the snapshot, which still holds "Pure" for this row. An update
        // that wrote all its columns would put that old text back.
        db->exec(QStringLiteral("UPDATE Metal SET DescriptionEN = 'changed meanwhile' WHERE ID = 3"));
        QVERIFY(rs.findId(3));
        rs.setField(QStringLiteral("Name"), QStringLiteral("Red copper"));
        rs.update();
        QCOMPARE(value(QStringLiteral("SELECT DescriptionEN FROM Metal WHERE ID = 3")),
                 QStringLiteral("changed meanwhile"));
        // The row is read back, so the snapshot holds what the table holds.
        QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("changed meanwhile"));
    }

    void typedTextsAreBoundNotSpliced()
    {
        EditRecordset rs(*db, QStringLiteral("SELECT * FROM Metal"));
        QVERIFY(rs.findId(2));
        // Spliced into the SQL, the quote would end the string and the rest would run as
        // statements of its own. Bound, it is stored letter by letter and the three rows remain.
        const QString typed = QStringLiteral("O'Neil'); DELETE FROM Metal; --");
        rs.setField(QStringLiteral("Description"), typed);
        rs.update();
        QCOMPARE(value(QStringLiteral("SELECT Description FROM Metal WHERE ID = 2")), typed);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal")), QStringLiteral("3"));
    }

    void aNewRowTakesItsIdFromTheDatabase()
    {
        EditRecordset rs(*db, kAliasQuery);
        QVERIFY(rs.findId(1));
        rs.addNew();
        // The new row has no ID until the insert. The largest ID is 3, so SQLite hands out 4, and
        // update() brings it into the current row.
        QVERIFY(rs.field(QStringLiteral("ID")).isNull());
        rs.setField(QStringLiteral("Name"), QStringLiteral("Zinc"));
        rs.update();
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("4"));
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Zinc"));
        QCOMPARE(rs.text(QStringLiteral("Egen")), QStringLiteral("0")); // the table's default, read back
        // The alias sends Zinc to NameEN, and the Swedish Name, which the query doesn't offer,
        // stays NULL.
        QCOMPARE(value(QStringLiteral("SELECT NameEN || '|' || ifnull(Name, '<null>') FROM Metal WHERE ID = 4")),
                 QStringLiteral("Zinc|<null>"));
        // A static cursor lists the new row last until it is run again.
        QCOMPARE(names(rs), (QStringList{"Aluminium", "Iron", "Copper", "Zinc"}));
        // Running the query again sorts the new row in; SQLite places NULL before any text in
        // ascending order.
        rs.requery();
        QCOMPARE(names(rs), (QStringList{"Zinc", "Aluminium", "Iron", "Copper"})); // no Swedish name sorts first
    }

    void aRefusedWriteKeepsTheChangeForAnotherTry_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("insert, statement aborted")
            << true << "BEFORE INSERT ON Metal BEGIN SELECT RAISE(ABORT, 'refused'); END";
        // RAISE(ABORT) undoes the statement but leaves the transaction open, so the Transaction
        // object still has something to roll back.
        QTest::newRow("update, statement aborted")
            << false << "BEFORE UPDATE ON Metal BEGIN SELECT RAISE(ABORT, 'refused'); END";
        // RAISE(ROLLBACK) ends the transaction inside SQLite, so the Transaction object goes out
        // of scope with none open and has to cope with that.
        QTest::newRow("update, transaction rolled back")
            << false << "BEFORE UPDATE ON Metal BEGIN SELECT RAISE(ROLLBACK, 'refused'); END";
    }

    void aRefusedWriteKeepsTheChangeForAnotherTry()
    {
        QFETCH(bool, adding);
        QFETCH(QString, trigger);
        // The trigger makes the database itself refuse the write, after the recordset has accepted
        // the new value.
        db->exec(QStringLiteral("CREATE TRIGGER refuse ") + trigger);
        EditRecordset rs(*db, QStringLiteral("SELECT * FROM Metal ORDER BY Name"));
        QVERIFY(rs.findId(2));
        if (adding)
            rs.addNew();
        rs.setField(QStringLiteral("Name"), QStringLiteral("Mässing"));
        {
            // The inner block ends the transaction before the checks, so they see the state after
            // the rollback: no transaction open, the table unchanged, yet the edit still pending
            // in the recordset.
            Transaction transaction(*db);
            QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        }
        QVERIFY(!db->inTransaction());
        QVERIFY(rs.hasPending());
        QCOMPARE(rs.isAdding(), adding);
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Mässing"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal WHERE Name = 'Mässing'")), QStringLiteral("0"));
        // A new row that was not written doesn't count as a record, so both kinds of row give 3.
        QCOMPARE(rs.recordCount(), 3);

        db->exec(QStringLiteral("DROP TRIGGER refuse"));
        // The same edit goes through without being entered again. An insert kept as an insert
        // gives four rows, an update three; a retry that forgot which it was would show in the
        // count.
        rs.update();
        QVERIFY(!rs.hasPending());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal WHERE Name = 'Mässing'")), QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal")),
                 adding ? QStringLiteral("4") : QStringLiteral("3"));
    }

    // Covers both kinds of pending change, an edit of a row and a new row. After either, the
    // recordset stands on Koppar with its stored text.
    void cancelDropsThePendingChange()
    {
        EditRecordset rs(*db, QStringLiteral("SELECT * FROM Metal ORDER BY Name"));
        QVERIFY(rs.findId(3));
        rs.setField(QStringLiteral("Name"), QStringLiteral("Brons"));
        rs.cancelUpdate();
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Koppar"));
        rs.update(); // nothing pending: nothing written
        rs.addNew();
        rs.setField(QStringLiteral("Name"), QStringLiteral("Brons"));
        rs.cancelUpdate();
        // Back on the row it stood on before the new one.
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Koppar"));
        // Only Koppar may be found; a new row that got written in spite of the cancel would make
        // the count 2.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal WHERE Name IN ('Brons', 'Koppar')")),
                 QStringLiteral("1"));
        QCOMPARE(rs.recordCount(), 3);
    }

    void deleteRemovesTheCurrentRow()
    {
        EditRecordset rs(*db, QStringLiteral("SELECT * FROM Metal ORDER BY Name"));
        QVERIFY(rs.findId(1));
        // In name order the rows are Aluminium, Järn, Koppar, so removing Järn leaves the
        // recordset on Koppar without a move.
        rs.deleteCurrent();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Metal WHERE ID = 1")), QStringLiteral("0"));
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Koppar")); // the next row
        QCOMPARE(names(rs), (QStringList{"Aluminium", "Koppar"}));
        // names() ran to the end, so the row has to be found again. It is the last one, and
        // deleting it leaves no next row to stand on.
        QVERIFY(rs.findId(3));
        rs.deleteCurrent();
        QVERIFY(rs.eof());
    }

    void positionsLikeAStaticCursor()
    {
        db->exec(QStringLiteral("DELETE FROM Metal"));
        EditRecordset rs(*db, QStringLiteral("SELECT * FROM Metal"));
        // With no rows both ends are true at once. Reading or deleting then throws, while findId
        // only answers false.
        QVERIFY(rs.bof());
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("Name")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.deleteCurrent());
        QVERIFY(!rs.findId(1));
        db->exec(QStringLiteral("INSERT INTO Metal (ID, Name) VALUES (7, 'Tenn')"));
        QVERIFY(!rs.findId(7)); // a snapshot
        rs.requery();
        // Once requery() finds a row, the recordset is no longer at its beginning mark.
        QVERIFY(!rs.bof());
        QVERIFY(rs.findId(7));
        // A failed search doesn't stay on the row it came from but leaves the recordset at the
        // end. Reading a field then throws, so a caller has to check the result of findId before
        // using the row.
        QVERIFY(!rs.findId(8));
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("Name")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("NoSuchColumn")));
    }

    void columnsOutsideTheBaseTableAreReadOnly_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("field");
        // An expression has no table column behind it, so there is nowhere to write it.
        QTest::newRow("expression") << "SELECT ID, upper(Name) AS Big FROM Metal"
                                    << "Big";
        // Text does come from a real column, but of Note and not of Metal, whose ID identifies the
        // row.
        QTest::newRow("joined table")
            << "SELECT Metal.ID, Metal.Name, Note.Text FROM Metal JOIN Note ON Note.MetalID = Metal.ID"
            << "Text";
        QTest::newRow("the ID") << "SELECT * FROM Metal"
                                << "ID";
    }

    void columnsOutsideTheBaseTableAreReadOnly()
    {
        QFETCH(QString, query);
        QFETCH(QString, field);
        EditRecordset rs(*db, query);
        QVERIFY(rs.findId(1));
        // The refusal comes at setField and not at update(), and it leaves no half-begun change
        // that a later update() would try to write.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setField(field, QStringLiteral("x")));
        QVERIFY(!rs.hasPending());
    }

    // A long list keeps only the columns its query names; the others are
    // read for the row that is asked for, and must give what the whole row
    // would.
    void columnsTheQueryLeavesOutAreReadForTheRowAskedFor_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("fields");
        // Metal gets an eighth column in the test, Weight. The query keeps ID and Name, and the
        // other six are offered on request: 8 in all.
        QTest::newRow("the names") << "SELECT ID, Name FROM Metal ORDER BY Name" << 8;
        // Five columns come from the query. NameEN and DescriptionEN are there already under their
        // aliases, which also take the names Name and Description, so only Weight is added: 6.
        QTest::newRow("an alias shadows its namesake") << kAliasQuery << 6;
        QTest::newRow("the whole row") << "SELECT * FROM Metal ORDER BY Name" << 8;
    }

    void columnsTheQueryLeavesOutAreReadForTheRowAskedFor()
    {
        QFETCH(QString, query);
        QFETCH(int, fields);
        db->exec(QStringLiteral("ALTER TABLE Metal ADD COLUMN Weight REAL"));
        // Row 1 gets a number with decimals and a text of 100000 letters, each two bytes in UTF-8,
        // so a value read later is tested for its type and full length. The other rows keep NULL
        // in Weight.
        db->exec(
            QStringLiteral("UPDATE Metal SET Weight = 7.87, DescriptionEN = printf('%.100000c', 'ö') WHERE ID = 1"));
        EditRecordset whole(*db, query);
        // Same query as whole, but the table's remaining columns can be asked for too; the number
        // and order of rows must not change.
        EditRecordset lean(*db, query, EditRecordset::Columns::OfTable);
        QCOMPARE(lean.recordCount(), whole.recordCount());
        QCOMPARE(lean.fieldCount(), fields);
        QStringList kept;
        for (int i = 0; i < whole.fieldCount(); ++i)
            kept << whole.fieldName(i);
        // Each row in the list's order, then back to one read before.
        for (const qint64 id : {2, 1, 3, 1}) {
            QVERIFY(lean.findId(id));
            QVERIFY(whole.findId(id));
            // Reads the row past both recordsets, as the measure for the columns that the query
            // leaves out.
            Statement row = db->prepare(QStringLiteral("SELECT * FROM Metal WHERE ID = ?"));
            row.bind(1, id);
            QVERIFY(row.step());
            for (int i = 0; i < lean.fieldCount(); ++i) {
                const QString name = lean.fieldName(i);
                QVariant expected;
                // For a column in the query the plain recordset is the measure, not the table row:
                // with the alias query, Name means NameEN, while the table's own Name holds the
                // Swedish text.
                if (kept.contains(name))
                    expected = whole.field(name);
                else
                    for (int c = 0; c < row.columnCount(); ++c)
                        if (row.columnName(c) == name)
                            expected = row.value(c);
                QCOMPARE(lean.field(name), expected);
                // A NULL must come out as an empty text.
                QCOMPARE(lean.text(name), expected.isNull() ? QString() : expected.toString());
            }
        }
    }

    void columnsTheQueryLeavesOutAreWrittenAndReadBack()
    {
        EditRecordset rs(*db, QStringLiteral("SELECT ID, Name FROM Metal ORDER BY Name"),
                         EditRecordset::Columns::OfTable);
        QVERIFY(rs.findId(2));
        // Description is not in the query but belongs to Metal, so it can be set like the others.
        rs.setField(QStringLiteral("Description"), QStringLiteral("Valsad"));
        rs.update();
        QCOMPARE(value(QStringLiteral("SELECT Description FROM Metal WHERE ID = 2")), QStringLiteral("Valsad"));
        // Going to another row and back shows that a value read on request belongs to its row: row
        // 3 must not give row 2's new text, and row 2 must give it again.
        QVERIFY(rs.findId(3));
        QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("Ren"));
        QVERIFY(rs.findId(2));
        QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("Valsad"));

        rs.addNew();
        // The new row starts empty in these columns as well, and doesn't carry over the text last
        // read for row 2.
        QVERIFY(rs.field(QStringLiteral("Description")).isNull());
        rs.setField(QStringLiteral("Name"), QStringLiteral("Zink"));
        rs.setField(QStringLiteral("DescriptionEN"), QStringLiteral("Zinc"));
        rs.update();
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("4"));
        QCOMPARE(rs.text(QStringLiteral("DescriptionEN")), QStringLiteral("Zinc"));
        QCOMPARE(rs.text(QStringLiteral("Egen")), QStringLiteral("0")); // the table's default, read back
        QCOMPARE(names(rs), (QStringList{"Aluminium", "Järn", "Koppar", "Zink"}));
        // After the insert, an old row still has its own left-out values fetched by its own ID.
        QVERIFY(rs.findId(1));
        QCOMPARE(rs.text(QStringLiteral("DescriptionEN")), QStringLiteral("Cast iron"));
    }

    void aRowGoneFromTheTableGivesNoColumnItsQueryLeftOut()
    {
        EditRecordset rs(*db, QStringLiteral("SELECT ID, Name FROM Metal ORDER BY Name"),
                         EditRecordset::Columns::OfTable);
        // Removes the row after the snapshot was taken, so the list still shows it though the
        // table has none.
        db->exec(QStringLiteral("DELETE FROM Metal WHERE ID = 3"));
        QVERIFY(rs.findId(3));
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Koppar")); // kept in the snapshot
        // The missing row is reported as an error and not passed off as a NULL, which would look
        // like an empty description. The failure concerns this row alone; the next one is read as
        // usual.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("Description")));
        QVERIFY(rs.findId(1));
        QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("Gjutjärn"));
    }

    // The inner blocks matter: the destructor decides the outcome when the scope ends. Note holds
    // one row, so the count is 1 after the block without commit and 0 after the one with it.
    void aTransactionLeftWithoutCommitRollsBack()
    {
        {
            Transaction transaction(*db);
            db->exec(QStringLiteral("DELETE FROM Note"));
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Note")), QStringLiteral("1"));
        {
            Transaction transaction(*db);
            db->exec(QStringLiteral("DELETE FROM Note"));
            transaction.commit();
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Note")), QStringLiteral("0"));
    }
};

// Needs no display, as only a core application object is created.
QTEST_GUILESS_MAIN(EditRecordsetTest)
#include "test_editrecordset.moc"
