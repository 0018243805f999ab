#pragma once

#include <QString>
#include <QStringList>

class Database;

// The statements that create the eleven tables.
QString SchemaSql();

// The names of the eleven tables.
const QStringList& TableNames();
// The tables of TableNames() that the database lacks.
QStringList MissingTables(Database& db);

// Creates the tables in an empty database.
void CreateSchema(Database& db);

// Runs a script of SQL statements (the seed data) in one transaction.
void RunScript(Database& db, const QString& sql);
