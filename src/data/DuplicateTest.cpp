#include "DuplicateTest.h"

#include "platform/Database.h"
#include "state/Globals.h"

namespace {

// A typed text as a LIKE pattern that finds it anywhere, every character
// of it taken as itself.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

bool RowWithText(const QString& table, const QString& column, TextMatch match, const QString& typed)
{
    const bool contains = match == TextMatch::Contains;
    const QString test = contains ? QStringLiteral(" LIKE ? ESCAPE '\\'") : QStringLiteral(" = ?");
    Statement st = SharedDb().prepare(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE ") + column
                                      + test + QStringLiteral(" LIMIT 1"));
    st.bind(1, contains ? containsPattern(typed) : typed);
    return st.step();
}
