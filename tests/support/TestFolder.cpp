/*
 * Builds a temporary program folder with language files, configuration and a copy of a prepared
 * database, and points the program's globals at it. The constructor only fills the folder;
 * startGlobals() then opens the database by the program's own functions. Sql(), SqlValue() and
 * DatabaseDump() work on gDB and so need it open first. A step that fails throws, which ends the
 * test at its cause.
 */
#include "TestFolder.h"

#include "data/RowIds.h"
#include "data/Schema.h"
#include "data/Startup.h"
#include "state/Config.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

// The database of a kind, built once per test program: each folder gets a
// copy of the file, which spares every test the key derivation, the schema
// and the seed script.
QString templateDatabase(TestFolder::Data data)
{
    static QTemporaryDir dir;
    static QString built[2];
    // A reference into the static array, so that setting path below is what later calls find.
    QString& path = built[data == TestFolder::Data::Delivered ? 1 : 0];
    if (path.isEmpty()) {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString file = dir.filePath(data == TestFolder::Data::Delivered ? QStringLiteral("delivered.db")
                                                                              : QStringLiteral("empty.db"));
        Database db(file, TestFolder::password(), Database::Mode::Create);
        CreateSchema(db);
        if (data == TestFolder::Data::Delivered)
            RunScript(db, QString::fromUtf8(readFile(QStringLiteral(REAGEX_SOURCE_DIR "/src/data/seed/data.sql"))));
        PrepareRowIds(db);
        // Set last: if a step above throws, the slot stays empty and the next call builds anew. db
        // is destroyed at the end of this block, before a caller copies the file.
        path = file;
    }
    return path;
}

} // namespace

TestFolder::TestFolder(Data data, const QString& activeLanguage)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // An optional hook, run before the folder gets its files.
    if (prepareWindows)
        prepareWindows();
    // write() does not create folders, so bin must exist before the language files.
    QDir().mkpath(file(QStringLiteral("bin")));
    const QString languages = QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang/");
    for (const char* name : {"LangSE.ini", "LangEN.ini"})
        write(QStringLiteral("bin/") + QLatin1String(name), readFile(languages + QLatin1String(name)));
    // Without an active language the folder has no lang.ini.
    if (!activeLanguage.isEmpty())
        write(QStringLiteral("bin/lang.ini"), readFile(languages + activeLanguage));

    Config config;
    // The same password as the template database was created with, since the copy below is opened
    // with it.
    config.databasePassword = password();
    config.setAccessCode(QStringLiteral("test-code"), 1000);
    config.valueFileUrl = QStringLiteral("Values.skv");
    QString error;
    if (!config.save(path(), &error))
        throw std::runtime_error(error.toStdString());

    // With Data::None the folder is left without a database file.
    if (data != Data::None && !QFile::copy(templateDatabase(data), file(QStringLiteral("Reagex.db"))))
        throw std::runtime_error("cannot copy the database");
}

TestFolder::~TestFolder()
{
    // Runs before the members are destroyed, so the globals are reset while the folder still
    // exists.
    ResetGlobals();
}

std::unique_ptr<Database> TestFolder::open() const
{
    // A connection of its own beside gDB, owned by the caller.
    return std::make_unique<Database>(file(QStringLiteral("Reagex.db")), password(), Database::Mode::Create);
}

void TestFolder::startGlobals() const
{
    // The reset comes first so that it does not clear what the next lines set. The folder and the
    // configuration must be in place before the database is opened, and the texts are loaded only
    // once it is.
    ResetGlobals();
    SetProgramFolder(path());
    SetInstallationConfig(Config::load(path()));
    if (!OppnaDB())
        throw std::runtime_error("database did not open");
    LoadGlobalTexts();
}

void TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    QFile f(file(relative));
    // A write cut short counts as a failure too, so no test runs on half a file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + relative.toStdString());
}

void Sql(const QString& sql)
{
    gDB->exec(sql);
}

QString SqlValue(const QString& sql)
{
    Statement st = gDB->prepare(sql);
    // Only the first column of the first row is read; no row gives a null QString.
    return st.step() ? st.text(0) : QString();
}

// Writes the content of the database as text, leaving out one row, so that dumps from before and
// after a change are equal when nothing else moved. With an empty table name no row is left out.
QString DatabaseDump(const QString& table, qint64 id)
{
    QStringList tables;
    // Fixed orders, by name here and by rowid below, make two dumps comparable as plain text.
    Statement names = gDB->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (names.step())
        tables << names.text(0);
    QString dump;
    for (const QString& name : tables) {
        // The entity tables' rowid is their ID.
        Statement rows = gDB->prepare(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(name));
        while (rows.step()) {
            // The id counts only within the named table; a row with the same id elsewhere stays in
            // the dump.
            if (name == table && rows.int64(0) == id)
                continue;
            // The counter of new IDs moves with a row added to the table.
            if (!table.isEmpty() && name == QLatin1String("IdCounter") && rows.text(1) == table)
                continue;
            dump += name + QLatin1Char(':');
            // Column 0 is the rowid put in front of the table's own columns, so it is skipped. A
            // row of table T with the values 7 and NULL becomes: T: '7' NULL. The quotes tell the
            // text NULL from a missing value.
            for (int i = 1; i < rows.columnCount(); ++i)
                dump += QLatin1Char(' ')
                    + (rows.isNull(i) ? QStringLiteral("NULL") : QLatin1Char('\'') + rows.text(i) + QLatin1Char('\''));
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}
