#pragma once

#include "platform/AppError.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure reported by the database engine: its result code and message.
class DbError : public AppError {
public:
    using AppError::AppError;

    // The record sets' own failures.
    static DbError noCurrentRow();
    static DbError noSuchField();
};

class Database;

// One prepared statement; move-only, finalized on destruction.
class Statement {
public:
    Statement() = default;
    Statement(Database& db, const QString& sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1.
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, int value) { return bind(index, static_cast<qint64>(value)); }
    Statement& bindNull(int index);
    Statement& bind(int index, const QVariant& value);

    // Next row: true while there is one.
    bool step();
    // Runs to the end; for statements without rows.
    void exec();
    // Makes the statement ready to run again with new bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Where a result column comes from: its table and its column there
    // (through any alias); empty for an expression.
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    qint64 int64(int column) const;
    QVariant value(int column) const;
    // The kinds of value() (a blob reads as a text), and a cell without a
    // QVariant for loops over many rows: the number, or the text's UTF-8
    // bytes, valid until the next step.
    enum class Kind { Null, Integer, Real, Text };
    Kind kind(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;

    bool isValid() const { return m_stmt != nullptr; }

private:
    void check(int rc) const;
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// A forward-only, read-only result of a query, owned by whoever holds it.
// Closing it (or destroying it) releases the statement.
class RecordSet {
public:
    explicit RecordSet(Statement statement);
    RecordSet(RecordSet&&) noexcept = default;
    RecordSet& operator=(RecordSet&&) noexcept = default;

    bool eof() const { return m_eof; }
    void moveNext();
    void close();

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    QString fieldName(int index) const { return m_names.at(index); }
    // Value of the current row's field; a missing field name throws.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    // The current row's field as text ("" for NULL) or number, without a QVariant.
    QString text(int index) const;
    qint64 int64(int index) const;
    // The index of a field by name (letter case ignored); a missing name throws.
    int indexOf(const QString& name) const;

private:
    void requireRow() const;
    Statement m_statement;
    std::vector<QString> m_names;
    bool m_eof = true;
};

// One SQLCipher connection. Registers the Unicode-aware NOCASE collation
// and LIKE, so text comparisons ignore letter case for every letter.
// After the disk failed under it, the connection is opened anew at its next
// use, once no statement and no transaction is open on it: the files it
// holds may stay broken after the disk is back (a drive removed and put
// back), and a new connection rolls back a write that was cut off.
class Database {
public:
    enum class Mode {
        Exclusive, // existing file, locked for the lifetime of the connection
        Create,    // new or existing file, normal locking (tools and tests)
    };

    // Throws DbError when the file is missing, the key is wrong or the file
    // is locked by another connection (no busy wait).
    Database(const QString& path, const QByteArray& key, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const QString& sql);
    Statement prepare(const QString& sql) { return Statement(*this, sql); }
    RecordSet query(const QString& sql) { return RecordSet(prepare(sql)); }

    // Is a transaction open? The engine may end one by itself on some failures.
    bool inTransaction() const;
    qint64 lastInsertRowId() const;
    // The rows that the last INSERT, UPDATE or DELETE changed.
    int changes() const;

    sqlite3* handle() const { return m_db; }
    [[noreturn]] void fail(int rc);
    // Opens the connection anew if the disk failed since its last use.
    void reopenIfDue();

private:
    void open();
    void noteFailure(int rc);

    QString m_path;
    QByteArray m_key;
    Mode m_mode;
    sqlite3* m_db = nullptr;
    bool m_reopenDue = false;
};

// One transaction on a connection: begun when made, rolled back when left
// without Commit (also after the engine ended it on its own).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
