// The counters of row IDs that a database without them gets: the highest
// ID of each range, from the rows and from what the grades still refer to.

#include "support/TestFolder.h"

#include "data/RowIds.h"
#include "state/Globals.h"

#include <QtTest>

// Checks what IdCounter holds once startGlobals has run on a database that lacks the table. Each
// data row gives SQL statements, a table name and the expected pair. The test drops IdCounter,
// runs the statements over a connection of its own, lets that connection go at the end of its
// scope and then calls startGlobals. Low IDs such as 4 and high ones such as 1000000007 are
// counted apart, and a range without rows or grades stays at 0.
class RowIdsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countersStartAfterTheHighestIdOfEachRange_data()
    {
        QTest::addColumn<QStringList>("sql"); // run on a database without counters
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("counters"); // "LastMakerId LastOwnId"

        QTest::newRow("an empty table") << QStringList{} << "Metal"
                                        << "0 0";
        QTest::newRow("rows in both ranges")
            << QStringList{"INSERT INTO Metal (ID, Egen, Med) VALUES (4, 0, -1), (1000000007, -1, -1)"} << "Metal"
            << "4 1000000007";
        // The rows alone would give 4 and 1000000007, but the grades name metals 9 and 1000000020,
        // so those win. Otherwise a new row could get an ID that old grades still point to.
        QTest::newRow("grades of deleted rows in both ranges, above the rows")
            << QStringList{"INSERT INTO Metal (ID, Egen, Med) VALUES (4, 0, -1), (1000000007, -1, -1)",
                           "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES "
                           "(1, 1, 1, 9, '+', 0), (1, 1, 1, 1000000020, '+', -1)"}
            << "Metal"
            << "9 1000000020";
        QTest::newRow("another group's grades do not count")
            << QStringList{"INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES "
                           "(1, 1, 1, 9, '+', 0)"}
            << "Metal"
            << "0 0";
        // ConcID 12 comes from relMisc and 1000000003 from relTight, so one pair is gathered
        // across several grade tables.
        QTest::newRow("concentrations: every group's grades, not the all-concentrations -1")
            << QStringList{"INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES "
                           "(1, 12, 1, 1, '+', 0), (1, -1, 1, 2, '+', 0)",
                           "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES "
                           "(1, 1000000003, 1, 1, '+', -1)"}
            << "Conc"
            << "12 1000000003";
        QTest::newRow("chemicals: the grades' chemical") << QStringList{"INSERT INTO relPlast (ChemID, ConcID, TempID, "
                                                                        "PlastID, TheValue, Egen) VALUES "
                                                                        "(80, -1, 1, 1, '+', 0)"}
                                                         << "Chemical"
                                                         << "80 0";
    }

    void countersStartAfterTheHighestIdOfEachRange()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, table);
        QFETCH(QString, counters);
        TestFolder folder;
        {
            std::unique_ptr<Database> db = folder.open();
            // Must come before startGlobals, which then finds no counters and has to work them
            // out.
            db->exec(QStringLiteral("DROP TABLE IdCounter"));
            for (const QString& statement : sql)
                db->exec(statement);
        }
        folder.startGlobals();
        QCOMPARE(SqlValue(QStringLiteral("SELECT LastMakerId || ' ' || LastOwnId FROM IdCounter WHERE TableName = '")
                          + table + QLatin1Char('\'')),
                 counters);
        // Seven rows whichever table the data row names, so the other tables get their counters
        // too.
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM IdCounter")), QStringLiteral("7"));
    }
};

QTEST_MAIN(RowIdsTest)
#include "test_rowids.moc"
