/*
 * Builds the SQL that reads the four material tables: the group chooses the table, the language
 * the texts. For the editor there is a fixed set of queries per group. One look-up picks the entry
 * for the language, and each editor function hands out one part of it, so the parts fit together
 * only when asked for under the same language. For the lists, the SELECT is composed from the
 * group's table name and a text expression that falls back to Swedish, and is run on the shared
 * database.
 */
#include "Materials.h"

#include "data/DuplicateTest.h"
#include "state/Globals.h"

namespace {

// The columns must be names that the query yields, the name first and the description second.
struct EditorRows {
    QString query;
    QStringList columns; // name and description
    QString swedishName; // where the name shown is another language's
};

struct EditorQueries {
    EditorRows svenska;
    EditorRows english;
    EditorRows deutsch; // no query: none
};

// "Metal.Name", "Tight.Name": a bare Name would sort by the alias, not by
// the Swedish name. The plastics read the whole row and write the English
// columns in English; the other materials keep the Swedish ones.
const EditorQueries& editorQueries(MaterialGroup group)
{
    static const QStringList aliases{QStringLiteral("Name"), QStringLiteral("Description")};
    static const QString swedish = QStringLiteral("SwedishName");
    static const EditorQueries metal{
        {QStringLiteral("SELECT ID, Name, Description, Egen, Med FROM Metal Order by Name"), aliases, {}},
        {QStringLiteral("SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med, Metal.Name AS "
                        "SwedishName FROM Metal Order by Metal.Name"),
         aliases, swedish},
        {},
    };
    // SELECT * brings the texts of both languages, so the English entry names the real columns
    // instead of aliases, and the Swedish name is the row's own Name.
    static const EditorQueries plast{
        {QStringLiteral("SELECT * from Plast Order by Name"), aliases, {}},
        {QStringLiteral("SELECT * from Plast Order by Name"),
         {QStringLiteral("NameEN"), QStringLiteral("DescriptionEN")},
         QStringLiteral("Name")},
        {},
    };
    static const EditorQueries tight{
        {QStringLiteral("SELECT ID, Name, Description, Egen, Med from Tight Order by Name"), aliases, {}},
        {QStringLiteral("SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med, Tight.Name AS "
                        "SwedishName from Tight Order by Tight.Name"),
         aliases, swedish},
        {QStringLiteral("SELECT ID, NameDE AS Name, DescriptionDE AS Description, Egen, Med, Tight.Name AS "
                        "SwedishName from Tight Order by Tight.Name"),
         aliases, swedish},
    };
    // Both languages read the same Swedish texts, so no separate Swedish name is given.
    static const EditorQueries misc{
        {QStringLiteral("SELECT * from Misc Order by Name"), aliases, {}},
        {QStringLiteral("SELECT * from Misc Order by Name"), aliases, {}},
        {},
    };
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

// A German entry left as {} has an empty query and falls through to the choice between Swedish and
// English. The reference points into the static sets, so it stays valid after the call.
const EditorRows& editorRows(MaterialGroup group)
{
    const EditorQueries& queries = editorQueries(group);
    if (IsDeutsch() && !queries.deutsch.query.isEmpty())
        return queries.deutsch;
    return *ForLanguage(&queries.svenska, &queries.english);
}

QString table(MaterialGroup group)
{
    return QLatin1String(GroupInfo(group).materialTable);
}

} // namespace

// For Metal with "Name" and "NameEN" in English this gives CASE WHEN trim(ifnull(Metal.NameEN,
// '')) = '' THEN Metal.Name ELSE Metal.NameEN END. Without ifnull a NULL would fail the comparison
// and be shown instead of the Swedish text.
QString MaterialListText(MaterialGroup group, const char* swedish, const char* english)
{
    const QString s = table(group) + QLatin1Char('.') + QLatin1String(swedish);
    if (IsSvenska())
        return s;
    const QString e = table(group) + QLatin1Char('.') + QLatin1String(english);
    return QStringLiteral("CASE WHEN trim(ifnull(%1, '')) = '' THEN %2 ELSE %1 END").arg(e, s);
}

QString MaterialEditorQuery(MaterialGroup group)
{
    return editorRows(group).query;
}

QStringList MaterialEditorColumns(MaterialGroup group)
{
    return editorRows(group).columns;
}

QString MaterialEditorSwedishName(MaterialGroup group)
{
    return editorRows(group).swedishName;
}

// Only the Swedish column is searched, so a match in an English name does not count.
bool MaterialNameTaken(MaterialGroup group, const QString& typed)
{
    return RowWithText(table(group), QStringLiteral("Name"), TextMatch::Contains, typed);
}

RecordSet ShownMaterials(MaterialGroup group)
{
    // Med = -1 is the value that SetValdaMaterial writes for a shown row.
    return SharedDb().query(
        QStringLiteral("SELECT ID, %2 AS Name, %3 AS Description FROM %1 WHERE Med = -1 ORDER BY %4")
            .arg(table(group), MaterialListText(group, "Name", "NameEN"),
                 MaterialListText(group, "Description", "DescriptionEN"),
                 ForLanguage(QStringLiteral("Name"), QStringLiteral("NameEN"))));
}

RecordSet MaterialsForSettings(MaterialGroup group)
{
    return SharedDb().query(QStringLiteral("SELECT ID, %2 AS Name, %3 AS Description FROM %1 ORDER BY %4")
                                .arg(table(group), MaterialListText(group, "Name", "NameEN"),
                                     MaterialListText(group, "Description", "DescriptionEN"),
                                     ForLanguage(QStringLiteral("Name"), QStringLiteral("NameEN"))));
}
