// The update window's picture on a screen scaled by two: drawn for its
// device pixels, not blown up from a small bitmap.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "state/Globals.h"
#include "update/widgets/frmUPD.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

class UpdatePictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnForTheScreen()
    {
        const QSize size(32, 32);
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QPixmap pixmap = [] {
            TestFolder folder;
            folder.startGlobals();
            RecordingPlatform recorder;
            frmUPD window;
            const QPixmap picture = window.findChild<QLabel*>(QStringLiteral("imgBild"))->pixmap();
            ResetGlobals();
            return picture;
        }();
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(pixmap.size(), size * 2);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    UpdatePictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_updatepicture.moc"
