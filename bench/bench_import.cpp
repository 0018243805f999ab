// The value import against a plain loop of prepared INSERTs that writes the
// same grade rows. The import does more per cell (a look-up before each
// write, the step look-ups per line), so the goal is a bounded ratio.

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "data/Startup.h"
#include "platform/Database.h"
#include "state/Globals.h"
#include "update/ValueImport.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// A value file and the list of grades it holds are made in one pass, so that the import and the
// plain loop have the same cells to write. The database is copied aside once, and each run that
// needs new data closes gDB, puts the copy back and opens it again. The import of the same data is
// timed straight after the import of new data, without a restore, because it needs the rows the
// last run left. Both are then set against the plain loop.
constexpr int kChemicals = 5000;
constexpr int kFirstId = 1001; // above the delivered chemicals
constexpr int kRuns = 5;

// One grade cell with the IDs the plain loop writes; group also picks the prepared INSERT.
struct Grade {
    int group; // 0 relPlast, 1 relMetal, 2 relTight
    int chemId, concId, tempId, materialId;
    QString value;
};

// Field 14 on: group and material of each grade cell.
constexpr int kCellGroup[16] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
// Read together with kCellGroup at the same index: cell 6 is material 8 of group 1. No material
// comes twice within a group, so the 16 cells of a line go to 16 different rows.
constexpr int kCellMaterial[16] = {1, 6, 4, 2, 3, 5, 8, 1, 5, 7, 4, 2, 3, 7, 8, 5};

// Eight value lines per chemical: two delivered concentrations at four
// delivered temperatures.
QByteArray makeValueFile(std::vector<Grade>& grades)
{
    // The order gives the ID, t + 1, so "20" stands for temperature 1 and "80" for 4. An octal
    // escape ends after three digits, which leaves the C as a letter.
    const QByteArray temps[4] = {"20\272C", "40\272C", "60\272C", "80\272C"};
    // The text goes into the file and the ID into the grades; both must mean the same
    // concentration, or the two ways would write different rows.
    const struct {
        const char* text;
        int id;
    } concs[2] = {{"10%", 3}, {"Koncentrerad", 6}};
    const char alphabet[4] = {'+', '-', '0', ' '};
    // The fixed seed gives the same file each time the program is run.
    QRandomGenerator random(42);

    QByteArray out = "ID;Formel;Namn;Name;Name;Not;Note;Notiz;Handel;Trade;Handel\r\n";
    for (int i = 0; i < kChemicals; ++i) {
        const int id = kFirstId + i;
        // The line that introduces a chemical; for i = 0 it begins 1001;C0;Kemikalie 1001.
        out += QByteArray::number(id) + ";C" + QByteArray::number(i) + ";Kemikalie " + QByteArray::number(id)
            + ";Chemical;Chemikalie;;;;;;\r\n";
        for (int c = 0; c < 2; ++c) {
            for (int t = 0; t < 4; ++t) {
                // The concentration stands only on the first of its four temperature lines and is
                // left empty on the other three.
                out += ";;" + QByteArray(t == 0 ? concs[c].text : "") + ";;;;;;;;;;;" + temps[t];
                for (int cell = 0; cell < 16; ++cell) {
                    const char value = alphabet[random.bounded(4)];
                    out += ';';
                    out += value;
                    // A blank is kept as a grade like the other values, so the plain loop writes a
                    // row for it too.
                    grades.push_back(
                        {kCellGroup[cell], id, concs[c].id, t + 1, kCellMaterial[cell], QString(QLatin1Char(value))});
                }
                out += "\r\n";
            }
        }
    }
    return out;
}

qint64 gradeRows()
{
    qint64 n = 0;
    for (const char* table : {"relPlast", "relMetal", "relTight"}) {
        Statement st = gDB->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
        // count(*) without grouping gives exactly one row, so a single step is enough.
        st.step();
        n += st.int64(0);
    }
    return n;
}

