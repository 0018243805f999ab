/*
 * Turns the texts of the resistance view into one plain text and hands it to the platform's
 * clipboard. ClipboardText writes six labelled lines, an empty line, a label for the table, the
 * headers and then the rows. CopyViewToClipboard builds that text first and then tells the user
 * how the copy went.
 */
#include "ClipboardExport.h"

#include "platform/Platform.h"
#include "platform/TextTrim.h"
#include "platform/widgets/OneLine.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

// A stored tab or line break would make a column or a row of its own.
QString labelled(const char* key, const QString& value)
{
    return TextTillAndra(QLatin1String(key)) + QStringLiteral(": ") + ControlsAsBlanks(value) + kLineEnd;
}

} // namespace

QString ClipboardText(const ClipboardView& view)
{
    QString formula = view.formula;
    // The mark for an own entry joins the formula's line, so the number of lines stays the same.
    if (view.ownEntry)
        formula += QLatin1Char(' ') + TextTillAndra(QStringLiteral("R0153"));

    QString text = labelled("R0031", formula);
    text += labelled("R0034", view.name);
    text += labelled("R0035", view.tradeNames);
    text += labelled("R0036", view.note);
    text += labelled("R0015", view.concentration);
    text += labelled("R0016", view.temperature);
    text += kLineEnd;
    text += labelled("R0039", QString());

    for (const QString& header : view.headers)
        text += ControlsAsBlanks(header) + kTab;
    text += kLineEnd;

    for (const QStringList& row : view.rows) {
        for (int column = 0; column < row.size(); ++column) {
            const QString cell = ControlsAsBlanks(row.at(column));
            // In the window's list column 3 is the material name, and only that cell is trimmed.
            // The others keep their blanks, such as the one the window puts before a two-character
            // temperature.
            text += (column == 3 ? TrimBlanks(cell) : cell) + kTab;
        }
        text += kLineEnd;
    }
    return text;
}

bool CopyViewToClipboard(const ClipboardView& view, const QString& procedure)
{
    const QString text = ClipboardText(view);
    if (const std::optional<AppError> failure = platform().setClipboardText(text)) {
        FormError(*failure, procedure, QStringLiteral("frmChemical"));
        return false;
    }
    MsgInformation(TextTillAndra(QStringLiteral("R0033")));
    return true;
}
