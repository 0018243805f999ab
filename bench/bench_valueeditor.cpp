// Opening the value editor on 10,000 chemical entries and 1,000 materials
// per group, one name in three with å, ä or ö, against the bare queries
// behind it and against the same opening with SQLite's own NOCASE and LIKE,
// its peak memory, and one material look-up against its bare queries.

#include "support/BenchSupport.h"

#include "maintenance/frmURelations.h"
#include "platform/widgets/ListView.h"
#include "state/Globals.h"
#include "ui_frmURelations.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kChemicals = 10000;
constexpr int kMaterialsPerGroup = 1000;
constexpr int kConcentrations = 10;
constexpr int kTemperatures = 5;
constexpr int kGradedChemicals = 10; // each with a grade for every metal at the first steps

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
    Bench::addConcentrations(kConcentrations, 5);
    Bench::addTemperatures(kTemperatures, 20);
    Bench::addMaterials(kMaterialsPerGroup, Bench::MaterialNames::Swedish);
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
    int rows = 0;
    for (const QString& sql : Bench::valueEditorListQueries()) {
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
    const Bench::Session session(argc, argv);
    generate();
    const int rows = bareListQueries();
    std::printf("rows of the list queries: %d\n", rows);

    auto engines = Bench::enginesOwnCopy(session.folder());

    // Windows are kept open until the end, so that no closing falls into a
    // timing.
    const int runs = 21;
    std::vector<std::unique_ptr<frmURelations>> opened;
    std::vector<std::unique_ptr<frmURelations>> enginesOpened;
    const auto times = Bench::timeInTurn(
        runs,
        {
            [] { bareListQueries(); },
            [&] { opened.push_back(std::make_unique<frmURelations>()); },
            [&] { Bench::withEngines(engines, [&] { enginesOpened.push_back(std::make_unique<frmURelations>()); }); },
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
    std::printf("peak memory of the opening: %.1f MB above the process before it\n",
                Bench::peakGrowthMb([] { return std::make_unique<frmURelations>(); }));

    // A look-up: the selection moves to another metal, which looks it up.
    frmURelations window;
    Ui::frmURelations* ui = window.form();
    ui->lstReagex->setCurrentRow(0);
    const qint64 chem = ui->lstReagex->currentItem()->data(Qt::UserRole).toLongLong();
    ui->cboConc->setCurrentIndex(ui->cboConc->findData(1));
    ui->cboTemp->setCurrentIndex(ui->cboTemp->findData(1));
    ListView* metals = window.materialList(0);
    int n = 0;
    const auto lookUpTimes = Bench::timeRounds(201, [&](const Bench::Lap& lap) {
        QTreeWidgetItem* item = metals->item(n++ % metals->itemCount());
        const qint64 metal = ListView::itemKey(item).mid(1).toLongLong();
        lap([&] { bareLookUpQueries(chem, metal); });
        lap([&] { metals->setCurrentItem(item); });
    });
    const std::vector<double>& bareLookUps = lookUpTimes[0];
    const std::vector<double>& lookUps = lookUpTimes[1];
    Bench::report(QStringLiteral("look-up queries alone"), bareLookUps);
    Bench::report(QStringLiteral("material look-up"), lookUps);

    const bool found = !ui->txtEgen->isHidden() || !ui->txtKopplad->isHidden();
    std::printf("entries listed: %d of %d; opening / bare queries: %.2f; opening / the same with the engine's own "
                "%.2f\n",
                listed, rows + 1, Bench::ratio(opening, queries), Bench::ratio(opening, times[2]));
    Bench::figure(QStringLiteral("value editor look-up / bare queries"), Bench::ratio(lookUps, bareLookUps), 3);
    return listed == rows + 1 && found ? 0 : 1;
}
