#include "EditRecordset.h"
#include "platform/ErrorNumbers.h"

#include <QStringList>
#include <optional>

EditRecordset::EditRecordset(Database& db, const QString& sql) : m_db(db), m_sql(sql)
{
    load();
}

void EditRecordset::load()
{
    Statement st = m_db.prepare(m_sql);
    std::vector<Column> columns;
    QString table;
    for (int i = 0; i < st.columnCount(); ++i) {
        Column c{st.columnName(i), st.columnOrigin(i)};
        const QString from = st.columnTable(i);
        if (!from.isEmpty()) {
            if (table.isEmpty())
                table = from;
            else if (table.compare(from, Qt::CaseInsensitive) != 0)
                c.origin.clear(); // a joined table's column is read-only
        }
        columns.push_back(c);
    }
    std::vector<QVariant> values;
    const int n = static_cast<int>(columns.size());
    while (st.step())
        for (int i = 0; i < n; ++i)
            values.push_back(st.value(i));

    m_columns = std::move(columns);
    m_values = std::move(values);
    m_table = table;
    m_idColumn = -1;
    for (int i = 0; i < n; ++i)
        if (m_columns[i].origin.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            m_idColumn = i;
    m_pending.clear();
    m_adding = false;
    m_pos = 0;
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
    for (m_pos = 0; m_pos < n; ++m_pos) {
        const QVariant& v = stored(m_pos, m_idColumn);
        if (!v.isNull() && v.toLongLong() == id)
            return true;
    }
    return false;
}

int EditRecordset::indexOf(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw DbError::noSuchField();
}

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
    return m_adding ? QVariant() : stored(m_pos, column);
}

QString EditRecordset::text(int column) const
{
    const QVariant v = field(column);
    return v.isNull() ? QString() : v.toString();
}

void EditRecordset::setField(const QString& name, const QVariant& value)
{
    const int column = indexOf(name);
    requireRow();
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
    m_posBeforeAdd = m_pos;
    m_adding = true;
}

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
    for (const auto& [column, value] : m_pending)
        names << m_columns[column].origin;

    if (m_adding) {
        std::optional<qint64> givenId;
        if (m_idSupplier) {
            givenId = m_idSupplier();
            names.prepend(m_columns[m_idColumn].origin);
        }
        QString sql;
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
        m_values.resize(m_values.size() + m_columns.size());
        m_pos = row;
        reload(row, id);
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
    m_pending.clear();
    m_adding = false;
}

void EditRecordset::reload(int row, qint64 id)
{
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
    if (st.step()) {
        for (size_t i = 0; i < columns.size(); ++i)
            stored(row, columns[i]) = st.value(static_cast<int>(i));
    } else {
        // Written but not readable back (a trigger moved it): keep what was written.
        for (const auto& [column, value] : m_pending)
            stored(row, column) = value;
        stored(row, m_idColumn) = id;
    }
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
    const auto first = m_values.begin() + ptrdiff_t(m_pos) * ptrdiff_t(m_columns.size());
    m_values.erase(first, first + ptrdiff_t(m_columns.size()));
}
