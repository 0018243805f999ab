/*
 * Paints the program's pictures with QPainter, so no image files are needed. Each function fills
 * its pixmap before painting, because a new QPixmap has undefined content. The flask has its own
 * coordinates for each size instead of being scaled.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPolygon>

QPixmap LogoPicture(const QString& caption)
{
    QPixmap pixmap(142, 126);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A flask over a wave: the program's mark.
    p.setPen(QPen(QColor(0, 70, 140), 4));
    p.setBrush(QColor(120, 180, 230));
    QPolygon flask;
    // The outline is symmetrical about x = 71, the middle of the 142 pixels: 60 + 82 and 34 + 108
    // both make 142.
    flask << QPoint(60, 10) << QPoint(82, 10) << QPoint(82, 36) << QPoint(108, 78) << QPoint(34, 78)
          << QPoint(60, 36);
    p.drawPolygon(flask);
    p.setPen(QColor(0, 50, 110));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    // The flask ends at y = 78 and its 4-pixel pen reaches 80, where this line begins; the caption
    // follows at 104. Font sizes in pixels keep both lines fitting these boxes whatever the
    // screen's resolution.
    p.drawText(QRect(0, 80, 142, 24), Qt::AlignCenter, QStringLiteral("Reagex"));
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(0, 104, 142, 18), Qt::AlignCenter, caption);
    return pixmap;
}

QPixmap ProgramIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 140), 2));
    p.setBrush(QColor(120, 180, 230));
    QPolygon flask;
    flask << QPoint(13, 2) << QPoint(19, 2) << QPoint(19, 11) << QPoint(29, 29) << QPoint(3, 29) << QPoint(13, 11);
    p.drawPolygon(flask);
    return pixmap;
}

QPixmap HeaderPicture(bool formula)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A formula column gets an italic "fx", any other the small flask.
    if (formula) {
        QFont font = p.font();
        font.setPixelSize(11);
        font.setItalic(true);
        p.setFont(font);
        p.setPen(QColor(0, 70, 140));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("fx"));
    } else {
        p.setPen(QPen(QColor(0, 70, 140), 1));
        p.setBrush(QColor(120, 180, 230));
        QPolygon flask;
        flask << QPoint(6, 1) << QPoint(10, 1) << QPoint(10, 6) << QPoint(14, 14) << QPoint(2, 14) << QPoint(6, 6);
        p.drawPolygon(flask);
    }
    return pixmap;
}
