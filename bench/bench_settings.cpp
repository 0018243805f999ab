// Saving the settings window with 1,000 rows in each of its six tables,
// against a bare loop of updates in one transaction.

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "settings/frmInstallningar.h"
#include "state/Globals.h"
#include "ui_frmInstallningar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

constexpr int kRows = 1000;
const char* const kTables[6] = {"Conc", "Metal", "Plast", "Temp", "Tight", "Misc"};

void generate()
{
    gDB->exec(QStringLiteral("BEGIN"));
    for (int id = 1; id <= kRows; ++id) {
        gDB->exec(QStringLiteral("INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES "
                                 "(%1, '%1%', '%1 %', 0, -1)")
                      .arg(id));
        gDB->exec(QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (%1, '%1ºC', 0, -1)").arg(id));
        for (const char* table : {"Metal", "Plast", "Tight", "Misc"})
            gDB->exec(QStringLiteral("INSERT INTO %1 (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) "
                                     "VALUES (%2, '%1 %2', 'Beskrivning %2', '%1 %2 en', 'Description %2', 0, -1)")
                          .arg(QLatin1String(table))
                          .arg(id));
    }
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
    Bench::headlessUnlessSet();
    QApplication app(argc, argv);

    TestFolder folder(TestFolder::Data::Empty);
    folder.startGlobals();
    generate();

    // Measured in turns, so both see the same load; the first round warms up.
    // The bare loop and the save write opposite flags, so every update
    // changes its row.
    const int runs = 21;
    std::vector<double> bare;
    std::vector<double> save;
    bool shown = false;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        bareUpdates(shown);
        const double bareMs = timer.nsecsElapsed() / 1e6;

        // Opening and marking are not counted: only the save.
        frmInstallningar window;
        for (int tab = 0; tab < 6; ++tab) {
            window.form()->SSTab1->setCurrentIndex(tab);
            (shown ? window.form()->cmdMarkera_1 : window.form()->cmdMarkera_0)->click();
        }
        timer.restart();
        window.form()->cmdSpara->click();
        const double saveMs = timer.nsecsElapsed() / 1e6;
        if (i > 0) {
            bare.push_back(bareMs);
            save.push_back(saveMs);
        }
        shown = !shown;
    }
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
