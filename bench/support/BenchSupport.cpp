#include "BenchSupport.h"

#include "app/Config.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "texts/Texter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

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

static QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

static void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

Folder::Folder(bool delivered)
{
    QDir().mkpath(file(QStringLiteral("bin")));
    const QString languages = QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang/");
    writeFile(file(QStringLiteral("bin/LangSE.ini")), readFile(languages + QStringLiteral("LangSE.ini")));
    writeFile(file(QStringLiteral("bin/LangEN.ini")), readFile(languages + QStringLiteral("LangEN.ini")));
    writeFile(file(QStringLiteral("bin/lang.ini")), readFile(languages + QStringLiteral("LangSE.ini")));
    Config config;
    config.databasePassword = password();
    config.setAccessCode(QStringLiteral("bench"), 1000);
    QString error;
    if (!config.save(path(), &error))
        throw std::runtime_error(error.toStdString());
    Database db(file(QStringLiteral("Reagex.db")), password(), Database::Mode::Create);
    CreateSchema(db);
    if (delivered)
        RunScript(db, QString::fromUtf8(readFile(QStringLiteral(REAGEX_SOURCE_DIR "/src/data/seed/data.sql"))));
}

void Folder::start() const
{
    ResetGlobals();
    SetProgramFolder(path());
    SetInstallationConfig(Config::load(path()));
    if (!OppnaDB())
        throw std::runtime_error("database did not open");
    gTitel = TextTillAndra(QStringLiteral("R0116"));
    gSprak = TextTillAndra(QStringLiteral("lang"));
}

} // namespace Bench
