/*
 * Looks up interface texts by key in the active language file and splits control tags into their
 * keys. No text is kept here between look-ups, so a newly activated language shows at the next
 * one. ReadLanguageText lets errors through to its caller, while TextTillAndra reports them and
 * gives an empty text.
 */
#include "Texter.h"

#include "platform/AppError.h"
#include "platform/IniReader.h"
#include "platform/Platform.h"
#include "state/Globals.h"

namespace {

const QString kSection = QStringLiteral("System");

} // namespace

QString ReadLanguageText(const QString& key, int buffer)
{
    if (key.isEmpty())
        return {};
    return ReadIniValue(ActiveLanguageFile(), kSection, key, buffer);
}

void ReportTextError(const AppError& e, const char* procedure)
{
    const QString text = TextTillAndra(QStringLiteral("R0030")) + QLatin1Char(' ') + QString::number(e.number())
        + QStringLiteral(" (") + e.description() + QStringLiteral(") in procedure ") + QLatin1String(procedure)
        + QStringLiteral(" in Module mTexter");
    platform().messageBox(text, Msg::OkOnly, std::nullopt);
}

QString ActiveLanguageFile()
{
    return ProgramPath(QStringLiteral("bin/lang.ini"));
}

QString TextTillAndra(const QString& key)
{
    try {
        return ReadLanguageText(key, 255);
    } catch (const AppError& e) {
        ReportTextError(e, "TextTillAndra");
        return {};
    }
}

TagParts SplitTag(const QString& tag)
{
    TagParts parts;
    const qsizetype plus = tag.indexOf(QLatin1Char('+'));
    const qsizetype semi = tag.indexOf(QLatin1Char(';'));
    // A plus counts only before the first semicolon: "A;B+C" has caption key "A" and tooltip key
    // "B+C".
    if (plus >= 0 && (semi < 0 || plus < semi)) {
        parts.captionKey = tag.left(plus);
        // In "A+C;B" the plus is at 1 and the semicolon at 3, so one character is taken from
        // position 2: "C".
        parts.appendKey = semi < 0 ? tag.mid(plus + 1) : tag.mid(plus + 1, semi - plus - 1);
    } else if (semi >= 0) {
        parts.captionKey = tag.left(semi);
    } else {
        parts.captionKey = tag;
    }
    if (semi >= 0)
        parts.tooltipKey = tag.mid(semi + 1);
    return parts;
}
