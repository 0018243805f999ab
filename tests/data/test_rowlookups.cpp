// Ownership and shown flags through the shared row look-ups.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "data/RowLookups.h"
#include "state/Globals.h"

#include <QtTest>

// Runs the shared look-ups against a small database that init builds anew before each test and
// each data row. Rows 1 and 2 carry opposite own flags, and the flags are swapped between Conc and
// the other tables, so a plain true or false tells which table GetEgen read. A RecordingPlatform
// made inside a test collects the message boxes, which shows whether a look-up failed quietly or
// reported itself. Tests may break the global database, because the next init starts from a new
// folder.
class RowLookupsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        folder->startGlobals();
        gTitel = QStringLiteral("T");
        Sql(QStringLiteral("INSERT INTO Chemical (ID, NameSE, Egen, Med) VALUES (7, 'Egen kemikalie', -1, -1)"));
        // Row 1 is own in Conc only and row 2 in Metal only, so the table
        // that answers shows which marker was taken.
        Sql(QStringLiteral(
            "INSERT INTO Conc (ID, ConcentrationSE, Egen, Med) VALUES (1, '10%', -1, -1), (2, '20%', 0, -1)"));
        Sql(QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20ºC', 0, -1), (2, '40ºC', -1, -1)"));
        for (const char* table : {"Metal", "Plast", "Tight", "Misc"})
            Sql(QStringLiteral("INSERT INTO %1 (ID, Name, Egen, Med) VALUES (1, 'a', 0, -1), (2, 'b', -1, -1)")
                    .arg(QLatin1String(table)));
    }

    void cleanup() { folder.reset(); }

    void getEgenChoosesTableByMarker_data()
    {
        QTest::addColumn<int>("chemId");
        QTest::addColumn<int>("rowId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("own");
        // A chemical ID other than 0 is looked up in Chemical. The row ID of -1 and the empty text
        // play no part.
        QTest::newRow("chemical by ID") << 7 << -1 << "" << true;
        QTest::newRow("chemical without row") << 99 << -1 << "(Metall)" << false;
        QTest::newRow("concentration") << 0 << 1 << "Koncentrationer (Koncentration)" << true;
        // From here to the plastic, row 2 is own in the named table but not in Conc. A marker that
        // is not recognised would give false.
        QTest::newRow("temperature") << 0 << 2 << "x (Temperatur)" << true;
        QTest::newRow("metal") << 0 << 2 << "Metaller (Metall)" << true;
        QTest::newRow("other") << 0 << 2 << "(Övrigt)" << true;
        QTest::newRow("seal") << 0 << 2 << "(Tätning)" << true;
        QTest::newRow("plastic") << 0 << 2 << "(Plast)" << true;
        // Row 1 of Conc is own, so a match that ignored case would return true here.
        QTest::newRow("case-sensitive marker") << 0 << 1 << "(koncentration)" << false;
        // (Koncentration) is tried before (Metall) wherever it stands.
        QTest::newRow("table order beats text order") << 0 << 1 << "(Metall) (Koncentration)" << true;
        // Row 2 is own in Metal and not in Conc, so false proves that Conc answered although
        // (Metall) stands first in the text.
        QTest::newRow("table order, other row") << 0 << 2 << "(Metall) (Koncentration)" << false;
    }

    void getEgenChoosesTableByMarker()
    {
        QFETCH(int, chemId);
        QFETCH(int, rowId);
        QFETCH(QString, text);
        QFETCH(bool, own);
        RecordingPlatform recorder;
        QCOMPARE(GetEgen(chemId, rowId, text), own);
        QVERIFY(recorder.boxes.isEmpty());
    }

    void getEgenWithoutMarkerRunsNoQuery()
    {
        RecordingPlatform recorder;
        // Without the database the two calls differ: no marker gives false in silence, while
        // chemical 7 needs a query and so gives false with one message box.
        gDB.reset(); // a query would fail now
        QCOMPARE(GetEgen(0, 1, QStringLiteral("no marker here")), false);
        QVERIFY(recorder.boxes.isEmpty());
        QCOMPARE(GetEgen(7, -1, QString()), false);
        QCOMPARE(recorder.boxes.size(), 1);
        QVERIFY(recorder.boxes[0].text.endsWith(QStringLiteral(") in procedure GetEgen in Module mMain")));
    }

    void shownFlags()
    {
        RecordingPlatform recorder;
        // Counts by walking the record set to its end. A null result counts as 0, just like an
        // empty one.
        auto count = [](int kind, bool shown, bool hidden) {
            auto rs = GetValdaMaterial(kind, shown, hidden);
            int n = 0;
            for (; rs && !rs->eof(); rs->moveNext())
                ++n;
            return n;
        };
        QVERIFY(!FilterPa());
        QVERIFY(SetValdaMaterial(MaterialKind::Tight, 2, false));
        QCOMPARE(SqlValue(QStringLiteral("SELECT Med FROM Tight WHERE ID = 2")), QStringLiteral("0"));
        QVERIFY(FilterPa());
        // With neither flag set both rows come back, hidden or not.
        QCOMPARE(count(MaterialKind::Tight, false, false), 2);
        QCOMPARE(count(MaterialKind::Tight, true, true), 1); // only-shown wins
        QCOMPARE(count(MaterialKind::Tight, false, true), 1);
        auto hidden = GetValdaMaterial(MaterialKind::Tight, false, true);
        // The counts for shown and hidden are both 1, so the name is what proves that the hidden
        // row is the one delivered.
        QCOMPARE(hidden->field(QStringLiteral("Name")).toString(), QStringLiteral("b"));
        QVERIFY(SetValdaMaterial(MaterialKind::Tight, 2, true));
        QVERIFY(!FilterPa());
        // No such row: nothing written, still true.
        QVERIFY(SetValdaMaterial(MaterialKind::Conc, 42, false));
        QVERIFY(!FilterPa());
        QVERIFY(recorder.boxes.isEmpty());
    }

    void filterWithEmptyTablesAndHiddenTemperature()
    {
        RecordingPlatform recorder;
        for (const char* table : {"Chemical", "Conc", "Temp", "Metal", "Plast", "Tight", "Misc"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QVERIFY(!FilterPa());
        // A hidden temperature is enough to switch the filter on, although no material,
        // concentration or chemical exists.
        Sql(QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (9, '90ºC', 0, 0)"));
        QVERIFY(FilterPa());
        QVERIFY(recorder.boxes.isEmpty());
    }

    void badKindReportsTwice()
    {
        RecordingPlatform recorder;
        // Kinds 9 and 0 match no table. The getter answers with null and the setter with false,
        // each after a message box.
        QVERIFY(GetValdaMaterial(9, false, false) == nullptr);
        QCOMPARE(recorder.boxes.size(), 1);
        QVERIFY(recorder.boxes[0].text.endsWith(QStringLiteral(") in procedure GetValdaMaterial in Module mMain")));
        QVERIFY(!SetValdaMaterial(0, 1, true));
        QVERIFY(recorder.boxes.last().text.endsWith(QStringLiteral(") in procedure SetValdaMaterial in Module mMain")));

        recorder.boxes.clear();
        gDB.reset();
        QVERIFY(!FilterPa());
        // FilterPa relies on GetValdaMaterial, so one lost database is reported twice: first by
        // the inner call, then by FilterPa itself.
        QCOMPARE(recorder.boxes.size(), 2);
        QVERIFY(recorder.boxes[0].text.contains(QStringLiteral("GetValdaMaterial")));
        QVERIFY(recorder.boxes[1].text.endsWith(QStringLiteral(") in procedure FilterPå in Module mMain")));
    }

    void userMode()
    {
        // User mode is the opposite of gUnderhall, which is false after startGlobals.
        QVERIFY(IsUserMode());
        gUnderhall = true;
        QVERIFY(!IsUserMode());
    }
};

QTEST_MAIN(RowLookupsTest)
#include "test_rowlookups.moc"