// The same grade rows by a plain loop of prepared INSERTs.
void plainInserts(const std::vector<Grade>& grades)
{
    gDB->exec(QStringLiteral("BEGIN"));
    // The order must follow Grade::group: 0 relPlast, 1 relMetal, 2 relTight.
    Statement insert[3] = {
        gDB->prepare(QStringLiteral("INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) "
                                    "VALUES (?, ?, ?, ?, ?, 0)")),
        gDB->prepare(QStringLiteral("INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) "
                                    "VALUES (?, ?, ?, ?, ?, 0)")),
        gDB->prepare(QStringLiteral("INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) "
                                    "VALUES (?, ?, ?, ?, ?, 0)")),
    };
    for (const Grade& g : grades) {
        Statement& st = insert[g.group];
        st.reset();
        st.bind(1, g.chemId).bind(2, g.concId).bind(3, g.tempId).bind(4, g.materialId).bind(5, g.value);
        st.exec();
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char* argv[])
{
    const Bench::Session session(argc, argv, TestFolder::Data::Delivered);
    const TestFolder& folder = session.folder();
    std::vector<Grade> grades;
    // 5000 chemicals with 8 lines of 16 cells make 640,000 grades.
    grades.reserve(kChemicals * 8 * 16);
    const QByteArray valueFile = makeValueFile(grades);
    {
        // The file object lives in a block of its own, so it is closed, and its buffer written
        // out, before an import runs.
        QFile f(folder.file(QStringLiteral("Upd.skv")));
        if (!f.open(QIODevice::WriteOnly) || f.write(valueFile) != valueFile.size())
            throw std::runtime_error("cannot write the value file");
    }
    std::printf("value file: %d chemicals, %zu grade cells, %lld bytes\n", kChemicals, grades.size(),
                static_cast<long long>(valueFile.size()));

    const QString database = folder.file(QStringLiteral("Reagex.db"));
    const QString delivered = folder.file(QStringLiteral("Reagex.delivered"));
    // Closed before its file is copied, and the copy is taken before the first import.
    gDB.reset();
    Bench::copyFile(database, delivered);
    auto restore = [&] {
        gDB.reset();
        Bench::copyFile(delivered, database);
        if (!OppnaDB())
            throw std::runtime_error("database did not open");
    };
    // Called on the spot. The restore also opens gDB again, which was closed for the copying.
    const qint64 deliveredRows = [&] {
        restore();
        return gradeRows();
    }();

    ValueImport importer;
    int firstCount = 0;
    // Each run starts again from the delivered database; only the work is timed.
    auto timeRestored = [&](const std::function<void()>& work) {
        // There is one lap per round, so its times are at index 0. The restore stands outside the
        // lap.
        return Bench::timeRounds(
            kRuns,
            [&](const Bench::Lap& lap) {
                restore();
                lap(work);
            },
            false)[0];
    };
    const std::vector<double> fresh = timeRestored([&] { firstCount = importer.Importera(); });
    // Counted before anything else writes, while gDB still holds what the last run imported.
    const qint64 importedRows = gradeRows() - deliveredRows;
    Bench::report(QStringLiteral("import, new data"), fresh);

    // Starts at -1, so that a count of 0 changes can be told from no run at all.
    int againCount = -1;
    const std::vector<double> again = Bench::timeRuns(
        kRuns, [&] { againCount = importer.Importera(); }, false);
    Bench::report(QStringLiteral("import, same data again"), again);

    // Restored before each run, so the loop does not meet the rows of the imports.
    const std::vector<double> plain = timeRestored([&] { plainInserts(grades); });
    Bench::report(QStringLiteral("plain prepared INSERT loop"), plain);

    std::printf("rows written by the import: %lld; changes counted: %d first, %d again\n",
                static_cast<long long>(importedRows), firstCount, againCount);
    Bench::figure(QStringLiteral("import new data / plain loop"), Bench::ratio(fresh, plain), 3);
    Bench::figure(QStringLiteral("import same data / plain loop"), Bench::ratio(again, plain), 3);
    gDB.reset();
    return 0;
}
