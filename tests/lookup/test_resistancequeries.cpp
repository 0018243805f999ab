// The resistance view's queries against a small database: which grade
// rows each group query delivers, the step texts and the step lists.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "lookup/ResistanceQueries.h"
#include "state/Globals.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

namespace {

// Chemical 1 is the one under test; chemical 2's grades must never show,
// chemical 3 has grades for all concentrations only.
// Concentrations: 1 and 2 shown, 3 hidden, 4 shown and used only in
// relTight, 5 used only by chemical 2; 9 was deleted.
// Temperatures: 1 "20" and 2 "100ºC" shown, 3 hidden.
// Metals: 1 and 2 shown (2 without a description), 3 hidden.
const char* const kFixture[] = {
    "INSERT INTO Chemical (ID, NameSE, NameEN, Formula, Egen, Med) VALUES"
    " (1, 'Saltsyra', 'Hydrochloric acid', 'HCl', 0, -1), (2, 'Lut', 'Lye', 'NaOH', 0, -1),"
    " (3, 'Vatten', 'Water', 'H2O', 0, -1)",
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES"
    " (1, '10%', '10 %', 0, -1), (2, '5%', '5 %', 0, -1), (3, 'Dold', 'Hidden', 0, 0),"
    " (4, '50%', '50 %', 0, -1), (5, '1%', '1 %', 0, -1)",
    "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20', 0, -1), (2, '100ºC', 0, -1), (3, '60ºC', 0, 0)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Stål', 'Kolstål', 'Steel', 'Carbon steel', 0, -1),"
    " (2, 'Koppar', NULL, 'Copper', NULL, 0, -1),"
    " (3, 'Zink', 'Förzinkat', 'Zinc', 'Galvanised', 0, 0)",
    "INSERT INTO Plast (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Akryl', 'Polyakrylat', 'Polyacrylate', 'Acrylic', 0, -1),"
    " (2, 'Polyeten', 'PE', 'Ethylene plastic', 'PE', 0, -1)",
    "INSERT INTO Tight (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'EPDM', 'Etenpropen', 'EPDM', 'Ethylene propylene', 0, -1)",
    "INSERT INTO Misc (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Glas', 'Borosilikat', 'Glass', 'Borosilicate', 0, -1)",
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES"
    " (1, 1, 1, 1, '+', 0), (1, 2, 2, 1, '-', 0), (1, -1, 1, 2, '0', 0), (1, 9, 1, 1, ' ', 0),"
    " (1, 3, 1, 1, 'X', 0), (1, 1, 3, 1, '+', 0), (1, 1, 1, 3, '+', 0), (2, 1, 1, 1, '+', 0),"
    " (2, 5, 1, 1, '+', 0)",
    "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES"
    " (1, 2, 1, 2, '+', 0), (1, 1, 2, 1, '-', 0), (1, 1, 1, 2, '0', 0), (1, 1, 1, 1, '+', 0),"
    " (1, -1, 2, 2, '+', 0)",
    "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (1, 4, 2, 1, '+', 0)",
    "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES (1, 1, 1, 1, '-', 0),"
    " (3, -1, 1, 1, '+', 0)",
};

// The path is put together at compile time, so REAGEX_SOURCE_DIR must be a string literal. A
// missing file aborts the run, since an empty language file would show up later as puzzling text
// mismatches.
QByteArray languageFile(const char* name)
{
    QFile f(QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no language file %s", name);
    return f.readAll();
}

// "SE" and "EN" are the installed files; "DE" is English texts under the
// language name "Deutsch"; "SE-quote" gives the metal group word a quote.
QByteArray languageVariant(const QString& variant)
{
    // A name that is not recognised falls through to the unchanged Swedish file.
    if (variant == QLatin1String("EN"))
        return languageFile("LangEN.ini");
    // Only the language name changes, so the texts stay English while the program sees a language
    // that is neither Swedish nor English.
    if (variant == QLatin1String("DE"))
        return languageFile("LangEN.ini").replace("lang=English", "lang=Deutsch");
    QByteArray se = languageFile("LangSE.ini");
    // The replacement does nothing if the R0070 line reads differently. The row that expects
    // "(Metall) d'acier" then fails, so a changed language file does not go unnoticed.
    if (variant == QLatin1String("SE-quote"))
        se.replace("R0070=(Metall)", "R0070=(Metall) d'acier");
    return se;
}

// Takes over the recordset and releases it on return. A null recordset yields a marker text
// instead of an empty list, so a failed query can't pass for one without rows.
QStringList readRows(std::unique_ptr<RecordSet> rs)
{
    QStringList out;
    if (!rs)
        return {QStringLiteral("<no recordset>")};
    while (!rs->eof()) {
        // A row reads Name|TheValue|ConcID|TempID, for example "Stål|+|1|1"; a blank grade shows
        // as "Stål| |9|1". Passing the four values in one arg() call keeps a percent sign in a
        // value from being taken for a placeholder.
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(rs->field(QStringLiteral("Name")).toString(), rs->field(QStringLiteral("TheValue")).toString(),
                        rs->field(QStringLiteral("ConcID")).toString(), rs->field(QStringLiteral("TempID")).toString());
        rs->moveNext();
    }
    return out;
}

// Sorts by character code, not by language: blank, then +, -, digits and letters. Expected lists
// compared through this helper must be written in that order. Duplicates are kept, so a row
// delivered twice is noticed.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Joins each entry's text with the ID stored behind it, as in "10%|1", so a list with the right
// texts but the wrong IDs fails.
QStringList entries(const QComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.itemText(i) + QLatin1Char('|') + list.itemData(i).toString();
    return out;
}

// Each character ticks one grade box, and b stands for the blank grade. An empty string ticks
// none, which the queries take as no restriction on the grade, not as no rows.
GradeFlags gradesOf(const QString& marks)
{
    GradeFlags g;
    g.plus = marks.contains(QLatin1Char('+'));
    g.minus = marks.contains(QLatin1Char('-'));
    g.zero = marks.contains(QLatin1Char('0'));
    g.blank = marks.contains(QLatin1Char('b'));
    return g;
}

// Builds the filter as the two step lists would leave it. For example, filterOf(1, -1, 2, false)
// gives concIndex 0 and tempIndex 1 with tempId 2. The index 1 says only that something other than
// the first entry is chosen; the ID says which.
ResistanceFilter filterOf(qint64 chem, qint64 conc, qint64 temp, bool showAll)
{
    ResistanceFilter f;
    f.chemicalId = QString::number(chem);
    // An ID of -1 stands for the all-steps entry at the top of the list.
    f.concIndex = conc == -1 ? 0 : 1;
    f.concId = conc;
    f.tempIndex = temp == -1 ? 0 : 1;
    f.tempId = temp;
    f.showAllMaterials = showAll;
    return f;
}

} // namespace

// A test calls start() with its language, changes the fixture through Sql() where needed and then
// runs the query functions directly, without a window. cleanup() drops the database after each
// data row, so such changes do not carry over.
class ResistanceQueriesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;

