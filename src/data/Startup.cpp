#include "Startup.h"

#include "data/RowIds.h"
#include "data/Schema.h"
#include "platform/ErrorNumbers.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Without its configuration the program has no password, and the open
// would fail as if the password were wrong.
void requireConfiguration()
{
    const QString path = ProgramPath(Config::fileName());
    QFile file(path);
    if (!file.exists())
        throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrNo::PathFileAccess,
                       QStringLiteral("Path/File access error: ") + path + QStringLiteral(" (") + file.errorString()
                           + QLatin1Char(')'));
}

DbError lacksTables(const QString& path, const QStringList& missing)
{
    return DbError(ErrNo::NotTheProgramsDatabase,
                   path + QStringLiteral(" lacks the tables ") + missing.join(QStringLiteral(", ")));
}

} // namespace

bool OppnaDB()
{
    try {
        gDB.reset();
        requireConfiguration();
        const QString path = ProgramPath(QStringLiteral("Reagex.db"));
        // An empty file would open as an empty database; it is not even read.
        const QFileInfo file(path);
        if (file.isFile() && file.size() == 0)
            throw lacksTables(path, TableNames());
        auto db = std::make_unique<Database>(path, InstallationConfig().databasePassword, Database::Mode::Exclusive);
        // Refused before anything uses it: every search would fail on it.
        const QStringList missing = MissingTables(*db);
        if (!missing.isEmpty())
            throw lacksTables(path, missing);
        // A database made before the counters of row IDs gets them now, in
        // one transaction; one that fails it stays as it was and is not used.
        try {
            PrepareRowIds(*db);
        } catch (const AppError& e) {
            throw AppError(e.number(), TextTillAndra(QStringLiteral("R0352")) + QStringLiteral(": ") + e.description());
        }
        gDB = std::move(db);
        return true;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("ÖppnaDB"), QStringLiteral("mMain"));
        return false;
    }
}

void LoadGlobalTexts()
{
    gVarde1 = TextTillAndra(QStringLiteral("R0112"));
    gVarde2 = TextTillAndra(QStringLiteral("R0113"));
    gVarde3 = TextTillAndra(QStringLiteral("R0114"));
    gVarde4 = QStringLiteral("    ") + TextTillAndra(QStringLiteral("R0115"));
    gTitel = TextTillAndra(QStringLiteral("R0116"));
    gSprak = TextTillAndra(QStringLiteral("lang"));
}
