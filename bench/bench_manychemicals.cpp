// The windows that list every chemical entry, on 100,000 of them (one
// Swedish name in three with å, ä or ö), 10 concentrations, 5 temperatures,
// 50 materials in each of the four groups and their grades: the search
// window listing every entry, the chemical editor and the value editor
// opening, each against the same window with SQLite's own NOCASE and LIKE
// and the editors against their bare list queries with SQLite's own; and
// the peak memory of each window, each measured in a process of its own.
//
// Arguments: runs (default 11), grades per chemical entry (default 33).

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "app/Main.h"
#include "data/Startup.h"
#include "lookup/frmMain.h"
#include "maintenance/frmUReagex.h"
#include "maintenance/frmURelations.h"
#include "platform/widgets/ListView.h"
#include "state/Config.h"
#include "state/Globals.h"
#include "ui_frmMain.h"
#include "ui_frmUReagex.h"
#include "ui_frmURelations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <memory>

namespace {

// The program has two roles. Started normally, it fills a database, times the three windows and
// their bare queries in turn, and then starts itself once per window and kind of text comparison
// to measure memory. Started with --peak, it opens one window on the same folder, prints a single
// line of figures and ends; the parent reads that line by word position. The numeric value of
// Window ties the roles together: it is the child's argument and the index of the names and peaks.
// Both databases are closed before the first child starts.
constexpr int kChemicals = 100000;
constexpr int kConcentrations = 10;
constexpr int kTemperatures = 5;
constexpr int kMaterialsPerGroup = 50;

void generate(int gradesPerChemical)
{
    // Read only after the COMMIT, so the time printed covers the whole fill.
    QElapsedTimer timer;
    timer.start();
    // Everything up to the COMMIT is one transaction, the Bench helpers' rows included. SQLite
    // does not nest transactions, so a BEGIN inside a helper would fail.
    gDB->exec(QStringLiteral("BEGIN"));
    static const char* const englishTails[] = {"acetate", "sulphate", "nitrate", "phosphate", "carbonate", "oxalate"};
    Statement chemical = gDB->prepare(QStringLiteral(
        "INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NickNameSE, NickNameEN, NickNameGE, NoteSE, NoteEN, "
        "NoteGE, Formula, FormulaRTF, Egen, Med) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)"));
    for (int id = 1; id <= kChemicals; ++id) {
        // Picks the English tail and is passed to Bench::salt as well, so it has to stay within
        // the six entries of englishTails.
        const int tail = id % 6;
        const QString number = QString::number(id);
        const QString se = Bench::word(id) + Bench::salt(tail) + QLatin1Char(' ') + number;
        const QString en = QStringLiteral("Chemical ") + QLatin1String(englishTails[tail]) + QLatin1Char(' ') + number;
        // The formula varies with the ID: 40 gives c = 3 and h = 4, so C3H4O, and the RTF text
        // holds the same formula with subscripts.
        const int c = id % 19 + 1;
        const int h = id % 37 + 1;
        chemical.bind(1, id).bind(2, se).bind(3, en).bind(4, QStringLiteral("Chemikalie ") + number);
        // Nicknames go to each fourth entry, notes to each tenth and Egen = -1 to each fiftieth,
        // so 25,000, 10,000 and 2,000 of the 100,000. The others get a null QString, since a
        // binding would otherwise stay from the entry before.
        chemical.bind(5, id % 4 == 0 ? QStringLiteral("Lösning ") + number : QString());
        chemical.bind(6, id % 4 == 0 ? QStringLiteral("Solution ") + number : QString());
        chemical.bind(7, QString());
        chemical.bind(8, id % 10 == 0 ? QStringLiteral("Gäller vid normalt tryck") : QString());
        chemical.bind(9, id % 10 == 0 ? QStringLiteral("At normal pressure") : QString());
        chemical.bind(10, QString());
        chemical.bind(11, QStringLiteral("C%1H%2O").arg(c).arg(h));
        chemical.bind(12, QStringLiteral("{\\rtf1\\ansi C{\\sub %1}H{\\sub %2}O}").arg(c).arg(h));
        chemical.bind(13, id % 50 == 0 ? -1 : 0);
        chemical.exec();
        chemical.reset();
    }
    Bench::addConcentrations(kConcentrations, 10, true);
    Bench::addTemperatures(kTemperatures, 20);
    Bench::addMaterials(kMaterialsPerGroup, Bench::MaterialNames::Swedish);
    // Grade k of an entry goes to group k % 4, at its own material of that
    // group, so that no two fall on one row.
    qint64 grades = 0;
    static const QString values[] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("0"),
                                     QStringLiteral(" ")};
    for (int group = 0; group < 4; ++group) {
        // No column list, so the binds follow the table's own column order: chemical,
        // concentration, temperature, material, value, and a fixed 0.
        Statement grade = gDB->prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, 0)")
                                           .arg(QLatin1String(Bench::kMaterialGroups[group].grades)));
        for (int chem = 1; chem <= kChemicals; ++chem)
            for (int k = group; k < gradesPerChemical; k += 4) {
                // Example: chemical 1 with k = 5 goes to group 1, concentration 6 and temperature
                // 1.
                grade.bind(1, chem).bind(2, k % kConcentrations + 1).bind(3, k % kTemperatures + 1);
                // For that example the material is (1 + 35) % 50 + 1 = 37 and the value "0".
                // Within a group k grows by 4 and the material by 28 modulo 50, which comes round
                // after 25 steps. Rows therefore stay distinct up to 100 grades per entry; k = 100
                // would land on the row of k = 0.
                grade.bind(4, (chem + k * 7) % kMaterialsPerGroup + 1).bind(5, values[(chem + k) % 4]);
                grade.exec();
                grade.reset();
                ++grades;
            }
    }
    gDB->exec(QStringLiteral("COMMIT"));
    std::printf("database: %d chemical entries, %d concentrations, %d temperatures, 4 x %d materials, %lld grades "
                "(built in %.1f s)\n",
                kChemicals, kConcentrations, kTemperatures, kMaterialsPerGroup, grades, timer.elapsed() / 1000.0);
    // Output to a pipe or file is buffered, so without this the line would not show before the
    // long timings.
    std::fflush(stdout);
}

