/*
 * Rounds the device size up, so no edge is lost: 142 wide at ratio 1.25 gives 178.
 */
#include "ScreenPixmap.h"

#include <QGuiApplication>
#include <cmath>

QPixmap ScreenPixmap(int width, int height)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
