#pragma once

#include <QString>
#include <QtGlobal>

class Database;

// The IDs of new rows in the seven entity tables. The maker's value file
// names rows by the maker's IDs, so the user's own rows take theirs from a
// range the maker never uses, and a later import never lands on them. An
// ID once given is never given again in the same database, not even after
// its row was deleted: table IdCounter keeps the highest one given in each
// range of each table.

inline constexpr qint64 kFirstMakerId = 1;
inline constexpr qint64 kFirstOwnId = 1'000'000'000;
inline constexpr qint64 kLastRowId = 2'147'483'647; // IDs are 32-bit signed

enum class IdRange { Maker, Own };

// The range of the rows added now: the user's own in ordinary use, the
// maker's in the maintainer mode.
IdRange NewRowRange();

// Makes the counters of a database that lacks them (one made before they
// existed), in one transaction, from the IDs its tables hold and the IDs
// its grades still refer to. Nothing changes when it fails; throws then.
void PrepareRowIds(Database& db);

// The ID of the next new row of an entity table in a range. Run it in the
// transaction that inserts the row, so that a failed insert gives nothing
// away. Throws when the range is used up.
qint64 NextRowId(Database& db, const QString& table, IdRange range);

// A row that took its ID from elsewhere (a chemical of the value file):
// no later NextRowId gives that ID.
void ClaimRowId(Database& db, const QString& table, qint64 id);
