#pragma once

#include <QString>

class Database;

// The statements that create the eleven tables.
QString SchemaSql();

// Creates the tables in an empty database.
void CreateSchema(Database& db);

// Runs a script of SQL statements (the seed data) in one transaction.
void RunScript(Database& db, const QString& sql);
