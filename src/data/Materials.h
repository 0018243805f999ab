#pragma once

#include "data/MaterialGroups.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>

// Every statement about the material tables Metal, Plast, Tight and Misc
// of their own (the grades are in Grades.h). The functions throw on a
// failure; the window that calls them reports it under its own procedure.

// A text of a material as the lists show it: under "Svenska" the Swedish
// column; in any other language the English one, or the Swedish one where
// the English holds nothing but blanks. The stored texts stay as they are.
// An SQL expression on the columns of the table ("Metal.Name").
QString MaterialListText(MaterialGroup group, const char* swedish, const char* english);

// The material editor of a group: its query for the language and the
// columns its name and description fields show and write. Under "Deutsch"
// the seal materials have German texts; every other group, and every
// other language but Svenska, takes the English query.
QString MaterialEditorQuery(MaterialGroup group);
QStringList MaterialEditorColumns(MaterialGroup group);
// The column of the query that holds the Swedish name, where the list
// shows another language's: an entry whose name holds nothing but blanks
// shows it. Empty when the list shows the Swedish names.
QString MaterialEditorSwedishName(MaterialGroup group);
// Is there a material whose Swedish name holds the typed text?
bool MaterialNameTaken(MaterialGroup group, const QString& typed);

// ID, Name and Description in the language: the value editor's shown
// materials, and the settings window's every material, by that name.
RecordSet ShownMaterials(MaterialGroup group);
RecordSet MaterialsForSettings(MaterialGroup group);