    // The language file must be written before the globals start, because the language is taken
    // from it then. The recorder comes last, so it holds only boxes raised after the fixture is
    // loaded.
    void start(const QString& language)
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty);
        folder->write(QStringLiteral("bin/lang.ini"), languageVariant(language));
        folder->startGlobals();
        // The literals are UTF-8 and hold letters such as å and the º sign, so they have to be
        // decoded as such before they reach the database.
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
    }

private Q_SLOTS:
    void cleanup()
    {
        recorder.reset();
        folder.reset();
    }

    void metalRowsFollowTheFilters_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("grades");
        QTest::addColumn<qint64>("conc");
        QTest::addColumn<qint64>("temp");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<QStringList>("rows");

        // Of the seven metal grades of chemical 1, the blank and the X fall to the grade boxes,
        // one + to the hidden temperature 3 and one + to the hidden metal Zink. Three rows remain.
        QTest::newRow("design grades, all steps: shown temperatures and materials only")
            << ""
            << "+-0" << qint64(-1) << qint64(-1) << false << QStringList{"Koppar|0|-1|1", "Stål|+|1|1", "Stål|-|2|2"};
        // Now the blank grade at the deleted concentration 9 and the X at the hidden concentration
        // 3 come through as well. The rows at the hidden temperature and for the hidden metal
        // still stay out.
        QTest::newRow("no grade box: every stored value, deleted and hidden concentrations too")
            << ""
            << "" << qint64(-1) << qint64(-1) << false
            << QStringList{"Koppar|0|-1|1", "Stål| |9|1", "Stål|+|1|1", "Stål|-|2|2", "Stål|X|3|1"};
        QTest::newRow("blank grade alone") << ""
                                           << "b" << qint64(-1) << qint64(-1) << false << QStringList{"Stål| |9|1"};
        // Koppar's grade is stored under concentration -1, and choosing concentration 1 compares
        // IDs strictly, so that grade is not added.
        QTest::newRow("one concentration leaves out the all-concentrations grade")
            << ""
            << "" << qint64(1) << qint64(-1) << false << QStringList{"Stål|+|1|1"};
        QTest::newRow("one temperature") << ""
                                         << "" << qint64(-1) << qint64(2) << false << QStringList{"Stål|-|2|2"};
        // showAllMaterials lifts the restriction to shown materials, which lets Zink in. It does
        // not lift the one on temperatures: Stål's + at the hidden temperature 3 stays out even
        // when no temperature is chosen, as the last row of this table shows.
        QTest::newRow("hidden material while all materials are asked for")
            << ""
            << "+" << qint64(1) << qint64(1) << true << QStringList{"Stål|+|1|1", "Zink|+|1|1"};
        // An empty set of shown temperatures must match nothing. It must not be read as a missing
        // condition, even with all materials asked for.
        QTest::newRow("no temperature shown: nothing") << "UPDATE Temp SET Med = 0"
                                                       << "" << qint64(-1) << qint64(-1) << true << QStringList{};
        // The same rule for materials: no shown metal means no rows, unless all materials are
        // asked for as in the next case.
        QTest::newRow("every metal hidden: nothing") << "UPDATE Metal SET Med = 0"
                                                     << "" << qint64(-1) << qint64(-1) << false << QStringList{};
        QTest::newRow("every metal hidden, all materials asked for")
            << "UPDATE Metal SET Med = 0"
            << "+-0" << qint64(-1) << qint64(-1) << true
            << QStringList{"Koppar|0|-1|1", "Stål|+|1|1", "Stål|-|2|2", "Zink|+|1|1"};
    }

    void metalRowsFollowTheFilters()
    {
        QFETCH(QString, setup);
        QFETCH(QString, grades);
        QFETCH(qint64, conc);
        QFETCH(qint64, temp);
        QFETCH(bool, showAll);
        QFETCH(QStringList, rows);
        start(QStringLiteral("SE"));
        if (!setup.isEmpty())
            Sql(setup);

        // Both sides are in sorted order because the delivery order of metals is not the point
        // here; plasticsArriveOrdered() checks order for plastics.
        QCOMPARE(sorted(readRows(GetMetallRs(filterOf(1, conc, temp, showAll), gradesOf(grades)))), rows);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    // Every group is restricted to its own value table and material table.
    void eachGroupReadsItsOwnTables_data()
    {
        // The group travels through the data table as an int and is cast back to MaterialGroup in
        // the test.
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("plastics") << int(MaterialGroup::Plast)
                                  << QStringList{"Akryl|+|1|1", "Akryl|-|1|2", "Polyeten|+|-1|2", "Polyeten|+|2|1",
                                                 "Polyeten|0|1|1"};
        QTest::newRow("seal materials") << int(MaterialGroup::Tight) << QStringList{"EPDM|+|4|2"};
        // relMisc also holds a + for chemical 3, which must not appear among the rows of chemical
        // 1.
        QTest::newRow("other materials") << int(MaterialGroup::Misc) << QStringList{"Glas|-|1|1"};
    }

    void eachGroupReadsItsOwnTables()
    {
        QFETCH(int, group);
        QFETCH(QStringList, rows);
        start(QStringLiteral("SE"));
        QCOMPARE(sorted(readRows(GetGroupRs(MaterialGroup(group), filterOf(1, -1, -1, false), gradesOf("")))), rows);
    }

    void plasticsArriveOrdered_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rows");
        // By concentration ID, temperature ID and the Swedish name, also in
        // English, where the names alone would sort the other way.
        QTest::newRow("Swedish") << "SE"
                                 << QStringList{"Polyeten|+|-1|2", "Akryl|+|1|1", "Polyeten|0|1|1", "Akryl|-|1|2",
                                                "Polyeten|+|2|1"};
        // Polyacrylate is Akryl and Ethylene plastic is Polyeten. At concentration 1 and
        // temperature 1 Polyacrylate therefore comes first, since Akryl sorts before Polyeten,
        // although the English names alone would put Ethylene plastic first.
        QTest::newRow("English") << "EN"
                                 << QStringList{"Ethylene plastic|+|-1|2", "Polyacrylate|+|1|1",
                                                "Ethylene plastic|0|1|1", "Polyacrylate|-|1|2",
                                                "Ethylene plastic|+|2|1"};
    }

    void plasticsArriveOrdered()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        start(language);
        // Compared without sorted(), because the order of delivery is what is being checked.
        QCOMPARE(readRows(GetPlastRs(filterOf(1, -1, -1, false), gradesOf(""))), rows);
    }

    void namesAndDescriptionsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("change"); // of the fixture's texts
        QTest::addColumn<int>("group");
        QTest::addColumn<qint64>("conc");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("description");

        const int metal = int(MaterialGroup::Metal);
        QTest::newRow("Swedish metal") << "SE" << QString() << metal << qint64(1) << "Stål"
                                       << QVariant(QStringLiteral("Kolstål (Metall)"));
        // Concentration -1 picks Koppar, the metal without a description. The description has to
        // stay NULL rather than become a lone group word.
        QTest::newRow("NULL description has no group word")
            << "SE" << QString() << metal << qint64(-1) << "Koppar" << QVariant();
        QTest::newRow("English metal") << "EN" << QString() << metal << qint64(1) << "Steel"
                                       << QVariant(QStringLiteral("Carbon steel - metal (Metall)"));
        // Only the group word follows the language here; name and description are read from the
        // Swedish columns even though the fixture has Glass and Borosilicate.
        QTest::newRow("other materials stay Swedish in English")
            << "EN" << QString() << int(MaterialGroup::Misc) << qint64(1) << "Glas"
            << QVariant(QStringLiteral("Borosilikat - other (Övrigt)"));
        QTest::newRow("another language reads the English columns")
            << "DE" << QString() << metal << qint64(1) << "Steel"
            << QVariant(QStringLiteral("Carbon steel - metal (Metall)"));
        // The quote must reach the description unharmed; left unescaped inside an SQL text it
        // would end the literal early and the query would fail.
        QTest::newRow("group word with a quote") << "SE-quote" << QString() << metal << qint64(1) << "Stål"
                                                 << QVariant(QStringLiteral("Kolstål (Metall) d'acier"));
        // The stored English texts stay missing; the view shows the Swedish.
        QTest::newRow("no English texts: the Swedish ones")
            << "EN"
            << "UPDATE Metal SET NameEN = NULL, DescriptionEN = NULL WHERE ID = 1" << metal << qint64(1) << "Stål"
            << QVariant(QStringLiteral("Kolstål - metal (Metall)"));
        // Texts that are empty or hold only blanks count as missing, just like NULL in the case
        // before.
        QTest::newRow("blank English texts: the Swedish ones")
            << "EN"
            << "UPDATE Plast SET NameEN = '  ', DescriptionEN = '' WHERE ID = 2" << int(MaterialGroup::Plast)
            << qint64(2) << "Polyeten" << QVariant(QStringLiteral("PE - plastic (Plast)"));
        // Name and description fall back separately: the English name Steel stays while the
        // description turns to the Swedish Kolstål.
        QTest::newRow("an English name, no English description")
            << "EN"
            << "UPDATE Metal SET DescriptionEN = ' ' WHERE ID = 1" << metal << qint64(1) << "Steel"
            << QVariant(QStringLiteral("Kolstål - metal (Metall)"));
    }

    void namesAndDescriptionsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, change);
        QFETCH(int, group);
        QFETCH(qint64, conc);
        QFETCH(QString, name);
        QFETCH(QVariant, description);
        start(language);
        if (!change.isEmpty())
            Sql(change);

        // Temperature 1 and the concentration chosen by its ID (-1 included)
        // select exactly one row.
        ResistanceFilter f = filterOf(1, conc, 1, false);
        // filterOf() sets index 0 for -1, which means no restriction. With that, concentration -1
        // and temperature 1 would give four metal rows; with index 1 the -1 is compared as an ID
        // and only Koppar is left.
        f.concIndex = 1;
        std::unique_ptr<RecordSet> rs = GetGroupRs(MaterialGroup(group), f, gradesOf(""));
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->field(QStringLiteral("Name")).toString(), name);
        const QVariant got = rs->field(QStringLiteral("Description"));
        // Nullness is compared on its own because toString() gives an equal text for a NULL and
        // for an empty description.
        QCOMPARE(got.isNull(), description.isNull());
        QCOMPARE(got.toString(), description.toString());
        rs->moveNext();
        QVERIFY(rs->eof());
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void ownershipColumnsComeFromBothTables()
    {
        start(QStringLiteral("SE"));
        // The grade row of one metal and the material row of the other are marked, so swapped
        // columns would show up. The condition also hits a row of chemical 2, which the filter
        // keeps out.
        Sql(QStringLiteral("UPDATE relMetal SET Egen = -1 WHERE ConcID = 1 AND TempID = 1 AND MetalID = 1"));
        Sql(QStringLiteral("UPDATE Metal SET Egen = -1 WHERE ID = 2"));
        // Grades + and 0 at temperature 1 leave exactly one row for Stål and one for Koppar; the
        // blank and the X at that temperature are filtered out.
        std::unique_ptr<RecordSet> rs = GetMetallRs(filterOf(1, -1, 1, false), gradesOf("+0"));
        QStringList seen;
        // A null recordset ends the loop at once and leaves the list empty, so the comparison
        // fails instead of the program crashing.
        for (; rs && !rs->eof(); rs->moveNext())
            seen << rs->field(QStringLiteral("Name")).toString() + QLatin1Char(' ')
                    + rs->field(QStringLiteral("RelEgen")).toString() + QLatin1Char('/')
                    + rs->field(QStringLiteral("Egen")).toString();
        QCOMPARE(sorted(seen), (QStringList{"Koppar 0/-1", "Stål -1/0"}));
    }

    void stepTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("concentration, Swedish") << "SE"
                                                << "GetConc" << qint64(1) << "10%";
        QTest::newRow("concentration, English") << "EN"
                                                << "GetConc" << qint64(1) << "10 %";
        QTest::newRow("concentration, another language") << "DE"
                                                         << "GetConc" << qint64(2) << "5 %";
        QTest::newRow("all concentrations") << "SE"
                                            << "GetConc" << qint64(-1) << "";
        // An ID without a row gives an empty text and no message box. Grades can outlive their
        // concentration, as the one for the deleted concentration 9 does.
        QTest::newRow("deleted concentration") << "SE"
                                               << "GetConc" << qint64(9) << "";
        QTest::newRow("temperature") << "EN"
                                     << "GetTemp" << qint64(2) << "100ºC";
        // The Med flag decides what is offered, not what can be named, so a hidden step can still
        // be labelled by its ID.
        QTest::newRow("hidden temperature still has its text") << "SE"
                                                               << "GetTemp" << qint64(3) << "60ºC";
        QTest::newRow("missing temperature") << "SE"
                                             << "GetTemp" << qint64(99) << "";
    }

    void stepTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, procedure);
        QFETCH(qint64, id);
        QFETCH(QString, text);
        start(language);
        // Any procedure name other than GetConc runs GetTemp, so a misspelt name in the table
        // would check the wrong function.
        QCOMPARE(procedure == QLatin1String("GetConc") ? GetConc(id) : GetTemp(id), text);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void shownTemperatures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("ids");
        QTest::newRow("two shown") << ""
                                   << "1, 2";
        QTest::newRow("one shown") << "UPDATE Temp SET Med = 0 WHERE ID = 1"
                                   << "2";
        QTest::newRow("none shown") << "UPDATE Temp SET Med = 0"
                                    << "";
    }

    void shownTemperatures()
    {
        QFETCH(QString, setup);
        QFETCH(QString, ids);
        start(QStringLiteral("SE"));
        if (!setup.isEmpty())
            Sql(setup);
        // The result is one text with the IDs joined by a comma and a blank, and an empty text
        // when no temperature is shown. Which chemical uses them plays no part.
        QCOMPARE(GetAllaTemp(), ids);
    }

    void stepLists_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("chemical");
        QTest::addColumn<QStringList>("concentrations");
        QTest::addColumn<QStringList>("temperatures");

        // Concentrations by text ("10%" before "5%"), temperatures by ID.
        QTest::newRow("Swedish") << "SE"
                                 << "" << 1 << QStringList{"(Alla koncentrationer)|-1", "10%|1", "5%|2", "50%|4"}
                                 << QStringList{"(Alla)|-1", "20|1", "100ºC|2"};
        QTest::newRow("English") << "EN"
                                 << "" << 1 << QStringList{"(All concentrations)|-1", "10 %|1", "5 %|2", "50 %|4"}
                                 << QStringList{"(All)|-1", "20|1", "100ºC|2"};
        // Chemical 3 has a single grade, stored for concentration -1 and temperature 1. The first
        // entry then says that the grades apply to all concentrations, and 100ºC is left out
        // because this chemical has no grade for it.
        QTest::newRow("only grades for all concentrations")
            << "SE"
            << "" << 3 << QStringList{"(Gäller alla koncentrationer)|-1"} << QStringList{"(Alla)|-1", "20|1"};
        QTest::newRow("no temperature shown")
            << "SE"
            << "UPDATE Temp SET Med = 0" << 1 << QStringList{"(Alla koncentrationer)|-1", "10%|1", "5%|2", "50%|4"}
            << QStringList{"(Alla)|-1"};
        // No chemical has ID 42. Both lists still get their first entry, so an unknown chemical
        // looks the same as one without concentrations of its own.
        QTest::newRow("chemical without grades")
            << "SE"
            << "" << 42 << QStringList{"(Gäller alla koncentrationer)|-1"} << QStringList{"(Alla)|-1"};
    }

    void stepLists()
    {
        QFETCH(QString, language);
        QFETCH(QString, setup);
        QFETCH(int, chemical);
        QFETCH(QStringList, concentrations);
        QFETCH(QStringList, temperatures);
        start(language);
        if (!setup.isEmpty())
            Sql(setup);

        QComboBox conc;
        QComboBox temp;
        // The stale entry must be gone after filling. It is added before the spies are attached,
        // because the first item put into an empty combo box selects itself and would be counted.
        conc.addItem(QStringLiteral("left over"));
        QSignalSpy concSelected(&conc, &QComboBox::currentIndexChanged);
        QSignalSpy tempSelected(&temp, &QComboBox::currentIndexChanged);
        FyllKonc(&conc, chemical);
        FyllTemp(&temp, chemical);

        QCOMPARE(entries(conc), concentrations);
        QCOMPARE(entries(temp), temperatures);
        // The first entry is selected, and the selection is announced once.
        QCOMPARE(conc.currentIndex(), 0);
        QCOMPARE(temp.currentIndex(), 0);
        // Clearing a filled combo box and adding its first item each change the index, so plain
        // filling would announce more than one change. Whoever listens to the signal should react
        // just once per fill.
        QCOMPARE(concSelected.count(), 1);
        QCOMPARE(tempSelected.count(), 1);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("procedures");
        QTest::addColumn<bool>("delivers");
        QTest::newRow("value table missing") << "DROP TABLE relPlast" << int(MaterialGroup::Plast)
                                             << QStringList{"GetPlastRs in Form frmChemical"} << false;
        // Two boxes are expected in this order: the look-up of the shown materials fails first,
        // then the query itself, which needs the same table.
        QTest::newRow("material table missing: the look-up reports too")
            << "DROP TABLE Misc" << int(MaterialGroup::Misc)
            << QStringList{"GetValdaMaterial in Module mMain", "GetMiscRs in Form frmChemical"} << false;
        // The shown temperatures come back empty, which matches no row.
        QTest::newRow("temperature table missing")
            << "DROP TABLE Temp" << int(MaterialGroup::Tight) << QStringList{"GetAllaTemp in Form frmChemical"} << true;
    }

    void failuresAreReported()
    {
        QFETCH(QString, drop);
        QFETCH(int, group);
        QFETCH(QStringList, procedures);
        QFETCH(bool, delivers);
        start(QStringLiteral("SE"));
        // The table is dropped only after start(), when the fixture is loaded and the recorder is
        // listening.
        Sql(drop);

        std::unique_ptr<RecordSet> rs = GetGroupRs(MaterialGroup(group), filterOf(1, -1, -1, false), gradesOf(""));
        QCOMPARE(bool(rs), delivers);
        if (rs)
            QVERIFY(rs->eof());
        // A mismatch here leaves the test, which keeps the index into boxes within range in the
        // loop below.
        QCOMPARE(recorder->boxes.size(), procedures.size());
        for (int i = 0; i < procedures.size(); ++i) {
            const QString& text = recorder->boxes[i].text;
            QVERIFY2(text.startsWith(QStringLiteral("Fel ")), qPrintable(text));
            QVERIFY2(text.endsWith(QStringLiteral(") in procedure ") + procedures[i]), qPrintable(text));
            QCOMPARE(recorder->boxes[i].flags, int(Msg::Critical));
            // The title is recorded as an optional, and QCOMPARE wants the same type on both
            // sides, hence the explicit wrapping of gTitel.
            QCOMPARE(recorder->boxes[i].title, std::optional<QString>(gTitel));
        }
    }

    void failedStepListHasNoSelection()
    {
        start(QStringLiteral("SE"));
        // The concentration list needs the grade tables of the groups, so one missing table is
        // enough to make it fail.
        Sql(QStringLiteral("DROP TABLE relTight"));
        QComboBox conc;
        FyllKonc(&conc, 1);
        // Index -1 sets a failed fill apart from a chemical without grades, whose list has its
        // first entry selected at index 0.
        QCOMPARE(conc.currentIndex(), -1);
        QCOMPARE(recorder->boxes.size(), 1);
        QVERIFY(recorder->boxes[0].text.endsWith(QStringLiteral("in procedure FyllKonc in Form frmChemical")));
    }
};

// Combo boxes need a QApplication, which this main() creates because the widgets module is in use.
// The .moc include has to follow, since the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(ResistanceQueriesTest)
#include "test_resistancequeries.moc"
