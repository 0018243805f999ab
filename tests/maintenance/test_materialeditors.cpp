// The four material editors, driven through their windows; each case runs
// over every editor to which it applies.

#include "support/EditorDriver.h"
#include "support/Editors.h"
#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "state/Globals.h"
#include "texts/Texter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// What differs between the editors as far as these tests are concerned. Table and column names
// cannot be bound as SQL parameters, so they are put into the statement text; the pointers are to
// string literals and stay valid throughout.
struct Material {
    const char* window;
    const char* table;
    // The table whose rows refer to a material by ID, through gradeColumn. fillTable() puts one
    // row there for material 1, and the delete case counts it afterwards.
    const char* gradeTable;
    const char* gradeColumn;
    // The text key of the message shown when a new name is refused as a duplicate.
    const char* duplicateKey;
};

// A row added here takes part in each case that uses forEachMaterial(). The cases for languages
// other than Swedish name their editors themselves and have to be extended by hand.
const Material kMaterials[] = {
    {"frmUMisc", "Misc", "relMisc", "MiscID", "R0072"},
    {"frmUPlast", "Plast", "relPlast", "PlastID", "R0085"},
    {"frmUTight", "Tight", "relTight", "TightID", "R0109"},
    {"frmUMetal", "Metal", "relMetal", "MetalID", "R0069"},
};

// Returns a reference into the constant array, so callers may keep it for the whole case. An
// unknown name ends the program, because qFatal does not return.
const Material& material(const QString& window)
{
    for (const Material& m : kMaterials)
        if (window == QLatin1String(m.window))
            return m;
    qFatal("no such editor");
}

// Three rows whose English names sort otherwise than their Swedish ones:
// Järn (1, delivered), Aluminium (2, own, no description), Koppar (3,
// delivered and hidden). Järn has a grade.
void fillTable(const Material& m)
{
    // Only Tight has the German columns; naming them for another table would make the INSERT fail.
    const bool german = QLatin1String(m.table) == QLatin1String("Tight");
    const QString columns = german
        ? QStringLiteral("ID, Name, Description, NameEN, DescriptionEN, NameDE, DescriptionDE, Egen, Med")
        : QStringLiteral("ID, Name, Description, NameEN, DescriptionEN, Egen, Med");
    // By Swedish name the order is rows 1, 2, 3 as Aluminium, Järn, Koppar. By English name it
    // would be Aluminium, Copper, Iron, so a list showing Iron before Copper proves that the
    // Swedish order was used.
    const QStringList rows = german
        ? QStringList{"1, 'Järn', 'Gjutjärn', 'Iron', 'Cast iron', 'Eisen', 'Gusseisen', 0, -1",
                      "2, 'Aluminium', NULL, 'Aluminium', NULL, 'Aluminium', NULL, -1, -1",
                      "3, 'Koppar', 'Ren', 'Copper', 'Pure', 'Kupfer', 'Rein', 0, 0"}
        : QStringList{"1, 'Järn', 'Gjutjärn', 'Iron', 'Cast iron', 0, -1",
                      "2, 'Aluminium', NULL, 'Aluminium', NULL, -1, -1", "3, 'Koppar', 'Ren', 'Copper', 'Pure', 0, 0"};
    for (const QString& row : rows)
        Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(m.table), columns, row));
    // Material ID 1 is Järn, the row that the delete case removes.
    Sql(QStringLiteral("INSERT INTO %1 (ChemID, ConcID, TempID, %2, TheValue, Egen) VALUES (1, 1, 1, 1, '+', 0)")
            .arg(QLatin1String(m.gradeTable), QLatin1String(m.gradeColumn)));
}

// One row as a single text to compare, in the order Name, Description, NameEN, DescriptionEN,
// Egen, Med. In SQL, joining with NULL gives NULL, so the texts go through ifnull; this also keeps
// NULL apart from an empty text, which leaves nothing between two bars. The German columns are not
// included and need a query of their own.
QString rowOf(const Material& m, int id)
{
    return SqlValue(QStringLiteral("SELECT ifnull(Name, '<null>') || '|' || ifnull(Description, '<null>') || '|' || "
                                   "ifnull(NameEN, '<null>') || '|' || ifnull(DescriptionEN, '<null>') || '|' || Egen "
                                   "|| '|' || Med FROM %1 WHERE ID = %2")
                        .arg(QLatin1String(m.table))
                        .arg(id));
}

