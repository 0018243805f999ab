#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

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
    for (int i = 0; i < runs; ++i) {
        for (size_t f = 0; f < fns.size(); ++f) {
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

void report(const QString& name, const std::vector<double>& millis)
{
    const auto [lo, hi] = std::minmax_element(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms (min %.2f, max %.2f, %zu runs)\n", qPrintable(name), median(millis),
                millis.empty() ? 0 : *lo, millis.empty() ? 0 : *hi, millis.size());
    std::fflush(stdout);
}

} // namespace Bench
