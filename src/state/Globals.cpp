#include "Globals.h"

#include "platform/ErrorNumbers.h"
#include "platform/TextOrder.h"

#include <QDir>
#include <vector>

namespace {
QString programFolder;
Config config;

// Lists and ORDER BY sort in the interface language's alphabet. It is asked
// at each comparison: gSprak is set after the connection opens and again
// by the settings window, and every such change must reach the sort.
[[maybe_unused]] const bool orderFollowsLanguage = (TextOrder::setSwedishTest(&IsSvenska), true);

std::vector<void (*)()>& stateResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

bool IsSvenska()
{
    return gSprak == QLatin1String("Svenska");
}

bool IsEnglish()
{
    return gSprak == QLatin1String("English");
}

bool IsDeutsch()
{
    return gSprak == QLatin1String("Deutsch");
}

void RegisterStateReset(void (*reset)())
{
    stateResets().push_back(reset);
}

Database& SharedDb()
{
    if (!gDB)
        throw DbError(ErrNo::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *gDB;
}

const QString& ProgramFolder()
{
    return programFolder;
}

void SetProgramFolder(const QString& folder)
{
    programFolder = QDir::cleanPath(QDir(folder).absolutePath());
}

QString ProgramPath(const QString& relative)
{
    return programFolder + QLatin1Char('/') + relative;
}

const Config& InstallationConfig()
{
    return config;
}

void SetInstallationConfig(const Config& c)
{
    config = c;
}

void ResetGlobals()
{
    gDB.reset();
    gTitel.clear();
    gSprak.clear();
    gVarde1.clear();
    gVarde2.clear();
    gVarde3.clear();
    gVarde4.clear();
    gUnderhall = false;
    for (void (*reset)() : stateResets())
        reset();
}
