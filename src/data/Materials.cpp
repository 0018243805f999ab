#include "Materials.h"

#include "data/DuplicateTest.h"
#include "state/Globals.h"

namespace {

struct EditorRows {
    QString query;
    QStringList columns; // name and description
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
    static const EditorQueries metal{
        {QStringLiteral("SELECT ID, Name, Description, Egen, Med FROM Metal Order by Name"), aliases},
        {QStringLiteral(
             "SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med FROM Metal Order by Metal.Name"),
         aliases},
        {},
    };
    static const EditorQueries plast{
        {QStringLiteral("SELECT * from Plast Order by Name"), aliases},
        {QStringLiteral("SELECT * from Plast Order by Name"),
         {QStringLiteral("NameEN"), QStringLiteral("DescriptionEN")}},
        {},
    };
    static const EditorQueries tight{
        {QStringLiteral("SELECT ID, Name, Description, Egen, Med from Tight Order by Name"), aliases},
        {QStringLiteral(
             "SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med from Tight Order by Tight.Name"),
         aliases},
        {QStringLiteral(
             "SELECT ID, NameDE AS Name, DescriptionDE AS Description, Egen, Med from Tight Order by Tight.Name"),
         aliases},
    };
    static const EditorQueries misc{
        {QStringLiteral("SELECT * from Misc Order by Name"), aliases},
        {QStringLiteral("SELECT * from Misc Order by Name"), aliases},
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

QString MaterialEditorQuery(MaterialGroup group)
{
    return editorRows(group).query;
}

QStringList MaterialEditorColumns(MaterialGroup group)
{
    return editorRows(group).columns;
}

bool MaterialNameTaken(MaterialGroup group, const QString& typed)
{
    return RowWithText(table(group), QStringLiteral("Name"), TextMatch::Contains, typed);
}

RecordSet ShownMaterials(MaterialGroup group)
{
    return SharedDb().query(
        ForLanguage(QStringLiteral("SELECT ID, Name, Description FROM %1 WHERE Med = -1 ORDER BY Name"),
                    QStringLiteral("SELECT ID, NameEN AS Name, DescriptionEN AS Description FROM %1 "
                                   "WHERE Med = -1 ORDER BY NameEN"))
            .arg(table(group)));
}

RecordSet MaterialsForSettings(MaterialGroup group)
{
    return SharedDb().query(
        ForLanguage(QStringLiteral("SELECT ID, Name, Description FROM %1 ORDER BY Name"),
                    QStringLiteral("SELECT ID, NameEN AS Name, DescriptionEN AS Description FROM %1 ORDER BY NameEN"))
            .arg(table(group)));
}
