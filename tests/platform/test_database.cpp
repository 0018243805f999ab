// The encrypted connection: cipher, the exclusive lock kept through a disk
// failure, and case-insensitive text comparison.

#include "support/FaultyDisk.h"
#include "support/TestFolder.h"

#include "platform/Database.h"
#include "state/Globals.h"

#include <QFile>
#include <QtTest>

// Runs the application's database layer against real database files, each test working in a
// TestFolder of its own. Qt Test calls the private slots, and a slot whose name ends in _data
// supplies the rows for its namesake, which runs once per row with a fresh folder. Statements go
// through the connection under test, so the cipher, the file lock and the text comparison are
// exercised as callers meet them. The one state shared between tests is the global gSprak, which
// steers sorting and is reset after each run.
class DatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row, so a language left in gSprak by one run can't
    // change the sorting seen by the next.
    void cleanup() { ResetGlobals(); }

    void cipherIsLinked()
    {
        TestFolder folder;
        auto db = folder.open();
        Statement st = db->prepare(QStringLiteral("PRAGMA cipher_version"));
        QVERIFY(st.step());
        QVERIFY(!st.text(0).isEmpty());
    }

    void fileIsUnreadableWithoutTheKey()
    {
        TestFolder folder(TestFolder::Data::Delivered);
        QFile file(folder.file(QStringLiteral("Reagex.db")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A plain SQLite file begins with this text and keeps its schema and strings readable, so
        // the raw bytes are searched for all three: header, schema and content.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains("CREATE TABLE"));
        QVERIFY(!bytes.contains("Sulphuric"));

        // Both a missing and a wrong key have to fail in the constructor itself, before any
        // statement is run. Error 26 is SQLITE_NOTADB, SQLite's answer when the first page makes
        // no sense to it.
        for (const QByteArray& key : {QByteArray(), QByteArrayLiteral("wrong1")}) {
            try {
                Database db(folder.file(QStringLiteral("Reagex.db")), key, Database::Mode::Exclusive);
                QFAIL("opened without the right key");
            } catch (const DbError& e) {
                QCOMPARE(e.number(), 26L); // not a database
            }
        }
    }

    // A drive removed while a transaction is written and put back: the
    // connection's files stay broken, so it opens anew at its next use,
    // which finds the write all there or rolled back, and keeps the file
    // to itself. The disk goes at each write of the transaction in turn.
    void connectionIsUsableOnceTheDiskIsBack()
    {
        TestFolder folder;
        FaultyDisk disk;
        Database db(folder.file(QStringLiteral("Reagex.db")), TestFolder::password(), Database::Mode::Exclusive);
        // Gives all Temp texts joined by bars, sorted by ID in the inner query so that they can be
        // compared with a string that grows by appending. The statement ends with the lambda, so
        // no open read is left to disturb the next transaction.
        const auto temps = [&db] {
            Statement st = db.prepare(QStringLiteral("SELECT group_concat(Temp, '|') FROM (SELECT Temp FROM Temp "
                                                     "ORDER BY ID)"));
            return st.step() ? st.text(0) : QString();
        };
        QString stored;
        int writePoint = 0;
        // Each pass lets the disk go one write later than the pass before, until a transaction
        // finishes before its turn comes. The limit of 100 turns an endless loop into a failed
        // test.
        for (;; ++writePoint) {
            QVERIFY2(writePoint < 100, "the transaction never got through");
            const QString rows = QStringLiteral("%1a|%1b|%1c").arg(writePoint);
            disk.pullAfter(writePoint);
            bool failed = false;
            try {
                // Declared inside the try block, so on an error its destructor runs before the
                // catch body, while the disk is still away. Leaving the transaction has to work in
                // that state too.
                Transaction transaction(db);
                // Long enough to span several pages.
                for (const QString& row : rows.split(QLatin1Char('|')))
                    db.prepare(QStringLiteral("INSERT INTO Temp (Temp, Egen, Med) VALUES (?, 0, -1)"))
                        .bind(1, row + QString(3000, QLatin1Char(' ')))
                        .exec();
                // A second change to the same pages within the transaction. It also strips the
                // padding, so a completed write reads as plain "2a|2b|2c", and the condition
                // leaves rows of earlier passes alone.
                db.exec(QStringLiteral("UPDATE Temp SET Temp = rtrim(Temp) WHERE Temp LIKE '% '"));
                transaction.commit();
            } catch (const DbError& e) {
                failed = true;
                // Only the missing disk may be the cause; any other database error ends the test
                // with its own text.
                QVERIFY2(disk.pulled(), qPrintable(e.description()));
            }
            disk.putBack();
            // The next use works, and what it finds is all or nothing.
            const QString now = temps();
            // A failed commit may still have reached the file, so the outcome is taken from what
            // is read. With "0a|0b|0c" stored and pass 1 failing, an unchanged text means rolled
            // back; otherwise the text must be exactly "0a|0b|0c|1a|1b|1c". Half a transaction,
            // such as one ending in "1a", matches neither.
            if (!failed || now != stored)
                stored += (stored.isEmpty() ? QString() : QStringLiteral("|")) + rows;
            QCOMPARE(now, stored);
            if (!failed)
                break;
        }
        // Shows that the disk really failed at points 0, 1 and 2 at least, and that the loop
        // didn't just succeed at once.
        QVERIFY2(writePoint > 2, qPrintable(QString::number(writePoint)));
        db.exec(QStringLiteral("INSERT INTO Temp (Temp, Egen, Med) VALUES ('last', 0, -1)"));
        QVERIFY(temps().endsWith(QStringLiteral("|last")));
        // Still held exclusively.
        try {
            // Reopening after the failures must have taken the exclusive lock again, so another
            // connection gets error 5, SQLITE_BUSY.
            folder.open();
            QFAIL("a second connection read the database");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 5L);
        }
    }

    void textComparisonIgnoresCaseOfEveryLetter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("matches");
        // SQLite's own LIKE folds only ASCII letters, so the rows with national letters depend on
        // the comparison that the connection installs.
        QTest::newRow("like national letter") << "Ättiksyra"
                                              << "LIKE"
                                              << "%ättik%" << true;
        QTest::newRow("like upper query") << "ättiksyra"
                                          << "LIKE"
                                          << "%ÄTTIK%" << true;
        QTest::newRow("equal å ö") << "Svavelsyra Åö"
                                   << "="
                                   << "SVAVELSYRA åÖ" << true;
        QTest::newRow("like é ü") << "Crème Müller"
                                  << "LIKE"
                                  << "%CRÈME MÜ%" << true;
        QTest::newRow("underscore is one character") << "H2SO4"
                                                     << "LIKE"
                                                     << "%h_so%" << true;
        QTest::newRow("percent inside") << "Natriumhydroxid"
                                        << "LIKE"
                                        << "%natrium%xid%" << true;
        // Case is ignored but the letter is not: a and ä stay different.
        QTest::newRow("different letter") << "Ättiksyra"
                                          << "LIKE"
                                          << "%attik%" << false;
        QTest::newRow("quote") << "O'Brien"
                               << "LIKE"
                               << "%'b%" << true;
        QTest::newRow("blank matters") << "Ättiksyra"
                                       << "LIKE"
                                       << "% ättik%" << false;
    }

    void textComparisonIgnoresCaseOfEveryLetter()
    {
        QFETCH(QString, stored);
        QFETCH(QString, condition);
        QFETCH(QString, argument);
        QFETCH(bool, matches);
        TestFolder folder;
        auto db = folder.open();
        // The only row these conditions can find has ID 1, so the count below is 1 for a match and
        // 0 otherwise.
        Statement insert = db->prepare(QStringLiteral("INSERT INTO Chemical (ID, NameSE) VALUES (1, ?)"));
        insert.bind(1, stored).exec();
        // The operator is put into the SQL because it can't be a parameter; the text is bound,
        // which lets the row with a quote through unchanged.
        Statement query = db->prepare(QStringLiteral("SELECT count(*) FROM Chemical WHERE NameSE %1 ?").arg(condition));
        query.bind(1, argument);
        QVERIFY(query.step());
        QCOMPARE(query.int64(0) == 1, matches);
    }

    void orderFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("order");
        // Here å and ä count as a and ö as o, so ÅNGA precedes ättika by its second letter, n
        // before t.
        const QStringList english{"A", "ÅNGA", "ättika", "b", "Öl", "zink"};
        QTest::newRow("Svenska: å, ä, ö after z") << "Svenska" << QStringList{"A", "b", "zink", "ÅNGA", "ättika", "Öl"};
        QTest::newRow("English: ä with a") << "English" << english;
        QTest::newRow("any other language as English") << "Deutsch" << english;
    }

    void orderFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, order);
        TestFolder folder;
        // Opened before the language is known, as at start-up.
        auto db = folder.open();
        db->exec(QStringLiteral("INSERT INTO Chemical (ID, NameSE) VALUES "
                                "(1, 'Öl'), (2, 'ättika'), (3, 'ÅNGA'), (4, 'zink'), (5, 'b'), (6, 'A')"));
        auto names = [&] {
            Statement st = db->prepare(QStringLiteral("SELECT NameSE FROM Chemical ORDER BY NameSE"));
            QStringList out;
            while (st.step())
                out << st.text(0);
            return out;
        };
        // Sorts once in Swedish before switching, so that a connection which fixed its sorting at
        // first use would fail the rows for other languages.
        gSprak = QStringLiteral("Svenska");
        names();
        gSprak = language;
        QCOMPARE(names(), order);
    }

    // Only the order of unequal texts follows the alphabet: what "=" finds
    // is the same in every language.
    void equalityIsTheSameInEveryLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("equal");
        QTest::newRow("letter case") << "Ättika ÅNGA"
                                     << "äTTIKA ånga" << true;
        QTest::newRow("ASCII letter case") << "Zinc 10%"
                                           << "zINC 10%" << true;
        QTest::newRow("a is not å") << "Anga"
                                    << "Ånga" << false;
        // Swedish sorting files ü with y, so an equality borrowed from the sort order could
        // wrongly join these two.
        QTest::newRow("ü is not y") << "Dyr"
                                    << "Dür" << false;
        // An a followed by the combining ring U+030A looks like å but consists of two code points,
        // and no normalising takes place.
        QTest::newRow("decomposed å is not å") << QString::fromUtf8("a\xcc\x8anga") << "ånga" << false;
        // The octal escape ends after three digits; a hexadecimal one would swallow the b as a
        // further digit.
        QTest::newRow("a control character counts") << "ab"
                                                    << "a\001b" << false;
        QTest::newRow("punctuation counts") << "co-op"
                                            << "coop" << false;
        QTest::newRow("trailing blank counts") << "Salt"
                                               << "Salt " << false;
    }

    void equalityIsTheSameInEveryLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, argument);
        QFETCH(bool, equal);
        TestFolder folder;
        auto db = folder.open();
        db->prepare(QStringLiteral("INSERT INTO Chemical (ID, NameSE) VALUES (1, ?)")).bind(1, stored).exec();
        // The connection and the stored row stay the same while the language changes, so a
        // difference between passes can come only from gSprak. The language is also the message if
        // a pass fails.
        for (const char* language : {"Svenska", "English", ""}) {
            gSprak = QLatin1String(language);
            Statement query = db->prepare(QStringLiteral("SELECT count(*) FROM Chemical WHERE NameSE = ?"));
            query.bind(1, argument);
            QVERIFY(query.step());
            QVERIFY2((query.int64(0) == 1) == equal, language);
        }
    }

    void deliveredDataLoads()
    {
        TestFolder folder(TestFolder::Data::Delivered);
        auto db = folder.open();
        // Gathers five counts in one row. The fixed IDs must all be present, hence exact counts
        // such as 6 for IDs 1 to 6, while the list of chemicals may grow beyond 60.
        Statement st = db->prepare(QStringLiteral(
            "SELECT (SELECT count(*) FROM Chemical), (SELECT count(*) FROM Plast WHERE ID BETWEEN 1 AND 6),"
            " (SELECT count(*) FROM Metal WHERE ID IN (1, 5, 7, 8)),"
            " (SELECT count(*) FROM Tight WHERE ID IN (2, 3, 4, 5, 7, 8)),"
            " (SELECT count(*) FROM relMetal WHERE ConcID = -1)"));
        QVERIFY(st.step());
        QVERIFY(st.int64(0) >= 60);
        QCOMPARE(st.int64(1), 6);
        QCOMPARE(st.int64(2), 4);
        QCOMPARE(st.int64(3), 6);
        QVERIFY(st.int64(4) > 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DatabaseTest)

#include "test_database.moc"
