// The program's pictures on a screen scaled by two: drawn for its device
// pixels, not blown up from small bitmaps.

#include "platform/widgets/Pictures.h"
#include "platform/widgets/SortMarks.h"

#include <QApplication>
#include <QtTest>
#include <functional>

// Each picture function is called once per data row under a scale factor of two, and its pixmap is
// checked for ratio, device pixels and logical size. The factor is set in main() before the
// application object exists, so all the checks depend on that start. A second test reads the
// pixels of one sort mark, since a blown-up picture could have the right size and still be
// blurred.
class PicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnForTheScreen_data()
    {
        QTest::addColumn<std::function<QPixmap()>>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << std::function<QPixmap()>([] { return LogoPicture(QStringLiteral("x")); })
                              << QSize(142, 126);
        QTest::newRow("icon") << std::function<QPixmap()>(ProgramIcon) << QSize(32, 32);
        QTest::newRow("chemical header") << std::function<QPixmap()>([] { return HeaderPicture(false); })
                                         << QSize(16, 16);
        QTest::newRow("formula header") << std::function<QPixmap()>([] { return HeaderPicture(true); })
                                        << QSize(16, 16);
        QTest::newRow("ascending mark") << std::function<QPixmap()>([] { return SortMarkPicture(0, Qt::black); })
                                        << QSize(16, 16);
        QTest::newRow("descending mark") << std::function<QPixmap()>([] { return SortMarkPicture(1, Qt::black); })
                                         << QSize(16, 16);
    }

    void drawnForTheScreen()
    {
        QFETCH(std::function<QPixmap()>, picture);
        QFETCH(QSize, size);
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QPixmap pixmap = picture();
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        // The sizes in the table are logical: the logo's 142 by 126 must come as 284 by 252 device
        // pixels.
        QCOMPARE(pixmap.size(), size * 2);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    }

    // Each pixel of the mark's design is a sharp two-by-two block.
    void sortMarksStaySharp()
    {
        const QImage up = SortMarkPicture(0, Qt::black).toImage();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb design = up.pixel(2 * x, 2 * y);
                QCOMPARE(up.pixel(2 * x + 1, 2 * y), design);
                QCOMPARE(up.pixel(2 * x, 2 * y + 1), design);
                QCOMPARE(up.pixel(2 * x + 1, 2 * y + 1), design);
            }
        // The OR fills in the alpha bits, so only the colour is compared here; the next check
        // looks at alpha alone.
        QCOMPARE(up.pixel(2 * 4, 2 * 11) | 0xff000000, qRgb(0, 0, 0));
        QCOMPARE(qAlpha(up.pixel(2 * 7, 2 * 8)), 0);
    }
};

int main(int argc, char* argv[])
{
    // Qt reads this variable when the application object is built, so it must be set first.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pictures.moc"
