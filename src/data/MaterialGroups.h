#pragma once

// The four material groups (metals, plastics, seal materials, other
// materials) as every window and the import know them: their tables,
// their texts and what the value file holds of them. A window keeps only
// its own widgets per group, in this order.

// Table kind codes of GetValdaMaterial, SetValdaMaterial and FilterPa.
namespace MaterialKind {
enum : int { Conc = 1, Misc = 2, Plast = 3, Tight = 4, Metal = 5, Temp = 6 };
}

// The windows' order of the groups.
enum class MaterialGroup { Metal, Plast, Tight, Misc };

// The value file's grade cells of a group: count fields from firstField
// on, each the grade of the material with the ID at its place.
struct ValueFileCells {
    int firstField = 0;
    int count = 0;
    int materialIds[6] = {};
};

struct MaterialGroupInfo {
    MaterialGroup group;
    int kind;
    // Table and column names reach SQL only from here and data/'s own texts.
    const char* materialTable;  // Metal ...
    const char* valueTable;     // its grades: relMetal ...
    const char* materialColumn; // the grades' column of the material: MetalID ...

    // Text keys.
    const char* captionKey;     // the group's tab, and its editor's caption
    const char* listCaptionKey; // the editor's list caption
    const char* wordKey;        // the view's group word; its marker picks the table in GetEgen
    const char* duplicateKey;   // the editor's duplicate message
    const char* missingKey;     // the value editor's check when no material is chosen

    // The resistance view: other materials show their Swedish texts in
    // every language, and only the plastics arrive ordered.
    bool englishInView;
    bool orderedInView;

    // Procedure names in error messages (UTF-8).
    const char* viewQuery;       // the view's group query
    const char* fillProcedure;   // filling the group's list (value editor, settings)
    const char* clickHandler;    // the value editor's list click
    const char* importProcedure; // the import's grade step; null when the file has none

    ValueFileCells valueFile;
};

inline constexpr MaterialGroupInfo kMaterialGroups[4] = {
    {
        .group = MaterialGroup::Metal,
        .kind = MaterialKind::Metal,
        .materialTable = "Metal",
        .valueTable = "relMetal",
        .materialColumn = "MetalID",
        .captionKey = "R0136",
        .listCaptionKey = "R0258",
        .wordKey = "R0070",
        .duplicateKey = "R0069",
        .missingKey = "R0090",
        .englishInView = true,
        .orderedInView = false,
        .viewQuery = "GetMetallRs",
        .fillProcedure = "FyllMetal",
        .clickHandler = "lvwMetal_Click",
        .importProcedure = "SättMetallVärde",
        .valueFile = {20, 4, {8, 1, 5, 7}},
    },
    {
        .group = MaterialGroup::Plast,
        .kind = MaterialKind::Plast,
        .materialTable = "Plast",
        .valueTable = "relPlast",
        .materialColumn = "PlastID",
        .captionKey = "R0134",
        .listCaptionKey = "R0287",
        .wordKey = "R0086",
        .duplicateKey = "R0085",
        .missingKey = "R0091",
        .englishInView = true,
        .orderedInView = true,
        .viewQuery = "GetPlastRs",
        .fillProcedure = "FyllPlast",
        .clickHandler = "lvwPlast_Click",
        .importProcedure = "SättPlastVärde",
        .valueFile = {14, 6, {1, 6, 4, 2, 3, 5}},
    },
    {
        .group = MaterialGroup::Tight,
        .kind = MaterialKind::Tight,
        .materialTable = "Tight",
        .valueTable = "relTight",
        .materialColumn = "TightID",
        .captionKey = "R0132",
        .listCaptionKey = "R0327",
        .wordKey = "R0110",
        .duplicateKey = "R0109",
        .missingKey = "R0092",
        .englishInView = true,
        .orderedInView = false,
        .viewQuery = "GetTightRs",
        .fillProcedure = "FyllTight",
        .clickHandler = "lvwTight_Click",
        .importProcedure = "SättTätningVärde",
        .valueFile = {24, 6, {4, 2, 3, 7, 8, 5}},
    },
    {
        .group = MaterialGroup::Misc,
        .kind = MaterialKind::Misc,
        .materialTable = "Misc",
        .valueTable = "relMisc",
        .materialColumn = "MiscID",
        .captionKey = "R0130",
        .listCaptionKey = "R0269",
        .wordKey = "R0073",
        .duplicateKey = "R0072",
        .missingKey = "R0093",
        .englishInView = false,
        .orderedInView = false,
        .viewQuery = "GetMiscRs",
        .fillProcedure = "FyllÖvrigt",
        .clickHandler = "lvwMisc_Click",
        .importProcedure = nullptr,
        .valueFile = {},
    },
};

constexpr const MaterialGroupInfo& GroupInfo(MaterialGroup group)
{
    return kMaterialGroups[static_cast<int>(group)];
}

// The group of a kind code (2 to 5); null for any other code.
constexpr const MaterialGroupInfo* GroupOfKind(int kind)
{
    for (const MaterialGroupInfo& info : kMaterialGroups)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

static_assert(GroupInfo(MaterialGroup::Metal).group == MaterialGroup::Metal
              && GroupInfo(MaterialGroup::Plast).group == MaterialGroup::Plast
              && GroupInfo(MaterialGroup::Tight).group == MaterialGroup::Tight
              && GroupInfo(MaterialGroup::Misc).group == MaterialGroup::Misc);
