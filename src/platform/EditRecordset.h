#pragma once

#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A snapshot of a query's rows that can write back, like a static cursor
// with optimistic locking: a current position with BOF and EOF, one pending
// change at a time (a changed row or a new one) that Update writes to the
// query's one base table. Columns are found by their names in the query;
// an alias ("NameEN AS Name") writes to the column it stands for. The
// query must select that table's ID.
class EditRecordset {
public:
    // The columns it has: the query's, kept for every row; or besides them
    // the base table's other columns, which it does not keep but reads for
    // the current row when one of them is first asked for, so that a long
    // list costs only the few columns that its query names.
    enum class Columns { OfQuery, OfTable };

    // Runs the query; throws DbError when it fails.
    EditRecordset(Database& db, const QString& sql, Columns columns = Columns::OfQuery);

    // Runs the query again; a pending change is dropped. Stands on the
    // first row afterwards (or EOF when there is none).
    void requery();

    bool bof() const { return m_pos < 0 || rowCount() == 0; }
    bool eof() const { return m_pos >= rowCount(); }
    int recordCount() const { return rowCount(); }
    void moveFirst();
    void moveNext();
    // Searches from the first row for the row with this ID; stands on it,
    // or at EOF when there is none.
    bool findId(qint64 id);

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    QString fieldName(int index) const { return m_columns.at(index).name; }
    // The current row's value, the pending one where it was changed. A
    // missing name throws, and so does reading at BOF or EOF (except on a
    // new row), or a column not kept of a row that the table no longer has.
    QVariant field(const QString& name) const;
    // field() as a text; NULL gives an empty text.
    QString text(const QString& name) const;
    // By position, for loops over many rows: columnIndex() once, then these.
    int columnIndex(const QString& name) const { return indexOf(name); }
    QVariant field(int column) const;
    QString text(int column) const;
    // Changes the current row (or the new one); nothing is written before
    // Update. A column that is no column of the base table throws.
    void setField(const QString& name, const QVariant& value);

    // Starts a new row; its fields are NULL until set.
    void addNew();
    // Gives the ID of each new row, asked when Update writes it (in the
    // caller's transaction). Without one the database gives the ID.
    void setIdSupplier(std::function<qint64()> supplier) { m_idSupplier = std::move(supplier); }
    // Writes the pending change as one statement with bound parameters:
    // the changed columns only, or a new row with its ID (see above).
    // On failure it throws and the change stays pending, so it may be
    // corrected and written again.
    void update();
    // Drops the pending change; after AddNew the position returns to the
    // row it had before.
    void cancelUpdate();
    // Deletes the current row in the database and from the snapshot; the
    // position then stands on the next row (or EOF).
    void deleteCurrent();

    bool isAdding() const { return m_adding; }
    bool hasPending() const { return m_adding || !m_pending.empty(); }

private:
    struct Column {
        QString name;   // as the query names it
        QString origin; // column of the base table, empty when none
    };

    int rowCount() const { return static_cast<int>(m_rowStart.size()); }
    int indexOf(const QString& name) const;
    bool isKept(int column) const { return column < m_keptCount; }
    // A kept cell of a row.
    const char* cellAt(int row, int column) const;
    QVariant stored(int row, int column) const;
    void load();
    void requireRow() const;
    qint64 currentId() const;
    // A column that is not kept, of the current row: read with the row's
    // other such columns once for each row.
    const QVariant& unkept(int column) const;
    // Reads the base table's columns of one row back into the snapshot;
    // row is rowCount() for a new row, which joins it at its end.
    void reload(int row, qint64 id);

    Database& m_db;
    QString m_sql;
    Columns m_wanted;
    QString m_table;
    int m_idColumn = -1;
    std::vector<Column> m_columns; // the kept ones first
    int m_keptCount = 0;
    // The kept cells, row after row, each one byte of its kind and its
    // value: a few bytes a cell, where a QVariant takes 32 and its text a
    // block of its own.
    std::string m_cells;
    std::vector<size_t> m_rowStart;         // where each row's cells begin
    mutable std::vector<QVariant> m_unkept; // of the row with the ID m_unkeptOf
    mutable std::optional<qint64> m_unkeptOf;
    int m_pos = -1;
    bool m_adding = false;
    int m_posBeforeAdd = -1;
    std::map<int, QVariant> m_pending; // column index -> new value
    std::function<qint64()> m_idSupplier;
};
