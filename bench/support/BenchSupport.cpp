/*
 * Times pieces of work, turns the times into medians and ratios, and fills gDB with repeatable
 * rows to measure on. The timing functions that repeat work all rest on timeOnce(), which shares
 * one running total with untimed() so that set-up inside a measured call can be taken out again.
 * The row generators and enginesOwnCopy() need the globals that Session starts, and the copy holds
 * just the rows present when it is made. Memory is read from Linux's /proc, with the peak
 * restarted on request.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#include <sqlite3.h>

namespace Bench {

namespace {
// Only ever grows; timeOnce() uses the difference across its call, so it needs no resetting
// between measurements.
double gUntimedMs = 0; // spent in untimed() so far
}

// If fn takes 30 ms and 10 ms of that passes inside untimed(), the total grows by 10 and the
// result is 20 ms.
double timeOnce(const std::function<void()>& fn)
{
    const double untimedBefore = gUntimedMs;
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6 - (gUntimedMs - untimedBefore);
}

// Calls must not be nested: the inner time would be added to the total twice, and timeOnce() would
// then subtract too much.
double untimed(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    const double ms = t.nsecsElapsed() / 1e6;
    gUntimedMs += ms;
    return ms;
}

std::vector<double> timeRuns(int runs, const std::function<void()>& fn, bool warmUp)
{
    if (warmUp)
        fn();
    std::vector<double> out;
    for (int i = 0; i < runs; ++i)
        out.push_back(timeOnce(fn));
    return out;
}

std::vector<std::vector<double>> timeRounds(int runs, const std::function<void(const Lap&)>& round, bool warmUp)
{
    std::vector<std::vector<double>> out;
    // The warm-up is round -1: its laps run and are timed like the others, but their times are
    // dropped.
    for (int i = warmUp ? -1 : 0; i < runs; ++i) {
        size_t part = 0;
        round([&](const std::function<void()>& fn) {
            const double ms = timeOnce(fn);
            if (i >= 0) {
                // The number of parts is not known beforehand, so the first counted round creates
                // the lists. Parts are told apart by position alone, so a round that skips a lap
                // would shift its later times into the wrong lists.
                if (out.size() <= part)
                    out.resize(part + 1);
                out[part].push_back(ms);
            }
            ++part;
        });
    }
    return out;
}

void headlessUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Members are built in the order the class declares them, so the platform is set before
// QApplication reads it, and the application exists before the globals start.
Session::Session(int& argc, char** argv, TestFolder::Data data) : m_app(argc, argv), m_folder(data)
{
    m_folder.startGlobals();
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
            // With three functions, even rounds run 0, 1, 2 and odd rounds 2, 1, 0; the times are
            // still filed under the function's own index.
            const size_t f = i % 2 ? fns.size() - 1 - k : k;
            out[f].push_back(timeOnce(fns[f]));
        }
    }
    return out;
}

// Takes a copy because it sorts. {3, 1, 2} gives 2, {1, 2, 3, 10} gives 2.5, and an empty list
// gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// b needs at least one time, since the median of an empty list is 0 and would become the divisor.
double ratio(const std::vector<double>& a, const std::vector<double>& b)
{
    return median(a) / median(b);
}

void report(const QString& name, const std::vector<double>& millis)
{
    const auto [lo, hi] = std::minmax_element(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms (min %.2f, max %.2f, %zu runs)\n", qPrintable(name), median(millis),
                millis.empty() ? 0 : *lo, millis.empty() ? 0 : *hi, millis.size());
    // Flushed at once, so the line is not lost from the buffer if a later qFatal() aborts the
    // process.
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
    // The unsigned product wraps at 32 bits and its upper half picks the word: id 1 gives 40503,
    // remainder 7, "Amonium"; id 3 gives 55974, remainder 6, "Ålun".
    const unsigned n = static_cast<unsigned>(id) * 2654435761u >> 16; // spread, but the same in every run
    return QString::fromUtf8(id % 3 == 0 ? swedish[n % 8] : plain[n % 8]);
}

// k must not be negative, as its remainder would then index before the array.
QLatin1String salt(int k)
{
    static const char* const endings[] = {"acetat", "sulfat", "nitrat", "fosfat", "karbonat", "oxalat"};
    return QLatin1String(endings[k % 6]);
}

void addConcentrations(int count, int step, bool german)
{
    Statement insert = gDB->prepare(german ? QStringLiteral("INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, "
                                                            "ConcentrationDE, Egen, Med) VALUES (?, ?, ?, ?, 0, -1)")
                                           : QStringLiteral("INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, "
                                                            "Egen, Med) VALUES (?, ?, ?, 0, -1)"));
    for (int id = 1; id <= count; ++id) {
        const QString value = QString::number(id * step);
        insert.bind(1, id).bind(2, value + QStringLiteral("%")).bind(3, value + QStringLiteral(" %"));
        // Only the longer statement has a fourth parameter. For id 3 and step 5 the texts are
        // "15%", "15 %" and "15 %".
        if (german)
            insert.bind(4, value + QStringLiteral(" %"));
        insert.exec();
        insert.reset();
    }
}

void addTemperatures(int count, int step)
{
    Statement insert = gDB->prepare(QStringLiteral("INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (?, ?, 0, -1)"));
    for (int id = 1; id <= count; ++id) {
        insert.bind(1, id).bind(2, QString::number(id * step) + QStringLiteral("ºC"));
        insert.exec();
        insert.reset();
    }
}

void addMaterials(int perGroup, MaterialNames names)
{
    for (const MaterialGroup& group : kMaterialGroups) {
        const QLatin1String table(group.table);
        // A table name cannot be a bound parameter, so each group gets a statement of its own.
        Statement insert = gDB->prepare(QStringLiteral("INSERT INTO %1 (ID, Name, Description, NameEN, "
                                                       "DescriptionEN, Egen, Med) VALUES (?, ?, ?, ?, ?, 0, -1)")
                                            .arg(table));
        for (int id = 1; id <= perGroup; ++id) {
            const QString plain = QStringLiteral("%1 %2").arg(table).arg(id);
            insert.bind(1, id)
                .bind(2, names == MaterialNames::Swedish ? word(id) + QStringLiteral(" %1").arg(id) : plain)
                .bind(3, QStringLiteral("Beskrivning %1").arg(id))
                .bind(4, plain + QStringLiteral(" en"))
                .bind(5, QStringLiteral("Description %1").arg(id));
            insert.exec();
            insert.reset();
        }
    }
}

QStringList valueEditorListQueries()
{
    QStringList queries = {
        QStringLiteral("SELECT ID, NameSE FROM Chemical WHERE Med = -1 ORDER BY NameSE"),
        QStringLiteral("SELECT ID, ConcentrationSE FROM Conc WHERE Med = -1 ORDER BY ConcentrationSE"),
        QStringLiteral("SELECT * FROM Temp WHERE Med = -1"),
    };
    for (const MaterialGroup& group : kMaterialGroups)
        queries << QStringLiteral("SELECT ID, Name, Description FROM %1 WHERE Med = -1 ORDER BY Name")
                       .arg(QLatin1String(group.table));
    return queries;
}

void copyFile(const QString& from, const QString& to)
{
    // QFile::copy() refuses to overwrite, so an earlier copy has to go first; that there is none
    // is no error.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

namespace {

// SQLite's own NOCASE, as the engine defines it.
int enginesNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    // Folds ASCII letters only. When the common length is equal the shorter text sorts first:
    // "Zink" against "zinkklorid" gives 4 - 10 = -6.
    const int r =
        sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(lengthA, lengthB));
    return r != 0 ? r : lengthA - lengthB;
}

// Finds the line "key:   1234 kB" and returns 1234, or -1 when the file or the key is missing. The
// colon keeps a key from matching a longer one that begins with it.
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

std::unique_ptr<Database> enginesOwnCopy(const TestFolder& folder, const QString& name)
{
    const QString copy = folder.file(name);
    // The order matters: closing gDB releases the exclusive hold so the file can be copied, and
    // startGlobals() then opens it again. Nothing may still be using the old connection here.
    gDB.reset();
    copyFile(folder.file(QStringLiteral("Reagex.db")), copy);
    folder.startGlobals();
    auto engines = std::make_unique<Database>(copy, TestFolder::password(), Database::Mode::Exclusive);
    useEnginesOwnTextComparisons(engines->handle());
    return engines;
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
    // Freed heap memory goes back first; otherwise it would still count as resident and hide part
    // of the next growth. Writing 5 to clear_refs then sets the peak to the present resident size.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory");
}

} // namespace Bench
