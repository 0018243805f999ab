#pragma once

#include <QString>
#include <functional>
#include <vector>

// Small helpers shared by the benchmarks.
namespace Bench {

// Benchmarks run headless unless a platform is asked for; call before the
// QApplication is made.
void headlessUnlessSet();

// Runs fn `runs` times (after one warm-up unless warmUp is false) and
// returns the times in milliseconds.
std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp = true);
// Runs the functions in turn, `runs` rounds after one warm-up round, so that
// a change in the machine's load falls on all of them alike; the times of
// each function in milliseconds.
std::vector<std::vector<double>> timeInTurn(int runs, const std::vector<std::function<void()>>& fns);
double median(std::vector<double> values);
// Prints "name: median X ms (min Y, max Z, n runs)".
void report(const QString& name, const std::vector<double>& millis);

} // namespace Bench
