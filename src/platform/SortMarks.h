#pragma once

#include <QPixmap>

// The two header sort marks: 0 ascending (a hollow triangle pointing up),
// 1 descending (pointing down). 16 by 16, transparent around the shape.
QPixmap SortMarkPicture(int index);
