#pragma once

#include "data/MaterialGroups.h"
#include "platform/Database.h"

#include <QString>
#include <memory>
#include <optional>

// Shared row look-ups of module mMain.

// True in ordinary use, false while the maintainer mode is on.
bool IsUserMode();

// The Egen flag of one row. rowId -1 reads the chemical chemId; otherwise
// the table is chosen by the first of the six markers found in tableText.
bool GetEgen(int chemId, int rowId, const QString& tableText);

// All columns of the rows of one table: only shown rows, or only hidden
// ones, or all. Null after an error (already reported).
std::unique_ptr<RecordSet> GetValdaMaterial(int kind, bool onlyShown, bool onlyHidden);

// Sets the Med flag of one row; false only after an error.
bool SetValdaMaterial(int kind, int id, bool shown);
// The same write without the message: the error, or nullopt. For callers
// that must end a transaction before anything is shown.
std::optional<AppError> TrySetValdaMaterial(int kind, int id, bool shown);
// The message SetValdaMaterial shows for a failed write.
void SetValdaMaterialError(const AppError& error);

// Is any step or material hidden?
bool FilterPa();
