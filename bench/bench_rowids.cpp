// The IDs of new rows on a database with 3,000,000 grades: a record
// editor's write of a new row, which takes its ID from the counters,
// against a bare INSERT with a given ID; and the counters made once for a
// database that lacks them, which reads every grade, against one bare pass
// over the grade tables.

#include "support/BenchSupport.h"

#include "data/RowIds.h"
#include "platform/EditRecordset.h"
#include "state/Globals.h"

#include <cstdio>

namespace {

constexpr int kChemicals = 5000;
constexpr int kConcs = 10;
constexpr int kTemps = 5;
constexpr int kMaterials = 3; // grades per table: 5000 x 10 x 5 x 3 = 750,000
constexpr int kAddRuns = 60;
constexpr int kCounterRuns = 5;

void fill()
{
    gDB->exec(QStringLiteral("BEGIN"));
    for (const Bench::MaterialGroup& group : Bench::kMaterialGroups) {
        Statement st = gDB->prepare(QStringLiteral("INSERT INTO %1 (ChemID, ConcID, TempID, %2, TheValue, Egen) "
                                                   "VALUES (?, ?, ?, ?, '+', 0)")
                                        .arg(QLatin1String(group.grades), QLatin1String(group.materialColumn)));
        for (int chem = 1; chem <= kChemicals; ++chem)
            for (int conc = 1; conc <= kConcs; ++conc)
                for (int temp = 1; temp <= kTemps; ++temp)
                    for (int material = 1; material <= kMaterials; ++material) {
                        st.reset();
                        st.bind(1, chem).bind(2, conc).bind(3, temp).bind(4, material);
                        st.exec();
                    }
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

// What the counters read of the grades, without writing anything.
void bareGradePass()
{
    for (const Bench::MaterialGroup& group : Bench::kMaterialGroups) {
        Statement st = gDB->prepare(QStringLiteral("SELECT MAX(ChemID), MAX(ConcID), MAX(TempID), MAX(%2) FROM %1")
                                        .arg(QLatin1String(group.grades), QLatin1String(group.materialColumn)));
        st.step();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const Bench::Session session(argc, argv);
    fill();
    std::printf(
        "grades: %s\n",
        qPrintable(SqlValue(QStringLiteral("SELECT (SELECT count(*) FROM relMetal) + (SELECT count(*) FROM relPlast) + "
                                           "(SELECT count(*) FROM relTight) + (SELECT count(*) FROM relMisc)"))));

    // A new own metal, as the editor's Save writes it, and the same row by a
    // bare INSERT; alternating, so that both meet the same disk.
    EditRecordset rs(*gDB, QStringLiteral("SELECT ID, Name, Description, Egen, Med FROM Metal Order by Name"));
    rs.setIdSupplier([] { return NextRowId(*gDB, QStringLiteral("Metal"), IdRange::Own); });
    Statement bare =
        gDB->prepare(QStringLiteral("INSERT INTO Metal (ID, Name, Description, Egen, Med) VALUES (?, ?, ?, -1, -1)"));
    int n = 0;
    qint64 bareId = 500'000'000; // in the other range
    const auto adds =
        Bench::timeInTurn(kAddRuns,
                          {[&] {
                               rs.addNew();
                               rs.setField(QStringLiteral("Name"), QStringLiteral("Ny %1").arg(++n));
                               rs.setField(QStringLiteral("Description"), QString());
                               rs.setField(QStringLiteral("Egen"), -1);
                               rs.setField(QStringLiteral("Med"), -1);
                               Transaction transaction(*gDB);
                               rs.update();
                               transaction.commit();
                           },
                           [&] {
                               Transaction transaction(*gDB);
                               bare.reset();
                               bare.bind(1, ++bareId).bind(2, QStringLiteral("Bar %1").arg(++n)).bind(3, QString());
                               bare.exec();
                               transaction.commit();
                           }});
    Bench::report(QStringLiteral("new row with its ID from the counters"), adds[0]);
    Bench::report(QStringLiteral("bare INSERT with a given ID"), adds[1]);

    // The counters of an older database, made anew each run.
    const auto counters = Bench::timeInTurn(kCounterRuns,
                                            {[] {
                                                 gDB->exec(QStringLiteral("DROP TABLE IF EXISTS IdCounter"));
                                                 PrepareRowIds(*gDB);
                                             },
                                             [] { bareGradePass(); }});
    Bench::report(QStringLiteral("counters made for an older database"), counters[0]);
    Bench::report(QStringLiteral("one bare pass over the grades"), counters[1]);

    std::printf("figure: new row's write / bare INSERT %.2f (goal at most 3)\n", Bench::ratio(adds[0], adds[1]));
    std::printf("figure: counters of an older database / one pass over the grades %.2f (goal at most 2)\n",
                Bench::ratio(counters[0], counters[1]));
    gDB.reset();
    return 0;
}
