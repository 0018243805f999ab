#pragma once

#include "data/MaterialGroups.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>

// Every statement about the material tables Metal, Plast, Tight and Misc
// of their own (the grades are in Grades.h). The functions throw on a
// failure; the window that calls them reports it under its own procedure.

// The material editor of a group: its query for the language and the
// columns its name and description fields show and write. Under "Deutsch"
// the seal materials have German texts; every other group, and every
// other language but Svenska, takes the English query.
QString MaterialEditorQuery(MaterialGroup group);
QStringList MaterialEditorColumns(MaterialGroup group);
// Is there a material whose Swedish name holds the typed text?
bool MaterialNameTaken(MaterialGroup group, const QString& typed);

// ID, Name and Description in the language: the value editor's shown
// materials, and the settings window's every material, by that name.
RecordSet ShownMaterials(MaterialGroup group);
RecordSet MaterialsForSettings(MaterialGroup group);
