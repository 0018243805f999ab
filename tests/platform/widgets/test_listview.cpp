// The list view's stable sort, keys and header pictures.

#include "platform/widgets/ListColumns.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/SortMarks.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The item keys from top to bottom. Sorting moves items but not their keys, so this list shows the
// order.
QStringList keys(const ListView& list)
{
    QStringList out;
    for (int i = 0; i < list.itemCount(); ++i)
        out << ListView::itemKey(list.item(i));
    return out;
}

} // namespace

// Sorting is checked through the keys in display order, header marks through the images a header
// really paints. The tests of SetColWidth, SetHeaderIcon and imgList use a list of their own each
// time, so no columns or items carry over.
class ListViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sorts the same rows again and again, each time starting from the order the last sort left,
    // which is what makes ties visible.
    void stableSortKeepsTies()
    {
        ListView list;
        list.addColumn(QStringLiteral("Conc"), 1000);
        list.addColumn(QStringLiteral("Temp"), 1000);
        // Each row holds the key, the concentration for column 0 and the temperature for column 1.
        const QList<QStringList> rows = {{"K1", "10%", " 60"},
                                         {"K2", "50%", " 20"},
                                         {"K3", "10%", " 20"},
                                         {"K4", "50%", " 60"},
                                         {"K5", "10%", " 20"}};
        for (const auto& r : rows)
            list.addItem(r[0], r[1])->setText(1, r[2]);

        // By temperature, then by concentration: ends by concentration with
        // temperatures ascending inside each.
        list.setSortKey(1);
        // K2, K3 and K5 have " 20" and keep the order they were added in, then come K1 and K4 with
        // " 60".
        list.setSorted(true);
        QCOMPARE(keys(list), (QStringList{"K2", "K3", "K5", "K1", "K4"}));
        // A new key sorts at once. The 10% rows K3, K5, K1 stay as the temperature sort left them,
        // 20, 20, 60; an unstable sort could mix them.
        list.setSortKey(0);
        QCOMPARE(keys(list), (QStringList{"K3", "K5", "K1", "K2", "K4"}));
        // Sorting twice in a row changes nothing.
        list.sortItemsNow();
        QCOMPARE(keys(list), (QStringList{"K3", "K5", "K1", "K2", "K4"}));
        // Descending keeps ties in their order too.
        list.setSortDescending(true);
        // Not the reverse of the list before, which would begin with K4, K2: only the groups
        // change places, not the rows inside them.
        QCOMPARE(keys(list), (QStringList{"K2", "K4", "K3", "K5", "K1"}));
        // New items go to their place, after their equals.
        list.addItem(QStringLiteral("K6"), QStringLiteral("10%"));
        QCOMPARE(keys(list), (QStringList{"K2", "K4", "K3", "K5", "K1", "K6"}));
        // The key must still lead to the same item, with its second column, after all the moves.
        QCOMPARE(list.findItemByKey(QStringLiteral("K5"))->text(1), QStringLiteral(" 20"));
    }

    void headerClicksReachTheCaller()
    {
        ListView list;
        list.addColumn(QStringLiteral("One"), 1500);
        list.addColumn(QStringLiteral("Two"), 1500);
        list.resize(400, 200);
        list.show();
        // The section positions used for the click are reliable only once the header is laid out
        // and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy clicks(&list, &ListView::columnClick);
        QHeaderView* header = list.header();
        // The header's viewport takes the mouse events, not the header itself. Ten pixels into the
        // section keeps the click off the edge, where a press would start resizing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        QCOMPARE(clicks.size(), 1);
        // The signal's first argument is the column's index, counted from 0.
        QCOMPARE(clicks[0][0].toInt(), 1);
    }

    void sortComparesTextsIgnoringCase_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("order");
        // Swedish puts å, ä and ö after z, in that order; English sorts them with a and o, so
        // "Ära" comes before "Åsa" by its second letter. "10" stands before "9" because texts are
        // compared, not numbers, and "Alfa" before "alfa" because they are equal and it was added
        // first.
        QTest::newRow("Svenska") << "Svenska" << QStringList{"10", "9", "Alfa", "alfa", "beta", "Åsa", "Ära", "öl"};
        QTest::newRow("English") << "English" << QStringList{"10", "9", "Alfa", "alfa", "Ära", "Åsa", "beta", "öl"};
    }

    void sortComparesTextsIgnoringCase()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, order);
        // The comparison takes its alphabet from this global, so it has to be set before the list
        // sorts.
        gSprak = language;
        ListView list;
        list.addColumn(QStringLiteral("Name"), 1000);
        // Key and text are the same here, so keys() returns the sorted texts.
        for (const char* name : {"beta", "öl", "Alfa", "Ära", "10", "9", "Åsa", "alfa"})
            list.addItem(QString::fromUtf8(name), QString::fromUtf8(name));
        list.setSorted(true);
        QCOMPARE(keys(list), order);
        ResetGlobals();
    }

    void columnWidths()
    {
        ListView list;
        list.resize(800, 300);
        // The header text's width in the list's own font, in twips, the unit the columns are given
        // in.
        const int wide =
            PixelsToTwipsX(QFontMetrics(list.font()).horizontalAdvance(QStringLiteral("A long header text")));
        list.addColumn(QStringLiteral("Short"), 3000);
        list.addColumn(QStringLiteral("A long header text"), 300);
        list.addColumn(QStringLiteral("A long header text"), 0);
        // Widens the second column, whose 300 twips are too few for its text, and leaves alone the
        // one that is wide enough and the one with width 0.
        SetColWidth(&list);
        QCOMPARE(list.columnWidth(0), TwipsToPixelsX(3000)); // never narrowed
        // The text gets 700 twips of extra room. Widths are kept in whole pixels, 15 twips each at
        // 96 dots per inch, so the check allows for rounding.
        QVERIFY(qAbs(list.columnWidthTwips(1) - (wide + 700)) <= 30);
        // Width 0 means hidden, and the long header text must not bring the column back.
        QVERIFY(list.isColumnHidden(2));
        QCOMPARE(list.columnWidthTwips(2), 0);
    }

    void headerMarks()
    {
        ListView list;
        // The numbers that headerImage() returns are positions in this list; -1 stands for no
        // picture.
        list.setHeaderImages(imgList());
        list.addColumn(QStringLiteral("Material"), 1000, Qt::AlignHCenter);
        list.addColumn(QStringLiteral("Värde"), 1000, Qt::AlignHCenter);
        list.addColumn(QStringLiteral("Temp"), 1000, Qt::AlignHCenter);
        // Showing a mark also turns the centred column to the left.
        SetHeaderIcon(&list, 2, 1, 1);
        QCOMPARE(list.headerImage(2), 1);
        QCOMPARE(list.columnAlignment(2), Qt::AlignLeft);
        // With picture 0 no mark appears and the column stays centred, unlike in the two calls
        // around it.
        SetHeaderIcon(&list, 1, 0, 1);
        QCOMPARE(list.headerImage(1), -1);
        QCOMPARE(list.columnAlignment(1), Qt::AlignHCenter);
        SetHeaderIcon(&list, 0, 0, 0); // clearing also left-aligns
        QCOMPARE(list.headerImage(0), -1);
        QCOMPARE(list.columnAlignment(0), Qt::AlignLeft);
        // Column 2 has shown picture 1 since the first call, so this takes away a mark that is
        // really there.
        SetHeaderIcon(&list, 2, 1, 0);
        QCOMPARE(list.headerImage(2), -1);
    }

    // A column too narrow for its header text and its sort mark shortens
    // the text; the mark stands at the column's right edge, clear of text.
    void sortMarkStaysClearOfText_data()
    {
        // Column width: this share of the text's width plus these pixels.
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("alignment");
        // The text's width plus 12 pixels has room for the text but not for a 16-pixel mark beside
        // it, so the text must give way.
        QTest::addRow("text alone would fit") << 100 << 12 << int(Qt::AlignLeft);
        QTest::addRow("text alone would fit, centred") << 100 << 12 << int(Qt::AlignHCenter);
        QTest::addRow("narrow") << 60 << 0 << int(Qt::AlignLeft);
        QTest::addRow("narrow, centred") << 60 << 0 << int(Qt::AlignHCenter);
        // Just 24 pixels whatever the text's width, which leaves 8 beside the mark.
        QTest::addRow("very narrow") << 0 << 24 << int(Qt::AlignLeft);
    }

    void sortMarkStaysClearOfText()
    {
        QFETCH(int, percent);
        QFETCH(int, pixels);
        QFETCH(int, alignment);
        const QString text = QStringLiteral("Temperature");
        ListView list;
        list.setHeaderImages(imgList());
        list.addColumn(text, 3000, Qt::Alignment(alignment));
        list.addColumn(QStringLiteral("Rest"), 3000);
        // With a text 80 pixels wide, 60 percent and 0 pixels give a column of 48.
        const int width = list.header()->fontMetrics().horizontalAdvance(text) * percent / 100 + pixels;
        list.setColumnWidth(0, width);
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QWidget* header = list.header()->viewport();

        // Grabs the header without its text first, to have the bare ground for the comparison;
        // text and mark are then put in at the same size and position.
        list.headerItem()->setText(0, QString());
        const QImage background = header->grab().toImage();
        list.headerItem()->setText(0, text);
        list.setHeaderImage(0, 1);
        const QImage shown = header->grab().toImage();

        // Somewhere in the column the mark's whole 16-pixel box shows the
        // mark over the bare header, with no stroke of text inside it.
        const QPixmap mark = imgList().at(1);
        const int top = (header->height() - 16) / 2;
        bool intact = false;
        // Tries every place where the 16-pixel box fits into the column and stops at the first
        // match. In a column under 16 pixels the loop would not run and the test would fail.
        for (int x = 0; x + 16 <= width && !intact; ++x) {
            QImage expected = background;
            {
                // The inner scope ends the painter before the image's pixels are read.
                QPainter p(&expected);
                p.drawPixmap(x, top, mark);
            }
            intact = true;
            // Compares the header's full height, not just the mark's 16 rows, so that text
            // reaching above or below the mark counts as well.
            for (int dx = 0; dx < 16 && intact; ++dx)
                for (int y = 0; y < header->height() && intact; ++y)
                    intact = shown.pixel(x + dx, y) == expected.pixel(x + dx, y);
        }
        QVERIFY(intact);
    }

    void sortMarkPictures()
    {
        const QRgb ink = qRgb(20, 40, 60);
        const QImage up = SortMarkPicture(0, QColor(ink)).toImage();
        const QImage down = SortMarkPicture(1, QColor(ink)).toImage();
        QCOMPARE(up.size(), QSize(16, 16));
        // Any trace of colour counts, even a nearly transparent pixel.
        auto opaque = [](const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 0; };
        // Up: apex at row 5, base at row 11 across columns 4 to 11.
        for (int x = 4; x <= 11; ++x)
            QCOMPARE(up.pixel(x, 11) | 0xff000000, ink);
        // The box is 16 pixels wide, so its middle falls between columns 7 and 8 and the apex
        // takes both.
        QVERIFY(opaque(up, 7, 5) && opaque(up, 8, 5));
        QVERIFY(!opaque(up, 7, 4) && !opaque(up, 3, 11) && !opaque(up, 12, 11));
        // Setting the alpha bits to full leaves only the colour to compare. One row above the base
        // the edges have moved in by one, from 4 and 11 to 5 and 10.
        QCOMPARE(up.pixel(5, 10) | 0xff000000, ink);  // left edge
        QCOMPARE(up.pixel(10, 10) | 0xff000000, ink); // right edge
        QVERIFY(!opaque(up, 7, 8));                   // hollow
        // Down: top at row 5, apex at row 11.
        for (int x = 4; x <= 11; ++x)
            QCOMPARE(down.pixel(x, 5) | 0xff000000, ink);
        QVERIFY(opaque(down, 7, 11) && !opaque(down, 7, 12));
        // The same edges as in the upward mark, mirrored: one row below the top they stand at 5
        // and 10.
        QCOMPARE(down.pixel(10, 6) | 0xff000000, ink);
        QCOMPARE(down.pixel(5, 6) | 0xff000000, ink);
    }

    // The marks of the lists are drawn in the header's text colour, so
    // they stand out from the header as its text does.
    void sortMarksShowInTheHeadersTextColour()
    {
        ListView list;
        const QColor text = list.header()->palette().color(QPalette::ButtonText);
        const QColor ground = list.header()->palette().color(QPalette::Button);
        // Makes sure that the header's text and ground lie more than half the grey scale apart;
        // otherwise a mark in the text's colour would prove nothing about standing out.
        QVERIFY(qAbs(qGray(text.rgb()) - qGray(ground.rgb())) > 128);
        for (const QPixmap& mark : imgList()) {
            const QImage image = mark.toImage();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        // Each pixel that is not fully transparent must have the text's colour,
                        // whatever its alpha.
                        QCOMPARE(image.pixel(x, y) | 0xff000000, text.rgb());
                        ++inked;
                    }
            // An empty picture would pass the loop without a single comparison. An outline like
            // the one in sortMarkPictures() has 8 pixels in its base and two in each of the six
            // other rows, 20 in all.
            QVERIFY(inked >= 20);
        }
    }
};

QTEST_MAIN(ListViewTest)
#include "test_listview.moc"
