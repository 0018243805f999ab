/*
 * Paints small pictures into pixmaps from ScreenPixmap, in logical coordinates. The logo, the icon
 * and one of the header pictures share the flask outline, which scales with the box it is given;
 * the name plate is only a frame and text.
 */
#include "Pictures.h"

#include "platform/widgets/ScreenPixmap.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// The program's mark: a conical flask filling the box.
void drawFlask(QPainter& p, const QRectF& box, qreal penWidth)
{
    p.setPen(QPen(QColor(0, 70, 140), penWidth));
    p.setBrush(QColor(120, 180, 230));
    // Maps fractions of the box to points: in the logo's box (34, 10, 74, 68), at(1, 1) is (108,
    // 78). The outline below thus fits a box of any size.
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    p.drawPolygon(QPolygonF{at(0.35, 0), at(0.65, 0), at(0.65, 0.38), at(1, 1), at(0, 1), at(0.35, 0.38)});
}

} // namespace

QPixmap LogoPicture(const QString& caption)
{
    QPixmap pixmap = ScreenPixmap(142, 126);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The flask ends at y 78, the name takes 80 to 104 and the caption 104 to 122, all within the
    // height of 126. A change to one band has to leave room for the others.
    drawFlask(p, QRectF(34, 10, 74, 68), 4);
    p.setPen(QColor(0, 50, 110));
    QFont font = p.font();
    font.setBold(true);
    // Sizes in pixels, not points, keep the text in step with the fixed rectangles whatever the
    // screen's DPI.
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(QRect(0, 80, 142, 24), Qt::AlignCenter, QStringLiteral("Reagex"));
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(0, 104, 142, 18), Qt::AlignCenter, caption);
    return pixmap;
}

QPixmap ProgramIcon()
{
    QPixmap pixmap = ScreenPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawFlask(p, QRectF(3, 2, 26, 27), 2);
    return pixmap;
}

QPixmap HeaderPicture(bool formula)
{
    QPixmap pixmap = ScreenPixmap(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (formula) {
        QFont font = p.font();
        font.setPixelSize(11);
        font.setItalic(true);
        p.setFont(font);
        p.setPen(QColor(0, 70, 140));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("fx"));
    } else {
        drawFlask(p, QRectF(2, 1, 12, 13), 1);
    }
    return pixmap;
}

// A plain name plate for a firm's logo: the name on a coloured ground.
QPixmap NamePlatePicture(const QSize& size, const QString& name, const QColor& ground, int pixelSize)
{
    QPixmap pixmap = ScreenPixmap(size.width(), size.height());
    pixmap.fill(ground);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    // The pen is 2 wide and centred on the rectangle's edge, so 2 pixels of the ground stay
    // visible outside the frame.
    p.drawRect(QRectF(3, 3, size.width() - 6, size.height() - 6));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, name);
    return pixmap;
}
