/*
 * Holds the SQL on the step tables Conc and Temp behind the editors, the resistance view, the
 * settings window and the value import. Where a result depends on the language, ForLanguage picks
 * a whole statement or a column name; several English statements rename their text column to
 * ConcentrationSE, so that the reader needs one name only. Two flags recur: Med = -1 selects the
 * shown steps, and a nonzero Egen marks the user's own. The import classes keep their statements
 * as members between calls, which is why their finds end with a reset.
 */
#include "Steps.h"

#include "data/DuplicateTest.h"
#include "data/MaterialGroups.h"
#include "data/Prepared.h"
#include "data/RowIds.h"
#include "state/Globals.h"

#include <QStringList>

namespace {

// The steps of a table that occur in at least one of the chemical's value
// tables. A concentration is looked for by the leading columns of the
// value tables' key; a temperature, the key's third column, by one pass
// over the chemical's rows of each table.
QString stepsOfChemical(const char* stepTable, const char* column, int chemicalId)
{
    const QString id = QString::number(chemicalId);
    // The column decides the form of the condition. ConcID gives an EXISTS tied to the outer row,
    // which can end at the first match; another column gives an IN whose inner query does not
    // depend on the outer row.
    const bool byKey = QLatin1String(column) == QLatin1String("ConcID");
    QStringList parts;
    for (const MaterialGroupInfo& group : kMaterialGroups) {
        const QString values = QLatin1String(group.valueTable);
        // For chemical 7 and a value table V, a concentration gives "EXISTS (SELECT 1 FROM V WHERE
        // V.ChemID = 7 AND V.ConcID = Conc.ID)" and a temperature gives "ID IN (SELECT TempID FROM
        // V WHERE ChemID = 7)".
        parts << (byKey ? QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.ChemID = %2 AND %1.%3 = %4.ID)")
                              .arg(values, id, QLatin1String(column), QLatin1String(stepTable))
                        : QStringLiteral("ID IN (SELECT %1 FROM %2 WHERE ChemID = %3)")
                              .arg(QLatin1String(column), values, id));
    }
    // The terms are joined without outer parentheses. AND binds tighter than OR, so a caller that
    // adds a condition must put them round the result; otherwise Med = -1 would apply to the first
    // group's term alone.
    return parts.join(QStringLiteral(" OR "));
}

// The statement must have one placeholder, for the ID, and the flag as its first column. An ID
// without a row gives false, the same answer as for a delivered step.
bool isOwnRow(const QString& sql, qint64 id)
{
    Statement st = SharedDb().prepare(sql);
    st.bind(1, id);
    return st.step() && st.int64(0) != 0;
}

} // namespace

QString ConcentrationEditorQuery()
{
    return ForLanguage(QStringLiteral("SELECT * FROM Conc Order by ConcentrationSE"),
                       QStringLiteral("SELECT * FROM Conc Order by ConcentrationEN"));
}

QString TemperatureEditorQuery()
{
    // The same in every language: the steps in the order they were made.
    return QStringLiteral("SELECT * FROM Temp Order by ID");
}

bool ConcentrationExists(const QString& textSE)
{
    return RowWithText(QStringLiteral("Conc"), QStringLiteral("ConcentrationSE"), TextMatch::Equals, textSE);
}

bool TemperatureTaken(const QString& typed)
{
    // With "20" stored, a typed "2" already counts as taken.
    return RowWithText(QStringLiteral("Temp"), QStringLiteral("Temp"), TextMatch::Contains, typed);
}

QString ConcentrationText(qint64 id)
{
    const QString sql = ForLanguage(QStringLiteral("SELECT ConcentrationSE FROM Conc WHERE ID = "),
                                    QStringLiteral("SELECT ConcentrationEN AS ConcentrationSE FROM Conc WHERE ID = "));
    Statement st = SharedDb().prepare(sql + QString::number(id));
    return st.step() ? st.text(0) : QString();
}

QString TemperatureText(qint64 id)
{
    Statement st = SharedDb().prepare(QStringLiteral("SELECT Temp FROM Temp WHERE ID = ") + QString::number(id));
    return st.step() ? st.text(0) : QString();
}

QList<qint64> ShownTemperatureIds()
{
    QList<qint64> ids;
    Statement st = SharedDb().prepare(QStringLiteral("SELECT ID FROM Temp WHERE Med = -1"));
    while (st.step())
        ids << st.int64(0);
    return ids;
}

// ConcentrationsOfChemical selects * and so has no alias for the text. Whoever reads its rows must
// ask for the column by this name, which is also the one they are sorted by.
QString ConcentrationColumn()
{
    return ForLanguage(QStringLiteral("ConcentrationSE"), QStringLiteral("ConcentrationEN"));
}

RecordSet ConcentrationsOfChemical(int chemicalId)
{
    return RecordSet(SharedDb().prepare(QStringLiteral("SELECT * FROM Conc WHERE Med = -1 AND (")
                                        + stepsOfChemical("Conc", "ConcID", chemicalId) + QStringLiteral(") ORDER BY ")
                                        + ConcentrationColumn()));
}

RecordSet TemperaturesOfChemical(int chemicalId)
{
    // Sorted by ID because the text would sort as characters, with "100" before "20".
    return RecordSet(SharedDb().prepare(QStringLiteral("SELECT * FROM Temp WHERE Med = -1 AND (")
                                        + stepsOfChemical("Temp", "TempID", chemicalId)
                                        + QStringLiteral(") ORDER BY ID")));
}

