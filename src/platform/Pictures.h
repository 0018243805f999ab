#pragma once

#include <QPixmap>
#include <QString>

// The program's pictures, drawn in code so no image files are needed.

// The logo of the search window and the resistance view, with a caption
// line in the user's language.
QPixmap LogoPicture(const QString& caption);
// The program's icon.
QPixmap ProgramIcon();
// The two header pictures of the result list: "Chemical" and "Formula".
QPixmap HeaderPicture(bool formula);
