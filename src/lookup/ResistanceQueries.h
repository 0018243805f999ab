#pragma once

#include "data/MaterialGroups.h"
#include "platform/Database.h"

#include <QList>
#include <QString>
#include <memory>

class QComboBox;

// The queries behind the resistance view frmChemical. They only read; the
// window passes its filter state in.

// What the group queries take from the window.
struct ResistanceFilter {
    QString chemicalId; // text of the bound ID box
    int concIndex = 0;  // position of the chosen concentration entry (0: all)
    qint64 concId = -1; // its item data
    int tempIndex = 0;  // position of the chosen temperature entry (0: all)
    qint64 tempId = -1; // its item data
    bool showAllMaterials = false;
};

// The grade boxes "+", "-", "0" and the blank grade, in this order.
struct GradeFlags {
    bool plus = false;
    bool minus = false;
    bool zero = false;
    bool blank = false;
};

// One group's grades of the chemical: columns Name, TheValue, Description,
// RelEgen, Egen, ConcID, TempID. Null after a failure (already reported).
std::unique_ptr<RecordSet> GetGroupRs(MaterialGroup group, const ResistanceFilter& filter, const GradeFlags& grades);
std::unique_ptr<RecordSet> GetMetallRs(const ResistanceFilter& filter, const GradeFlags& grades);
std::unique_ptr<RecordSet> GetPlastRs(const ResistanceFilter& filter, const GradeFlags& grades);
std::unique_ptr<RecordSet> GetTightRs(const ResistanceFilter& filter, const GradeFlags& grades);
std::unique_ptr<RecordSet> GetMiscRs(const ResistanceFilter& filter, const GradeFlags& grades);

// Display text of a concentration in the current language, "" if none.
QString GetConc(qint64 concId);
// Text of a temperature step, "" if none.
QString GetTemp(qint64 tempId);
// IDs of the shown temperatures joined by ", ", "" if none.
QString GetAllaTemp();

// Fill the step lists with the shown steps that the chemical has grades
// for, headed by the all-steps entry (item data -1), and select the first
// entry, which fires the list's selection signal.
void FyllKonc(QComboBox* list, int chemicalId);
void FyllTemp(QComboBox* list, int chemicalId);