// Counts all rows, the hidden one too, so the untouched fixture gives 3.
int rowCount(const Material& m)
{
    return SqlValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(m.table))).toInt();
}

// Adds one data row per editor; the row names start with the editor's name.
template <class Fill> void forEachMaterial(Fill fill)
{
    for (const Material& m : kMaterials)
        fill(QString::fromLatin1(m.window));
}

} // namespace

// Most cases are data-driven: the _data slot adds a row per editor, and the case calls prepare()
// for a fresh folder and fixture, then open() for the window. The globals a case needs, such as
// the maintainer flag, are set between the two. Results are checked three ways: in the window
// through the driver, in the table through rowOf() and rowCount(), and in the message boxes
// through the recorder. cleanup() runs after each data row and takes down the window before the
// folder.
class MaterialEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<QDialog> window;

    // A fresh folder in the language, the fixture in the editor's table.
    void prepare(const QString& editor, const QString& language = QStringLiteral("Svenska"))
    {
        window.reset();
        // Any language but Swedish starts with the English text file, German and Finnish included.
        // Which columns the editor uses is decided by gSprak, set below.
        const bool english = language != QLatin1String("Svenska");
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty,
                                              english ? QStringLiteral("LangEN.ini") : QStringLiteral("LangSE.ini"));
        // Has to come before fillTable(), whose statements need the open database.
        folder->startGlobals();
        gSprak = language;
        fillTable(material(editor));
        recorder = std::make_unique<RecordingPlatform>();
    }

    EditorDriver open(const QString& editor)
    {
        // The old window goes before the new one is made, so two editors are not alive at once.
        // Drivers of the old window are of no use from here on.
        window.reset();
        window = MakeEditor(editor);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the editor did not show");
        return EditorDriver(window.get());
    }

