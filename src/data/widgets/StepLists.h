#pragma once

#include <QString>

class QComboBox;
class RecordSet;

// Adds one entry per remaining row of the record set: the text of
// textColumn (a missing text gives an empty entry) with the row's ID as its
// item data. Used for the concentration and temperature lists.
void AddStepEntries(QComboBox* list, RecordSet& rs, const QString& textColumn);