// What the chemical editor's list needs, read to its end.
int bareChemicalList(Database& db)
{
    Statement st = db.prepare(QStringLiteral("SELECT ID, NameSE FROM Chemical ORDER BY NameSE"));
    int rows = 0;
    while (st.step()) {
        // The values are fetched and dropped, so that the pass bears the cost of reading both
        // columns.
        st.int64(0);
        st.text(1);
        ++rows;
    }
    return rows;
}

// The value editor's list queries, read to their ends.
int bareValueEditorLists(Database& db)
{
    int rows = 0;
    for (const QString& sql : Bench::valueEditorListQueries()) {
        Statement st = db.prepare(sql);
        while (st.step()) {
            // The queries differ in their columns, so the count is asked of the statement.
            for (int i = 0; i < st.columnCount(); ++i)
                st.text(i);
            ++rows;
        }
    }
    return rows;
}

// The measured work: the window open with its lists filled; the number of
// chemical entries it lists.
enum class Window { Search, ChemicalEditor, ValueEditor };

// Owns the window, so the caller decides when it closes: the timing closes it apart, and the child
// keeps it open until the peak is read.
struct Opened {
    std::unique_ptr<QWidget> window;
    int listed = 0;
};

// Serves the timed openings of the two editors and the memory measurement of all three windows.
// The count is taken from the concrete class before the pointer is moved into out.window, since
// afterwards the local pointer is empty.
Opened open(Window which)
{
    Opened out;
    switch (which) {
    case Window::Search: {
        auto window = std::make_unique<frmMain>();
        window->show();
        // The search text is emptied before the button is clicked; the count read next is that of
        // the filled result list.
        window->form()->txtChem->clear();
        window->form()->cmdSok->click();
        out.listed = window->form()->lvwResultat->itemCount();
        out.window = std::move(window);
        break;
    }
    case Window::ChemicalEditor: {
        // The editor is not shown. Its list is read straight after construction, so the
        // constructor has to have filled it.
        auto window = std::make_unique<frmUReagex>();
        out.listed = window->form()->lstReagex->count();
        out.window = std::move(window);
        break;
    }
    case Window::ValueEditor: {
        auto window = std::make_unique<frmURelations>();
        out.listed = window->form()->lstReagex->count();
        out.window = std::move(window);
        break;
    }
    }
    return out;
}

