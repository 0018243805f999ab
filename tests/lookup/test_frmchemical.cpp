// The resistance view window, driven through its widgets.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "lookup/frmChemical.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "ui_frmChemical.h"

#include <QtTest>

namespace {

// Chemical 1 has six grades that pass the design filters and one blank
// grade; chemical 2 is an own entry without grades.
const char* const kFixture[] = {
    "INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NickNameSE, NickNameEN, NickNameGE, NoteSE, NoteEN, NoteGE,"
    " Formula, Egen, Med) VALUES"
    " (1, 'Saltsyra', 'Hydrochloric acid', 'Salzsäure', 'Muriatsyra', 'Muriatic acid', 'Muriatsäure',"
    " 'Frätande', 'Corrosive', 'Ätzend', 'HCl', 0, -1),"
    " (2, 'Natronlut', 'Caustic soda', 'Natronlauge', NULL, NULL, NULL, NULL, NULL, NULL, 'NaOH', -1, -1)",
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES"
    " (1, '10%', '10 %', 0, -1), (2, '5%', '5 %', 0, -1)",
    "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (1, '20', 0, -1), (2, '100ºC', 0, -1)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Stål', 'Kolstål', 'Steel', 'Carbon steel', 0, -1), (2, 'Koppar', NULL, 'Copper', NULL, 0, -1),"
    " (3, 'Zink', 'Förzinkat', 'Zinc', 'Galvanised', 0, -1)",
    "INSERT INTO Plast (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'ABS', 'Akrylnitril', 'ABS', 'Acrylonitrile', 0, -1)",
    "INSERT INTO Tight (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'EPDM', 'Etenpropen', 'EPDM', 'Ethylene propylene', -1, -1)",
    "INSERT INTO Misc (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Glas', 'Borosilikat', 'Glass', 'Borosilicate', 0, -1)",
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES"
    " (1, 1, 2, 1, '+', 0), (1, 1, 1, 2, '-', 0), (1, 2, 1, 1, '0', 0), (1, -1, 2, 1, '+', 0)",
    "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (1, 1, 1, 1, '+', -1)",
    "INSERT INTO relTight (ChemID, ConcID, TempID, TightID, TheValue, Egen) VALUES (1, 2, 2, 1, '0', -1)",
    "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES (1, 1, 1, 1, ' ', 0)",
};

// The rows of chemical 1 as a fresh view lists them: by concentration text,
// then temperature text, equal rows in the order the groups delivered them
// (the metal Koppar before the plastic ABS, although "ABS" sorts first).
const QStringList kFreshRows = {
    "|100ºC|+|Stål|Kolstål (Metall)",
    "10%| 20|-|Koppar|",
    "10%| 20|+|ABS|Akrylnitril (Plast) (egna data)",
    "10%|100ºC|+|Stål|Kolstål (Metall)",
    "5%| 20|0|Stål|Kolstål (Metall)",
    "5%|100ºC|0|EPDM|Etenpropen (Tätning) (egna data)",
};

// Enough pixels of clearly different colour to be seen.
bool visiblyDifferent(const QImage& a, const QImage& b)
{
    // Images of different size cannot be compared pixel by pixel and count as different.
    if (a.size() != b.size())
        return true;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest change in one colour channel decides. A shift from 200 to 140 is 60 and
            // is ignored, while 200 to 136 is 64 and counts.
            if (std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) >= 64)
                ++changed;
        }
    // A few stray pixels do not count as a focus mark: 19 are too few, 20 are enough.
    return changed >= 20;
}

} // namespace

