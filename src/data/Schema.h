#pragma once

#include <QString>
#include <QStringList>

class Database;

// The statements that create the eleven tables and the counters of row IDs
// (RowIds.h).
QString SchemaSql();

// The names of the eleven tables, which a database of the program must
// have (an older one may lack the counters of row IDs).
const QStringList& TableNames();
// The tables of TableNames() that the database lacks.
QStringList MissingTables(Database& db);

// Creates the tables in an empty database; the counters of row IDs stay
// empty until PrepareRowIds fills them from the rows.
void CreateSchema(Database& db);

// Runs a script of SQL statements (the seed data) in one transaction.
void RunScript(Database& db, const QString& sql);
