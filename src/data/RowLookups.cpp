/*
 * Reads and writes the Egen and Med flags of the step and material tables, choosing the table by a
 * kind code or by a marker word in a text. Errors are caught here and reported under module mMain
 * with the name of the procedure, and the caller gets false or null. The write of Med also comes
 * in two halves, the attempt and its message, so that a caller can finish its transaction between
 * them.
 */
#include "RowLookups.h"

#include "state/Globals.h"
#include "texts/Messages.h"

namespace {

const QString kModule = QStringLiteral("mMain");

// The table of a kind code; any other code gives none, and so an
// incomplete statement that the database refuses.
QString tableOf(int kind)
{
    // Conc and Temp are not material groups, so GroupOfKind does not know their codes and they are
    // tested here.
    if (kind == MaterialKind::Conc)
        return QStringLiteral("Conc");
    if (kind == MaterialKind::Temp)
        return QStringLiteral("Temp");
    if (const MaterialGroupInfo* group = GroupOfKind(kind))
        return QLatin1String(group->materialTable);
    return {};
}

// The marker is UTF-16 because some hold Swedish letters; the head is plain ASCII, which
// fromLatin1 reads unchanged.
struct Marker {
    const char16_t* text;
    const char* head;
};

// Tried in this order, whatever their order in the text.
const Marker kMarkers[] = {
    {u"(Koncentration)", "SELECT Egen FROM Conc"},        {u"(Temperatur)", "SELECT Egen FROM Temp"},
    {u"(Övrigt)", "SELECT Misc.Egen AS Egen FROM Misc"},  {u"(Tätning)", "SELECT Tight.Egen AS Egen FROM Tight"},
    {u"(Plast)", "SELECT Plast.Egen AS Egen FROM Plast"}, {u"(Metall)", "SELECT Metal.Egen AS Egen FROM Metal"},
};

} // namespace

bool IsUserMode()
{
    return !gUnderhall;
}

bool GetEgen(int chemId, int rowId, const QString& tableText)
{
    try {
        QString sql;
        if (rowId == -1) {
            sql = QStringLiteral("SELECT Egen FROM Chemical WHERE Chemical.ID = ") + QString::number(chemId);
        } else {
            // A text with "(Plast)" and rowId 4 gives SELECT Plast.Egen AS Egen FROM Plast WHERE
            // ID = 4.
            for (const Marker& marker : kMarkers) {
                if (tableText.contains(QString::fromUtf16(marker.text), Qt::CaseSensitive)) {
                    sql = QString::fromLatin1(marker.head) + QStringLiteral(" WHERE ID = ") + QString::number(rowId);
                    break;
                }
            }
            // A text without a marker is answered with false, with no query and no message.
            if (sql.isEmpty())
                return false;
        }
        Statement st = SharedDb().prepare(sql);
        // A missing row counts as not set, and any value but 0 as set.
        return st.step() && st.int64(0) != 0;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("GetEgen"), kModule);
        return false;
    }
}

std::unique_ptr<RecordSet> GetValdaMaterial(int kind, bool onlyShown, bool onlyHidden)
{
    try {
        QString sql = QStringLiteral("SELECT * FROM ") + tableOf(kind);
        // When both flags are true, onlyShown wins. An empty result is still a record set; null
        // stands for an error alone.
        if (onlyShown)
            sql += QStringLiteral(" WHERE Med = -1");
        else if (onlyHidden)
            sql += QStringLiteral(" WHERE Med = 0");
        return std::make_unique<RecordSet>(SharedDb().query(sql));
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("GetValdaMaterial"), kModule);
        return nullptr;
    }
}

bool SetValdaMaterial(int kind, int id, bool shown)
{
    if (auto error = TrySetValdaMaterial(kind, id, shown)) {
        SetValdaMaterialError(*error);
        return false;
    }
    return true;
}

// Writes -1 for shown and 0 for hidden, the values that the filters of GetValdaMaterial compare
// with.
std::optional<AppError> TrySetValdaMaterial(int kind, int id, bool shown)
{
    try {
        // No row with that ID: nothing is written, and that is no error.
        SharedDb().exec(QStringLiteral("UPDATE ") + tableOf(kind) + QStringLiteral(" SET Med = ")
                        + QString::number(shown ? -1 : 0) + QStringLiteral(" WHERE ID = ") + QString::number(id));
        return std::nullopt;
    } catch (const AppError& e) {
        return e;
    }
}

void SetValdaMaterialError(const AppError& error)
{
    ModuleError(error, QStringLiteral("SetValdaMaterial"), kModule);
}

bool FilterPa()
{
    try {
        // Stops at the first table with a hidden row, so the later tables are read only while none
        // has been found.
        for (int kind : {MaterialKind::Conc, MaterialKind::Metal, MaterialKind::Misc, MaterialKind::Plast,
                         MaterialKind::Temp, MaterialKind::Tight}) {
            std::unique_ptr<RecordSet> rs = GetValdaMaterial(kind, false, true);
            // GetValdaMaterial has already reported its error; this throw ends the search and adds
            // a message under this procedure's name.
            if (!rs)
                throw AppError::objectNotSet();
            // At the end right after the query means that the table has no hidden row.
            if (!rs->eof()) {
                rs->close();
                return true;
            }
        }
        return false;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("FilterPå"), kModule);
        return false;
    }
}
