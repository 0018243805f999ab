// The tab strip in rows: every caption stays in sight whichever tab is
// current.

#include "platform/DesignedFonts.h"
#include "settings/RowTabWidget.h"

#include <QImage>
#include <QtTest>

class RowTabWidgetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseDesignedFonts(); }

    void everyCaptionShows_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("first row, left") << 0;
        QTest::newRow("first row, right") << 2;
        QTest::newRow("second row, middle") << 4;
    }

    // A tab's cell must show ink of its caption, not the current tab's
    // shape drawn over it.
    void everyCaptionShows()
    {
        QFETCH(int, current);
        RowTabWidget tabs;
        tabs.resize(379, 241);
        for (const char* caption : {"Koncentration", "Metaller", "Plaster", "Temperatur", "Tätning", "Övriga"})
            tabs.addTab(new QWidget, QString::fromUtf8(caption));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        tabs.setCurrentIndex(current);

        RowTabBar* strip = tabs.rowTabBar();
        const QImage image = strip->grab().toImage();
        for (int tab = 0; tab < strip->count(); ++tab) {
            const QRect inside = strip->cellRect(tab).adjusted(4, 4, -4, -4);
            int ink = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 96;
            QVERIFY2(ink > 0, qPrintable(QStringLiteral("tab %1 shows no caption").arg(tab)));
        }
    }
};

QTEST_MAIN(RowTabWidgetTest)
#include "test_rowtabwidget.moc"
