#include "ListColumns.h"

#include "platform/ListView.h"
#include "platform/SortMarks.h"
#include "platform/Twips.h"

#include <QFontMetrics>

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

void SetHeaderIcon(ListView* list, int column, int pictureIndex, int show)
{
    if (column < 0 || column >= list->columnCount())
        return;
    if (list->columnText(column) == QStringLiteral("Värde"))
        return;
    // The header's format is set anew without alignment bits, so the text
    // is left-aligned from now on.
    list->setColumnAlignment(column, Qt::AlignLeft);
    list->setHeaderImage(column, show != 0 ? pictureIndex : -1);
}

QList<QPixmap> imgList()
{
    return {SortMarkPicture(0), SortMarkPicture(1)};
}
