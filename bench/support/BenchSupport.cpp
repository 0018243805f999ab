#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#include <sqlite3.h>

namespace Bench {

std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp)
{
    if (warmUp)
        fn();
    std::vector<double> out;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        out.push_back(t.nsecsElapsed() / 1e6);
    }
    return out;
}

void headlessUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::vector<std::vector<double>> timeInTurn(int runs, const std::vector<std::function<void()>>& fns)
{
    for (const auto& fn : fns)
        fn();
    std::vector<std::vector<double>> out(fns.size());
    // Every other round backwards, so that no function always follows the
    // same one (and inherits, say, the memory it left).
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < fns.size(); ++k) {
            const size_t f = i % 2 ? fns.size() - 1 - k : k;
            QElapsedTimer t;
            t.start();
            fns[f]();
            out[f].push_back(t.nsecsElapsed() / 1e6);
        }
    }
    return out;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double ratio(const std::vector<double>& a, const std::vector<double>& b)
{
    return median(a) / median(b);
}

void report(const QString& name, const std::vector<double>& millis)
{
    const auto [lo, hi] = std::minmax_element(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms (min %.2f, max %.2f, %zu runs)\n", qPrintable(name), median(millis),
                millis.empty() ? 0 : *lo, millis.empty() ? 0 : *hi, millis.size());
    std::fflush(stdout);
}

void figure(const QString& what, double ratio, double goal)
{
    std::printf("figure: %s %.2f (goal %.2f)\n", qPrintable(what), ratio, goal);
    std::fflush(stdout);
}

QString word(int id)
{
    static const char* const plain[] = {"Metyl", "Etyl", "Propyl", "Butyl", "Natrium", "Kalium", "Kalcium", "Amonium"};
    static const char* const swedish[] = {"Ättik", "Väte", "Smör", "Äppel", "Bärnstens", "Mjölk", "Ålun", "Kväve"};
    const unsigned n = static_cast<unsigned>(id) * 2654435761u >> 16; // spread, but the same in every run
    return QString::fromUtf8(id % 3 == 0 ? swedish[n % 8] : plain[n % 8]);
}

namespace {

// SQLite's own NOCASE, as the engine defines it.
int enginesNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const int r =
        sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(lengthA, lengthB));
    return r != 0 ? r : lengthA - lengthB;
}

long statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

void useEnginesOwnTextComparisons(sqlite3* db)
{
    // The pragma registers the engine's own like() again.
    if (sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, enginesNoCase) != SQLITE_OK
        || sqlite3_exec(db, "PRAGMA case_sensitive_like = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot set the engine's own text comparisons: %s", sqlite3_errmsg(db));
}

long residentMemoryKb()
{
    return statusKb("VmRSS");
}

long peakMemoryKb()
{
    return statusKb("VmHWM");
}

void resetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory");
}

} // namespace Bench
