#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures, drawn in code so no image files are needed.

// The logo of the search window and the resistance view, with a caption
// line in the user's language.
QPixmap LogoPicture(const QString& caption);
// The program's icon.
QPixmap ProgramIcon();
// The two header pictures of the result list: "Chemical" and "Formula".
QPixmap HeaderPicture(bool formula);
// A plain name plate for a firm's logo: the name on a coloured ground.
QPixmap NamePlatePicture(const QSize& size, const QString& name, const QColor& ground, int pixelSize);
