#include "Schema.h"

#include "platform/Database.h"
#include "platform/ErrorNumbers.h"

#include <QFile>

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

void CreateSchema(Database& db)
{
    RunScript(db, SchemaSql());
}

void RunScript(Database& db, const QString& sql)
{
    db.exec(QStringLiteral("BEGIN"));
    try {
        db.exec(sql);
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}
