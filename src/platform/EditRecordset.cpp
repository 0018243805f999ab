/*
 * Holds a query's rows as packed bytes and writes changes back to one table by ID. load() runs the
 * query, works out the base table, the writable columns and the ID column, and fills the buffer
 * that field() and text() decode. setField() and addNew() touch just the pending state; update()
 * turns it into one INSERT or UPDATE, then calls reload() to replace the row's cells with what the
 * table now holds. Columns left out of the buffer are fetched by ID for the current row and cached
 * until another row's are needed.
 */
#include "EditRecordset.h"
#include "platform/ErrorNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A kept cell: one byte of its kind, then for a number its 8 bytes, for a
// text its length in 4 bytes and its UTF-8 bytes; a NULL is the byte alone.
using Kind = Statement::Kind;

// Appends the value's bytes as they lie in memory. getRaw() must read them back with the same
// type, since the buffer records no width.
template <class T> void putRaw(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies the bytes out instead of casting the pointer, because a number that follows a text can
// begin at an unaligned address.
template <class T> T getRaw(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void putText(std::string& out, QByteArrayView utf8)
{
    out.push_back(char(Kind::Text));
    putRaw(out, quint32(utf8.size()));
    out.append(utf8.data(), size_t(utf8.size()));
}

void putCell(std::string& out, const Statement& st, int column)
{
    switch (st.kind(column)) {
    case Kind::Null:
        out.push_back(char(Kind::Null));
        break;
    case Kind::Integer:
        out.push_back(char(Kind::Integer));
        putRaw(out, st.int64(column));
        break;
    case Kind::Real:
        out.push_back(char(Kind::Real));
        putRaw(out, st.real(column));
        break;
    case Kind::Text:
        putText(out, st.utf8(column));
        break;
    }
}

// As the database stores a value bound from it.
void putCell(std::string& out, const QVariant& value)
{
    // Tested before the type, so that a typed null is kept as NULL and not as 0 or an empty text.
    if (value.isNull()) {
        out.push_back(char(Kind::Null));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        out.push_back(char(Kind::Integer));
        putRaw(out, qint64(value.toLongLong()));
        break;
    case QMetaType::Double:
        out.push_back(char(Kind::Real));
        putRaw(out, value.toDouble());
        break;
    default:
        putText(out, value.toString().toUtf8());
        break;
    }
}

Kind kindOf(const char* cell)
{
    return Kind(*cell);
}

// The size follows from the kind: 1 byte for NULL, 1 + 8 for a number, 1 + 4 + length for a text,
// so "abc" takes 8 bytes.
const char* nextCell(const char* cell)
{
    switch (kindOf(cell)) {
    case Kind::Null:
        return cell + 1;
    case Kind::Integer:
    case Kind::Real:
        return cell + 9;
    case Kind::Text:
        break;
    }
    return cell + 5 + getRaw<quint32>(cell + 1);
}

QString textOf(const char* cell)
{
    return QString::fromUtf8(cell + 5, getRaw<quint32>(cell + 1));
}

QVariant valueOf(const char* cell)
{
    switch (kindOf(cell)) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(getRaw<qint64>(cell + 1)));
    case Kind::Real:
        return QVariant(getRaw<double>(cell + 1));
    case Kind::Text:
        break;
    }
    return QVariant(textOf(cell));
}

} // namespace

EditRecordset::EditRecordset(Database& db, const QString& sql, Columns columns)
    : m_db(db), m_sql(sql), m_wanted(columns)
{
    load();
}

