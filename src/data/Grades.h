#pragma once

#include "data/MaterialGroups.h"
#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every statement about the grade tables relMetal, relPlast, relTight and
// relMisc. The functions throw on a failure; the window that calls them
// reports it under its own procedure.

// The four numbers that name one grade row.
struct GradeKey {
    qint64 chemId = -1;
    qint64 concId = -1; // -1: the grade for all concentrations
    qint64 tempId = -1;
    qint64 materialId = -1;
};

// The value editor's look-ups of one row: nullopt when there is none.
std::optional<bool> GradeIsOwn(MaterialGroup group, const GradeKey& key);
std::optional<QString> GradeValue(MaterialGroup group, const GradeKey& key);

// The value editor's writes: the grade as the user's own. StoreGrade
// inserts the row or updates the one there, as the table holds it at that
// moment, and tells whether that row was the user's own (nullopt: there
// was none).
std::optional<bool> StoreGrade(MaterialGroup group, const GradeKey& key, const QString& grade);
void DeleteGrade(MaterialGroup group, const GradeKey& key);

// Every grade of a chemical or a concentration, in all four tables.
void DeleteGradesOfChemical(qint64 chemId);
void DeleteGradesOfConcentration(qint64 concId);

// What the resistance view asks of one group's grades of a chemical.
struct GroupGradeFilter {
    qint64 chemicalId = -1;
    QString groupWord;                        // appended to every description
    QStringList grades;                       // the chosen grades; none: every stored value
    std::optional<qint64> concId;             // nullopt: every concentration
    std::optional<qint64> tempId;             // nullopt: the shown temperatures
    QList<qint64> shownTemperatures;          // (none matches no row)
    std::optional<QList<qint64>> materialIds; // nullopt: every material
};
// Columns Name, TheValue, Description, RelEgen, Egen, ConcID, TempID.
RecordSet GroupGrades(MaterialGroup group, const GroupGradeFilter& filter);

// The value import's grade step, its statements prepared once for the
// whole import. A new row is a delivered one.
class ImportedGrades {
public:
    std::optional<QString> find(MaterialGroup group, const GradeKey& key);
    void update(MaterialGroup group, const GradeKey& key, const QString& value);
    void insert(MaterialGroup group, const GradeKey& key, const QString& value);

private:
    Statement m_find[4], m_insert[4], m_update[4];
};
