#pragma once

#include <QPixmap>

// A transparent pixmap of the given size in device-independent pixels,
// backed by as many device pixels as the sharpest screen shows, so that a
// picture painted into it in logical coordinates stays sharp when scaled.
QPixmap ScreenPixmap(int width, int height);