// Builds the new snapshot in local variables and moves it into the members at the end, so a query
// that throws leaves the old rows, position and pending change as they were.
void EditRecordset::load()
{
    Statement st = m_db.prepare(m_sql);
    std::vector<Column> columns;
    QString table;
    for (int i = 0; i < st.columnCount(); ++i) {
        Column c{st.columnName(i), st.columnOrigin(i)};
        const QString from = st.columnTable(i);
        if (!from.isEmpty()) {
            // The first column that comes from a table decides the base table, so the order of the
            // query's columns matters when it joins several.
            if (table.isEmpty())
                table = from;
            else if (table.compare(from, Qt::CaseInsensitive) != 0)
                c.origin.clear(); // a joined table's column is read-only
        }
        columns.push_back(c);
    }
    // Counted before the table's other columns are appended: an index below this number has a cell
    // in the buffer, one from it upwards goes through unkept().
    const int kept = static_cast<int>(columns.size());
    std::string cells;
    std::vector<size_t> rowStart;
    while (st.step()) {
        rowStart.push_back(cells.size());
        for (int i = 0; i < kept; ++i)
            putCell(cells, st, i);
    }

    // Matches the origin, not the name, so an aliased ID is found too, while a joined table's ID
    // is passed over because its origin was cleared above.
    int idColumn = -1;
    for (int i = 0; i < kept; ++i)
        if (columns[i].origin.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            idColumn = i;
    // Only a row found by its ID can be read for the columns not kept.
    if (m_wanted == Columns::OfTable && idColumn >= 0) {
        // Prepared for its column names alone and not stepped, so no row is read here.
        Statement all = m_db.prepare(QStringLiteral("SELECT * FROM %1").arg(table));
        for (int i = 0; i < all.columnCount(); ++i) {
            const QString name = all.columnName(i);
            // A column is left out if the query already has it under either name. With "NameEN AS
            // Name", neither NameEN nor a separate Name column of the table is added.
            const bool known = std::any_of(columns.begin(), columns.end(), [&](const Column& c) {
                return c.origin.compare(name, Qt::CaseInsensitive) == 0
                    || c.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                columns.push_back(Column{name, name});
        }
    }

    m_columns = std::move(columns);
    m_keptCount = kept;
    m_cells = std::move(cells);
    m_rowStart = std::move(rowStart);
    m_table = table;
    m_idColumn = idColumn;
    m_unkept.clear();
    m_unkeptOf.reset();
    m_pending.clear();
    m_adding = false;
    m_pos = 0;
}

// Cells vary in length, so this walks from the row's start over the cells before the wanted one;
// columns early in the query are cheaper to reach.
const char* EditRecordset::cellAt(int row, int column) const
{
    const char* cell = m_cells.data() + m_rowStart[size_t(row)];
    for (int i = 0; i < column; ++i)
        cell = nextCell(cell);
    return cell;
}

QVariant EditRecordset::stored(int row, int column) const
{
    return valueOf(cellAt(row, column));
}

void EditRecordset::requery()
{
    load();
}

void EditRecordset::moveFirst()
{
    m_pos = 0;
}

void EditRecordset::moveNext()
{
    if (eof())
        throw DbError::noCurrentRow();
    ++m_pos;
}

bool EditRecordset::findId(qint64 id)
{
    if (m_idColumn < 0)
        throw DbError::noSuchField();
    const int n = rowCount();
    // The position itself is the loop counter: a match leaves it on the row, and running out
    // leaves it at rowCount(), which is EOF.
    for (m_pos = 0; m_pos < n; ++m_pos) {
        const char* cell = cellAt(m_pos, m_idColumn);
        if (kindOf(cell) == Kind::Integer) {
            // An integer cell is compared straight from its bytes; other kinds are converted
            // first. NULL is excluded there because it would convert to 0 and match a search for
            // 0.
            if (getRaw<qint64>(cell + 1) == id)
                return true;
        } else if (kindOf(cell) != Kind::Null && valueOf(cell).toLongLong() == id) {
            return true;
        }
    }
    return false;
}

int EditRecordset::indexOf(const QString& name) const
{
    // The first match wins, so of two columns with the same name the later one can be reached by
    // index only.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw DbError::noSuchField();
}

// A new row has no place in the snapshot yet, so the position is not tested while one is being
// added.
void EditRecordset::requireRow() const
{
    if (!m_adding && (m_pos < 0 || m_pos >= rowCount()))
        throw DbError::noCurrentRow();
}

QVariant EditRecordset::field(const QString& name) const
{
    return field(indexOf(name));
}

QString EditRecordset::text(const QString& name) const
{
    return text(indexOf(name));
}

QVariant EditRecordset::field(int column) const
{
    requireRow();
    if (const auto it = m_pending.find(column); it != m_pending.end())
        return it->second;
    // Must come before the stored cells are read: while adding, m_pos still refers to a row of the
    // snapshot, whose values would otherwise show up in the new one.
    if (m_adding)
        return QVariant();
    return isKept(column) ? stored(m_pos, column) : unkept(column);
}

QString EditRecordset::text(int column) const
{
    requireRow();
    // A kept text straight from its bytes: lists read many.
    if (isKept(column) && !m_adding && !m_pending.count(column)) {
        const char* cell = cellAt(m_pos, column);
        if (kindOf(cell) == Kind::Text)
            return textOf(cell);
    }
    // Numbers, NULLs, pending values, new rows and columns not kept take this slower way.
    const QVariant v = field(column);
    return v.isNull() ? QString() : v.toString();
}

// Reads all columns not kept in one SELECT and caches them under the row's ID, so asking for a
// second one of the same row costs no query. The returned reference points into that cache and
// lasts until the cache is filled again.
const QVariant& EditRecordset::unkept(int column) const
{
    const qint64 id = currentId();
    if (m_unkeptOf != id) {
        QStringList names;
        for (size_t i = size_t(m_keptCount); i < m_columns.size(); ++i)
            names << m_columns[i].origin;
        Statement st = m_db.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(names.join(QStringLiteral(", ")), m_table));
        st.bind(1, id);
        if (!st.step())
            throw DbError::noCurrentRow(); // gone from the table since the query ran
        std::vector<QVariant> values;
        for (int i = 0; i < names.size(); ++i)
            values.push_back(st.value(i));
        // Replaced only once the row was read, so a failure leaves the cache matching the ID it is
        // marked with.
        m_unkept = std::move(values);
        m_unkeptOf = id;
    }
    return m_unkept[size_t(column - m_keptCount)];
}

void EditRecordset::setField(const QString& name, const QVariant& value)
{
    const int column = indexOf(name);
    requireRow();
    // The ID is refused as well, because update() and reload() find the row by it.
    if (m_columns[column].origin.isEmpty() || column == m_idColumn)
        throw DbError(ErrNo::NotUpdatable, QStringLiteral("Field '%1' cannot be updated.").arg(name));
    m_pending[column] = value;
}

void EditRecordset::addNew()
{
    if (hasPending())
        throw DbError(ErrNo::NotAllowedInContext, QStringLiteral("Operation is not allowed in this context."));
    if (m_table.isEmpty() || m_idColumn < 0)
        throw DbError(ErrNo::NotUpdatable, QStringLiteral("Current Recordset does not support updating."));
    // cancelUpdate() returns to this position.
    m_posBeforeAdd = m_pos;
    m_adding = true;
}

// Reads the ID from the stored cells. The ID column is looked for among the kept columns only, so
// this needs no call to unkept(), which itself depends on it.
qint64 EditRecordset::currentId() const
{
    if (m_idColumn < 0)
        throw DbError(ErrNo::NotUpdatable, QStringLiteral("Current Recordset does not support updating."));
    return stored(m_pos, m_idColumn).toLongLong();
}

void EditRecordset::update()
{
    if (!hasPending())
        return;
    QStringList names;
    // The map is ordered by column index, so this loop and the binding loops below visit the
    // columns in the same order, which keeps names and parameters paired.
    for (const auto& [column, value] : m_pending)
        names << m_columns[column].origin;

    if (m_adding) {
        std::optional<qint64> givenId;
        if (m_idSupplier) {
            givenId = m_idSupplier();
            // Put first to match the binding below. With ID 7 and two changed columns, parameter 1
            // is 7 and the changed values are 2 and 3.
            names.prepend(m_columns[m_idColumn].origin);
        }
        QString sql;
        // A new row with no field set and no supplier has no columns to name, and an empty column
        // list is not valid SQL.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Statement st = m_db.prepare(sql);
        int i = 1;
        if (givenId)
            st.bind(i++, *givenId);
        for (const auto& [column, value] : m_pending)
            st.bind(i++, value);
        st.exec();
        const qint64 id = givenId ? *givenId : m_db.lastInsertRowId();
        // The new row joins the snapshot at its end, as a static cursor has it.
        const int row = rowCount();
        // Passing the current row count as the row tells reload() to append; the position moves
        // there only after that has worked.
        reload(row, id);
        m_pos = row;
    } else {
        requireRow();
        const qint64 id = currentId();
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = ?");
        Statement st =
            m_db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(m_table, sets.join(QStringLiteral(", "))));
        int i = 1;
        for (const auto& [column, value] : m_pending)
            st.bind(i++, value);
        st.bind(i, id);
        st.exec();
        reload(m_pos, id);
    }
    // Cleared after reload(), which falls back on the pending values when the row cannot be read
    // back.
    m_pending.clear();
    m_adding = false;
}

// Collects the row's values by column index, packs the kept ones into the buffer and leaves the
// others in the cache. Columns without an origin are not read again: they keep their old value, or
// are NULL in a new row.
void EditRecordset::reload(int row, qint64 id)
{
    const bool isNew = row == rowCount();
    QStringList names;
    std::vector<int> columns;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (!m_columns[i].origin.isEmpty()) {
            names << m_columns[i].origin;
            columns.push_back(static_cast<int>(i));
        }
    Statement st =
        m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(names.join(QStringLiteral(", ")), m_table));
    st.bind(1, id);
    // What the row held, for the columns that are not read back.
    std::vector<QVariant> values(m_columns.size());
    if (!isNew) {
        for (int i = 0; i < m_keptCount; ++i)
            values[size_t(i)] = stored(row, i);
        if (m_unkeptOf == id)
            std::copy(m_unkept.begin(), m_unkept.end(), values.begin() + m_keptCount);
    }
    if (st.step()) {
        for (size_t i = 0; i < columns.size(); ++i)
            values[size_t(columns[i])] = st.value(static_cast<int>(i));
    } else {
        // Written but not readable back (a trigger moved it): keep what was written.
        for (const auto& [column, value] : m_pending)
            values[size_t(column)] = value;
        values[size_t(m_idColumn)] = id;
    }

    std::string cells;
    for (int i = 0; i < m_keptCount; ++i)
        putCell(cells, values[size_t(i)]);
    // Changed cells may differ in length, so they are appended and the row's start is redirected.
    // If the buffer holds 120 bytes and row 2 is changed, row 2 now begins at 120 and the other
    // rows stay put. Rows therefore need not lie in order and must be found through m_rowStart.
    const size_t start = m_cells.size();
    m_cells += cells;
    if (isNew)
        m_rowStart.push_back(start);
    else
        m_rowStart[size_t(row)] = start; // the row's old cells stay unused until the next query
    m_unkept.assign(values.begin() + m_keptCount, values.end());
    m_unkeptOf = id;
}

void EditRecordset::cancelUpdate()
{
    if (m_adding)
        m_pos = m_posBeforeAdd;
    m_adding = false;
    m_pending.clear();
}

void EditRecordset::deleteCurrent()
{
    if (m_adding)
        throw DbError(ErrNo::NotAllowedInContext, QStringLiteral("Operation is not allowed in this context."));
    requireRow();
    Statement st = m_db.prepare(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(m_table));
    st.bind(1, currentId());
    st.exec();
    m_pending.clear();
    // Only the row's start is removed; its bytes stay in the buffer. The position needs no change:
    // after deleting row 1 of rows 0 to 2, the old row 2 is row 1, and after deleting the last row
    // the position equals the count, which is EOF.
    m_rowStart.erase(m_rowStart.begin() + m_pos);
}
