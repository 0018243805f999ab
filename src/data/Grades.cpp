/*
 * Builds and runs the SQL for the grade tables, one table to each material group, with table and
 * column names taken from the group's MaterialGroupInfo. The value editor's functions address one
 * row through rowCondition and bindRow; GroupGrades puts together a filtered query for the
 * resistance view. ImportedGrades keeps prepared statements for each group, with SQL from
 * importSql and its own parameter order in bindImported. Egen tells the user's own rows (-1) from
 * delivered ones (0), and the writing functions here keep to that.
 */
#include "Grades.h"

#include "data/Materials.h"
#include "data/Prepared.h"
#include "data/RowKeys.h"
#include "state/Globals.h"

namespace {

const MaterialGroupInfo& info(MaterialGroup group)
{
    return GroupInfo(group);
}

// The value editor's condition that addresses one grade row, its IDs the
// parameters 1 to 4 (bindRow).
QString rowCondition(const MaterialGroupInfo& g)
{
    return QStringLiteral(" WHERE ConcID = ?1 AND ChemID = ?2 AND TempID = ?3 AND ") + QLatin1String(g.materialColumn)
        + QStringLiteral(" = ?4");
}

// The order must match the numbers in rowCondition. It returns the statement so that a caller can
// add ?5, the value.
Statement& bindRow(Statement& st, const GradeKey& key)
{
    return st.bind(1, key.concId).bind(2, key.chemId).bind(3, key.tempId).bind(4, key.materialId);
}

// Columns of the grade row of one combination.
Statement gradeRow(const MaterialGroupInfo& g, const char* columns, const GradeKey& key)
{
    // Table and column names are joined in as text because an SQL parameter can stand only for a
    // value.
    Statement st = SharedDb().prepare(QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM ")
                                      + QLatin1String(g.valueTable) + rowCondition(g));
    bindRow(st, key);
    return st;
}

void deleteGradesBy(const QString& column, qint64 id)
{
    // The same ID column exists in each group's table, so one column name serves the whole loop.
    for (const MaterialGroupInfo& group : kMaterialGroups) {
        Statement st = SharedDb().prepare(QStringLiteral("DELETE FROM ") + QLatin1String(group.valueTable)
                                          + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"));
        st.bind(1, id);
        st.exec();
    }
}

// The import's statements of one group, its parameters ?1 ConcID, ?2
// TempID, ?3 ChemID, ?4 the material and ?5 the value.
struct ImportSql {
    QString find, insert, update;
};

const ImportSql& importSql(MaterialGroup group)
{
    static const auto sqlOf = [](const MaterialGroupInfo& g) {
        const QString t = QLatin1String(g.valueTable);
        const QString c = QLatin1String(g.materialColumn);
        return ImportSql{
            QStringLiteral("SELECT TheValue FROM %1 WHERE ConcID = ?1 AND TempID = ?2 AND ChemID = ?3 AND %2 = ?4")
                .arg(t, c),
            QStringLiteral("INSERT INTO %1 (Egen, ConcID, %2, TempID, ChemID, TheValue) "
                           "VALUES (0, ?1, ?4, ?2, ?3, ?5)")
                .arg(t, c),
            QStringLiteral("UPDATE %1 SET TheValue = ?5 WHERE ConcID = ?1 AND TempID = ?2 AND ChemID = ?3 "
                           "AND %2 = ?4")
                .arg(t, c),
        };
    };
    // Built once, at the first call, so the returned references stay valid. The entries follow
    // kMaterialGroups but are picked by the number of the MaterialGroup value, so the two orders
    // must agree; otherwise one group's grades would go to another's table.
    static const ImportSql sql[4] = {sqlOf(kMaterialGroups[0]), sqlOf(kMaterialGroups[1]), sqlOf(kMaterialGroups[2]),
                                     sqlOf(kMaterialGroups[3])};
    return sql[static_cast<int>(group)];
}

Statement& bindImported(Statement& st, const GradeKey& key)
{
    // Temperature comes before chemical here, the other way round from bindRow. For chemical 7,
    // concentration 3, temperature 2 and material 9 this binds 3, 2, 7, 9, while bindRow binds 3,
    // 7, 2, 9. Each must be used only with its own SQL.
    return st.bind(1, key.concId).bind(2, key.tempId).bind(3, key.chemId).bind(4, key.materialId);
}

} // namespace

std::optional<bool> GradeIsOwn(MaterialGroup group, const GradeKey& key)
{
    Statement st = gradeRow(info(group), "Egen", key);
    // Keeps a missing row (nullopt) apart from a delivered one (false).
    if (!st.step())
        return std::nullopt;
    return st.int64(0) != 0;
}

std::optional<QString> GradeValue(MaterialGroup group, const GradeKey& key)
{
    Statement st = gradeRow(info(group), "TheValue", key);
    if (!st.step())
        return std::nullopt;
    return st.text(0);
}

std::optional<bool> StoreGrade(MaterialGroup group, const GradeKey& key, const QString& grade)
{
    const MaterialGroupInfo& g = info(group);
    // Holds the look-up and the write together, so that the choice between update and insert still
    // fits the table when the write runs.
    Transaction transaction(SharedDb());
    const std::optional<bool> before = GradeIsOwn(group, key);
    if (before) {
        // Egen becomes -1 even on a delivered row, which makes it the user's own. The caller
        // learns the former state from before, read ahead of this write.
        Statement st = SharedDb().prepare(QStringLiteral("UPDATE ") + QLatin1String(g.valueTable)
                                          + QStringLiteral(" SET TheValue = ?5, Egen = -1") + rowCondition(g));
        bindRow(st, key).bind(5, grade);
        st.exec();
    } else {
        Statement st = SharedDb().prepare(
            QStringLiteral("INSERT INTO ") + QLatin1String(g.valueTable) + QStringLiteral(" (ChemID, ConcID, TempID, ")
            + QLatin1String(g.materialColumn) + QStringLiteral(", TheValue, Egen) VALUES(?, ?, ?, ?, ?, -1)"));
        // The plain question marks are numbered from the left in the order of the column list,
        // chemical first, so bindRow does not fit here.
        st.bind(1, key.chemId).bind(2, key.concId).bind(3, key.tempId).bind(4, key.materialId).bind(5, grade);
        st.exec();
    }
    transaction.commit();
    return before;
}

void DeleteGrade(MaterialGroup group, const GradeKey& key)
{
    const MaterialGroupInfo& g = info(group);
    Statement st = SharedDb().prepare(QStringLiteral("DELETE FROM ") + QLatin1String(g.valueTable) + rowCondition(g));
    bindRow(st, key);
    st.exec();
}

void DeleteGradesOfChemical(qint64 chemId)
{
    deleteGradesBy(QStringLiteral("ChemID"), chemId);
}

void DeleteGradesOfConcentration(qint64 concId)
{
    deleteGradesBy(QStringLiteral("ConcID"), concId);
}

RecordSet GroupGrades(MaterialGroup group, const GroupGradeFilter& filter)
{
    const MaterialGroupInfo& g = info(group);
    const QString table = QLatin1String(g.materialTable);
    const QString values = QLatin1String(g.valueTable);
    const QString name = g.englishInView ? MaterialListText(group, "Name", "NameEN") : table + QStringLiteral(".Name");
    const QString description = g.englishInView ? MaterialListText(group, "Description", "DescriptionEN")
                                                : table + QStringLiteral(".Description");

    // "||" propagates NULL: a material without a description gets no
    // group word either.
    QString sql = QStringLiteral("SELECT %2 AS Name, %3.TheValue AS TheValue, (%4) || ? AS Description, "
                                 "%3.Egen AS RelEgen, %1.Egen AS Egen, %3.ConcID AS ConcID, %3.TempID AS TempID "
                                 "FROM %1 INNER JOIN %3 ON %1.ID = %3.%5 "
                                 "INNER JOIN Chemical ON Chemical.ID = %3.ChemID")
                      .arg(table, name, values, description, QLatin1String(g.materialColumn));
    // Must follow the order of the question marks in the finished SQL: the group word stands in
    // the SELECT list, ahead of the grades in the WHERE. With two grades chosen, the word is
    // parameter 1 and the grades are 2 and 3.
    QStringList texts{filter.groupWord};

    QStringList conditions;
    conditions << values + QStringLiteral(".ChemID = ") + QString::number(filter.chemicalId);

    // No grade chosen: every stored value, also one outside the four grades.
    if (!filter.grades.isEmpty()) {
        QStringList marks;
        for (const QString& grade : filter.grades) {
            marks << QStringLiteral("?");
            texts << grade;
        }
        conditions << values + QStringLiteral(".TheValue IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // Tests whether a value is set, not what it is: -1 still gives a condition and finds just the
    // rows stored for all concentrations.
    if (filter.concId)
        conditions << values + QStringLiteral(".ConcID = ") + QString::number(*filter.concId);

    // One chosen temperature takes precedence; the shown temperatures count only when none is
    // chosen.
    if (filter.tempId) {
        conditions << values + QStringLiteral(".TempID = ") + QString::number(*filter.tempId);
    } else if (filter.shownTemperatures.isEmpty()) {
        // No shown temperature: the all-steps entry matches nothing.
        conditions << QStringLiteral("0 = 1");
    } else {
        conditions << values + QStringLiteral(".TempID IN (") + JoinIds(filter.shownTemperatures) + QLatin1Char(')');
    }

    if (filter.materialIds) {
        QList<qint64> ids = *filter.materialIds;
        // An empty list means no material, unlike nullopt, which sets no condition. The -1 keeps
        // the IN list from being empty and stands for no material's ID.
        if (ids.isEmpty())
            ids << -1;
        conditions << table + QStringLiteral(".ID IN (") + JoinIds(ids) + QLatin1Char(')');
    }

    sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (g.orderedInView)
        sql += QStringLiteral(" ORDER BY %1.ConcID, %1.TempID, %2.Name").arg(values, table);

    Statement statement = SharedDb().prepare(sql);
    for (int i = 0; i < texts.size(); ++i)
        statement.bind(i + 1, texts.at(i));
    // The record set takes over the statement, which would otherwise end with this function.
    return RecordSet(std::move(statement));
}

std::optional<QString> ImportedGrades::find(MaterialGroup group, const GradeKey& key)
{
    // Each group needs a statement of its own, since the table name is part of the SQL.
    Statement& find = Prepared(m_find[static_cast<int>(group)], importSql(group).find);
    bindImported(find, key);
    std::optional<QString> stored;
    if (find.step())
        stored = find.text(0);
    // The value has been taken out by now; the statement itself is kept for the next look-up.
    find.reset();
    return stored;
}

void ImportedGrades::update(MaterialGroup group, const GradeKey& key, const QString& value)
{
    // Sets TheValue alone, so a row that is the user's own keeps that mark; the caller decides
    // whether it may be overwritten.
    Statement& update = Prepared(m_update[static_cast<int>(group)], importSql(group).update);
    bindImported(update, key).bind(5, value);
    update.exec();
}

void ImportedGrades::insert(MaterialGroup group, const GradeKey& key, const QString& value)
{
    // The SQL writes Egen as 0. It does not look for an existing row first; that is what find is
    // for.
    Statement& insert = Prepared(m_insert[static_cast<int>(group)], importSql(group).insert);
    bindImported(insert, key).bind(5, value);
    insert.exec();
}
