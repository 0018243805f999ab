#include "ResistanceQueries.h"

#include "data/RowLookups.h"
#include "data/widgets/StepLists.h"
#include "platform/ErrorNumbers.h"
#include "platform/widgets/BusyPointer.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <optional>

namespace {

const QString kForm = QStringLiteral("frmChemical");

struct GroupInfo : MaterialTables {
    const char* procedure;
    const char* wordKey;
    bool englishColumns; // other materials always show their Swedish texts
    bool ordered;        // only the plastics arrive ordered
};

const GroupInfo& infoOf(MaterialGroup group)
{
    static const GroupInfo metal{MaterialTablesOf(MaterialKind::Metal), "GetMetallRs", "R0070", true, false};
    static const GroupInfo plast{MaterialTablesOf(MaterialKind::Plast), "GetPlastRs", "R0086", true, true};
    static const GroupInfo tight{MaterialTablesOf(MaterialKind::Tight), "GetTightRs", "R0110", true, false};
    static const GroupInfo misc{MaterialTablesOf(MaterialKind::Misc), "GetMiscRs", "R0073", false, false};
    switch (group) {
    case MaterialGroup::Metal:
        return metal;
    case MaterialGroup::Plast:
        return plast;
    case MaterialGroup::Tight:
        return tight;
    case MaterialGroup::Misc:
        break;
    }
    return misc;
}

QString joinIds(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QStringLiteral(", "));
}

// The chemical ID comes from a text box; only a whole number goes into SQL.
qint64 chemicalIdOf(const QString& text)
{
    bool ok = false;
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
        QList<qint64> ids;
        Statement st = SharedDb().prepare(QStringLiteral("SELECT ID FROM Temp WHERE Med = -1"));
        while (st.step())
            ids << st.int64(0);
        return ids;
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("GetAllaTemp"), kForm);
        return std::nullopt;
    }
}

QList<qint64> shownMaterialIds(int kind)
{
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

// The step lists' all-steps entry comes first; the selection is made with
// the signal on, so the window's handler runs as for a user's choice.
template <typename AddEntries> void fillStepList(QComboBox* list, const char* procedure, AddEntries addEntries)
{
    BusyPointer busy;
    {
        const QSignalBlocker blocker(list);
        list->clear();
        try {
            addEntries();
        } catch (const AppError& e) {
            list->setCurrentIndex(-1);
            busy.restore();
            FormError(e, QLatin1String(procedure), kForm);
            return;
        }
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(0);
}

// The steps of a table that occur in at least one of the chemical's value
// tables. A concentration is looked for by the leading columns of the
// value tables' key; a temperature, the key's third column, by one pass
// over the chemical's rows of each table.
QString stepsOfChemical(const char* stepTable, const char* column, int chemicalId)
{
    const QString id = QString::number(chemicalId);
    const bool byKey = QLatin1String(column) == QLatin1String("ConcID");
    QStringList parts;
    for (const MaterialTables& group : kMaterialGroups) {
        const QString values = QLatin1String(group.valueTable);
        parts << (byKey ? QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.ChemID = %2 AND %1.%3 = %4.ID)")
                              .arg(values, id, QLatin1String(column), QLatin1String(stepTable))
                        : QStringLiteral("ID IN (SELECT %1 FROM %2 WHERE ChemID = %3)")
                              .arg(QLatin1String(column), values, id));
    }
    return parts.join(QStringLiteral(" OR "));
}

} // namespace

