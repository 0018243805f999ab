// The tab strip in rows: every caption stays in sight whichever tab is
// current.

#include "platform/widgets/DesignedFonts.h"
#include "settings/RowTabWidget.h"

#include <QImage>
#include <QtTest>

namespace {

// The settings window's six tabs in the window's size: two rows of three.
void ShowSixTabs(RowTabWidget& tabs, int current)
{
    tabs.resize(379, 241);
    for (const char* caption : {"Koncentration", "Metaller", "Plaster", "Temperatur", "Tätning", "Övriga"})
        tabs.addTab(new QWidget, QString::fromUtf8(caption));
    tabs.show();
    tabs.setCurrentIndex(current);
}

} // namespace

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
        ShowSixTabs(tabs, current);
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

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

    void currentRowTouchesThePage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("upperRow"); // the tabs shown above it
        QTest::newRow("first row") << 1 << QList<int>{3, 4, 5};
        QTest::newRow("second row") << 5 << QList<int>{0, 1, 2};
    }

    // The current tab's row lies next to the page, the other row above it,
    // and a click on a tab of the upper row chooses that tab.
    void currentRowTouchesThePage()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, upperRow);
        RowTabWidget tabs;
        ShowSixTabs(tabs, current);
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        RowTabBar* strip = tabs.rowTabBar();
        QCOMPARE(strip->cellRect(current).bottom(), strip->height() - 1);
        QVERIFY(tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y() - strip->geometry().bottom() < 8);
        for (int column = 0; column < 3; ++column) {
            const QRect upper = strip->cellRect(upperRow[column]);
            QCOMPARE(upper.top(), 0);
            QCOMPARE(upper.left(), strip->cellRect(current / 3 * 3 + column).left());
        }
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->cellRect(upperRow[1]).center());
        QCOMPARE(tabs.currentIndex(), upperRow[1]);
        QCOMPARE(strip->cellRect(upperRow[1]).bottom(), strip->height() - 1);
    }
};

QTEST_MAIN(RowTabWidgetTest)
#include "test_rowtabwidget.moc"
