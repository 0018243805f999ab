#include "ListColumns.h"

#include "platform/widgets/ListView.h"
#include "platform/widgets/SortMarks.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QScrollBar>

void SetColWidth(ListView* list)
{
    // Only measuring and resizing: nothing here can fail, so no error trap.
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->columnCount(); ++column) {
        const int needed = PixelsToTwipsX(metrics.horizontalAdvance(list->columnText(column))) + 700;
        const int current = list->columnWidthTwips(column);
        if (current > 0 && current < needed)
            list->setColumnWidthTwips(column, needed);
    }
}

namespace {

bool takesHeaderIcon(const ListView* list, int column)
{
    return list->columnText(column) != QStringLiteral("Värde");
}

} // namespace

void SetHeaderIcon(ListView* list, int column, int pictureIndex, int show)
{
    if (column < 0 || column >= list->columnCount())
        return;
    if (!takesHeaderIcon(list, column))
        return;
    // The header's format is set anew without alignment bits, so the text
    // is left-aligned from now on.
    list->setColumnAlignment(column, Qt::AlignLeft);
    list->setHeaderImage(column, show != 0 ? pictureIndex : -1);
}

void MarkSortColumn(ListView* list, int column, bool descending)
{
    for (int i = 0; i < list->columnCount(); ++i)
        SetHeaderIcon(list, i, descending ? 1 : 0, i == column ? 1 : 0);
}

QList<QPixmap> imgList()
{
    const QColor text = QApplication::palette("QHeaderView").color(QPalette::ButtonText);
    return {SortMarkPicture(0, text), SortMarkPicture(1, text)};
}

namespace {

// A text's width in a font, kept for the run: a view measures the same
// few names at every rebuild, and measuring is slow.
int advanceOf(const QFont& font, const QString& text)
{
    static QHash<QString, int> widths;
    static QString measuredFont;
    if (font.key() != measuredFont) {
        widths.clear();
        measuredFont = font.key();
    }
    auto it = widths.constFind(text);
    if (it == widths.constEnd())
        it = widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *it;
}

void giveUp(ListView* list, int donor, int taken)
{
    if (taken <= 0 || donor < 0 || list->isColumnHidden(donor))
        return;
    const int spare = list->columnWidth(donor) - list->headerWidthNeeded(donor, takesHeaderIcon(list, donor));
    if (spare > 0)
        list->setColumnWidth(donor, list->columnWidth(donor) - std::min(spare, taken));
}

} // namespace

void FitHeaderIcons(ListView* list, const QList<int>& columns, int donor)
{
    int taken = 0;
    for (int column : columns) {
        if (list->isColumnHidden(column))
            continue;
        const int needed = list->headerWidthNeeded(column, takesHeaderIcon(list, column));
        if (list->columnWidth(column) < needed) {
            taken += needed - list->columnWidth(column);
            list->setColumnWidth(column, needed);
        }
    }
    giveUp(list, donor, taken);
}

void FitColumnToTexts(ListView* list, int column, const QSet<QString>& texts, int donor)
{
    if (column < 0 || column >= list->columnCount() || list->isColumnHidden(column) || texts.isEmpty())
        return;
    // The cells differ only in their texts: the widest text needs the widest cell.
    const QString* widest = nullptr;
    int widestAdvance = -1;
    for (const QString& text : texts) {
        const int advance = advanceOf(list->font(), text);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = &text;
        }
    }
    int left = 0;
    for (int i = 0; i < column; ++i)
        if (!list->isColumnHidden(i))
            left += list->columnWidth(i);
    // Room as wide as the list shows with a vertical scroll bar, known
    // also before the list is first laid out.
    const int room = list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
    const int needed = std::min(list->cellWidthNeeded(*widest), room - left);
    if (needed > list->columnWidth(column)) {
        const int taken = needed - list->columnWidth(column);
        list->setColumnWidth(column, needed);
        giveUp(list, donor, taken);
    }
}
