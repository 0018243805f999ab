/*
 * Gives out row IDs from two separate ranges and remembers the highest one given per table and
 * range in IdCounter. Missing counters are first filled from the rows and from the grades that
 * still refer to deleted rows; after that a new row raises its counter by one, and a row that
 * brings its own ID lifts the counter to at least that ID. The counter has to change in the same
 * transaction as the row, so giving and claiming an ID join a transaction that is already open and
 * start their own only when there is none.
 */
#include "RowIds.h"

#include "data/RowLookups.h"
#include "data/Schema.h"
#include "platform/Database.h"
#include "platform/ErrorNumbers.h"
#include "texts/Texter.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString kCounters = QStringLiteral("IdCounter");

// An entity table and the column by which grades refer to its rows.
struct Entity {
    QString table;
    QString gradeColumn;
};

const std::vector<Entity>& entities()
{
    // Built once, at the first call: three fixed tables and one for each material group, seven in
    // all. A table added here also needs its counter, and countersComplete then reports an older
    // database as incomplete until it has one.
    static const std::vector<Entity> list = [] {
        std::vector<Entity> out{{QStringLiteral("Chemical"), QStringLiteral("ChemID")},
                                {QStringLiteral("Conc"), QStringLiteral("ConcID")},
                                {QStringLiteral("Temp"), QStringLiteral("TempID")}};
        for (const MaterialGroupInfo& group : kMaterialGroups)
            out.push_back({QLatin1String(group.materialTable), QLatin1String(group.materialColumn)});
        return out;
    }();
    return list;
}

// The caller's table name is matched against the known entities before it becomes part of any SQL
// text; an unknown name throws.
const Entity& entityOf(const QString& table)
{
    for (const Entity& e : entities())
        if (e.table == table)
            return e;
    throw AppError(ErrNo::ItemNotFound, QStringLiteral("No counter of row IDs for table ") + table);
}

// Both ends belong to the range. The maker's runs from 1 to 999999999, the user's own from
// 1000000000 to 2147483647.
struct Bounds {
    qint64 first;
    qint64 last;
    const char* column; // of IdCounter
};

Bounds boundsOf(IdRange range)
{
    if (range == IdRange::Own)
        return {kFirstOwnId, kLastRowId, "LastOwnId"};
    return {kFirstMakerId, kFirstOwnId - 1, "LastMakerId"};
}

IdRange rangeOf(qint64 id)
{
    return id >= kFirstOwnId ? IdRange::Own : IdRange::Maker;
}

// The highest ID of each range, 0 for none.
struct Highest {
    qint64 maker = 0;
    qint64 own = 0;

    // Only ever raises the stored ID, so sources can be taken in any order, and a 0 for "none"
    // changes nothing.
    void take(IdRange range, qint64 id)
    {
        qint64& slot = range == IdRange::Own ? own : maker;
        slot = std::max(slot, id);
    }
};

bool counterTableExists(Database& db)
{
    Statement st =
        db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") + kCounters + "'");
    return st.step();
}

bool countersComplete(Database& db)
{
    if (!counterTableExists(db))
        return false;
    // Prepared only after the check above, because SQLite refuses to prepare a statement on a
    // table that does not exist.
    Statement st = db.prepare(QStringLiteral("SELECT TableName FROM ") + kCounters);
    int found = 0;
    while (st.step()) {
        const QString name = st.text(0);
        // Rows for other table names add nothing, so they cannot stand in for a missing counter.
        found += std::count_if(entities().begin(), entities().end(), [&](const Entity& e) { return e.table == name; });
    }
    return found == static_cast<int>(entities().size());
}

// The statement of the delivered schema that creates the counter table, so
// that an older database gets the same table as a new one.
QString counterTableSql()
{
    const QString schema = SchemaSql();
    // The schema text must hold exactly these words, with no IF NOT EXISTS between them, and no
    // semicolon inside the statement, since the cut ends before the first one.
    const qsizetype start = schema.indexOf(QStringLiteral("CREATE TABLE ") + kCounters);
    // A start of -1 must not reach indexOf, which would take it as the last character and search
    // from there.
    const qsizetype end = start < 0 ? -1 : schema.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        throw AppError(ErrNo::ItemNotFound, QStringLiteral("The schema has no table ") + kCounters);
    return schema.mid(start, end - start);
}

