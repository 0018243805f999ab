#include "SortMarks.h"

#include <QImage>

namespace {

// Row r (0 at the apex) of the triangle spans these columns: 2 pixels wide
// at the apex, 8 at the base (columns 4 to 11).
int leftColumn(int r) { return 7 - r / 2; }
int rightColumn(int r) { return 8 + r / 2; }

} // namespace

QPixmap SortMarkPicture(int index)
{
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb white = qRgb(255, 255, 255);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const bool down = index == 1;
    for (int r = 0; r < 7; ++r) {
        const int y = down ? 11 - r : 5 + r;
        const int left = leftColumn(r);
        const int right = rightColumn(r);
        if (r == 6) {
            // The wide side: the base of the up mark is white, the top of
            // the down mark grey.
            for (int x = left; x <= right; ++x)
                image.setPixel(x, y, down ? grey : white);
            continue;
        }
        image.setPixel(left, y, grey);
        image.setPixel(right, y, white);
    }
    return QPixmap::fromImage(image);
}