// Indexed by the value of Window, so the order must be that of the enum.
const char* const kWindowNames[] = {"search window listing every entry", "chemical editor", "value editor"};

// A child process: opens one window once on the folder's database and
// prints the peak memory above what the process held before.
int measurePeak(const QString& folder, Window which, bool enginesOwn)
{
    // The child starts with nothing of the parent's state and sets up its own: the folder first,
    // then the configuration read from it, the database and the texts, all before a window is
    // made.
    ResetGlobals();
    SetProgramFolder(folder);
    SetInstallationConfig(Config::load(folder));
    // The exit code of 1 makes the parent stop with qFatal.
    if (!OppnaDB())
        return 1;
    LoadGlobalTexts();
    // Changed on the open connection before the window exists, so that its queries already run
    // with the engine's own comparisons.
    if (enginesOwn)
        Bench::useEnginesOwnTextComparisons(gDB->handle());
    // The peak is reset and the present size noted after the set-up, so that the growth is that of
    // the window and not of opening the database.
    Bench::resetPeakMemory();
    const long before = Bench::residentMemoryKb();
    const Opened opened = open(which);
    // Words 1 and 3 of this line are what peakInChild reads, as in "peak 150000 before 90000
    // listed 100000". Anything else the child prints to standard output before it would shift
    // them.
    std::printf("peak %ld before %ld listed %d\n", Bench::peakMemoryKb(), before, opened.listed);
    return 0;
}

struct Peak {
    long peakKb = 0;
    long beforeKb = 0;
    // What opening the window added: 150000 and 90000 give 60000.
    long growthKb() const { return peakKb - beforeKb; }
};

