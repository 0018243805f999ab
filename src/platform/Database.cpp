/*
 * Wraps an SQLite connection, its prepared statements, forward reading of rows and transactions,
 * and turns SQLite's result codes into DbError exceptions. A failure that points to the file
 * itself is noted, and the next exec or new Statement reopens the connection, provided no
 * transaction or statement is still open. A RecordSet owns its Statement, and a Statement points
 * to its Database, which must outlive its use. NOCASE and LIKE are replaced, so comparisons in SQL
 * follow the program's own text rules.
 */
#include "Database.h"

#include "ErrorNumbers.h"
#include "TextCompare.h"
#include "TextOrder.h"

#include <sqlite3.h>

namespace {

int collateNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    // Lengths are in bytes and the texts need not end in a zero. Indexes on NOCASE columns are
    // stored in this order, so a change to it would put existing ones out of step.
    return TextOrder::compareUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

QString argText(sqlite3_value* v)
{
    // The text must be fetched before its length: the first call may convert the value to UTF-8,
    // and the byte count refers to the result.
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return s ? QString::fromUtf8(s, sqlite3_value_bytes(v)) : QString();
}

void deletePattern(void* p)
{
    delete static_cast<TextCompare::LikePattern*>(p);
}

bool likeMatches(const TextCompare::LikePattern& pattern, sqlite3_value* text)
{
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(text));
    return pattern.matchesUtf8(s ? s : "", s ? sqlite3_value_bytes(text) : 0);
}

// like(pattern, text[, escape]): what "text LIKE pattern" calls.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL result, like SQLite's own LIKE
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        // Size counts UTF-16 units, so an empty or NULL escape is refused, and so is a character
        // that takes two units.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // The pattern is the same for every row of a query; compile it once.
    auto* pattern = static_cast<TextCompare::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    // SQLite keeps the stored pattern only while argument 0 is constant in the query. The escape
    // is another argument, so it is compared here.
    if (!pattern || pattern->escape() != escape) {
        sqlite3_set_auxdata(ctx, 0, new TextCompare::LikePattern(argText(argv[0]), escape), deletePattern);
        // Fetched again instead of keeping the new pointer, since SQLite owns the object now and
        // may already have deleted it.
        pattern = static_cast<TextCompare::LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    }
    if (!pattern) { // SQLite may drop it at once under memory pressure
        const TextCompare::LikePattern once(argText(argv[0]), escape);
        sqlite3_result_int(ctx, likeMatches(once, argv[1]) ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, likeMatches(*pattern, argv[1]) ? 1 : 0);
}

} // namespace

Database::Database(const QString& path, const QByteArray& key, Mode mode) : m_path(path), m_key(key), m_mode(mode)
{
    open();
}