std::unique_ptr<RecordSet> GetGroupRs(MaterialGroup group, const ResistanceFilter& filter, const GradeFlags& grades)
{
    const GroupInfo& info = infoOf(group);
    BusyPointer busy;
    try {
        const QString table = QLatin1String(info.materialTable);
        const QString values = QLatin1String(info.valueTable);
        const bool english = info.englishColumns && !IsSvenska();
        const QString nameColumn = english ? QStringLiteral("NameEN") : QStringLiteral("Name");
        const QString descriptionColumn = english ? QStringLiteral("DescriptionEN") : QStringLiteral("Description");

        // "||" propagates NULL: a material without a description gets no
        // group word either.
        QString sql = QStringLiteral("SELECT %1.%2 AS Name, %3.TheValue AS TheValue, %1.%4 || ? AS Description, "
                                     "%3.Egen AS RelEgen, %1.Egen AS Egen, %3.ConcID AS ConcID, %3.TempID AS TempID "
                                     "FROM %1 INNER JOIN %3 ON %1.ID = %3.%5 "
                                     "INNER JOIN Chemical ON Chemical.ID = %3.ChemID")
                          .arg(table, nameColumn, values, descriptionColumn, QLatin1String(info.materialColumn));
        QStringList texts{QLatin1Char(' ') + TextTillAndra(QLatin1String(info.wordKey))};

        QStringList conditions;
        conditions << values + QStringLiteral(".ChemID = ") + QString::number(chemicalIdOf(filter.chemicalId));

        QStringList chosen;
        if (grades.plus)
            chosen << QStringLiteral("+");
        if (grades.minus)
            chosen << QStringLiteral("-");
        if (grades.zero)
            chosen << QStringLiteral("0");
        if (grades.blank)
            chosen << QStringLiteral(" ");
        // No box checked: every stored value, also one outside the four grades.
        if (!chosen.isEmpty()) {
            QStringList marks;
            for (const QString& grade : chosen) {
                marks << QStringLiteral("?");
                texts << grade;
            }
            conditions << values + QStringLiteral(".TheValue IN (") + marks.join(QStringLiteral(", "))
                    + QLatin1Char(')');
        }

        if (filter.concIndex != 0)
            conditions << values + QStringLiteral(".ConcID = ") + QString::number(filter.concId);

        if (filter.tempIndex != 0) {
            conditions << values + QStringLiteral(".TempID = ") + QString::number(filter.tempId);
        } else {
            const QList<qint64> shown = shownTemperatures().value_or(QList<qint64>());
            // No shown temperature: the all-steps entry matches nothing.
            conditions << (shown.isEmpty()
                               ? QStringLiteral("0 = 1")
                               : values + QStringLiteral(".TempID IN (") + joinIds(shown) + QLatin1Char(')'));
        }

        if (!filter.showAllMaterials) {
            QList<qint64> ids = shownMaterialIds(info.kind);
            if (ids.isEmpty())
                ids << -1;
            conditions << table + QStringLiteral(".ID IN (") + joinIds(ids) + QLatin1Char(')');
        }

        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        if (info.ordered)
            sql += QStringLiteral(" ORDER BY %1.ConcID, %1.TempID, %2.Name").arg(values, table);

        Statement statement = SharedDb().prepare(sql);
        for (int i = 0; i < texts.size(); ++i)
            statement.bind(i + 1, texts.at(i));
        return std::make_unique<RecordSet>(std::move(statement));
    } catch (const AppError& e) {
        busy.restore();
        FormError(e, QLatin1String(info.procedure), kForm);
        return nullptr;
    }
}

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
        const QString sql = IsSvenska()
            ? QStringLiteral("SELECT ConcentrationSE FROM Conc WHERE ID = ")
            : QStringLiteral("SELECT ConcentrationEN AS ConcentrationSE FROM Conc WHERE ID = ");
        Statement st = SharedDb().prepare(sql + QString::number(concId));
        return st.step() ? st.text(0) : QString();
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("GetConc"), kForm);
        return {};
    }
}

QString GetTemp(qint64 tempId)
{
    BusyPointer busy;
    try {
        Statement st =
            SharedDb().prepare(QStringLiteral("SELECT Temp FROM Temp WHERE ID = ") + QString::number(tempId));
        return st.step() ? st.text(0) : QString();
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("GetTemp"), kForm);
        return {};
    }
}

QString GetAllaTemp()
{
    return joinIds(shownTemperatures().value_or(QList<qint64>()));
}

void FyllKonc(QComboBox* list, int chemicalId)
{
    fillStepList(list, "FyllKonc", [&] {
        const QString column = IsSvenska() ? QStringLiteral("ConcentrationSE") : QStringLiteral("ConcentrationEN");
        Statement st = SharedDb().prepare(QStringLiteral("SELECT * FROM Conc WHERE Med = -1 AND (")
                                          + stepsOfChemical("Conc", "ConcID", chemicalId)
                                          + QStringLiteral(") ORDER BY ") + column);
        RecordSet rs(std::move(st));
        list->addItem(TextTillAndra(rs.eof() ? QStringLiteral("R0333") : QStringLiteral("R0334")), qlonglong(-1));
        AddStepEntries(list, rs, column);
    });
}

void FyllTemp(QComboBox* list, int chemicalId)
{
    fillStepList(list, "FyllTemp", [&] {
        Statement st =
            SharedDb().prepare(QStringLiteral("SELECT * FROM Temp WHERE Med = -1 AND (")
                               + stepsOfChemical("Temp", "TempID", chemicalId) + QStringLiteral(") ORDER BY ID"));
        RecordSet rs(std::move(st));
        list->addItem(TextTillAndra(QStringLiteral("R0040")), qlonglong(-1));
        AddStepEntries(list, rs, QStringLiteral("Temp"));
    });
}