RecordSet ShownConcentrations()
{
    // The sort uses the same language's column as the text, so the list is alphabetical in what
    // the user sees.
    return SharedDb().query(
        ForLanguage(QStringLiteral("SELECT ID, ConcentrationSE FROM Conc WHERE Med = -1 ORDER BY ConcentrationSE"),
                    QStringLiteral("SELECT ID, ConcentrationEN AS ConcentrationSE FROM Conc WHERE Med = -1 "
                                   "ORDER BY ConcentrationEN")));
}

RecordSet ShownTemperatures()
{
    return SharedDb().query(QStringLiteral("SELECT * FROM Temp WHERE Med = -1"));
}

bool ConcentrationIsOwn(qint64 id)
{
    return isOwnRow(QStringLiteral("SELECT Egen FROM Conc WHERE ID = ?"), id);
}

bool TemperatureIsOwn(qint64 id)
{
    return isOwnRow(QStringLiteral("SELECT Egen FROM Temp WHERE ID = ?"), id);
}

RecordSet ConcentrationsForSettings()
{
    // There is no condition on Med here, so hidden steps are listed as well.
    return SharedDb().query(ForLanguage(
        QStringLiteral("SELECT ID, ConcentrationSE FROM Conc ORDER BY ConcentrationSE"),
        QStringLiteral("SELECT ID, ConcentrationEN AS ConcentrationSE FROM Conc ORDER BY ConcentrationEN")));
}

RecordSet TemperaturesForSettings()
{
    return SharedDb().query(QStringLiteral("SELECT * FROM Temp ORDER BY ID"));
}

std::optional<StoredConcentration> ImportedConcentrations::find(const QString& textSE)
{
    // The comparison is with the whole text. If several rows share it, LIMIT 1 takes one of them
    // and no order says which.
    Statement& find = Prepared(m_find,
                               QStringLiteral("SELECT ID, ConcentrationSE, ConcentrationEN, ConcentrationDE FROM Conc "
                                              "WHERE ConcentrationSE = ? LIMIT 1"));
    find.bind(1, textSE);
    std::optional<StoredConcentration> found;
    if (find.step()) {
        // The translations start as nullopt and are filled only from columns that are not NULL,
        // which keeps a stored empty text apart from a missing one.
        found = StoredConcentration{find.int64(0), find.text(1), std::nullopt, std::nullopt};
        if (!find.isNull(2))
            found->textEN = find.text(2);
        if (!find.isNull(3))
            found->textDE = find.text(3);
    }
    // Ends the read, which stopped after one row at most, so that the kept statement can be bound
    // and run again. The texts are already in found by then.
    find.reset();
    return found;
}

void ImportedConcentrations::update(qint64 id, const QString& textSE, const QString& textEN, const QString& textDE)
{
    // NULLIF turns an empty text into NULL and COALESCE then falls back to the stored column. With
    // "" for English and "10 %" for German, the English text stays and the German one becomes "10
    // %". The Swedish text has no such fallback and is always written.
    Statement& update =
        Prepared(m_update,
                 QStringLiteral("UPDATE Conc SET ConcentrationSE = ?1, "
                                "ConcentrationEN = COALESCE(NULLIF(?2, ''), ConcentrationEN), "
                                "ConcentrationDE = COALESCE(NULLIF(?3, ''), ConcentrationDE) WHERE ID = ?4"));
    update.bind(1, textSE).bind(2, textEN).bind(3, textDE).bind(4, id);
    update.exec();
}

qint64 ImportedConcentrations::insert(const QString& textSE, const QString& textEN, const QString& textDE)
{
    // The fixed values 0 and -1 make the row a delivered step that is shown at once. The numbered
    // placeholders let the ID be bound last although its column comes first.
    Statement& insert =
        Prepared(m_insert,
                 QStringLiteral("INSERT INTO Conc (ID, Egen, Med, ConcentrationSE, ConcentrationEN, "
                                "ConcentrationDE) VALUES (?4, 0, -1, ?1, NULLIF(?2, ''), NULLIF(?3, ''))"));
    // The ID is chosen before the insert, so it can be returned without reading the new row back.
    const qint64 id = NextRowId(SharedDb(), QStringLiteral("Conc"), IdRange::Maker);
    insert.bind(1, textSE).bind(2, textEN).bind(3, textDE).bind(4, id);
    insert.exec();
    return id;
}

std::optional<StoredTemperature> ImportedTemperatures::find(const QString& text)
{
    // Temp is both the table and its text column; the condition compares the column.
    Statement& find = Prepared(m_find, QStringLiteral("SELECT ID, Temp FROM Temp WHERE Temp = ? LIMIT 1"));
    find.bind(1, text);
    std::optional<StoredTemperature> found;
    if (find.step())
        found = StoredTemperature{find.int64(0), find.text(1)};
    find.reset();
    return found;
}

void ImportedTemperatures::update(qint64 id, const QString& text)
{
    Statement& update = Prepared(m_update, QStringLiteral("UPDATE Temp SET Temp = ?1 WHERE ID = ?2"));
    update.bind(1, text).bind(2, id);
    update.exec();
}

qint64 ImportedTemperatures::insert(const QString& text)
{
    // Plain placeholders count from left to right, so here the ID is 1 and the text 2, unlike in
    // the update above.
    Statement& insert =
        Prepared(m_insert, QStringLiteral("INSERT INTO Temp (ID, Egen, Med, Temp) VALUES (?, 0, -1, ?)"));
    const qint64 id = NextRowId(SharedDb(), QStringLiteral("Temp"), IdRange::Maker);
    insert.bind(1, id).bind(2, text);
    insert.exec();
    return id;
}
