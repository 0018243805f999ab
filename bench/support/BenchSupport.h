#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

// Small helpers shared by the benchmarks.
namespace Bench {

// Runs fn `runs` times (after one warm-up unless warmUp is false) and
// returns the times in milliseconds.
std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp = true);
double median(std::vector<double> values);
// Prints "name: median X ms (min Y, max Z, n runs)".
void report(const QString& name, const std::vector<double>& millis);

// A temporary program folder with the installed language files, the active
// language (Swedish) and a configuration with a known password. With
// delivered = true it also holds the delivered database built from the seed.
class Folder {
public:
    explicit Folder(bool delivered);
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    static QByteArray password() { return QByteArrayLiteral("Bench1"); }
    // Sets the program folder and configuration, opens gDB, loads the globals.
    void start() const;

private:
    QTemporaryDir m_dir;
};

} // namespace Bench