Peak peakInChild(const QString& folder, Window which, bool enginesOwn)
{
    QProcess child;
    // The child's error messages go straight to the parent's error output, while its standard
    // output is kept for reading.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs this same program. With the program's name the four arguments make argc 5, which main
    // tests for.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), folder, QString::number(int(which)),
                 enginesOwn ? QStringLiteral("engine") : QStringLiteral("program")});
    // -1 waits without a time limit. The wait also returns false if the child could not be
    // started.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the measuring process failed");
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    Peak p;
    p.peakKb = words.value(1).toLong();
    p.beforeKb = words.value(3).toLong();
    return p;
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes before QApplication, which chooses its platform plugin as it is constructed.
    Bench::headlessUnlessSet();
    QApplication app(argc, argv);
    // Tested before a test folder is made or filled: the child works on the folder the parent
    // names.
    if (argc == 5 && QByteArray(argv[1]) == "--peak")
        return measurePeak(QString::fromLocal8Bit(argv[2]), Window(std::atoi(argv[3])),
                           QByteArray(argv[4]) == "engine");

    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    const int gradesPerChemical = argc > 2 ? std::atoi(argv[2]) : 33;
    TestFolder folder(TestFolder::Data::Empty);
    // generate writes through gDB, so the globals are started first.
    folder.startGlobals();
    generate(gradesPerChemical);

    // Made after generate, as both sides are to list the same entries.
    auto engines = Bench::enginesOwnCopy(folder);

    // The search as the user repeats it, in one window: the button press
    // until the list is filled; the editors from opening until their lists
    // are filled, closed outside the timing.
    frmMain main;
    main.show();
    // The same steps as in open for the search window, but without making and showing it, so only
    // the repeated search is timed.
    auto search = [&] {
        main.form()->txtChem->clear();
        main.form()->cmdSok->click();
        return main.form()->lvwResultat->itemCount();
    };
    // Both arrays are indexed by the value of Window; each call overwrites the count, so the last
    // run's is printed.
    int listed[3] = {};
    int enginesListed[3] = {};
    std::vector<double> closing;
    auto openAndClose = [&](Window which, int& count, bool timeClosing) {
        Opened opened = open(which);
        count = opened.listed;
        // The window is destroyed here, and the time this takes is handed back separately. It is
        // kept only for the chemical editor with the program's own comparisons.
        const double ms = Bench::untimed([&] { opened.window.reset(); });
        if (timeClosing)
            closing.push_back(ms);
    };
    int bareChemicals = 0;
    int bareListRows = 0;
    // Eight pieces of work, whose order fixes the indexes used below: 0 and 1 the search, 2 to 4
    // the chemical editor, 5 to 7 the value editor. In each group the program's own comes first,
    // then the engine's own; the editors end with their bare lists, which take the engines'
    // database directly.
    const auto times = Bench::timeInTurn(
        runs,
        {
            [&] { listed[0] = search(); },
            [&] { Bench::withEngines(engines, [&] { enginesListed[0] = search(); }); },
            [&] { openAndClose(Window::ChemicalEditor, listed[1], true); },
            [&] {
                Bench::withEngines(engines, [&] { openAndClose(Window::ChemicalEditor, enginesListed[1], false); });
            },
            [&] { bareChemicals = bareChemicalList(*engines); },
            [&] { openAndClose(Window::ValueEditor, listed[2], false); },
            [&] { Bench::withEngines(engines, [&] { openAndClose(Window::ValueEditor, enginesListed[2], false); }); },
            [&] { bareListRows = bareValueEditorLists(*engines); },
        });
    // The counts show whether both kinds of comparison listed the same number of entries.
    std::printf("entries listed: search %d, chemical editor %d, value editor %d (with the engine's own: %d, %d, %d); "
                "bare lists: %d chemical entries, %d rows for the value editor\n",
                listed[0], listed[1], listed[2], enginesListed[0], enginesListed[1], enginesListed[2], bareChemicals,
                bareListRows);
    Bench::report(QStringLiteral("search listing every entry, button to filled list"), times[0]);
    Bench::report(QStringLiteral("  the same with SQLite's own NOCASE and LIKE"), times[1]);
    Bench::report(QStringLiteral("chemical editor opening"), times[2]);
    Bench::report(QStringLiteral("  the same with SQLite's own NOCASE and LIKE"), times[3]);
    Bench::report(QStringLiteral("  its bare list query with SQLite's own"), times[4]);
    closing.erase(closing.begin()); // the warm-up
    Bench::report(QStringLiteral("  closing"), closing);
    Bench::report(QStringLiteral("value editor opening"), times[5]);
    Bench::report(QStringLiteral("  the same with SQLite's own NOCASE and LIKE"), times[6]);
    Bench::report(QStringLiteral("  its bare list queries with SQLite's own"), times[7]);

    // Closed before the children open the database in the same folder. The folder object itself
    // must outlive them.
    gDB.reset();
    engines.reset();
    Peak peaks[3];
    Peak enginesPeaks[3];
    for (int w = 0; w < 3; ++w) {
        peaks[w] = peakInChild(folder.path(), Window(w), false);
        enginesPeaks[w] = peakInChild(folder.path(), Window(w), true);
        // The figures are in kilobytes; dividing by 1024.0 gives megabytes with their fraction.
        std::printf("peak memory, %s: %.1f MB, %.1f MB above the process before it opened (with the engine's own: "
                    "%.1f MB, %.1f MB above)\n",
                    kWindowNames[w], peaks[w].peakKb / 1024.0, peaks[w].growthKb() / 1024.0,
                    enginesPeaks[w].peakKb / 1024.0, enginesPeaks[w].growthKb() / 1024.0);
    }

    Bench::figure(QStringLiteral("search every entry at 100,000 / engine's own"), Bench::ratio(times[0], times[1]),
                  1.25);
    Bench::figure(QStringLiteral("chemical editor opening at 100,000 / its bare list query with engine's own"),
                  Bench::ratio(times[2], times[4]), 1.5);
    Bench::figure(QStringLiteral("chemical editor opening at 100,000 / engine's own"), Bench::ratio(times[2], times[3]),
                  1.5);
    // The growths are compared, not the whole peaks, so what the process held beforehand does not
    // blur the ratio. The cast keeps the division from dropping the fraction: 90000 over 60000 is
    // 1.5, not 1.
    Bench::figure(QStringLiteral("chemical editor peak memory / search window's"),
                  double(peaks[1].growthKb()) / peaks[0].growthKb(), 1.5);
    Bench::figure(QStringLiteral("value editor opening at 100,000 / its bare list queries with engine's own"),
                  Bench::ratio(times[5], times[7]), 1.5);
    Bench::figure(QStringLiteral("value editor opening at 100,000 / engine's own"), Bench::ratio(times[5], times[6]),
                  1.5);
    Bench::figure(QStringLiteral("value editor peak memory / search window's"),
                  double(peaks[2].growthKb()) / peaks[0].growthKb(), 1.5);
    return 0;
}
