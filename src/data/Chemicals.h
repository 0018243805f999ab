#pragma once

#include "platform/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Every statement about table Chemical. The functions throw on a failure;
// the window that calls them reports it under its own procedure.

// The search: every column of the entries whose formula, names, trade
// names or notes hold the text anywhere (all entries for an empty text),
// by Swedish name.
RecordSet FindChemicals(const QString& text);

// The whole row by column name, or nullopt when there is none.
std::optional<QMap<QString, QVariant>> ReadChemical(qint64 id);

// The chemical editor's query for the language.
QString ChemicalEditorQuery();
// Is there an entry whose Swedish name is this whole text?
bool ChemicalNameExists(const QString& nameSE);

// The value editor's list: ID and the name in the language (as NameSE) of
// the shown entries, by that name.
RecordSet ShownChemicalNames();

// What the value editor shows of the chosen entry.
struct ChemicalMarks {
    bool own = false;
    QString formulaRtf;
};
std::optional<ChemicalMarks> ReadChemicalMarks(qint64 id);

// The value import's chemical lines, its statements prepared once for the
// whole import. fields are the line's fields; 1 to 10 are written.
class ImportedChemicals {
public:
    bool exists(qint64 id);
    void update(qint64 id, const QStringList& fields);
    // A new delivered entry under the file's ID, which no later new row gets.
    void insert(qint64 id, const QStringList& fields);

private:
    void write(Statement& statement, qint64 id, const QStringList& fields);

    Statement m_find, m_insert, m_update;
};