qint64 highestInTable(Database& db, const QString& table, const Bounds& bounds)
{
    Statement st = db.prepare(QStringLiteral("SELECT ID FROM ") + table
                              + QStringLiteral(" WHERE ID BETWEEN ? AND ? ORDER BY ID DESC LIMIT 1"));
    st.bind(1, bounds.first).bind(2, bounds.last);
    return st.step() ? st.int64(0) : 0;
}

// The highest IDs of each range that the grades refer to, by entity table:
// a deleted row whose grades stayed must not hand its ID, and so its
// grades, to a new row. One pass over each grade table; a second look only
// at a column that refers to own rows as well.
std::map<QString, Highest> gradeReferences(Database& db)
{
    std::map<QString, Highest> out;
    for (const MaterialGroupInfo& group : kMaterialGroups) {
        const QString grades = QLatin1String(group.valueTable);
        const QStringList columns{QStringLiteral("ChemID"), QStringLiteral("ConcID"), QStringLiteral("TempID"),
                                  QLatin1String(group.materialColumn)};
        Statement st = db.prepare(QStringLiteral("SELECT MAX(%1), MAX(%2), MAX(%3), MAX(%4) FROM ")
                                      .arg(columns[0], columns[1], columns[2], columns[3])
                                  + grades);
        // MAX without GROUP BY yields one row even for an empty table, so the result of step needs
        // no test; the columns are then NULL and are skipped below.
        st.step();
        for (int i = 0; i < int(columns.size()); ++i) {
            if (st.isNull(i))
                continue;
            Highest found;
            const qint64 highest = st.int64(i);
            found.take(rangeOf(highest), highest);
            // A maximum among the own rows hides the maker's. With the IDs 12, 40 and 1000000003
            // the first query finds only 1000000003, and this second one finds 40. A maximum in
            // the maker's range already shows that no own row is referred to.
            if (rangeOf(highest) == IdRange::Own) {
                Statement maker =
                    db.prepare(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 < ?").arg(columns[i], grades));
                maker.bind(1, kFirstOwnId);
                if (maker.step() && !maker.isNull(0))
                    found.take(IdRange::Maker, maker.int64(0));
            }
            // ChemID, ConcID and TempID occur in all four grade tables, so their entries gather
            // the highest ID over all of them.
            for (const Entity& e : entities())
                if (e.gradeColumn == columns[i]) {
                    Highest& h = out[e.table];
                    h.take(IdRange::Maker, found.maker);
                    h.take(IdRange::Own, found.own);
                }
        }
    }
    return out;
}

// The counters that are missing, within the caller's transaction.
void createCounters(Database& db)
{
    if (!counterTableExists(db))
        db.exec(counterTableSql());
    // Read once for all tables, before the loop, because it goes through every grade table.
    std::map<QString, Highest> references = gradeReferences(db);
    Statement has = db.prepare(QStringLiteral("SELECT 1 FROM ") + kCounters + QStringLiteral(" WHERE TableName = ?"));
    Statement insert = db.prepare(QStringLiteral("INSERT INTO ") + kCounters
                                  + QStringLiteral(" (TableName, LastMakerId, LastOwnId) VALUES (?, ?, ?)"));
    for (const Entity& e : entities()) {
        // SQLite takes new bindings only after a statement that has been stepped is reset.
        has.reset();
        has.bind(1, e.table);
        // A counter that exists is left alone: it may be higher than anything the rows and grades
        // still show.
        if (has.step())
            continue;
        // A table without grades gets zeros here. If the highest Metal row is 8 but relMetal still
        // refers to 11, the counter becomes 11 and the next maker's ID is 12.
        Highest h = references[e.table];
        h.take(IdRange::Maker, highestInTable(db, e.table, boundsOf(IdRange::Maker)));
        h.take(IdRange::Own, highestInTable(db, e.table, boundsOf(IdRange::Own)));
        insert.reset();
        insert.bind(1, e.table).bind(2, h.maker).bind(3, h.own);
        insert.exec();
    }
}

void ensureCounters(Database& db)
{
    if (!countersComplete(db))
        createCounters(db);
}

} // namespace

