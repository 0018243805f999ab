#pragma once

#include "platform/Database.h"

#include <QString>
#include <memory>
#include <optional>

// Shared row look-ups of module mMain.

// Table kind codes of GetValdaMaterial, SetValdaMaterial and FilterPa.
namespace MaterialKind {
enum : int { Conc = 1, Misc = 2, Plast = 3, Tight = 4, Metal = 5, Temp = 6 };
}

// The tables of one material group. Table and column names reach SQL only
// from here and the windows' own fixed tables.
struct MaterialTables {
    int kind;
    const char* materialTable;  // Metal ...
    const char* valueTable;     // its grades: relMetal ...
    const char* materialColumn; // the grades' column of the material: MetalID ...
};

// Metals, plastics, seal materials, other materials: the windows' order.
inline constexpr MaterialTables kMaterialGroups[4] = {
    {MaterialKind::Metal, "Metal", "relMetal", "MetalID"},
    {MaterialKind::Plast, "Plast", "relPlast", "PlastID"},
    {MaterialKind::Tight, "Tight", "relTight", "TightID"},
    {MaterialKind::Misc, "Misc", "relMisc", "MiscID"},
};

// The group of a kind code (2 to 5).
constexpr const MaterialTables& MaterialTablesOf(int kind)
{
    for (const MaterialTables& group : kMaterialGroups)
        if (group.kind == kind)
            return group;
    return kMaterialGroups[3];
}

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
