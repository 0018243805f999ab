#pragma once

#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>

class ListView;

// Widens every visible column whose header text (plus 700 twips) does not
// fit; hidden columns stay hidden and no column is narrowed.
void SetColWidth(ListView* list);

// Shows (show != 0) the sort mark pictureIndex (0 ascending, 1 descending)
// to the right of a column's header text, or clears it. A header touched
// here is left-aligned from then on; a header "Värde" is never touched.
void SetHeaderIcon(ListView* list, int column, int pictureIndex, int show);

// The marks after a header click: the sort column shows the mark of its
// direction, every other column none.
void MarkSortColumn(ListView* list, int column, bool descending);

// The main window's image list imgList: the two sort marks, in the
// headers' text colour.
QList<QPixmap> imgList();

// Widens each of the columns whose header text, with room for a sort mark
// where the column takes one, does not fit; the donor column gives up the
// room it can spare, so the list keeps its total width where it can.
void FitHeaderIcons(ListView* list, const QList<int>& columns, int donor);

// Widens a column to the longest of its cells' texts, but never past the
// right edge of the list's visible area; the donor column gives up the room
// it can spare, as above.
void FitColumnToTexts(ListView* list, int column, const QSet<QString>& texts, int donor);
