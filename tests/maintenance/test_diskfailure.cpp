// The record editors when the disk goes away in the middle of a save or a
// delete and comes back: the failure is reported, nothing of it is stored,
// and the same Save (or Delete) pressed again stores it once, whole.

#include "support/EditorDriver.h"
#include "support/Editors.h"
#include "support/FaultyDisk.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "platform/widgets/FormulaControl.h"
#include "state/Globals.h"
#include "texts/Texter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

struct Case {
    QString window;
    QString table;
    QStringList columns; // of txtFields(1) on, as the editor writes them
    int fields;          // visible fields typed into, from txtFields(1)
};

Case caseOf(const QString& window)
{
    if (window == QLatin1String("frmUMetal"))
        return {window, QStringLiteral("Metal"), {QStringLiteral("Name"), QStringLiteral("Description")}, 2};
    return {window,
            QStringLiteral("Chemical"),
            {QStringLiteral("Formula"), QStringLiteral("NameSE"), QStringLiteral("NameEN"), QStringLiteral("NameGE"),
             QStringLiteral("NoteSE"), QStringLiteral("NoteEN"), QStringLiteral("NoteGE"), QStringLiteral("NickNameGE"),
             QStringLiteral("NickNameEN"), QStringLiteral("NickNameSE")},
            10};
}

// A text of its own for each field and each attempt.
QString typed(int field, int attempt)
{
    return QStringLiteral("Fält %1 försök %2 ").arg(field).arg(attempt) + QString(200, QChar(u'å' + field));
}

QString column(const QString& table, const QString& name, qint64 id)
{
    return SqlValue(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(name, table).arg(id));
}

} // namespace

class DiskFailureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ResetGlobals(); }

    void saveStoresOnceTheDiskIsBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("adding");
        QTest::newRow("material editor, new row") << "frmUMetal" << true;
        QTest::newRow("material editor, changed row") << "frmUMetal" << false;
        QTest::newRow("chemical editor, new entry") << "frmUReagex" << true;
        QTest::newRow("chemical editor, changed entry") << "frmUReagex" << false;
    }

    // The disk goes at each write of the save in turn, until the save is
    // done before it goes.
    void saveStoresOnceTheDiskIsBack()
    {
        QFETCH(QString, window);
        QFETCH(bool, adding);
        const Case c = caseOf(window);
        TestFolder folder(TestFolder::Data::Delivered);
        FaultyDisk disk;
        folder.startGlobals();
        gUnderhall = true; // the delivered rows may be changed
        int writePoint = 0;
        for (;; ++writePoint) {
            QVERIFY2(writePoint < 100, "the save never got through");
            RecordingPlatform rec;
            std::unique_ptr<QDialog> editor = MakeEditor(window);
            editor->show();
            EditorDriver d(editor.get());
            auto* formula = editor->findChild<FormulaControl*>();
            qint64 id = 0;
            if (adding) {
                QVERIFY(d.press("cmdAdd"));
            } else {
                d.list()->setCurrentRow(3);
                id = d.field(0)->text().toLongLong();
                QVERIFY(id > 0);
                QVERIFY(d.press("cmdEdit"));
            }
            const QString whole = DatabaseDump();
            const QString others = DatabaseDump(c.table, id);
            const int firstTyped = formula ? 2 : 1;
            for (int i = firstTyped; i <= c.fields; ++i)
                QVERIFY(d.type(i, typed(i, writePoint)));
            if (formula)
                formula->setPlainText(typed(1, writePoint));
            // Where the row is, and that it holds every text whole.
            const auto stored = [&]() -> qint64 {
                Statement st = gDB->prepare(QStringLiteral("SELECT count(*), max(ID) FROM %1 WHERE %2 = ?")
                                                .arg(c.table, c.columns.at(firstTyped - 1)));
                st.bind(1, typed(firstTyped, writePoint));
                if (!st.step() || st.int64(0) != 1)
                    return 0;
                const qint64 found = st.int64(1);
                for (int i = 1; i <= c.fields; ++i)
                    if (column(c.table, c.columns.at(i - 1), found) != typed(i, writePoint))
                        return 0;
                return found;
            };

            disk.pullAfter(writePoint);
            QVERIFY(d.press("cmdUpdate"));
            const bool failed = disk.pulled();
            disk.putBack();
            QStringList boxes;
            if (failed) {
                boxes << QStringLiteral("disk I/O error");
                QCOMPARE(rec.boxTexts(), boxes);
                QVERIFY(d.editMode());
                // All or nothing: the disk may go after the engine has
                // finished its commit, though it reports the failure.
                const bool landed = DatabaseDump() != whole;
                if (landed) {
                    QVERIFY(stored() != 0);
                    QCOMPARE(DatabaseDump(c.table, stored()), others);
                }
                QVERIFY(d.press("cmdUpdate"));
                // The new row is there already: the duplicate test says so.
                if (landed && adding)
                    boxes << TextTillAndra(window == QLatin1String("frmUMetal") ? QStringLiteral("R0069")
                                                                                : QStringLiteral("R0064"));
            }
            QCOMPARE(rec.boxTexts(), boxes);
            QVERIFY(!d.editMode());
            const qint64 row = stored();
            QVERIFY(row != 0);
            QVERIFY(!adding || row != id);
            // Nothing else is written.
            QCOMPARE(DatabaseDump(c.table, row), others);
            if (!failed)
                break;
        }
        QVERIFY2(writePoint > 2, qPrintable(QString::number(writePoint)));
    }

    void deleteRemovesOnceTheDiskIsBack()
    {
        TestFolder folder(TestFolder::Data::Delivered);
        FaultyDisk disk;
        folder.startGlobals();
        gUnderhall = true;
        int writePoint = 0;
        for (;; ++writePoint) {
            QVERIFY2(writePoint < 60, "the delete never got through");
            RecordingPlatform rec;
            std::unique_ptr<QDialog> editor = MakeEditor(QStringLiteral("frmUReagex"));
            editor->show();
            EditorDriver d(editor.get());
            // Each time another entry with grades in every group.
            const qint64 id = SqlValue(QStringLiteral("SELECT min(ChemID) FROM relMetal WHERE ChemID IN (SELECT ChemID "
                                                      "FROM relPlast) AND ChemID IN (SELECT ChemID FROM relTight)"))
                                  .toLongLong();
            QVERIFY(id > 0);
            const QString name = SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = %1").arg(id));
            QVERIFY(d.select(name));
            const QString grades = QStringLiteral("SELECT (SELECT count(*) FROM relMetal WHERE ChemID = %1) + "
                                                  "(SELECT count(*) FROM relPlast WHERE ChemID = %1) + "
                                                  "(SELECT count(*) FROM relTight WHERE ChemID = %1)")
                                       .arg(id);
            const QString before = DatabaseDump();

            rec.answers = {Msg::Yes, Msg::Ok, Msg::Yes};
            disk.pullAfter(writePoint);
            QVERIFY(d.press("cmdDelete"));
            const bool failed = disk.pulled();
            disk.putBack();
            if (failed) {
                QCOMPARE(rec.boxTexts(),
                         (QStringList{QStringLiteral("Är du säker?"), QStringLiteral("disk I/O error")}));
                QCOMPARE(d.selectedText(), name);
                // All or nothing, as for a save.
                if (DatabaseDump() == before) {
                    QVERIFY(d.press("cmdDelete"));
                    QCOMPARE(rec.boxes.size(), 3);
                }
            } else {
                QCOMPARE(rec.boxes.size(), 1);
            }
            QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = %1").arg(id)),
                     QStringLiteral("0"));
            QCOMPARE(SqlValue(grades), QStringLiteral("0"));
            if (!failed)
                break;
        }
        QVERIFY2(writePoint > 2, qPrintable(QString::number(writePoint)));
    }
};

QTEST_MAIN(DiskFailureTest)
#include "test_diskfailure.moc"
