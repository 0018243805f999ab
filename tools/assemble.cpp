// Assembles a program folder: the executable's neighbours. A folder that
// already holds a configuration and a database keeps them, so rebuilding
// never touches an installation's password or the user's data.

#include "data/RowIds.h"
#include "data/Schema.h"
#include "platform/Database.h"
#include "platform/FormulaMarkup.h"
#include "state/Config.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QByteArray randomPassword(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QByteArray out;
    for (int i = 0; i < length; ++i)
        out.append(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return out;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(53, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// The seed holds formulas as plain text; the resistance view shows the RTF
// form, with its counts and charges set below and above the line.
void typesetFormulas(Database& db)
{
    QList<std::pair<qint64, QString>> rows;
    {
        Statement select = db.prepare(QStringLiteral(
            "SELECT ID, Formula FROM Chemical WHERE Formula <> '' AND (FormulaRTF IS NULL OR FormulaRTF = '')"));
        while (select.step())
            rows.append({select.int64(0), select.text(1)});
    }
    Transaction transaction(db);
    Statement update = db.prepare(QStringLiteral("UPDATE Chemical SET FormulaRTF = ? WHERE ID = ?"));
    for (const auto& [id, formula] : rows) {
        update.bind(1, FormulaRtf(formula)).bind(2, id);
        update.exec();
        update.reset();
    }
    transaction.commit();
}

bool copyOver(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

void fail(const QString& message)
{
    std::fprintf(stderr, "reagex-assemble: %s\n", qPrintable(message));
    std::exit(1);
}

// The build passes the code through its environment, so that it is
// neither kept in the build's cache nor seen on a command line.
QString accessCode(const QCommandLineParser& parser)
{
    if (parser.isSet("access-code"))
        return parser.value("access-code");
    if (qEnvironmentVariableIsSet("REAGEX_ACCESS_CODE"))
        return qEnvironmentVariable("REAGEX_ACCESS_CODE");
    return QStringLiteral("reagex");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"folder", "Program folder.", "path"});
    parser.addOption({"seed", "Folder of the seed files.", "path"});
    parser.addOption({"languages", "Folder of the language files.", "path"});
    parser.addOption({"access-code",
                      "Access code of the maintainer mode (else the environment variable REAGEX_ACCESS_CODE, "
                      "else \"reagex\").",
                      "code"});
    parser.addOption({"value-file-url", "Address of the value file.", "url"});
    parser.addOption({"home-page-url", "The maker's home page.", "url"});
    parser.addOption({"partner-url", "The partner firm's site.", "url"});
    parser.process(app);

    const QString folder = parser.value("folder");
    if (folder.isEmpty())
        fail("--folder is required");
    QDir dir;
    if (!dir.mkpath(folder + "/bin"))
        fail("cannot create " + folder);

    // Installed language files; the active copy bin/lang.ini is the user's.
    const QDir languages(parser.value("languages"));
    for (const QString& name : languages.entryList({"Lang*.ini"}, QDir::Files)) {
        if (!copyOver(languages.filePath(name), folder + "/bin/" + name))
            fail("cannot install " + name);
    }

    const QString seed = parser.value("seed");
    const QString sample = seed + "/Values.skv";
    if (QFileInfo::exists(sample) && !copyOver(sample, folder + "/Values.skv"))
        fail("cannot install the sample value file");

    Config config;
    const bool haveConfig = QFileInfo::exists(folder + "/" + Config::fileName());
    if (haveConfig) {
        config = Config::load(folder);
    } else {
        config.databasePassword = randomPassword(6);
        config.setAccessCode(accessCode(parser));
        config.valueFileUrl =
            parser.value("value-file-url").isEmpty() ? QStringLiteral("Values.skv") : parser.value("value-file-url");
        config.homePageUrl = parser.value("home-page-url");
        config.partnerUrl = parser.value("partner-url");
    }

    const QString database = folder + "/Reagex.db";
    if (!QFileInfo::exists(database)) {
        const QString temporary = database + ".new";
        QFile::remove(temporary);
        try {
            Database db(temporary, config.databasePassword, Database::Mode::Create);
            CreateSchema(db);
            RunScript(db, readText(seed + "/data.sql"));
            typesetFormulas(db);
            PrepareRowIds(db);
        } catch (const AppError& e) {
            QFile::remove(temporary);
            fail(QStringLiteral("cannot build the database: %1 %2").arg(e.number()).arg(e.description()));
        }
        if (!QFile::rename(temporary, database))
            fail("cannot place the database");
    }

    // Written last: a folder with a configuration is a finished folder.
    if (!haveConfig) {
        QString error;
        if (!config.save(folder, &error))
            fail("cannot write the configuration: " + error);
    }
    return 0;
}
