/*
 * Runs the reads behind the resistance view and turns an AppError into a message, so the window
 * gets a null, an empty text or a list without a selection instead of an exception. The group
 * functions differ only in the group they name; GetGroupRs translates the window's filter into a
 * GroupGradeFilter and runs the query. The step lists are filled with their signals blocked, and
 * the selection that follows makes the window rebuild once per list.
 */
#include "ResistanceQueries.h"

#include "data/Grades.h"
#include "data/RowKeys.h"
#include "data/RowLookups.h"
#include "data/Steps.h"
#include "data/widgets/StepLists.h"
#include "platform/ErrorNumbers.h"
#include "platform/widgets/BusyPointer.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <optional>

namespace {

const QString kForm = QStringLiteral("frmChemical");

// The chemical ID comes from a text box; only a whole number goes into SQL.
qint64 chemicalIdOf(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12, while "", "1.5" and "12a" leave ok false and end in the error.
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return id;
}

// The shown temperatures, in the database's order; nullopt after an error
// (already reported under GetAllaTemp).
std::optional<QList<qint64>> shownTemperatures()
{
    BusyPointer busy;
    try {
        return ShownTemperatureIds();
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("GetAllaTemp"), kForm);
        return std::nullopt;
    }
}

QList<qint64> shownMaterialIds(int kind)
{
    // A null result is thrown on as an error, since an empty ID list would look like a group
    // without shown materials. GetGroupRs catches and reports it.
    std::unique_ptr<RecordSet> rs = GetValdaMaterial(kind, true, false);
    if (!rs)
        throw AppError::objectNotSet();
    QList<qint64> ids;
    while (!rs->eof()) {
        ids << rs->field(QStringLiteral("ID")).toLongLong();
        rs->moveNext();
    }
    return ids;
}

// The blank grade is a single blank, not an empty text: plus and blank checked give "+" and " ".
QStringList chosenGrades(const GradeFlags& grades)
{
    QStringList chosen;
    if (grades.plus)
        chosen << QStringLiteral("+");
    if (grades.minus)
        chosen << QStringLiteral("-");
    if (grades.zero)
        chosen << QStringLiteral("0");
    if (grades.blank)
        chosen << QStringLiteral(" ");
    return chosen;
}

// The step lists' all-steps entry comes first; the selection is made with
// the signal on, so the window's handler runs as for a user's choice.
template <typename AddEntries> void fillStepList(QComboBox* list, const char* procedure, AddEntries addEntries)
{
    BusyPointer busy;
    {
        // Without the blocker, clearing and adding would run the window's handler on a half-filled
        // list. The inner block ends its life before the selection below.
        const QSignalBlocker blocker(list);
        list->clear();
        try {
            addEntries();
        } catch (const AppError& e) {
            // Entries added before the failure may remain, but none is chosen; the window's Visa
            // then asks for a step instead of querying.
            list->setCurrentIndex(-1);
            busy.restore();
            FormError(e, QLatin1String(procedure), kForm);
            return;
        }
        // A combo box selects its first entry by itself when one is added to an empty list. Taking
        // that back makes the next call a real change; otherwise no signal would be sent.
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(0);
}

} // namespace

std::unique_ptr<RecordSet> GetGroupRs(MaterialGroup group, const ResistanceFilter& filter, const GradeFlags& grades)
{
    const MaterialGroupInfo& info = GroupInfo(group);
    BusyPointer busy;
    try {
        GroupGradeFilter f;
        f.groupWord = QLatin1Char(' ') + TextTillAndra(QLatin1String(info.wordKey));
        f.chemicalId = chemicalIdOf(filter.chemicalId);
        f.grades = chosenGrades(grades);
        // Position 0 is the all-steps entry, so concId stays unset and its item data -1 never
        // reaches the query.
        if (filter.concIndex != 0)
            f.concId = filter.concId;
        // Without a chosen temperature the query gets the IDs of the shown ones. If reading them
        // fails, that has been reported already and the list passed on is empty.
        if (filter.tempIndex != 0)
            f.tempId = filter.tempId;
        else
            f.shownTemperatures = shownTemperatures().value_or(QList<qint64>());
        if (!filter.showAllMaterials)
            f.materialIds = shownMaterialIds(info.kind);
        return std::make_unique<RecordSet>(GroupGrades(group, f));
    } catch (const AppError& e) {
        // The pointer goes back to normal before the message, which waits for the user.
        busy.restore();
        FormError(e, QLatin1String(info.viewQuery), kForm);
        return nullptr;
    }
}

// The window keeps this function and the three below in one table of function pointers beside its
// check boxes, so their signatures must stay alike.
std::unique_ptr<RecordSet> GetMetallRs(const ResistanceFilter& filter, const GradeFlags& grades)
{
    return GetGroupRs(MaterialGroup::Metal, filter, grades);
}

std::unique_ptr<RecordSet> GetPlastRs(const ResistanceFilter& filter, const GradeFlags& grades)
{
    return GetGroupRs(MaterialGroup::Plast, filter, grades);
}

std::unique_ptr<RecordSet> GetTightRs(const ResistanceFilter& filter, const GradeFlags& grades)
{
    return GetGroupRs(MaterialGroup::Tight, filter, grades);
}

std::unique_ptr<RecordSet> GetMiscRs(const ResistanceFilter& filter, const GradeFlags& grades)
{
    return GetGroupRs(MaterialGroup::Misc, filter, grades);
}

QString GetConc(qint64 concId)
{
    BusyPointer busy;
    try {
        return ConcentrationText(concId);
    } catch (const AppError& e) {
        // The empty text returned after a failure looks the same to the caller as a step that does
        // not exist.
        FormError(e, QStringLiteral("GetConc"), kForm);
        return {};
    }
}

QString GetTemp(qint64 tempId)
{
    BusyPointer busy;
    try {
        return TemperatureText(tempId);
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("GetTemp"), kForm);
        return {};
    }
}

QString GetAllaTemp()
{
    return JoinIds(shownTemperatures().value_or(QList<qint64>()));
}

void FyllKonc(QComboBox* list, int chemicalId)
{
    fillStepList(list, "FyllKonc", [&] {
        RecordSet rs = ConcentrationsOfChemical(chemicalId);
        // The first entry's text tells whether the chemical has any concentrations to choose from.
        // This must be asked before the rows are added, as adding them moves the record set to its
        // end.
        list->addItem(TextTillAndra(rs.eof() ? QStringLiteral("R0333") : QStringLiteral("R0334")), qlonglong(-1));
        AddStepEntries(list, rs, ConcentrationColumn());
    });
}

void FyllTemp(QComboBox* list, int chemicalId)
{
    fillStepList(list, "FyllTemp", [&] {
        RecordSet rs = TemperaturesOfChemical(chemicalId);
        list->addItem(TextTillAndra(QStringLiteral("R0040")), qlonglong(-1));
        // Temperatures have one text for all languages, so the column is fixed.
        AddStepEntries(list, rs, QStringLiteral("Temp"));
    });
}
