#pragma once

#include <QColor>
#include <QPixmap>

// The two header sort marks: 0 ascending (a hollow triangle pointing up),
// 1 descending (pointing down), drawn in the given colour (the header's
// text colour). 16 by 16, transparent around the shape.
QPixmap SortMarkPicture(int index, const QColor& colour);