private Q_SLOTS:
    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    // In Swedish all four editors agree. In other languages frmUMisc keeps to the Swedish texts,
    // frmUTight has German ones, and the rest, like frmUTight in a language without columns, fall
    // back to English.
    void listsAndShowsTheLanguagesTexts_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("shown"); // after selecting the second entry (row 1)

        // Both lists hold the rows in the order 2, 1, 3. The English one is therefore not
        // alphabetical, and its second entry is still row 1.
        const QStringList swedish{"Aluminium", "Järn", "Koppar"};
        const QStringList english{"Aluminium", "Iron", "Copper"};
        forEachMaterial([&](const QString& editor) {
            QTest::addRow("%s, Svenska", qPrintable(editor))
                << editor << "Svenska" << swedish << QStringList{"Järn", "Gjutjärn"};
        });
        QTest::newRow("frmUMisc, English: the Swedish texts")
            << "frmUMisc"
            << "English" << swedish << QStringList{"Järn", "Gjutjärn"};
        for (const char* editor : {"frmUPlast", "frmUTight", "frmUMetal"})
            QTest::addRow("%s, English: Swedish name order", editor)
                << editor << "English" << english << QStringList{"Iron", "Cast iron"};
        QTest::newRow("frmUTight, Deutsch")
            << "frmUTight"
            << "Deutsch" << QStringList{"Aluminium", "Eisen", "Kupfer"} << QStringList{"Eisen", "Gusseisen"};
        // The table has no German columns, so the expected texts are the English ones.
        QTest::newRow("frmUMetal, Deutsch: no German columns")
            << "frmUMetal"
            << "Deutsch" << english << QStringList{"Iron", "Cast iron"};
        QTest::newRow("frmUPlast, another language") << "frmUPlast"
                                                     << "Suomi" << english << QStringList{"Iron", "Cast iron"};
        QTest::newRow("frmUTight, another language") << "frmUTight"
                                                     << "Suomi" << english << QStringList{"Iron", "Cast iron"};
    }

    void listsAndShowsTheLanguagesTexts()
    {
        QFETCH(QString, editor);
        QFETCH(QString, language);
        QFETCH(QStringList, list);
        QFETCH(QStringList, shown);
        prepare(editor, language);
        EditorDriver d = open(editor);
        QCOMPARE(d.listTexts(), list);
        // The driver's text for no selection: opening an editor does not select a row.
        QCOMPARE(d.selectedText(), QStringLiteral("<none>"));
        // fieldTexts(2) covers fields 1 and 2, the name and the description. Field 0 holds the ID
        // and is checked by itself.
        QCOMPARE(d.fieldTexts(2), (QStringList{"", ""}));
        QVERIFY(!d.canEdit());
        QVERIFY(!d.canDelete());
        QVERIFY(d.fieldsReadOnly(2));

        // Chosen by position, since the text of row 1 depends on the language: "Järn", "Iron" or
        // "Eisen".
        QVERIFY(d.select(list.at(1)));
        QCOMPARE(d.fieldTexts(2), shown);
        QCOMPARE(d.field(0)->text(), QStringLiteral("1"));
        QVERIFY(d.select(list.at(0)));
        QCOMPARE(d.fieldTexts(2), (QStringList{"Aluminium", ""})); // a missing description shows empty
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    // frmUMisc is left out because it shows the Swedish texts in any case. Blanks are tried next
    // to NULL because both must count as a missing name.
    void aNameMissingInTheLanguageShowsTheSwedishOne_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // the name in the language: NULL or blanks
        for (const char* editor : {"frmUPlast", "frmUTight", "frmUMetal"}) {
            QTest::addRow("%s, English, no name", editor) << editor << "English"
                                                          << "NameEN" << QString();
            QTest::addRow("%s, English, blanks", editor) << editor << "English"
                                                         << "NameEN"
                                                         << "  ";
        }
        QTest::newRow("frmUTight, Deutsch, no name") << "frmUTight"
                                                     << "Deutsch"
                                                     << "NameDE" << QString();
    }

    // In the list only: the field shows the stored text, which a Save keeps.
    void aNameMissingInTheLanguageShowsTheSwedishOne()
    {
        QFETCH(QString, editor);
        QFETCH(QString, language);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        prepare(editor, language);
        const Material& m = material(editor);
        Statement st =
            gDB->prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = 1").arg(QLatin1String(m.table), column));
        // An invalid QVariant binds NULL. The blanks are bound as they are, so the two kinds of
        // missing name really differ in the table.
        st.bind(1, stored.isNull() ? QVariant() : QVariant(stored));
        st.exec();
        EditorDriver d = open(editor);
        QCOMPARE(d.listTexts().at(1), QStringLiteral("Järn"));
        QVERIFY(d.select(QStringLiteral("Järn")));
        // QString compares null and empty as equal, so this holds for the NULL row with its empty
        // field. For the other rows the two blanks must appear untrimmed.
        QCOMPARE(d.field(1)->text(), stored);
        QCOMPARE(d.field(0)->text(), QStringLiteral("1"));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    // Row 2 starts as "Aluminium|<null>|Aluminium|<null>|-1|-1". A Save may replace only the pair
    // of the editor's language: the first in Swedish, the second in English, and neither in
    // German, where the change is outside what rowOf() reads.
    void saveWritesTheLanguagesColumns_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row"); // row 2 after Edit, "Mässing", "Legering", Save

        forEachMaterial([&](const QString& editor) {
            QTest::addRow("%s, Svenska", qPrintable(editor)) << editor << "Svenska"
                                                             << "Mässing|Legering|Aluminium|<null>|-1|-1";
        });
        QTest::newRow("frmUMisc, English") << "frmUMisc"
                                           << "English"
                                           << "Mässing|Legering|Aluminium|<null>|-1|-1";
        for (const char* editor : {"frmUPlast", "frmUTight", "frmUMetal"})
            QTest::addRow("%s, English", editor) << editor << "English"
                                                 << "Aluminium|<null>|Mässing|Legering|-1|-1";
        QTest::newRow("frmUTight, Deutsch") << "frmUTight"
                                            << "Deutsch"
                                            << "Aluminium|<null>|Aluminium|<null>|-1|-1";
    }

    void saveWritesTheLanguagesColumns()
    {
        QFETCH(QString, editor);
        QFETCH(QString, language);
        QFETCH(QString, row);
        prepare(editor, language);
        const Material& m = material(editor);
        EditorDriver d = open(editor);
        // This name is the same in all three languages, and the row is an own one, so Edit is
        // enabled without the maintainer flag.
        QVERIFY(d.select(QStringLiteral("Aluminium")));
        QVERIFY(d.press("cmdEdit"));
        QVERIFY(d.editMode());
        QVERIFY(d.type(1, QStringLiteral("Mässing")));
        QVERIFY(d.type(2, QStringLiteral("Legering")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(rowOf(m, 2), row);
        // Only the frmUTight row is German, so the query can name its table directly.
        if (language == QLatin1String("Deutsch"))
            QCOMPARE(SqlValue(QStringLiteral("SELECT NameDE || '|' || DescriptionDE FROM Tight WHERE ID = 2")),
                     QStringLiteral("Mässing|Legering"));
        // Still three rows: the Save changed row 2 and did not add another.
        QCOMPARE(rowCount(m), 3);

        // Refreshed: nothing shown, so nothing can be changed by mistake.
        QVERIFY(!d.editMode());
        QVERIFY(d.listTexts().contains(QStringLiteral("Mässing")));
        QCOMPARE(d.selectedText(), QStringLiteral("<none>"));
        QCOMPARE(d.fieldTexts(2), (QStringList{"", ""}));
        QVERIFY(d.field(0)->text().isEmpty());
        QVERIFY(!d.canEdit());
        QVERIFY(!d.canDelete());
        QVERIFY(d.fieldsReadOnly(2));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void addedInEnglishHasNoSwedishTexts_data()
    {
        QTest::addColumn<QString>("editor");
        for (const char* editor : {"frmUPlast", "frmUTight", "frmUMetal"})
            QTest::newRow(editor) << editor;
    }

    void addedInEnglishHasNoSwedishTexts()
    {
        QFETCH(QString, editor);
        prepare(editor, QStringLiteral("English"));
        const Material& m = material(editor);
        {
            // The inner block ends the life of this driver before its window is destroyed below.
            EditorDriver d = open(editor);
            QVERIFY(d.press("cmdAdd"));
            QVERIFY(d.type(1, QStringLiteral("Nylon")));
            QVERIFY(d.press("cmdUpdate"));
        }
        // The Swedish columns stay NULL, while the description left blank in the window is stored
        // as an empty text, hence the two bars in a row.
        QCOMPARE(rowOf(m, 1'000'000'000), QStringLiteral("<null>|<null>|Nylon||-1|-1")); // the first own row
        // The window is closed before the language changes, so the next one loads its list in
        // Swedish from the start.
        window.reset();
        gSprak = QStringLiteral("Svenska");
        EditorDriver d = open(editor);
        // In Swedish the new row has no name to fall back on. It is listed with an empty text,
        // which sorts before the others.
        QCOMPARE(d.listTexts(), (QStringList{"", "Aluminium", "Järn", "Koppar"}));
    }

    // A new name is refused when it is part of a stored Swedish name, whatever the letter case.
    // The reverse does not count: "Kopparlegering" contains "Koppar" and is accepted.
    void duplicateTestOfANewName_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("setup"); // %1: the table
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");

        forEachMaterial([&](const QString& editor) {
            // The bytes must have a name of their own, because e points into them and is used by
            // all the rows below.
            const QByteArray name = editor.toLatin1();
            const char* e = name.constData();
            QTest::addRow("%s: part of a stored name, other letter case", e) << editor << "Svenska"
                                                                             << ""
                                                                             << "KOPP" << true;
            // The LIKE built into SQLite ignores case for ASCII letters only and would not match
            // "Ä" with "ä"; this row demands that the national letters match too.
            QTest::addRow("%s: national letters in another case", e) << editor << "Svenska"
                                                                     << ""
                                                                     << "JÄRN" << true;
            QTest::addRow("%s: longer name containing a stored one", e) << editor << "Svenska"
                                                                        << ""
                                                                        << "Kopparlegering" << false;
            // An empty text is part of every name, so it is refused here, and accepted in the next
            // row only because the table has been emptied.
            QTest::addRow("%s: empty name while rows have names", e) << editor << "Svenska"
                                                                     << ""
                                                                     << "" << true;
            QTest::addRow("%s: empty name in an empty table", e) << editor << "Svenska"
                                                                 << "DELETE FROM %1"
                                                                 << "" << false;
            QTest::addRow("%s: typed percent is a plain character", e) << editor << "Svenska"
                                                                       << ""
                                                                       << "%" << false;
            // As a wildcard the underscore would match the "ä" of "Järn" and the name would be
            // refused.
            QTest::addRow("%s: typed underscore is a plain character", e) << editor << "Svenska"
                                                                          << ""
                                                                          << "J_rn" << false;
            // The typed text has one backslash. Taken as an escape character it would vanish,
            // leave "Järn" and lead to a refusal.
            QTest::addRow("%s: typed escape character", e) << editor << "Svenska"
                                                           << ""
                                                           << "Jä\\rn" << false;
            // "50% L" occurs in "Ni 50% legering" once case is ignored. The percent in the setup
            // text survives arg() because no digit follows it.
            QTest::addRow("%s: a stored percent matches itself", e)
                << editor << "Svenska"
                << "INSERT INTO %1 (ID, Name) VALUES (9, 'Ni 50% legering')"
                << "50% L" << true;
            // "Iro" is part of "Iron", but the test looks at the Swedish names even when the
            // editor runs in English, and none of those contains it.
            QTest::addRow("%s: English name is not what is tested", e) << editor << "English"
                                                                       << ""
                                                                       << "Iro" << false;
        });
    }

    void duplicateTestOfANewName()
    {
        QFETCH(QString, editor);
        QFETCH(QString, language);
        QFETCH(QString, setup);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        prepare(editor, language);
        const Material& m = material(editor);
        if (!setup.isEmpty())
            Sql(setup.arg(QLatin1String(m.table)));
        // Counted after the setup statement, which may have emptied the table or added a row.
        const int before = rowCount(m);
        EditorDriver d = open(editor);
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.editMode());
        QVERIFY(d.type(1, typed));
        QVERIFY(d.type(2, QStringLiteral("Ny")));
        QVERIFY(d.press("cmdUpdate"));
        // A refusal ends the addition just as a successful Save does. Only a failed write keeps
        // edit mode, as a later case shows.
        QVERIFY(!d.editMode());
        QCOMPARE(d.selectedText(), QStringLiteral("<none>"));
        QVERIFY(!d.canEdit());
        if (refused) {
            QCOMPARE(recorder->boxes.size(), 1);
            QCOMPARE(recorder->boxes[0].text, TextTillAndra(QLatin1String(m.duplicateKey)));
            QCOMPARE(recorder->boxes[0].flags, int(Msg::Exclamation));
            // The title is optional; the substitute makes a box without one fail the comparison in
            // a readable way.
            QCOMPARE(recorder->boxes[0].title.value_or(QStringLiteral("<none>")), gTitel);
            QCOMPARE(recorder->beeps, 1);
            QCOMPARE(rowCount(m), before);
            // The typed texts stay, read-only.
            QCOMPARE(d.fieldTexts(2), (QStringList{typed, "Ny"}));
            QVERIFY(d.fieldsReadOnly(2));
        } else {
            QCOMPARE(recorder->boxTexts(), QStringList());
            QCOMPARE(rowCount(m), before + 1);
            // The new row is listed at once, without opening the editor again.
            QCOMPARE(d.listTexts().size(), before + 1);
            QCOMPARE(d.fieldTexts(2), (QStringList{"", ""}));
        }
    }

    // The duplicate test belongs to Add. A changed name is not tested, so two rows may end up with
    // the same one.
    void changingANameToAnotherRowsIsAccepted()
    {
        prepare(QStringLiteral("frmUMetal"));
        EditorDriver d = open(QStringLiteral("frmUMetal"));
        QVERIFY(d.select(QStringLiteral("Aluminium")));
        QVERIFY(d.press("cmdEdit"));
        QVERIFY(d.type(1, QStringLiteral("Koppar")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());
        // Row 2 has moved from the top of the list to its place by the new name.
        QCOMPARE(d.listTexts(), (QStringList{"Järn", "Koppar", "Koppar"}));
    }

    // An own row is open to everybody, a delivered one only to the maintainer. The last row shows
    // that the flag is not enough by itself: with no row shown there is nothing to edit or delete.
    void editAndDeleteRights_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<bool>("allowed");
        forEachMaterial([&](const QString& editor) {
            const QByteArray name = editor.toLatin1();
            const char* e = name.constData();
            QTest::addRow("%s: own row", e) << editor << "Aluminium" << false << true;
            QTest::addRow("%s: delivered row", e) << editor << "Järn" << false << false;
            QTest::addRow("%s: delivered row, maintainer", e) << editor << "Järn" << true << true;
            QTest::addRow("%s: no row shown, maintainer", e) << editor << "" << true << false;
        });
    }

    void editAndDeleteRights()
    {
        QFETCH(QString, editor);
        QFETCH(QString, entry);
        QFETCH(bool, maintainer);
        QFETCH(bool, allowed);
        prepare(editor);
        // Set before the window is opened and a row selected, since the buttons follow from the
        // flag and the row together.
        gUnderhall = maintainer;
        EditorDriver d = open(editor);
        if (!entry.isEmpty())
            QVERIFY(d.select(entry));
        QCOMPARE(d.canEdit(), allowed);
        QCOMPARE(d.canDelete(), allowed);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void aRowSavedByTheMaintainerBecomesOwnAndShown_data()
    {
        QTest::addColumn<QString>("editor");
        forEachMaterial([&](const QString& editor) { QTest::newRow(qPrintable(editor)) << editor; });
    }

    void aRowSavedByTheMaintainerBecomesOwnAndShown()
    {
        QFETCH(QString, editor);
        prepare(editor);
        gUnderhall = true;
        EditorDriver d = open(editor);
        QVERIFY(d.select(QStringLiteral("Koppar"))); // delivered and hidden
        QVERIFY(d.press("cmdEdit"));
        // Saved without typing, so the texts must stay as they were and only the two flags may
        // change, from 0 and 0 to -1 and -1.
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(rowOf(material(editor), 3), QStringLiteral("Koppar|Ren|Copper|Pure|-1|-1"));
        // Without the flag Edit can be enabled only because the row is now an own one. It has to
        // be selected again, as the Save cleared the selection.
        gUnderhall = false;
        QVERIFY(d.select(QStringLiteral("Koppar")));
        QVERIFY(d.canEdit());
    }

    // Cancel goes back to the row that was shown before, and the Edit button follows that row: off
    // for the delivered "Järn", on for the own "Aluminium". With no earlier row there is nothing
    // to go back to, so the typed texts stay, read-only.
    void cancelShowsTheRowBeforeAgain_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("entry");  // selected first; "" for none
        QTest::addColumn<QString>("action"); // cmdAdd or cmdEdit
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("canEdit");
        forEachMaterial([&](const QString& editor) {
            const QByteArray name = editor.toLatin1();
            const char* e = name.constData();
            QTest::addRow("%s: Add with a row shown", e) << editor << "Järn"
                                                         << "cmdAdd"
                                                         << "Järn" << QStringList{"Järn", "Gjutjärn"} << false;
            QTest::addRow("%s: Add with no row shown", e) << editor << ""
                                                          << "cmdAdd"
                                                          << "<none>" << QStringList{"Typed", "Text"} << false;
            QTest::addRow("%s: Edit", e) << editor << "Aluminium"
                                         << "cmdEdit"
                                         << "Aluminium" << QStringList{"Aluminium", ""} << true;
        });
    }

    void cancelShowsTheRowBeforeAgain()
    {
        QFETCH(QString, editor);
        QFETCH(QString, entry);
        QFETCH(QString, action);
        QFETCH(QString, selected);
        QFETCH(QStringList, fields);
        QFETCH(bool, canEdit);
        prepare(editor);
        const Material& m = material(editor);
        const QString before = rowOf(m, 2);
        EditorDriver d = open(editor);
        if (!entry.isEmpty())
            QVERIFY(d.select(entry));
        QVERIFY(d.press(qPrintable(action)));
        QVERIFY(d.type(1, QStringLiteral("Typed")));
        QVERIFY(d.type(2, QStringLiteral("Text")));
        QVERIFY(d.press("cmdCancel"));
        QVERIFY(!d.editMode());
        QCOMPARE(d.selectedText(), selected);
        QCOMPARE(d.fieldTexts(2), fields);
        QVERIFY(d.fieldsReadOnly(2));
        QCOMPARE(d.canEdit(), canEdit);
        QCOMPARE(rowCount(m), 3);
        // Row 2 is the one the Edit case typed over; for the Add cases the row count is the check
        // that counts.
        QCOMPARE(rowOf(m, 2), before);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    // The buttons in the list are pressed first. Esc must be held back only while an addition is
    // pending, not after it has been cancelled or saved.
    void escapeClosesOnlyInViewMode_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("before"); // buttons pressed first
        QTest::addColumn<bool>("closes");
        forEachMaterial([&](const QString& editor) {
            const QByteArray name = editor.toLatin1();
            const char* e = name.constData();
            QTest::addRow("%s: view mode", e) << editor << QStringList{} << true;
            QTest::addRow("%s: adding", e) << editor << QStringList{"cmdAdd"} << false;
            QTest::addRow("%s: after Add and Cancel", e) << editor << QStringList{"cmdAdd", "cmdCancel"} << true;
            QTest::addRow("%s: after Add and Save", e) << editor << QStringList{"cmdAdd", "cmdUpdate"} << true;
        });
    }

    void escapeClosesOnlyInViewMode()
    {
        QFETCH(QString, editor);
        QFETCH(QStringList, before);
        QFETCH(bool, closes);
        prepare(editor);
        // A second opening shows that the state of the first one is not carried over.
        for (int opening = 0; opening < 2; ++opening) {
            EditorDriver d = open(editor);
            for (const QString& name : before) {
                QVERIFY(d.press(qPrintable(name)));
                // The number keeps the names apart: a second "Ny 0" would be refused as a
                // duplicate, while "Ny 1" is not part of "Ny 0" and is saved.
                if (name == QLatin1String("cmdAdd"))
                    QVERIFY(d.type(1, QStringLiteral("Ny %1").arg(opening)));
            }
            // Sent to the widget with the focus, as a real key press would be, or to the window
            // when nothing has it.
            PressKey(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
            QCOMPARE(!window->isVisible(), closes);
            if (!closes)
                QVERIFY(d.editMode());
        }
    }

    void theCloseBoxWhileAddingStoresNothing_data()
    {
        QTest::addColumn<QString>("editor");
        forEachMaterial([&](const QString& editor) { QTest::newRow(qPrintable(editor)) << editor; });
    }

    void theCloseBoxWhileAddingStoresNothing()
    {
        QFETCH(QString, editor);
        prepare(editor);
        const Material& m = material(editor);
        EditorDriver d = open(editor);
        QVERIFY(d.press("cmdAdd"));
        QVERIFY(d.type(1, QStringLiteral("Tenn")));
        // close() returns true only if the window accepted it: unlike Esc, the close box works
        // during an addition.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(rowCount(m), 3);
        // The next opening starts in view mode.
        EditorDriver again = open(editor);
        QVERIFY(!again.editMode());
        QCOMPARE(again.listTexts().size(), 3);
    }

    void deleteAsksThenRemovesTheRowButNotItsGrades_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("answer");
        forEachMaterial([&](const QString& editor) {
            QTest::addRow("%s: Yes", qPrintable(editor)) << editor << int(Msg::Yes);
            QTest::addRow("%s: No", qPrintable(editor)) << editor << int(Msg::No);
        });
    }

    // Deleting does not cascade: the grade row of material 1 has to be there after either answer.
    void deleteAsksThenRemovesTheRowButNotItsGrades()
    {
        QFETCH(QString, editor);
        QFETCH(int, answer);
        prepare(editor);
        const Material& m = material(editor);
        // "Järn" is a delivered row, so Delete is enabled only for the maintainer.
        gUnderhall = true;
        EditorDriver d = open(editor);
        QVERIFY(d.select(QStringLiteral("Järn")));
        // The answer must be queued first, because the question is asked and answered while the
        // button press is being handled.
        recorder->answers.push_back(answer);
        QVERIFY(d.press("cmdDelete"));
        QCOMPARE(recorder->boxes.size(), 1);
        QCOMPARE(recorder->boxes[0].text, TextTillAndra(QStringLiteral("R0063")));
        // The second button, No, is the default, so pressing Enter by habit deletes nothing.
        QCOMPARE(recorder->boxes[0].flags, int(Msg::YesNo | Msg::Question | Msg::DefaultButton2));
        const bool yes = answer == Msg::Yes;
        QCOMPARE(rowCount(m), yes ? 2 : 3);
        // After No the row stays selected and shown; after Yes the list is refreshed with nothing
        // selected.
        QCOMPARE(d.listTexts(),
                 yes ? (QStringList{"Aluminium", "Koppar"}) : (QStringList{"Aluminium", "Järn", "Koppar"}));
        QCOMPARE(d.selectedText(), yes ? QStringLiteral("<none>") : QStringLiteral("Järn"));
        QCOMPARE(d.canDelete(), !yes);
        QCOMPARE(d.fieldTexts(2), yes ? (QStringList{"", ""}) : (QStringList{"Järn", "Gjutjärn"}));
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(m.gradeTable))),
                 QStringLiteral("1"));
    }

    void aRefusedWriteLeavesTheWindowToCorrectAndRetry_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("event");
        forEachMaterial([&](const QString& editor) {
            const QByteArray name = editor.toLatin1();
            const char* e = name.constData();
            QTest::addRow("%s: new row", e) << editor << "cmdAdd"
                                            << "INSERT";
            QTest::addRow("%s: changed row", e) << editor << "cmdEdit"
                                                << "UPDATE";
            QTest::addRow("%s: deleted row", e) << editor << "cmdDelete"
                                                << "DELETE";
        });
    }

    void aRefusedWriteLeavesTheWindowToCorrectAndRetry()
    {
        QFETCH(QString, editor);
        QFETCH(QString, action);
        QFETCH(QString, event);
        prepare(editor);
        const Material& m = material(editor);
        // The trigger makes the database refuse one kind of write on this table. ABORT undoes the
        // statement and hands its text on as the error message, which the box must then show
        // unchanged.
        Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'write refused'); END")
                .arg(event, QLatin1String(m.table)));
        const QString before = rowOf(m, 2);
        EditorDriver d = open(editor);
        // An own row, so both Edit and Delete are enabled. For Add the selection makes no
        // difference to what is written.
        QVERIFY(d.select(QStringLiteral("Aluminium")));
        if (action == QLatin1String("cmdDelete")) {
            recorder->answers.push_back(Msg::Yes);
            QVERIFY(d.press("cmdDelete"));
            // The last box, because the question whether to delete comes before it.
            QCOMPARE(recorder->boxTexts().last(), QStringLiteral("write refused"));
            QCOMPARE(rowCount(m), 3);
            QCOMPARE(d.listTexts().size(), 3);
            QCOMPARE(d.selectedText(), QStringLiteral("Aluminium"));
            // Delete has no edit mode and no typed texts, so the retry below does not apply to it.
            return;
        }
        QVERIFY(d.press(qPrintable(action)));
        QVERIFY(d.type(1, QStringLiteral("Brons")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxes.size(), 1);
        QCOMPARE(recorder->boxes[0].text, QStringLiteral("write refused"));
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Critical));
        QCOMPARE(recorder->boxes[0].title.value_or(QStringLiteral("<none>")), gTitel);
        // The failed write must not leave a transaction open, or the retry below would run inside
        // it.
        QVERIFY(!gDB->inTransaction());
        QCOMPARE(rowOf(m, 2), before);
        QCOMPARE(rowCount(m), 3);
        // Still in edit mode with the typed texts: correct and save again.
        QVERIFY(d.editMode());
        QCOMPARE(d.fieldTexts(1), QStringList{"Brons"});
        // From here the same write can succeed, so the second Save tests the window and not the
        // database.
        Sql(QStringLiteral("DROP TRIGGER refuse"));
        QVERIFY(d.type(1, QStringLiteral("Brons 2")));
        QVERIFY(d.press("cmdUpdate"));
        // Still the one box from the first attempt: the retry was silent.
        QCOMPARE(recorder->boxes.size(), 1);
        QVERIFY(!d.editMode());
        // Exactly one row has the corrected name, so the failed attempt left nothing behind and
        // the retry wrote once.
        QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Name = 'Brons 2' OR NameEN = 'Brons 2'")
                              .arg(QLatin1String(m.table))),
                 QStringLiteral("1"));
        // The addition gives a fourth row; the edit changes row 2 and leaves three.
        QCOMPARE(rowCount(m), action == QLatin1String("cmdAdd") ? 4 : 3);
    }
};

// The tests show real widgets, so the main() made here has to create a QApplication. The moc
// output for the class above follows it.
QTEST_MAIN(MaterialEditorsTest)
#include "test_materialeditors.moc"