// Drives the resistance view through its own widgets and reads back what they show. A test first
// calls prepare, which builds the database and the recorder, and then open, which sets the static
// key and makes the window. Rows are compared as texts joined by "|", mostly against kFreshRows.
// Most tests also check the recorded message boxes, so an unexpected error message fails them.
class FrmChemicalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Declared after the folder and before the view, so that destruction in reverse order takes
    // the view first.
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<frmChemical> view;

    Ui::frmChemical* ui() { return view->form(); }
    ListView* list() { return ui()->lvwMaterial; }

    // Builds the database for one test: the fixture first, then an optional extra statement that
    // may change its rows. The language file is chosen here because the globals are started with
    // it. The recorder comes last, so it holds nothing but what happens from the opening on.
    void prepare(const QString& language = QStringLiteral("LangSE.ini"), const QString& setup = QString())
    {
        view.reset();
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty, language);
        folder->startGlobals();
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        if (!setup.isEmpty())
            Sql(setup);
        recorder = std::make_unique<RecordingPlatform>();
    }

    // Makes a view for the given chemical. The list is filled by the constructor, so tests that
    // only read the contents leave the window hidden. Clicks on headers, focus and layout need a
    // shown one.
    void open(int chemical, bool shown = false)
    {
        // Ends the old window before the new key is set. A plain assignment would build the new
        // view while the old one still existed.
        view.reset();
        frmChemical::setNyckel(chemical);
        view = std::make_unique<frmChemical>();
        if (shown) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        }
    }

