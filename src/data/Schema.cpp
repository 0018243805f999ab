/*
 * Holds the database's structure: the SQL script, read from a Qt resource built into the program,
 * and the list of tables a database must have. The script runs in a single transaction, and the
 * list is compared with SQLite's own catalogue.
 */
#include "Schema.h"

#include "platform/Database.h"
#include "platform/ErrorNumbers.h"

#include <QFile>

// Stands outside any namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initResources()
{
    // Resources of a static library are not registered on their own.
    Q_INIT_RESOURCE(data);
}

QString SchemaSql()
{
    initResources();
    QFile file(QStringLiteral(":/seed/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: schema"));
    return QString::fromUtf8(file.readAll());
}

const QStringList& TableNames()
{
    static const QStringList names{"Chemical", "Conc",     "Temp",     "Metal",    "Plast",  "Tight",
                                   "Misc",     "relMetal", "relPlast", "relTight", "relMisc"};
    return names;
}

QStringList MissingTables(Database& db)
{
    QStringList missing;
    Statement find = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    for (const QString& name : TableNames()) {
        find.bind(1, name);
        if (!find.step())
            missing << name;
        // Readies the statement for the next name, since SQLite refuses to bind to one still in
        // use.
        find.reset();
    }
    return missing;
}

void CreateSchema(Database& db)
{
    RunScript(db, SchemaSql());
}

void RunScript(Database& db, const QString& sql)
{
    Transaction transaction(db);
    db.exec(sql);
    transaction.commit();
}
