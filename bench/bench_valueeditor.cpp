// Opening the value editor on 10,000 chemical entries and 1,000 materials
// per group, one name in three with å, ä or ö, against the bare queries
// behind it and against the same opening with SQLite's own NOCASE and LIKE,
// its peak memory, and one material look-up against its bare queries.

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "maintenance/frmURelations.h"
#include "platform/widgets/ListView.h"
#include "state/Globals.h"
#include "ui_frmURelations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kChemicals = 10000;
constexpr int kMaterialsPerGroup = 1000;
constexpr int kConcentrations = 10;
constexpr int kTemperatures = 5;
constexpr int kGradedChemicals = 10; // each with a grade for every metal at the first steps

const char* const kMaterialTables[4] = {"Metal", "Plast", "Tight", "Misc"};

void generate()
{
    gDB->exec(QStringLiteral("BEGIN"));
    Statement chemical = gDB->prepare(QStringLiteral(
        "INSERT INTO Chemical (ID, NameSE, NameEN, Formula, FormulaRTF, Egen, Med) VALUES (?, ?, ?, ?, ?, 0, -1)"));
    for (int id = 1; id <= kChemicals; ++id) {
        chemical.bind(1, id)
            .bind(2, Bench::word(id) + QStringLiteral("syra %1").arg(id))
            .bind(3, QStringLiteral("Chemical %1").arg(id))
            .bind(4, QStringLiteral("X%1").arg(id))
            .bind(5, QStringLiteral("{\\rtf1 X{\\sub %1}}").arg(id));
        chemical.exec();
        chemical.reset();
    }
    for (int id = 1; id <= kConcentrations; ++id)
        gDB->exec(QStringLiteral("INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES "
                                 "(%1, '%2%', '%2 %', 0, -1)")
                      .arg(id)
                      .arg(id * 5));
    for (int id = 1; id <= kTemperatures; ++id)
        gDB->exec(
            QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (%1, '%2ºC', 0, -1)").arg(id).arg(id * 20));
    for (const char* table : kMaterialTables) {
        Statement material = gDB->prepare(QStringLiteral("INSERT INTO %1 (ID, Name, Description, NameEN, "
                                                         "DescriptionEN, Egen, Med) VALUES (?, ?, ?, ?, ?, 0, -1)")
                                              .arg(QLatin1String(table)));
        for (int id = 1; id <= kMaterialsPerGroup; ++id) {
            material.bind(1, id)
                .bind(2, Bench::word(id) + QStringLiteral(" %1").arg(id))
                .bind(3, QStringLiteral("Beskrivning %1").arg(id))
                .bind(4, QStringLiteral("%1 %2 en").arg(QLatin1String(table)).arg(id))
                .bind(5, QStringLiteral("Description %1").arg(id));
            material.exec();
            material.reset();
        }
    }
    Statement grade = gDB->prepare(QStringLiteral("INSERT INTO relMetal VALUES (?, ?, ?, ?, ?, ?)"));
    for (int chem = 1; chem <= kGradedChemicals; ++chem)
        for (int metal = 1; metal <= kMaterialsPerGroup; ++metal) {
            grade.bind(1, chem).bind(2, 1).bind(3, 1).bind(4, metal);
            grade.bind(5, QStringLiteral("+")).bind(6, metal % 2 ? -1 : 0);
            grade.exec();
            grade.reset();
        }
    gDB->exec(QStringLiteral("COMMIT"));
}

// The window's list queries, each read to its end with every field touched.
int bareListQueries()
{
    QStringList queries = {
        QStringLiteral("SELECT ID, NameSE FROM Chemical WHERE Med = -1 ORDER BY NameSE"),
        QStringLiteral("SELECT ID, ConcentrationSE FROM Conc WHERE Med = -1 ORDER BY ConcentrationSE"),
        QStringLiteral("SELECT * FROM Temp WHERE Med = -1"),
    };
    for (const char* table : kMaterialTables)
        queries << QStringLiteral("SELECT ID, Name, Description FROM %1 WHERE Med = -1 ORDER BY Name")
                       .arg(QLatin1String(table));
    int rows = 0;
    for (const QString& sql : queries) {
        RecordSet rs = gDB->query(sql);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                rs.field(i);
            ++rows;
        }
    }
    return rows;
}