IdRange NewRowRange()
{
    return IsUserMode() ? IdRange::Own : IdRange::Maker;
}

void PrepareRowIds(Database& db)
{
    // Checked before the transaction opens, so a database that has its counters is not written to.
    if (countersComplete(db))
        return;
    Transaction transaction(db);
    createCounters(db);
    transaction.commit();
}

qint64 NextRowId(Database& db, const QString& table, IdRange range)
{
    // Looked up first, so an unknown table throws before a transaction is opened or a counter
    // touched.
    const Entity& entity = entityOf(table);
    const Bounds bounds = boundsOf(range);
    std::optional<Transaction> transaction;
    // Within the caller's transaction the commit is left to the caller, and a rollback there takes
    // back the counter together with the row.
    if (!db.inTransaction())
        transaction.emplace(db);
    ensureCounters(db);

    const QString column = QLatin1String(bounds.column);
    Statement read = db.prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + kCounters
                                + QStringLiteral(" WHERE TableName = ?"));
    read.bind(1, entity.table);
    qint64 highest = read.step() ? read.int64(0) : 0;
    // Rows that came by other means count as well.
    highest = std::max({highest, highestInTable(db, entity.table, bounds), bounds.first - 1});
    // Thrown before the counter is written. The last ID of a range is still given out; only the
    // call after that fails.
    if (highest >= bounds.last)
        throw AppError(ErrNo::Overflow,
                       TextTillAndra(range == IdRange::Own ? QStringLiteral("R0351") : QStringLiteral("R0350")));
    // In an unused own range the counter and the rows both give 0, so bounds.first - 1 = 999999999
    // decides and the first ID is 1000000000.
    const qint64 next = highest + 1;

    Statement write = db.prepare(QStringLiteral("UPDATE ") + kCounters + QStringLiteral(" SET ") + column
                                 + QStringLiteral(" = ? WHERE TableName = ?"));
    write.bind(1, next).bind(2, entity.table);
    write.exec();
    if (transaction)
        transaction->commit();
    return next;
}

void ClaimRowId(Database& db, const QString& table, qint64 id)
{
    const Entity& entity = entityOf(table);
    // An ID outside both ranges can never be given by NextRowId, so there is nothing to claim.
    if (id < kFirstMakerId || id > kLastRowId)
        return;
    std::optional<Transaction> transaction;
    if (!db.inTransaction())
        transaction.emplace(db);
    // The import claims every chemical it adds: one statement while the
    // counter is there.
    const QString column = QLatin1String(boundsOf(rangeOf(id)).column);
    // The two-argument MAX keeps a counter from falling: at 500, claiming 120 leaves 500 and
    // claiming 730 makes it 730. SQLite counts a matched row as changed even when its value stays
    // the same, so false means that the table has no counter row.
    const auto claim = [&] {
        Statement write =
            db.prepare(QStringLiteral("UPDATE %1 SET %2 = MAX(%2, ?) WHERE TableName = ?").arg(kCounters, column));
        write.bind(1, id).bind(2, entity.table);
        write.exec();
        return db.changes() == 1;
    };
    bool claimed = false;
    try {
        claimed = claim();
    } catch (const DbError&) {
        // Only a missing counter table is excused, since it is created below; any other failure
        // goes on to the caller.
        if (counterTableExists(db))
            throw;
    }
    if (!claimed) {
        createCounters(db);
        // Claimed again because the new counters come from the rows and grades present now, and
        // the row with this ID may not be among them yet.
        claim();
    }
    if (transaction)
        transaction->commit();
}
