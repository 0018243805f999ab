/*
 * Converts between twips and pixels, and uses this to stretch a list with its window and to fit a
 * form to the screen. The factors are read from the primary screen at each call, separately for
 * each direction.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

double dpiX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen 96 DPI is assumed, at which 240 twips are 16 pixels.
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

} // namespace

int TwipsToPixelsX(int twips)
{
    return static_cast<int>(std::lround(twips * dpiX() / 1440.0));
}
int TwipsToPixelsY(int twips)
{
    return static_cast<int>(std::lround(twips * dpiY() / 1440.0));
}
int PixelsToTwipsX(int pixels)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpiX()));
}
int PixelsToTwipsY(int pixels)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpiY()));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void StretchToWindow(QWidget* window, QWidget* widget, int heightReserve, int widthReserve, int minHeight)
{
    if (window->isMinimized())
        return;
    const QRect outer = window->frameGeometry();
    // At 96 DPI, a window 400 pixels high with the widget at y 40 and a reserve of 300 leaves 6000
    // - 600 - 300 = 5100 twips; less 120 that makes 332 pixels.
    const int heightRoom = PixelsToTwipsY(outer.height()) - PixelsToTwipsY(widget->y()) - heightReserve;
    if (heightRoom > 0 && heightRoom - 120 >= minHeight)
        widget->resize(widget->width(), TwipsToPixelsY(heightRoom - 120));
    const int widthRoom = PixelsToTwipsX(outer.width()) - PixelsToTwipsX(widget->x()) - widthReserve;
    if (widthRoom > 0)
        widget->resize(TwipsToPixelsX(widthRoom), widget->height());
}

void ScaleFormToScreen(QWidget* form)
{
    const double fx = dpiX() / 96.0;
    const double fy = dpiY() / 96.0;
    // Each call multiplies the current geometry, so away from 96 DPI a second call would enlarge
    // the form again.
    if (std::abs(fx - 1.0) < 0.01 && std::abs(fy - 1.0) < 0.01)
        return;
    auto scale = [&](const QRect& r) {
        return QRect(std::lround(r.x() * fx), std::lround(r.y() * fy), std::lround(r.width() * fx),
                     std::lround(r.height() * fy));
    };
    for (QWidget* child : form->findChildren<QWidget*>()) {
        // Children of a parent with a layout are left out, as the layout places them itself.
        const QWidget* parent = child->parentWidget();
        if (!child->isWindow() && parent && !parent->layout())
            child->setGeometry(scale(child->geometry()));
    }
    form->resize(std::lround(form->width() * fx), std::lround(form->height() * fy));
}