// The two queries of a metal look-up: the row test and the stored grade.
void bareLookUpQueries(qint64 chem, qint64 metal)
{
    for (const char* column : {"Egen", "TheValue"}) {
        Statement st =
            gDB->prepare(QStringLiteral("SELECT %1 FROM relMetal WHERE ChemID = ? AND ConcID = ? AND TempID = ? "
                                        "AND MetalID = ?")
                             .arg(QLatin1String(column)));
        st.bind(1, chem).bind(2, 1).bind(3, 1).bind(4, metal);
        if (st.step())
            st.value(0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Bench::headlessUnlessSet();
    QApplication app(argc, argv);

    TestFolder folder(TestFolder::Data::Empty);
    folder.startGlobals();
    generate();
    const int rows = bareListQueries();
    std::printf("rows of the list queries: %d\n", rows);

    // The same rows with SQLite's own NOCASE and LIKE: a copy of the file on
    // a connection of the program with the engine's comparisons put back,
    // swapped into gDB for its turn.
    const QString copy = folder.file(QStringLiteral("Engine.db"));
    gDB.reset();
    if (!QFile::copy(folder.file(QStringLiteral("Reagex.db")), copy))
        qFatal("cannot copy the database");
    folder.startGlobals();
    auto engines = std::make_unique<Database>(copy, TestFolder::password(), Database::Mode::Exclusive);
    Bench::useEnginesOwnTextComparisons(engines->handle());

    // Windows are kept open until the end, so that no closing falls into a
    // timing.
    const int runs = 21;
    std::vector<std::unique_ptr<frmURelations>> opened;
    std::vector<std::unique_ptr<frmURelations>> enginesOpened;
    const auto times = Bench::timeInTurn(runs,
                                         {
                                             [] { bareListQueries(); },
                                             [&] { opened.push_back(std::make_unique<frmURelations>()); },
                                             [&] {
                                                 std::swap(gDB, engines);
                                                 enginesOpened.push_back(std::make_unique<frmURelations>());
                                                 std::swap(gDB, engines);
                                             },
                                         });
    const frmURelations& last = *opened.back();
    int listed = last.form()->lstReagex->count() + last.form()->cboConc->count() + last.form()->cboTemp->count();
    for (int tab = 0; tab < 4; ++tab)
        listed += last.materialList(tab)->itemCount();
    opened.clear();
    enginesOpened.clear();
    const std::vector<double>& queries = times[0];
    const std::vector<double>& opening = times[1];
    Bench::report(QStringLiteral("list queries alone"), queries);
    Bench::report(QStringLiteral("open the window until every list is filled"), opening);
    Bench::report(QStringLiteral("the same with SQLite's own NOCASE and LIKE"), times[2]);
    Bench::resetPeakMemory();
    const long before = Bench::residentMemoryKb();
    {
        const frmURelations window;
        std::printf("peak memory of the opening: %.1f MB above the process before it\n",
                    (Bench::peakMemoryKb() - before) / 1024.0);
    }

    // A look-up: the selection moves to another metal, which looks it up.
    frmURelations window;
    Ui::frmURelations* ui = window.form();
    ui->lstReagex->setCurrentRow(0);
    const qint64 chem = ui->lstReagex->currentItem()->data(Qt::UserRole).toLongLong();
    ui->cboConc->setCurrentIndex(ui->cboConc->findData(1));
    ui->cboTemp->setCurrentIndex(ui->cboTemp->findData(1));
    ListView* metals = window.materialList(0);
    int n = 0;
    std::vector<double> bareLookUps;
    std::vector<double> lookUps;
    for (int i = 0; i <= 201; ++i) {
        QTreeWidgetItem* item = metals->item(n++ % metals->itemCount());
        const qint64 metal = ListView::itemKey(item).mid(1).toLongLong();
        QElapsedTimer timer;
        timer.start();
        bareLookUpQueries(chem, metal);
        const double bare = timer.nsecsElapsed() / 1e6;
        timer.restart();
        metals->setCurrentItem(item);
        const double lookUp = timer.nsecsElapsed() / 1e6;
        if (i > 0) {
            bareLookUps.push_back(bare);
            lookUps.push_back(lookUp);
        }
    }
    Bench::report(QStringLiteral("look-up queries alone"), bareLookUps);
    Bench::report(QStringLiteral("material look-up"), lookUps);

    const bool found = !ui->txtEgen->isHidden() || !ui->txtKopplad->isHidden();
    std::printf("entries listed: %d of %d; opening / bare queries: %.2f; opening / the same with the engine's own "
                "%.2f\n",
                listed, rows + 1, Bench::ratio(opening, queries), Bench::ratio(opening, times[2]));
    Bench::figure(QStringLiteral("value editor look-up / bare queries"), Bench::ratio(lookUps, bareLookUps), 3);
    return listed == rows + 1 && found ? 0 : 1;
}