private Q_SLOTS:
    void cleanup()
    {
        view.reset();
        recorder.reset();
        folder.reset();
    }

    void freshViewListsByConcentrationThenTemperature()
    {
        prepare();
        open(1);
        QCOMPARE(HeaderTexts(list()), (QStringList{"Koncentration", "Temperatur", "Värde", "Material", "Beskrivning"}));
        QCOMPARE(RowTexts(list()), kFreshRows);
        // The first row is the current one in a fresh list.
        QCOMPARE(list()->currentItem(), list()->item(0));
        QCOMPARE(ui()->lblResultat->text(), QStringLiteral("6 rad(er)"));
        QCOMPARE(ui()->lblFilter->text(), QStringLiteral(" Inget filter "));
        QCOMPARE(ui()->lblFilter->toolTip().left(13), QStringLiteral("Filter aktivt"));
        // The description column takes what is left of the list's width after 5560 twips. The sum
        // goes through twips and back so that it rounds as the view's own does.
        QCOMPARE(list()->columnWidth(4), TwipsToPixelsX(PixelsToTwipsX(list()->width()) - 5560));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void materialColumnShowsWholeNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name"); // metal 1's name in that language
        QTest::addColumn<bool>("fits");    // the window has room for it
        QTest::newRow("Svenska") << "LangSE.ini"
                                 << "Rostfritt syrafast stål" << true;
        QTest::newRow("English") << "LangEN.ini"
                                 << "Acid-proof stainless steel" << true;
        QTest::newRow("wider than the window") << "LangSE.ini" << QString(60, QLatin1Char('W')) << false;
    }

    // The material column widens to its longest name, taking the room from
    // the description, but stays inside the list.
    void materialColumnShowsWholeNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, fits);
        // Both language columns get the same name, since arg replaces each "%1". The data row's
        // language then decides which of them is displayed.
        prepare(language, QStringLiteral("UPDATE Metal SET Name = '%1', NameEN = '%1' WHERE ID = 1").arg(name));
        // The window must be shown, as the viewport has its real width only after the layout.
        open(1, true);
        const int room = list()->viewport()->width();
        int total = 0;
        for (int column = 0; column < 5; ++column)
            total += list()->columnWidth(column);
        // Leaving out the description gives the right edge of the material column, which must stay
        // inside the list even for a name that is too long.
        const int materialRight = total - list()->columnWidth(4);
        // The list's own measure of its widest material cell.
        const int widest = static_cast<QAbstractItemView*>(list())->sizeHintForColumn(3);
        // 1200 twips is the width this column has in the loading layout, so a larger value shows
        // that it was widened.
        QVERIFY(list()->columnWidth(3) > TwipsToPixelsX(1200));
        QVERIFY(materialRight <= room);
        if (fits) {
            // A name with room is shown in full, and the description gives way so that no sideways
            // scrolling is needed. Sixty W's do not fit, so that column stops short of its
            // content.
            QVERIFY(list()->columnWidth(3) >= widest);
            QVERIFY(total <= room);
        } else {
            QVERIFY(list()->columnWidth(3) < widest);
        }
    }

    void rebuildAfterASortStartsFromTheQueryOrder()
    {
        prepare();
        open(1, true);
        // Sorting by material puts ABS before Koppar. Both stand at 10% and 20, so the rebuild
        // below would show them the wrong way round if it started from this order.
        ClickHeader(list(), 3);
        // Leaving out the other materials rebuilds the same rows; ties must
        // not keep the material order.
        ui()->chkMaterial_3->click();
        QCOMPARE(RowTexts(list()), kFreshRows);
        // The rebuild also puts the sort back to the concentration, ascending.
        QCOMPARE(list()->sortKey(), 0);
        QVERIFY(!list()->sortDescending());
    }

    void filtersChooseTheRows_data()
    {
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("rows");

        // The grade with ConcID -1 has an empty concentration text. It is listed when no
        // concentration is chosen, but not under 10%.
        QTest::newRow("one concentration drops the all-concentrations grade")
            << "10%"
            << "" << QStringList{}
            << QStringList{"10%| 20|-|Koppar|", "10%| 20|+|ABS|Akrylnitril (Plast) (egna data)",
                           "10%|100ºC|+|Stål|Kolstål (Metall)"};
        QTest::newRow("one temperature") << ""
                                         << "100ºC" << QStringList{}
                                         << QStringList{"|100ºC|+|Stål|Kolstål (Metall)",
                                                        "10%|100ºC|+|Stål|Kolstål (Metall)",
                                                        "5%|100ºC|0|EPDM|Etenpropen (Tätning) (egna data)"};
        // The first three grade boxes start ticked and the fourth does not. Clicking all four
        // turns that round, so just the blank grade for Glas is left.
        QTest::newRow("blank grade shows as an empty cell")
            << ""
            << "" << QStringList{"chkVarde_0", "chkVarde_1", "chkVarde_2", "chkVarde_3"}
            << QStringList{"10%| 20||Glas|Borosilikat (Övrigt)"};
        // With no grade box ticked the grade filter is off instead of hiding everything. The 5%
        // keeps the expected list down to two rows.
        QTest::newRow("no grade box: every grade")
            << "5%"
            << "" << QStringList{"chkVarde_0", "chkVarde_1", "chkVarde_2"}
            << QStringList{"5%| 20|0|Stål|Kolstål (Metall)", "5%|100ºC|0|EPDM|Etenpropen (Tätning) (egna data)"};
        // Metals and seals are switched off. The group of Glas is still on, but its grade is blank
        // and filtered out, which leaves the plastic.
        QTest::newRow("groups left out") << ""
                                         << "" << QStringList{"chkMaterial_0", "chkMaterial_2"}
                                         << QStringList{"10%| 20|+|ABS|Akrylnitril (Plast) (egna data)"};
        // Unlike the grade boxes, the group boxes hide everything when none is ticked.
        QTest::newRow("no group box") << ""
                                      << ""
                                      << QStringList{"chkMaterial_0", "chkMaterial_1", "chkMaterial_2", "chkMaterial_3"}
                                      << QStringList{};
    }

    void filtersChooseTheRows()
    {
        QFETCH(QString, conc);
        QFETCH(QString, temp);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, rows);
        prepare();
        open(1);
        // findText gives -1 for a text that is not in the list, and that index makes the view ask
        // for a choice. A misspelt data row would therefore fail at the check for message boxes.
        if (!conc.isEmpty())
            ui()->cboConc->setCurrentIndex(ui()->cboConc->findText(conc));
        if (!temp.isEmpty())
            ui()->cboTemp->setCurrentIndex(ui()->cboTemp->findText(temp));
        for (const QString& name : clicks)
            view->findChild<QCheckBox*>(name)->click();

        QCOMPARE(RowTexts(list()), rows);
        // An empty result has a text of its own instead of "0 rad(er)".
        QCOMPARE(ui()->lblResultat->text(),
                 rows.isEmpty() ? QStringLiteral("Inga värden att visa") : QString::number(rows.size()) + " rad(er)");
        // The boxes are clicked one by one, so this covers the states in between as well as the
        // last one.
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void headerClicksSort_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("rows");
        // One number per column header: 0 marks ascending, 1 descending and -1 no mark.
        QTest::addColumn<QList<int>>("images");

        QTest::newRow("fresh view") << QList<int>{} << kFreshRows << QList<int>{0, -1, -1, -1, -1};
        // A fresh view is already sorted ascending on column 0, so the first click there turns it
        // round. As text "5%" is higher than "10%", and the empty concentration ends up last.
        QTest::newRow("first click on the concentration sorts it descending")
            << QList<int>{0}
            << QStringList{kFreshRows[4], kFreshRows[5], kFreshRows[1], kFreshRows[2], kFreshRows[3], kFreshRows[0]}
            << QList<int>{1, -1, -1, -1, -1};
        // The order is ABS, EPDM, Koppar, Stål. The three Stål rows 0, 3 and 4 are equal in this
        // column and keep their earlier order.
        QTest::newRow("another column sorts ascending")
            << QList<int>{3}
            << QStringList{kFreshRows[2], kFreshRows[5], kFreshRows[1], kFreshRows[0], kFreshRows[3], kFreshRows[4]}
            << QList<int>{-1, -1, -1, 0, -1};
        // Descending turns the materials round but not the equal rows: Stål still runs 0, 3, 4.
        // Simply reversing the ascending list would give 4, 3, 0.
        QTest::newRow("second click descending")
            << QList<int>{3, 3}
            << QStringList{kFreshRows[0], kFreshRows[3], kFreshRows[4], kFreshRows[1], kFreshRows[5], kFreshRows[2]}
            << QList<int>{-1, -1, -1, 1, -1};
        QTest::newRow("third click ascending again")
            << QList<int>{3, 3, 3}
            << QStringList{kFreshRows[2], kFreshRows[5], kFreshRows[1], kFreshRows[0], kFreshRows[3], kFreshRows[4]}
            << QList<int>{-1, -1, -1, 0, -1};
        // Equal temperatures keep the order left by the sort before. The second click on the
        // material gave 0, 3, 4, 1, 5, 2, so " 20" takes 4, 1, 2 and "100ºC" takes 0, 3, 5.
        QTest::newRow("a new column starts ascending")
            << QList<int>{3, 3, 1}
            << QStringList{kFreshRows[4], kFreshRows[1], kFreshRows[2], kFreshRows[0], kFreshRows[3], kFreshRows[5]}
            << QList<int>{-1, 0, -1, -1, -1};
        // The Swedish grade header "Värde" never carries a mark. In the
        // alphabet "-" comes before "+".
        QTest::newRow("grade column") << QList<int>{2} << QStringList{kFreshRows[1], kFreshRows[0], kFreshRows[2],
                                                                      kFreshRows[3], kFreshRows[4], kFreshRows[5]}
                                      << QList<int>{-1, -1, -1, -1, -1};
    }

    void headerClicksSort()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, images);
        prepare();
        // ClickHeader needs a shown window.
        open(1, true);
        for (int column : clicks)
            ClickHeader(list(), column);
        QCOMPARE(RowTexts(list()), rows);
        QCOMPARE(HeaderImages(list()), images);
    }

    void sortStateOutlivesTheWindow()
    {
        prepare();
        open(1, true);
        // The first click on column 1 sorts it ascending, and this column is what the next window
        // remembers.
        ClickHeader(list(), 1);
        QVERIFY(!list()->sortDescending());
        view->reject();

        // No rebuild for a missing chemical, so the kept column decides:
        // the same column again turns the sort around.
        open(999, true);
        QCOMPARE(HeaderTexts(list()), (QStringList{"Värde", "Material", "Beskrivning"}));
        // Column 1 was the temperature in the first window and is the material in this one. The
        // kept state is a column number, so the click counts as the second on the same column and
        // sorts descending.
        ClickHeader(list(), 1);
        QCOMPARE(list()->sortKey(), 1);
        QVERIFY(list()->sortDescending());
        QCOMPARE(HeaderImages(list()), (QList<int>{-1, 1, -1}));
    }

    void missingChemicalKeepsTheLoadingLayout()
    {
        prepare();
        open(999);
        QCOMPARE(HeaderTexts(list()), (QStringList{"Värde", "Material", "Beskrivning"}));
        // The loading layout has the grade first and the material second, without columns for
        // concentration and temperature.
        QCOMPARE(list()->columnWidth(0), TwipsToPixelsX(620));
        QCOMPARE(list()->columnWidth(1), TwipsToPixelsX(1200));
        QCOMPARE(list()->itemCount(), 0);
        QCOMPARE(ui()->txtFields_0->text(), QString());
        QCOMPARE(ui()->txtFields_2->text(), QString());
        // Even the row count stays empty, so a missing chemical differs from one without matching
        // grades, which gets "Inga värden att visa".
        QCOMPARE(ui()->lblResultat->text(), QString());
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void headerBoxesShowTheRow_data()
    {
        QTest::addColumn<int>("chemical");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::newRow("delivered entry") << 1 << "HCl"
                                         << "Saltsyra" << false;
        QTest::newRow("own entry") << 2 << "NaOH"
                                   << "Natronlut" << true;
    }

    void headerBoxesShowTheRow()
    {
        QFETCH(int, chemical);
        QFETCH(QString, formula);
        QFETCH(QString, name);
        QFETCH(bool, own);
        prepare();
        open(chemical);
        QCOMPARE(ui()->txtFields_0->text(), QString::number(chemical));
        QCOMPARE(ui()->oFormula1->plainText(), formula);
        QVERIFY(ui()->oFormula1->isReadOnly());
        QCOMPARE(ui()->txtFields_2->text(), name);
        // The window is not shown in this test, so isVisible would be false for both rows.
        // isHidden tells whether the label itself was hidden.
        QCOMPARE(!ui()->lblAndrad->isHidden(), own);
    }

    void dataLanguageRebindsTheBoxesOnly_data()
    {
        QTest::addColumn<QString>("language");
        // The number of the language button to click, or -1 to leave the view as it opens.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("description");

        QTest::newRow("English interface opens in English")
            << "LangEN.ini" << -1 << QStringList{"Hydrochloric acid", "Muriatic acid", "Corrosive"}
            << "Carbon steel - metal (Metall)";
        QTest::newRow("Swedish interface opens in Swedish")
            << "LangSE.ini" << -1 << QStringList{"Saltsyra", "Muriatsyra", "Frätande"} << "Kolstål (Metall)";
        QTest::newRow("German option") << "LangSE.ini" << 1 << QStringList{"Salzsäure", "Muriatsäure", "Ätzend"}
                                       << "Kolstål (Metall)";
        QTest::newRow("English option under Swedish")
            << "LangSE.ini" << 0 << QStringList{"Hydrochloric acid", "Muriatic acid", "Corrosive"}
            << "Kolstål (Metall)";
        // Under an English interface the boxes turn Swedish, while the list keeps "Carbon steel".
        QTest::newRow("back to Swedish under English")
            << "LangEN.ini" << 2 << QStringList{"Saltsyra", "Muriatsyra", "Frätande"}
            << "Carbon steel - metal (Metall)";
    }

    void dataLanguageRebindsTheBoxesOnly()
    {
        QFETCH(QString, language);
        QFETCH(int, option);
        QFETCH(QStringList, boxes);
        QFETCH(QString, description);
        prepare(language);
        open(1, true);
        // Kept to compare the item itself later. A rebuild would make new items, even if their
        // texts were the same.
        const QTreeWidgetItem* first = list()->item(0);
        if (option >= 0)
            view->findChild<QRadioButton*>(QStringLiteral("opt1Sprak_%1").arg(option))->click();

        QCOMPARE((QStringList{ui()->txtFields_2->text(), ui()->txtFields_10->text(), ui()->txtFields_5->text()}),
                 boxes);
        // The list is not rebuilt and stays in the interface language.
        QCOMPARE(list()->item(0), first);
        QCOMPARE(list()->item(0)->text(4), description);
        // The number and the formula do not depend on the language and must survive the switch.
        QCOMPARE(ui()->txtFields_0->text(), QStringLiteral("1"));
        QCOMPARE(ui()->oFormula1->plainText(), QStringLiteral("HCl"));
    }

    void firstActivation()
    {
        prepare();
        open(1, true);
        QCOMPARE(ui()->chkFilter->toolTip(),
                 QStringLiteral("Bara de material som är valda i Inställningar visas. "
                                "Klicka för att visa alla material."));
        // The concentration list gets the focus when the window opens, with both step lists at
        // their entry for everything.
        QCOMPARE(view->focusWidget(), ui()->cboConc);
        QCOMPARE(ui()->cboConc->currentText(), QStringLiteral("(Alla koncentrationer)"));
        QCOMPARE(ui()->cboTemp->currentText(), QStringLiteral("(Alla)"));
    }

    void filterToggle_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("atOpening");
        QTest::addColumn<int>("allMaterials");
        QTest::addColumn<int>("shownMaterials");

        // A Zink grade added after opening appears only if the list is rebuilt.
        QTest::newRow("nothing hidden: no rebuild") << ""
                                                    << " Inget filter " << 7 << 7 << 7;
        // Zink is hidden, so its first grade is missing at opening and 6 rows are left. Showing
        // all materials rebuilds the list and finds both Zink grades, which makes 8. Switching
        // back gives 6 again.
        QTest::newRow("a material hidden: rebuilds") << "UPDATE Metal SET Med = 0 WHERE ID = 3"
                                                     << " Filter aktivt " << 6 << 8 << 6;
    }

    void filterToggle()
    {
        QFETCH(QString, setup);
        QFETCH(QString, label);
        QFETCH(int, atOpening);
        QFETCH(int, allMaterials);
        QFETCH(int, shownMaterials);
        prepare(QStringLiteral("LangSE.ini"), setup);
        // Goes in before opening. With Zink shown, it makes the six rows of the fixture seven.
        Sql(QStringLiteral("INSERT INTO relMetal VALUES (1, 1, 1, 3, '+', 0)"));
        open(1, true);
        QCOMPARE(ui()->lblFilter->text(), label);
        QCOMPARE(list()->itemCount(), atOpening);
        // Goes in behind the open view's back. If the count stays at 7 after the click, the list
        // was not built again.
        Sql(QStringLiteral("INSERT INTO relMetal VALUES (1, 2, 2, 3, '+', 0)"));

        ui()->chkFilter->click();
        // The button names what the next click will do, and it changes even when nothing is hidden
        // and the list stays as it is.
        QCOMPARE(ui()->chkFilter->text(), QStringLiteral("Visa valda material"));
        QCOMPARE(ui()->chkFilter->toolTip(),
                 QStringLiteral("Alla material visas. Klicka för att bara visa de material "
                                "som är valda i Inställningar."));
        QCOMPARE(list()->itemCount(), allMaterials);

        ui()->chkFilter->click();
        QCOMPARE(ui()->chkFilter->text(), QStringLiteral("Visa alla material"));
        QCOMPARE(ui()->chkFilter->toolTip().left(20), QStringLiteral("Bara de material som"));
        QCOMPARE(list()->itemCount(), shownMaterials);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void missingStepChoiceIsReported_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("message");
        QTest::newRow("concentration") << "cboConc"
                                       << "Välj en koncentration.";
        QTest::newRow("temperature") << "cboTemp"
                                     << "Välj en temperatur.";
    }

    void missingStepChoiceIsReported()
    {
        QFETCH(QString, combo);
        QFETCH(QString, message);
        prepare();
        open(1, true);
        auto* box = view->findChild<QComboBox*>(combo);
        // Moves the focus away from both step lists, so that the check below proves the view moved
        // it to the one without a choice.
        ui()->lvwMaterial->setFocus();
        box->setCurrentIndex(-1);

        QCOMPARE(recorder->boxTexts(), QStringList{message});
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Exclamation));
        QCOMPARE(recorder->boxes[0].title, std::optional<QString>(gTitel));
        QCOMPARE(view->focusWidget(), box);
        // The refused choice leaves the rows from before in the list.
        QCOMPARE(RowTexts(list()), kFreshRows);
    }

    void failedStepListsAreReportedAtOpening()
    {
        prepare();
        // Both step lists draw on the grade tables, seals included, so neither can be filled
        // without this one.
        Sql(QStringLiteral("DROP TABLE relTight"));
        open(1);
        const QStringList texts = recorder->boxTexts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[0].endsWith(QStringLiteral("in procedure FyllKonc in Form frmChemical")));
        QVERIFY(texts[1].endsWith(QStringLiteral("in procedure FyllTemp in Form frmChemical")));
        // The failed filling leaves no concentration to choose, which is reported next. No message
        // about the temperature follows, so the first missing choice ends the attempt.
        QCOMPARE(texts[2], QStringLiteral("Välj en koncentration."));
        // The list was never rebuilt and still has the three columns of the loading layout.
        QCOMPARE(HeaderTexts(list()).size(), 3);
    }

    void escapeCloses_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        // A closed step list leaves Esc to the cancel button.
        QTest::newRow("concentration list") << "cboConc" << true;
        QTest::newRow("temperature list") << "cboTemp" << true;
        QTest::newRow("resistance list") << "lvwMaterial" << true;
        QTest::newRow("name box") << "txtFields_2" << true;
    }

    void escapeCloses()
    {
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        prepare();
        open(1, true);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        auto* target = view->findChild<QWidget*>(focus);
        target->setFocus();
        PressKey(target, Qt::Key_Escape);

        QCOMPARE(view->isVisible(), !closes);
        // Closing by Esc clears the static key as well. A window that stayed open would still have
        // its chemical, number 1.
        QCOMPARE(frmChemical::nyckel(), closes ? -1 : 1);
    }

    void escapeRightAfterOpeningCloses()
    {
        prepare();
        open(1, true);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        // No widget is given the focus here, so Esc goes to where the opening itself left it.
        QCOMPARE(view->focusWidget(), ui()->cboConc);
        PressKey(view->focusWidget(), Qt::Key_Escape);
        QVERIFY(!view->isVisible());
    }

    void escapeInAnOpenMenuOrListClosesOnlyThat_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("menu") << "mnuRedigera";
        QTest::newRow("concentration drop-down") << "cboConc";
        QTest::newRow("temperature drop-down") << "cboTemp";
    }

    void escapeInAnOpenMenuOrListClosesOnlyThat()
    {
        QFETCH(QString, opened);
        prepare();
        open(1, true);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QWidget* popup = nullptr;
        // The same name is looked up as a combo box. For the menu this finds nothing, because
        // mnuRedigera is no QComboBox, and the other branch opens it.
        if (auto* box = view->findChild<QComboBox*>(opened)) {
            box->setFocus();
            box->showPopup();
            // The key has to go to the list inside the drop-down, which takes the keys while it is
            // open.
            popup = box->view();
        } else {
            list()->setFocus(); // where Esc would close the window
            ui()->menubar->setActiveAction(ui()->mnuRedigera->menuAction());
            popup = ui()->mnuRedigera;
        }
        // Opening and closing a popup may take a few turns of the event loop, so both are waited
        // for.
        QTRY_VERIFY(popup->isVisible());
        PressKey(popup, Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(view->isVisible());
        // An unchanged key shows that the closing code did not run, not just that the window is
        // still visible.
        QCOMPARE(frmChemical::nyckel(), 1);
    }

    void onlyCtrlCExports_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("exports");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << false;
        QTest::newRow("Copy key") << int(Qt::Key_Copy) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }

    void onlyCtrlCExports()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, exports);
        prepare();
        open(1, true);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        // A known text, so that a key without effect can be told from an export.
        recorder->clipboard = QStringLiteral("kept");
        // The text box is tried as well as the list, because a line edit has copy keys of its own.
        for (QWidget* target : std::initializer_list<QWidget*>{list(), ui()->txtFields_2}) {
            target->setFocus();
            // The Copy key has no character, which keyClick insists on.
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), QString(), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(recorder->clipboard != QStringLiteral("kept"), exports);
        // One message per widget when the key exports, so two in all.
        QCOMPARE(recorder->boxes.size(), exports ? 2 : 0);
        QVERIFY(view->isVisible());
    }

    // Tabbing round the window: each stop looks different while it holds
    // the focus than after the focus has moved on.
    void everyTabStopShowsTheFocus()
    {
        prepare();
        open(1, true);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QWidget* first = view->focusWidget();
        QVERIFY(first);
        // Names are collected instead of stopping at the first, so one run reports each stop
        // without a visible mark.
        QStringList unmarked;
        QStringList stops;
        QWidget* stop = first;
        do {
            // The picture with focus must be taken before Tab is sent. The one without focus is
            // taken afterwards from the same widget.
            const QImage focused = stop->grab().toImage();
            QTest::keyClick(stop, Qt::Key_Tab);
            QWidget* next = view->focusWidget();
            // A widget that keeps Tab for itself would hold the focus and fail here.
            QVERIFY(next && next != stop);
            if (!visiblyDifferent(stop->grab().toImage(), focused))
                unmarked << stop->objectName();
            stops << stop->objectName();
            stop = next;
        } while (stop != first && stops.size() < 40);
        QCOMPARE(stop, first);
        QVERIFY2(unmarked.isEmpty(),
                 qPrintable(unmarked.join(QLatin1Char(' ')) + QStringLiteral(" of ") + stops.join(QLatin1Char(' '))));
    }

    void closingForgetsTheChemical()
    {
        prepare();
        open(1, true);
        // The close button must clear the static key like Esc does, so that no chemical is left
        // over for the next window.
        ui()->cmdStang->click();
        QVERIFY(!view->isVisible());
        QCOMPARE(frmChemical::nyckel(), -1);
    }

    void resizeStretchesTheList_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("heightChanges");
        QTest::newRow("larger") << QSize(900, 700) << true;
        // At this height the list keeps the height it had, while its width still follows the
        // window.
        QTest::newRow("too low for the list") << QSize(700, 300) << false;
    }

    void resizeStretchesTheList()
    {
        QFETCH(QSize, size);
        QFETCH(bool, heightChanges);
        prepare();
        open(1, true);
        const int heightBefore = list()->height();
        view->resize(size);
        // The window system may carry out the new size later, so the test waits for it before
        // measuring.
        QTRY_COMPARE(view->size(), size);

        // The sums start from the outer size with the window frame, not from the client area. The
        // list ends 120 twips short of that width and 820 short of that height.
        const QRect outer = view->frameGeometry();
        const int expectedWidth = PixelsToTwipsX(outer.width()) - PixelsToTwipsX(list()->x()) - 120;
        // At 96 dots per inch one pixel is 15 twips, so the result may be one pixel off through
        // rounding.
        QVERIFY(qAbs(PixelsToTwipsX(list()->width()) - expectedWidth) <= 15);
        if (heightChanges) {
            const int expectedHeight = PixelsToTwipsY(outer.height()) - PixelsToTwipsY(list()->y()) - 820;
            QVERIFY(qAbs(PixelsToTwipsY(list()->height()) - expectedHeight) <= 15);
        } else {
            QCOMPARE(list()->height(), heightBefore);
        }
    }
};

QTEST_MAIN(FrmChemicalTest)
#include "test_frmchemical.moc"