void Database::open()
{
    const int flags = SQLITE_OPEN_READWRITE | (m_mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray nativePath = m_path.toUtf8();
    int rc = sqlite3_open_v2(nativePath.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still leaves a handle that must be closed.
        const DbError error(rc, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(m_db);
        m_db = nullptr;
        noteFailure(rc);
        throw error;
    }
    try {
        if (!m_key.isEmpty()) {
            // The key has to be set before the first statement reads the file.
            rc = sqlite3_key(m_db, m_key.constData(), static_cast<int>(m_key.size()));
            if (rc != SQLITE_OK)
                fail(rc);
        }
        // SQLite chooses a function by its number of arguments, so like is registered twice: with
        // two, and with three for ESCAPE.
        rc = sqlite3_create_collation(m_db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                         nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(m_db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                         nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        if (m_mode == Mode::Exclusive) {
            // Take the write lock now and keep it: a second copy of the
            // program fails here at once instead of waiting.
            exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            exec(QStringLiteral("BEGIN EXCLUSIVE"));
            // Ends the transaction but not the lock, which the exclusive locking mode keeps until
            // the connection closes.
            exec(QStringLiteral("COMMIT"));
        } else {
            // Reading the schema is what tells a wrong key.
            exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        }
    } catch (...) {
        // When open fails in the constructor, the destructor does not run, so the handle must be
        // closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database()
{
    // Unlike sqlite3_close, this form accepts statements that are still open and finishes closing
    // after the last of them is finalized.
    sqlite3_close_v2(m_db);
}

void Database::noteFailure(int rc)
{
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff = 10,
    // SQLITE_IOERR. Other failures, such as a constraint, leave the connection in use.
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_reopenDue = true;
        break;
    default:
        break;
    }
}

void Database::reopenIfDue()
{
    // A statement still open would keep the old file and its lock.
    if (!m_reopenDue || (m_db && (inTransaction() || sqlite3_next_stmt(m_db, nullptr))))
        return;
    // If SQLite refuses to close, the old connection stays in use and the flag stays set for
    // another try.
    if (m_db && sqlite3_close(m_db) != SQLITE_OK)
        return;
    m_db = nullptr;
    // Cleared before open, because open calls exec, which comes back to this method and would
    // start reopening again.
    m_reopenDue = false;
    try {
        open();
    } catch (...) {
        m_reopenDue = true; // tried again at the next use
        throw;
    }
}

void Database::fail(int rc)
{
    // Always throws, and step relies on that, having no return value after its call.
    const char* msg = m_db ? sqlite3_errmsg(m_db) : nullptr;
    noteFailure(rc);
    throw DbError(rc, QString::fromUtf8(msg ? msg : sqlite3_errstr(rc)));
}

void Database::exec(const QString& sql)
{
    reopenIfDue();
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before SQLite's buffer is freed on the next line.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        noteFailure(rc);
        throw DbError(rc, message);
    }
}

bool Database::inTransaction() const
{
    // SQLite turns autocommit off at BEGIN and on again when the transaction ends, also when it
    // rolls back by itself.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

Statement::Statement(Database& db, const QString& sql) : m_db(&db)
{
    // Must come before handle() is read, since reopening replaces the connection.
    db.reopenIfDue();
    const QByteArray utf8 = sql.toUtf8();
    // Compiles only the first statement in sql; text after it is ignored.
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail(rc);
    }
}

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt)
{
    // Leaves the source without a statement, so that only one object finalizes it.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        m_db->fail(rc);
}

Statement& Statement::bind(int index, const QString& value)
{
    if (value.isNull()) // a null QString is still a text, never NULL
        check(sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC));
    else {
        const QByteArray utf8 = value.toUtf8();
        // The bytes live only in this block, so SQLite is told to make its own copy. Parameter
        // numbers start at 1, while column numbers start at 0.
        check(sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    }
    return *this;
}

Statement& Statement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

Statement& Statement::bind(int index, const QVariant& value)
{
    // An empty QVariant is bound as NULL. One that holds a null QString does not count as null in
    // Qt 6 and becomes an empty text.
    if (value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return bind(index, value.toLongLong());
    case QMetaType::Double:
        check(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        return *this;
    default:
        return bind(index, value.toString());
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's error is only reported by reset in older versions.
    const int code = sqlite3_reset(m_stmt);
    // If reset reports nothing, the code from the step itself is used.
    m_db->fail(code != SQLITE_OK ? code : rc);
}

void Statement::exec()
{
    // Runs to the end and drops any rows on the way.
    while (step()) {}
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // A reset alone keeps the bound values; after this, each parameter is NULL until bound again.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::columnOrigin(int column) const
{
    // Gives the real column behind an alias: for "NameEN AS Name" columnName returns Name and this
    // returns NameEN. An expression has no origin and gives an empty text.
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return s ? QString::fromUtf8(s, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QVariant Statement::value(int column) const
{
    // The type is asked before the value is read, since a conversion can change what SQLite
    // reports. Blobs fall under default and are read as text.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    default:
        return QVariant(text(column));
    }
}

Statement::Kind Statement::kind(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    default:
        return Kind::Text;
    }
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView Statement::utf8(int column) const
{
    const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // No copy: the view points into SQLite's memory and ends with the next step, reset or
    // finalize.
    return s ? QByteArrayView(s, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

RecordSet::RecordSet(Statement statement) : m_statement(std::move(statement))
{
    // Names are kept apart from the statement. The first step is taken here too, so a new record
    // set stands on its first row or is at its end.
    for (int i = 0; i < m_statement.columnCount(); ++i)
        m_names.push_back(m_statement.columnName(i));
    m_eof = !m_statement.step();
}

void RecordSet::moveNext()
{
    if (!m_eof)
        m_eof = !m_statement.step();
}

void RecordSet::close()
{
    // Finalizes the old statement, which ends its read and no longer holds up a reopening. Reading
    // a field afterwards throws, as m_eof is set.
    m_statement = Statement();
    m_eof = true;
}

DbError DbError::noCurrentRow()
{
    return DbError(ErrNo::BofOrEof,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

DbError DbError::noSuchField()
{
    return DbError(
        ErrNo::ItemNotFound,
        QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

int RecordSet::indexOf(const QString& name) const
{
    // Ignores case; if two columns share a name, the first one wins.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw DbError::noSuchField();
}

QVariant RecordSet::field(const QString& name) const
{
    return field(indexOf(name));
}

void RecordSet::requireRow() const
{
    if (m_eof)
        throw DbError::noCurrentRow();
}

QVariant RecordSet::field(int index) const
{
    requireRow();
    return m_statement.value(index);
}

QString RecordSet::text(int index) const
{
    requireRow();
    return m_statement.text(index);
}

qint64 RecordSet::int64(int index) const
{
    requireRow();
    return m_statement.int64(index);
}

Transaction::Transaction(Database& db) : m_db(db)
{
    // SQLite does not nest BEGIN, so a second Transaction on the same connection throws here.
    m_db.exec(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // SQLite may already have rolled back by itself after a severe error, and a ROLLBACK would
    // then fail. The catch is needed because a destructor must not throw.
    if (!m_done && m_db.inTransaction()) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // Nothing more can be undone; the caller reports the first error.
        }
    }
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeded, so a failed one is still rolled back by the destructor.
    m_done = true;
}
