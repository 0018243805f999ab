#pragma once

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <optional>

// Every statement about the steps: tables Conc (concentrations) and Temp
// (temperatures). The functions throw on a failure; the window that calls
// them reports it under its own procedure.

// The record editors' queries and duplicate tests. A concentration is
// found by its whole Swedish text, as the value import finds it; a
// temperature by any stored text that holds the typed one.
QString ConcentrationEditorQuery();
QString TemperatureEditorQuery();
bool ConcentrationExists(const QString& textSE);
bool TemperatureTaken(const QString& typed);

// The text of a step in the language; "" when there is none.
QString ConcentrationText(qint64 id);
QString TemperatureText(qint64 id);
// The IDs of the shown temperatures, in the database's order.
QList<qint64> ShownTemperatureIds();

// The resistance view's step lists: every column of the shown steps that
// one of the chemical's grades names, concentrations by their text in the
// language (the column ConcentrationColumn()), temperatures by ID.
RecordSet ConcentrationsOfChemical(int chemicalId);
RecordSet TemperaturesOfChemical(int chemicalId);
QString ConcentrationColumn();

// The value editor's lists: ID and the text in the language (as
// ConcentrationSE) of the shown concentrations by that text; every column
// of the shown temperatures.
RecordSet ShownConcentrations();
RecordSet ShownTemperatures();
// Is the step with this ID there and the user's own?
bool ConcentrationIsOwn(qint64 id);
bool TemperatureIsOwn(qint64 id);

// The settings window's lists: ID and the text in the language (as
// ConcentrationSE) of every concentration by that text; every column of
// every temperature, by ID.
RecordSet ConcentrationsForSettings();
RecordSet TemperaturesForSettings();

// The value import's steps, their statements prepared once for the whole
// import. A step is found by its Swedish text (a temperature by its one
// text); a new one is a delivered row with an ID of the maker's range.
struct StoredConcentration {
    qint64 id = 0;
    QString textSE;
    std::optional<QString> textEN; // nullopt: NULL
    std::optional<QString> textDE;
};

class ImportedConcentrations {
public:
    std::optional<StoredConcentration> find(const QString& textSE);
    // An empty English or German text leaves the stored one.
    void update(qint64 id, const QString& textSE, const QString& textEN, const QString& textDE);
    // The new row's ID; an empty English or German text is stored as NULL.
    qint64 insert(const QString& textSE, const QString& textEN, const QString& textDE);

private:
    Statement m_find, m_insert, m_update;
};

struct StoredTemperature {
    qint64 id = 0;
    QString text;
};

class ImportedTemperatures {
public:
    std::optional<StoredTemperature> find(const QString& text);
    void update(qint64 id, const QString& text);
    qint64 insert(const QString& text);

private:
    Statement m_find, m_insert, m_update;
};
