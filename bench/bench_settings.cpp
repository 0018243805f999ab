// Saving the settings window with 1,000 rows in each of its six tables,
// against a bare loop of updates in one transaction.

#include "support/BenchSupport.h"

#include "settings/frmInstallningar.h"
#include "state/Globals.h"
#include "ui_frmInstallningar.h"

#include <QPushButton>
#include <cstdio>

namespace {

constexpr int kRows = 1000;
const char* const kTables[6] = {"Conc", "Metal", "Plast", "Temp", "Tight", "Misc"};

void generate()
{
    gDB->exec(QStringLiteral("BEGIN"));
    Bench::addConcentrations(kRows, 1);
    Bench::addTemperatures(kRows, 1);
    Bench::addMaterials(kRows, Bench::MaterialNames::Plain);
    gDB->exec(QStringLiteral("COMMIT"));
}

void bareUpdates(bool shown)
{
    gDB->exec(QStringLiteral("BEGIN"));
    for (const char* table : kTables) {
        Statement update = gDB->prepare(QStringLiteral("UPDATE %1 SET Med = ? WHERE ID = ?").arg(QLatin1String(table)));
        for (int id = 1; id <= kRows; ++id) {
            update.bind(1, shown ? -1 : 0).bind(2, id);
            update.exec();
            update.reset();
        }
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char** argv)
{
    const Bench::Session session(argc, argv);
    generate();

    // Measured in turns, so both see the same load; the first round warms up.
    // The bare loop and the save write opposite flags, so every update
    // changes its row.
    const int runs = 21;
    bool shown = false;
    const auto times = Bench::timeRounds(runs, [&](const Bench::Lap& lap) {
        lap([&] { bareUpdates(shown); });

        // Opening and marking are not counted: only the save.
        frmInstallningar window;
        for (int tab = 0; tab < 6; ++tab) {
            window.form()->SSTab1->setCurrentIndex(tab);
            (shown ? window.form()->cmdMarkera_1 : window.form()->cmdMarkera_0)->click();
        }
        lap([&] { window.form()->cmdSpara->click(); });
        shown = !shown;
    });
    const std::vector<double>& bare = times[0];
    const std::vector<double>& save = times[1];
    Bench::report(QStringLiteral("bare updates of 6 x 1,000 rows in one transaction"), bare);
    Bench::report(QStringLiteral("settings save of 6 x 1,000 rows"), save);

    // The last save checked every box when that round's bare loop cleared them.
    const QString expected = shown ? QStringLiteral("-1") : QStringLiteral("0");
    int wrong = 0;
    for (const char* table : kTables)
        wrong += SqlValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Med <> %2").arg(QLatin1String(table), expected))
                     .toInt();
    std::printf("rows left unwritten: %d\n", wrong);
    Bench::figure(QStringLiteral("settings save / bare updates"), Bench::ratio(save, bare), 3);
    return wrong == 0 ? 0 : 1;
}
