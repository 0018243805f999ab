// Opening the resistance view of a chemical with 2,000 grades, against
// the bare group queries that feed it.

#include "support/BenchSupport.h"

#include "lookup/ResistanceQueries.h"
#include "lookup/frmChemical.h"
#include "platform/widgets/ListView.h"
#include "state/Globals.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kChemical = 1;
constexpr int kConcentrations = 10;
constexpr int kTemperatures = 5;
constexpr int kMaterialsPerGroup = 10; // 10 x 5 x 10 x 4 groups = 2,000 grades
constexpr int kOtherChemicals = 10;    // the same again for each, never listed

void generate()
{
    gDB->exec(QStringLiteral("BEGIN"));
    for (int id = 1; id <= kChemical + kOtherChemicals; ++id)
        gDB->exec(QStringLiteral("INSERT INTO Chemical (ID, NameSE, NameEN, Formula, Egen, Med) VALUES "
                                 "(%1, 'Kemikalie %1', 'Chemical %1', 'X%1', 0, -1)")
                      .arg(id));
    Bench::addConcentrations(kConcentrations, 5);
    Bench::addTemperatures(kTemperatures, 20);
    Bench::addMaterials(kMaterialsPerGroup, Bench::MaterialNames::Plain);

    const char* const grades[3] = {"+", "-", "0"};
    for (const Bench::MaterialGroup& group : Bench::kMaterialGroups) {
        Statement insert =
            gDB->prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(QLatin1String(group.grades)));
        int n = 0;
        for (int chem = 1; chem <= kChemical + kOtherChemicals; ++chem)
            for (int conc = 1; conc <= kConcentrations; ++conc)
                for (int temp = 1; temp <= kTemperatures; ++temp)
                    for (int material = 1; material <= kMaterialsPerGroup; ++material) {
                        insert.bind(1, chem).bind(2, conc).bind(3, temp).bind(4, material);
                        insert.bind(5, QString::fromLatin1(grades[n % 3])).bind(6, (n % 7) == 0 ? -1 : 0);
                        ++n;
                        insert.exec();
                        insert.reset();
                    }
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

// The four group queries under the window's design filters, each read to
// its end with every column touched.
int bareQueries()
{
    ResistanceFilter filter;
    filter.chemicalId = QString::number(kChemical);
    GradeFlags grades;
    grades.plus = grades.minus = grades.zero = true;
    int rows = 0;
    for (auto query : {&GetMetallRs, &GetPlastRs, &GetTightRs, &GetMiscRs}) {
        std::unique_ptr<RecordSet> rs = query(filter, grades);
        for (; rs && !rs->eof(); rs->moveNext()) {
            for (int i = 0; i < rs->fieldCount(); ++i)
                rs->field(i);
            ++rows;
        }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    const Bench::Session session(argc, argv);
    generate();

    const int rows = bareQueries();
    std::printf("grade rows of the chemical under the design filters: %d\n", rows);

    // From Nyckel set to the end of loading, whose rebuild fills and sorts
    // the list; closing the window is not counted.
    const int runs = 31;
    int listed = 0;
    // Kept open until the end, so that no closing falls into a timing.
    std::vector<std::unique_ptr<frmChemical>> opened;
    const auto times = Bench::timeInTurn(runs,
                                         {
                                             [] { bareQueries(); },
                                             [&] {
                                                 frmChemical::setNyckel(kChemical);
                                                 opened.push_back(std::make_unique<frmChemical>());
                                             },
                                         });
    listed = opened.back()->findChild<ListView*>(QStringLiteral("lvwMaterial"))->itemCount();
    opened.clear();
    const std::vector<double>& queries = times[0];
    const std::vector<double>& opening = times[1];
    Bench::report(QStringLiteral("group queries alone"), queries);
    Bench::report(QStringLiteral("open the view until the list is filled and sorted"), opening);

    frmChemical::setNyckel(kChemical);
    frmChemical view;
    Bench::report(QStringLiteral("rebuild (Visa) of an open view"), Bench::timeRuns(runs, [&] { view.Visa(); }));

    std::printf("rows listed: %d\n", listed);
    Bench::figure(QStringLiteral("resistance view opening / bare queries"), Bench::ratio(opening, queries), 3);
    return listed == rows ? 0 : 1;
}
