#pragma once

#include <QString>
#include <functional>
#include <vector>

struct sqlite3;

// Small helpers shared by the benchmarks.
namespace Bench {

// Benchmarks run headless unless a platform is asked for; call before the
// QApplication is made.
void headlessUnlessSet();

// Runs fn `runs` times (after one warm-up unless warmUp is false) and
// returns the times in milliseconds.
std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp = true);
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

// Makes a connection compare texts as SQLite itself does (ASCII-only
// NOCASE and LIKE), in place of the program's order and LIKE: the same
// work "with the engine's own" for the ratios.
void useEnginesOwnTextComparisons(sqlite3* db);

// Memory of this process in kB: the resident set now, and its peak since
// the last resetPeakMemory() (or the start).
long residentMemoryKb();
long peakMemoryKb();
// Returns freed memory to the system and starts a new peak from here.
void resetPeakMemory();

} // namespace Bench
