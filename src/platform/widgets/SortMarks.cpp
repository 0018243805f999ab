#include "SortMarks.h"

#include "ScreenPixmap.h"

#include <QPainter>

namespace {

// Row r (0 at the apex) of the triangle spans these columns: 2 pixels wide
// at the apex, 8 at the base (columns 4 to 11).
int leftColumn(int r)
{
    return 7 - r / 2;
}
int rightColumn(int r)
{
    return 8 + r / 2;
}

} // namespace

QPixmap SortMarkPicture(int index, const QColor& colour)
{
    // Drawn pixel by pixel in logical pixels: on a denser screen each
    // becomes a sharp block rather than a blurred upscale. One colour all
    // round: edges etched grey and white vanish on a light header.
    QPixmap pixmap = ScreenPixmap(16, 16);
    QPainter p(&pixmap);
    const auto dot = [&p, &colour](int x, int y) { p.fillRect(QRectF(x, y, 1, 1), colour); };
    const bool down = index == 1;
    for (int r = 0; r < 7; ++r) {
        const int y = down ? 11 - r : 5 + r;
        const int left = leftColumn(r);
        const int right = rightColumn(r);
        if (r == 6) {
            for (int x = left; x <= right; ++x)
                dot(x, y);
            continue;
        }
        dot(left, y);
        dot(right, y);
    }
    return pixmap;
}
