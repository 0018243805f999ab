/*
 * Reads and writes the Chemical table through the shared database. The free functions each build
 * and run one query for a window, while ImportedChemicals keeps its three statements between
 * calls, because an import repeats them for many lines. Its update and insert number their
 * parameters alike, so that one write method can fill and run both.
 */
#include "Chemicals.h"

#include "data/DuplicateTest.h"
#include "data/Prepared.h"
#include "data/RowIds.h"
#include "state/Globals.h"

RecordSet FindChemicals(const QString& text)
{
    QString sql = QStringLiteral("SELECT * FROM Chemical");
    if (!text.isEmpty()) {
        // Each condition names the same parameter ?1, so a single bind serves all ten columns.
        static const char* const columns[] = {"Formula",    "NameSE",     "NameEN", "NameGE", "NickNameSE",
                                              "NickNameEN", "NickNameGE", "NoteSE", "NoteEN", "NoteGE"};
        QStringList conditions;
        for (const char* column : columns)
            conditions << QLatin1String(column) + QStringLiteral(" LIKE ?1");
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" OR "));
    }
    sql += QStringLiteral(" ORDER BY NameSE");

    Statement statement = SharedDb().prepare(sql);
    // Without a text there is no WHERE and so no parameter to bind. For "acid" the pattern is
    // "%acid%".
    if (!text.isEmpty())
        statement.bind(1, QStringLiteral("%") + text + QStringLiteral("%"));
    return RecordSet(std::move(statement));
}

std::optional<QMap<QString, QVariant>> ReadChemical(qint64 id)
{
    RecordSet rs = SharedDb().query(QStringLiteral("SELECT * FROM Chemical WHERE ID = ") + QString::number(id));
    if (rs.eof())
        return std::nullopt;
    QMap<QString, QVariant> row;
    // Goes by the columns the row has, so one added to the table reaches the map with no change
    // here.
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.fieldName(i), rs.field(i));
    return row;
}

QString ChemicalEditorQuery()
{
    // What the list shows; the editor reads the chosen entry's other
    // columns when it is chosen.
    return ForLanguage(QStringLiteral("SELECT ID, NameSE FROM Chemical Order by NameSE"),
                       QStringLiteral("SELECT ID, NameSE, NameEN FROM Chemical Order by NameEN"));
}

bool ChemicalNameExists(const QString& nameSE)
{
    return RowWithText(QStringLiteral("Chemical"), QStringLiteral("NameSE"), TextMatch::Equals, nameSE);
}

RecordSet ShownChemicalNames()
{
    // The English name is returned as NameSE, so the caller reads the same column in either
    // language. Imported entries appear here because ImportedChemicals::insert sets Med to -1.
    return SharedDb().query(
        ForLanguage(QStringLiteral("SELECT ID, NameSE FROM Chemical WHERE Med = -1 ORDER BY NameSE"),
                    QStringLiteral("SELECT ID, NameEN AS NameSE FROM Chemical WHERE Med = -1 ORDER BY NameEN")));
}

std::optional<ChemicalMarks> ReadChemicalMarks(qint64 id)
{
    Statement st = SharedDb().prepare(QStringLiteral("SELECT Egen, FormulaRTF FROM Chemical WHERE ID = ?"));
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return ChemicalMarks{st.int64(0) != 0, st.text(1)};
}

bool ImportedChemicals::exists(qint64 id)
{
    Statement& find = Prepared(m_find, QStringLiteral("SELECT ID FROM Chemical WHERE ID = ?"));
    find.bind(1, id);
    const bool found = find.step();
    // The statement lives on in m_find, so its row is given up here and not at the end of the
    // scope.
    find.reset();
    return found;
}

void ImportedChemicals::update(qint64 id, const QStringList& fields)
{
    // Egen and Med are left out, so an import changes neither mark on an entry already there.
    Statement& update =
        Prepared(m_update,
                 QStringLiteral("UPDATE Chemical SET Formula = ?1, NameSE = ?2, NameEN = ?3, NameGE = ?4, NoteSE = ?5, "
                                "NoteEN = ?6, NoteGE = ?7, NickNameSE = ?8, NickNameEN = ?9, NickNameGE = ?10 "
                                "WHERE ID = ?11"));
    write(update, id, fields);
}

void ImportedChemicals::insert(qint64 id, const QStringList& fields)
{
    Statement& insert =
        Prepared(m_insert,
                 QStringLiteral("INSERT INTO Chemical (ID, Egen, Med, Formula, NameSE, NameEN, NameGE, NoteSE, "
                                "NoteEN, NoteGE, NickNameSE, NickNameEN, NickNameGE) "
                                "VALUES (?11, 0, -1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    write(insert, id, fields);
    // The file's ID is the maker's: no row added later gets it.
    ClaimRowId(SharedDb(), QStringLiteral("Chemical"), id);
}

void ImportedChemicals::write(Statement& statement, qint64 id, const QStringList& fields)
{
    // The index is also the parameter number: fields[1] goes to ?1 (Formula), fields[10] to ?10
    // (NickNameGE). The list must therefore hold at least 11 entries; the first is not written.
    for (int i = 1; i <= 10; ++i)
        statement.bind(i, fields[i]);
    statement.bind(11, id);
    statement.exec();
}
