#pragma once

#include "support/TestFolder.h"

#include "state/Globals.h"

#include <QApplication>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

// Small helpers shared by the benchmarks.
namespace Bench {

// Benchmarks run headless unless a platform is asked for; call before the
// QApplication is made.
void headlessUnlessSet();

// What a benchmark on a database runs in: the application, headless unless
// a platform is asked for, and a program folder of its own whose globals
// are started (gDB open on its database).
class Session {
public:
    Session(int& argc, char** argv, TestFolder::Data data = TestFolder::Data::Empty);
    const TestFolder& folder() const { return m_folder; }

private:
    struct Headless {
        Headless() { headlessUnlessSet(); }
    };
    Headless m_headless;
    QApplication m_app;
    TestFolder m_folder;
};

// The time of one call of fn in milliseconds, less the time fn spent in
// untimed().
double timeOnce(const std::function<void()>& fn);
// Runs fn outside the timing of the timeOnce() around it (a window's
// closing after its opening was timed); its own time in milliseconds.
double untimed(const std::function<void()>& fn);
// Runs fn `runs` times (after one warm-up unless warmUp is false) and
// returns the times in milliseconds.
std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp = true);
// Times a part of a round: the round hands each part it measures to it.
using Lap = std::function<void(const std::function<void()>&)>;
// Runs round `runs` times (after one warm-up round unless warmUp is false);
// each round times its parts through the lap, always in the same order,
// with untimed work between them. The times of part k in [k], in ms.
std::vector<std::vector<double>> timeRounds(int runs, const std::function<void(const Lap&)>& round, bool warmUp = true);
// Runs the functions in turn, `runs` rounds after one warm-up round (every
// other round backwards), so that a change in the machine's load falls on
// all of them alike; the times of each function in milliseconds.
std::vector<std::vector<double>> timeInTurn(int runs, const std::vector<std::function<void()>>& fns);
double median(std::vector<double> values);
double ratio(const std::vector<double>& a, const std::vector<double>& b); // of the medians
// Prints "name: median X ms (min Y, max Z, n runs)".
void report(const QString& name, const std::vector<double>& millis);
// Prints "figure: <what> <ratio> (goal <goal>)", the line every figure is
// read from.
void figure(const QString& what, double ratio, double goal);

// A word for row `id` of generated names: every third one holds å, ä or ö,
// as about one delivered Swedish name in three does.
QString word(int id);
// One of six Swedish salt endings ("acetat", "sulfat", ...), for
// chemical names.
QLatin1String salt(int k);

// The four material groups: the table, its grades' table and the grades'
// material column.
struct MaterialGroup {
    const char* table;
    const char* grades;
    const char* materialColumn;
};
inline constexpr MaterialGroup kMaterialGroups[4] = {{"Metal", "relMetal", "MetalID"},
                                                     {"Plast", "relPlast", "PlastID"},
                                                     {"Tight", "relTight", "TightID"},
                                                     {"Misc", "relMisc", "MiscID"}};

// Rows generated on gDB, all shown (Med) and none the user's own (Egen);
// inside the caller's transaction. Concentration and temperature `id` are
// named after id * step: "5%" and "5 %" (the German one too when asked),
// "20ºC".
void addConcentrations(int count, int step, bool german = false);
void addTemperatures(int count, int step);
// Materials 1 to perGroup in each group: "<word> <id>" or "<table> <id>",
// "Beskrivning <id>", in English "<table> <id> en" and "Description <id>".
enum class MaterialNames { Swedish, Plain };
void addMaterials(int perGroup, MaterialNames names);

// The value editor's list queries, in Swedish.
QStringList valueEditorListQueries();

// Copies a file over `to`; a failure ends the benchmark.
void copyFile(const QString& from, const QString& to);

// Makes a connection compare texts as SQLite itself does (ASCII-only
// NOCASE and LIKE), in place of the program's order and LIKE: the same
// work "with the engine's own" for the ratios.
void useEnginesOwnTextComparisons(sqlite3* db);
// The same rows with SQLite's own NOCASE and LIKE: the folder's database
// copied to `name` (the program holds its own exclusively, so gDB is closed
// for it and the globals started again) on a connection of the program with
// the engine's comparisons put back.
std::unique_ptr<Database> enginesOwnCopy(const TestFolder& folder, const QString& name = QStringLiteral("Engine.db"));
// Runs work with that connection swapped into gDB, where the windows meet it.
template <class Work> void withEngines(std::unique_ptr<Database>& engines, Work&& work)
{
    std::swap(gDB, engines);
    std::forward<Work>(work)();
    std::swap(gDB, engines);
}

// Memory of this process in kB: the resident set now, and its peak since
// the last resetPeakMemory() (or the start).
long residentMemoryKb();
long peakMemoryKb();
// Returns freed memory to the system and starts a new peak from here.
void resetPeakMemory();
// How far the peak memory rose, in MB, above the process before make() made
// what it returns; that is freed only after the reading.
template <class Make> double peakGrowthMb(Make&& make)
{
    resetPeakMemory();
    const long before = residentMemoryKb();
    const auto made = std::forward<Make>(make)();
    return (peakMemoryKb() - before) / 1024.0;
}

} // namespace Bench
