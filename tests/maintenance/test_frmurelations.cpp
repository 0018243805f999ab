// The value editor, driven through its widgets.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "data/RowKeys.h"
#include "maintenance/frmURelations.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "ui_frmURelations.h"

#include <QtTest>

namespace {

// Chemical 1 has grade rows at 10% and 20ºC: per group one own row, one
// delivered row and one material without a row. Chemical 2 has a row for
// Aluminium there, which must not count for chemical 1. Rows with Med 0
// are never offered.
const char* const kFixture[] = {
    "INSERT INTO Chemical (ID, NameSE, NameEN, FormulaRTF, Egen, Med) VALUES"
    " (1, 'Saltsyra', 'Hydrochloric acid', '{\\rtf1 HCl}', 0, -1),"
    " (2, 'Natronlut', 'Caustic soda', NULL, -1, -1),"
    " (3, 'Dold', 'Hidden', NULL, 0, 0),"
    " (4, NULL, NULL, NULL, 0, -1)",
    // "(aceton)" sorts before "(Alla)" only when case is ignored; the
    // last three are in alphabetical order only by the language's
    // alphabet, not by their character codes.
    "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, Egen, Med) VALUES"
    " (1, '10%', '10 %', 0, -1), (2, '5%', '5 %', -1, -1), (3, '7%', '7 %', 0, 0),"
    " (4, '(aceton)', '(acetone)', 0, -1), (5, '<5%', '<5 %', 0, -1), (6, 'Åtta', 'Åtta', 0, -1),"
    " (7, 'Ärtig', 'Ärtig', 0, -1)",
    "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES"
    " (1, '20ºC', 0, -1), (2, '100ºC', -1, -1), (3, '60ºC', 0, 0), (4, '5ºC', 0, -1)",
    "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Stål', 'Kolstål', 'Steel', 'Carbon steel', 0, -1), (2, 'Koppar', NULL, NULL, NULL, 0, -1),"
    " (3, 'Zink', 'Förzinkat', 'Zinc', 'Galvanised', 0, 0), (4, 'Aluminium', 'Lätt', 'Aluminium', 'Light', 0, -1)",
    "INSERT INTO Plast (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'PVC', 'Vinyl', 'PVC', 'Vinyl', 0, -1), (2, 'ABS', NULL, 'ABS', NULL, 0, -1)",
    "INSERT INTO Tight (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'EPDM', NULL, 'EPDM', NULL, 0, -1), (2, 'FKM', 'Fluorgummi', '  ', '', 0, -1)",
    "INSERT INTO Misc (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES"
    " (1, 'Glas', NULL, 'Glass', NULL, 0, -1), (2, 'Betong', NULL, 'Concrete', NULL, 0, -1),"
    " (3, 'Trä', NULL, 'Wood', NULL, 0, -1)",
    "INSERT INTO relMetal (ChemID, ConcID, TempID, MetalID, TheValue, Egen) VALUES"
    " (1, 1, 1, 1, '+', -1), (1, 1, 1, 2, '-', 0), (2, 1, 1, 4, '+', -1), (1, -1, 1, 1, '0', 0),"
    " (1, 1, 2, 4, '0', 0)",
    "INSERT INTO relPlast (ChemID, ConcID, TempID, PlastID, TheValue, Egen) VALUES (1, 1, 1, 1, '+', 0)",
    "INSERT INTO relMisc (ChemID, ConcID, TempID, MiscID, TheValue, Egen) VALUES"
    " (1, 1, 1, 1, '0', -1), (1, 1, 1, 2, ' ', 0)",
};

// The tab index is the key to both arrays: entry n names the grade table of tab n, and
// kMaterialColumns entry n the column in it that holds the material's ID. The two must keep the
// same order. The names are pasted into SQL text because a table or column name cannot be a bound
// parameter.
const char* const kValueTables[4] = {"relMetal", "relPlast", "relTight", "relMisc"};
const char* const kMaterialColumns[4] = {"MetalID", "PlastID", "TightID", "MiscID"};

// The texts come back in the order shown and are not sorted here, so a comparison with an expected
// list checks the order as well as the content.
QStringList textsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList textsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads only column 0, the name, so the sort tests can compare plain name lists without the
// descriptions.
QStringList namesOf(const ListView* list)
{
    QStringList out;
    for (int i = 0; i < list->itemCount(); ++i)
        out << list->item(i)->text(0);
    return out;
}

// "TheValue|Egen" of one grade row, "" when there is none.
QString storedRow(int tab, int chem, int conc, int temp, int material)
{
    // The grade and the Egen flag are joined into one string so that a single comparison checks
    // both. With the fixture, storedRow(0, 1, 1, 1, 1) gives "+|-1" and storedRow(0, 1, 1, 1, 2)
    // gives "-|0". Each arg() call fills the lowest numbered placeholder left, so the calls must
    // stay in this order.
    return SqlValue(QStringLiteral("SELECT TheValue || '|' || Egen FROM %1 WHERE ChemID = %2 AND ConcID = %3"
                                   " AND TempID = %4 AND %5 = %6")
                        .arg(QLatin1String(kValueTables[tab]))
                        .arg(chem)
                        .arg(conc)
                        .arg(temp)
                        .arg(QLatin1String(kMaterialColumns[tab]))
                        .arg(material));
}

int rowCount(int tab)
{
    // Counts the rows of all chemicals, not just the chosen one. A save that adds a row where it
    // should update one, or a delete that takes too much, shows up as a wrong total.
    return SqlValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(kValueTables[tab])).toInt();
}

} // namespace

// QtTest runs each private slot as a test, once for every row that its _data companion adds. A
// test calls prepare() for a fresh database, then open() for the window, then works the widgets
// through the helpers and compares what is shown, what is stored and what the recorder caught. The
// helpers use the window without a null check, so open() must come first.
class FrmURelationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Stands in for the platform's message boxes and beeps. An empty boxTexts() is how a test
    // proves that no message was shown.
    std::unique_ptr<RecordingPlatform> recorder;
    // Declared last and therefore destroyed first, while the recorder and the folder still exist.
    std::unique_ptr<frmURelations> window;

    Ui::frmURelations* ui() { return window->form(); }
    ListView* list(int tab) { return window->materialList(tab); }

    // Each call builds a new data folder and runs the whole fixture, so what one data row saves or
    // deletes cannot reach the next. A test that needs extra rows or another global adds them
    // after this call and before open().
    void prepare(const QString& language = QStringLiteral("LangSE.ini"))
    {
        window.reset();
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty, language);
        // The globals are started before the fixture runs, because Sql() takes no database
        // argument and relies on the one already opened.
        folder->startGlobals();
        // The statements hold letters such as Å and the º sign as UTF-8 bytes, so they are decoded
        // explicitly. The rows also refer to each other by fixed IDs, which the tests repeat as
        // plain numbers.
        for (const char* sql : kFixture)
            Sql(QString::fromUtf8(sql));
        recorder = std::make_unique<RecordingPlatform>();
    }

    // Can be called again within one test: it replaces only the window and leaves the database and
    // the globals as they are. The sort test uses this to see what outlives a window.
    void open()
    {
        window.reset();
        window = std::make_unique<frmURelations>();
        window->show();
        window->activateWindow();
        // The focus tests need an active window, since QApplication::focusWidget() is null while
        // the application has none. QVERIFY returns from the function it stands in without a
        // value, which is why this helper and the ones below that use it are void.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Selects by a real mouse click, so the window reacts as it does for a user. The name must be
    // the text in the shown language and must match exactly.
    void chooseChemical(const QString& name)
    {
        const QList<QListWidgetItem*> found = ui()->lstReagex->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // The click position is taken from the item's rectangle in the viewport. An item scrolled
        // out of view would put that point outside the visible part and the click would miss it.
        ui()->lstReagex->scrollToItem(found.first());
        QTest::mouseClick(ui()->lstReagex->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ui()->lstReagex->visualItemRect(found.first()).center());
        QVERIFY(found.first()->isSelected());
    }

    // Sets the index from code, which emits currentIndexChanged but not activated. Choosing the
    // text that is already current emits nothing.
    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        // Without this check a misspelt text would give -1, and setCurrentIndex(-1) would quietly
        // clear the box instead of failing the test.
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
    }

    // The three choices that open the material lists.
    void chooseAll(const QString& chemical, const QString& conc, const QString& temp)
    {
        chooseChemical(chemical);
        choose(ui()->cboConc, conc);
        choose(ui()->cboTemp, temp);
    }

    // The tab widget emits currentChanged only when the index really changes, so showTab(0) on a
    // new window has no effect.
    void showTab(int tab) { ui()->SSTab1->setCurrentIndex(tab); }

    // Returns the first item with that name, or null. The fixture gives the shown materials of one
    // list different names, so the first hit is the only one. The lookup goes by name because the
    // position changes with language and sorting.
    QTreeWidgetItem* itemNamed(int tab, const QString& name)
    {
        for (int i = 0; i < list(tab)->itemCount(); ++i)
            if (list(tab)->item(i)->text(0) == name)
                return list(tab)->item(i);
        return nullptr;
    }

    // The tab must be the one shown and the tab control must be enabled, or the click does not
    // reach the item. Passing ControlModifier on a selected item deselects it, which several tests
    // use to get a list without a selection.
    void clickMaterial(int tab, const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTreeWidgetItem* item = itemNamed(tab, name);
        QVERIFY(item);
        QTest::mouseClick(list(tab)->viewport(), Qt::LeftButton, modifiers, list(tab)->visualItemRect(item).center());
    }

    // Aims at a point one row height below the last item. If that item ends at y = 59 and is 20
    // high, the click lands at y = 79, in the empty area. The check against the viewport catches a
    // list that is too full to have such an area.
    void clickBlank(int tab)
    {
        const QRect last = list(tab)->visualItemRect(list(tab)->item(list(tab)->itemCount() - 1));
        const QPoint below(last.center().x(), last.bottom() + last.height());
        QVERIFY(list(tab)->viewport()->rect().contains(below));
        QTest::mouseClick(list(tab)->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    }

    // A grade picked by the user, also the one already shown.
    void chooseGrade(int index)
    {
        ui()->cboVarde->setCurrentIndex(index);
        // setCurrentIndex never emits activated, which Qt reserves for a choice made by the user.
        // It is sent by hand here, and it goes out also when the index was already current, as
        // when a user picks the same entry again.
        Q_EMIT ui()->cboVarde->activated(index);
    }

    // Gives the visible markers as one string in fixed order, so both together read
    // "txtEgen,txtKopplad". isHidden() looks only at the marker's own state, whereas isVisible()
    // would also depend on its parents being shown.
    QString markers()
    {
        QStringList shown;
        if (!ui()->txtEgen->isHidden())
            shown << "txtEgen";
        if (!ui()->txtKopplad->isHidden())
            shown << "txtKopplad";
        return shown.isEmpty() ? QStringLiteral("none") : shown.join(QLatin1Char(','));
    }

    // Same idea as markers(): "save" stands for cmdKoppla_0 and "delete" for cmdKoppla_1, in that
    // order, and "none" means that both are disabled.
    QString buttons()
    {
        QStringList enabled;
        if (ui()->cmdKoppla_0->isEnabled())
            enabled << "save";
        if (ui()->cmdKoppla_1->isEnabled())
            enabled << "delete";
        return enabled.isEmpty() ? QStringLiteral("none") : enabled.join(QLatin1Char(','));
    }

    QString focusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QString();
        // When the tabs have the focus, the focus widget is the tab bar that QTabWidget creates
        // internally, not the tab widget itself. It is reported under the name of the tab widget
        // so that the expected lists can use the form's own names.
        if (focus == ui()->SSTab1->tabBar())
            return QStringLiteral("SSTab1");
        return focus->objectName();
    }

private Q_SLOTS:
    // QtTest calls this after every test and every data row, also after a failed one. The window
    // goes first, while the recorder and the database it may still use are there.
    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void windowAsDesigned()
    {
        prepare();
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Beständighetsvärden: Metaller"));
        // The form is measured in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the
        // expected size there is 380 by 402 pixels. Equal minimum and maximum sizes, checked next,
        // mean that the user cannot resize the window.
        QCOMPARE(window->size(), QSize(TwipsToPixelsX(5700), TwipsToPixelsY(6030)));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Icons have no equality operator. Copies of one QIcon share a cache key, so equal keys
        // prove that the window uses the application's icon.
        QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        const QStringList tabs = {ui()->SSTab1->tabText(0), ui()->SSTab1->tabText(1), ui()->SSTab1->tabText(2),
                                  ui()->SSTab1->tabText(3)};
        QCOMPARE(tabs, (QStringList{"Metaller", "Plaster", "Tätningsmaterial", "Övriga material"}));
        QCOMPARE(ui()->SSTab1->currentIndex(), 0);
        QCOMPARE(ui()->cboVarde->toolTip(), QStringLiteral("Aktuellt värde för relationen"));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them. The object name is passed along so that a failure says which button
        // it was.
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
        for (QLabel* marker :
             {ui()->txtEgenKem, ui()->txtEgenKon, ui()->txtEgenTemp, ui()->txtEgen, ui()->txtKopplad}) {
            QVERIFY(marker->isHidden());
            QVERIFY(marker->font().bold());
            QCOMPARE(marker->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        QCOMPARE(ui()->txtKopplad->text(), QStringLiteral("Original"));
        QCOMPARE(ui()->txtEgen->text(), QStringLiteral("(egen)"));
        QCOMPARE(ui()->cboVarde->currentIndex(), -1);
        // The save is enabled in a new window although nothing is chosen yet. The first row of
        // checksComeInOrder depends on this, because it presses the button to get the first
        // message.
        QCOMPARE(buttons(), QStringLiteral("save"));
        QVERIFY(!ui()->SSTab1->isEnabled());
        QCOMPARE(list(0)->geometry().size(), TwipsRect(0, 0, 5295, 1815).size());
        // The list sits on a tab page, so its own geometry is relative to that page. mapTo()
        // converts its corner to the coordinates of the tab control, in which the expected
        // position is given; the zero width and height are not looked at.
        QCOMPARE(list(0)->mapTo(ui()->SSTab1, QPoint(0, 0)), TwipsRect(240, 420, 0, 0).topLeft());

        // Escape is sent to a button, not to the dialog, to show that it closes the window from
        // wherever the focus is, with the result Rejected.
        PressKey(ui()->cmdKoppla_0, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // Two tabs are enough to show that the fifth stop is the list of the current tab and not
    // always the first list.
    void focusFollowsTheDesignedOrder_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("list");
        QTest::newRow("metals") << 0 << "Stål"
                                << "lvwMetal";
        QTest::newRow("other materials") << 3 << "Betong"
                                         << "lvwMisc";
    }

    void focusFollowsTheDesignedOrder()
    {
        QFETCH(int, tab);
        QFETCH(QString, material);
        QFETCH(QString, list);
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        showTab(tab);
        clickMaterial(tab, material);
        // Tab skips disabled widgets, so both buttons must be enabled for the full order to
        // appear. The look-up of Betong enables only the delete; picking a grade adds the save.
        chooseGrade(0);
        QCOMPARE(buttons(), QStringLiteral("save,delete"));
        ui()->lstReagex->setFocus();
        QStringList order{focusName()};
        // Eight key presses plus the starting point make the nine expected names. Each press goes
        // to the widget that has the focus at that moment, so the walk follows the real chain.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focusName();
        }
        QCOMPARE(order,
                 (QStringList{"lstReagex", "cboConc", "cboTemp", "SSTab1", list, "cboVarde", "cmdKoppla_0",
                              "cmdKoppla_1", "cmdClose"}));
    }

    // The rows compare the same fixture in different languages. Material texts are written as
    // name|description, so "Koppar|" is a material with no description.
    void listsHoldTheShownRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QStringList>("chemicals");
        QTest::addColumn<QStringList>("concentrations");
        QTest::addColumn<QStringList>("metals");
        QTest::addColumn<QStringList>("seals");
        QTest::addColumn<QString>("fourthGrade");

        // A material without a text in the language shows its Swedish one,
        // at the place of its empty text.
        const QStringList english = {"", "Caustic soda", "Hydrochloric acid"};
        // Texts are compared as texts, so "10 %" comes before "5 %". English treats Å and Ä as
        // forms of A, which puts "Ärtig" before "Åtta" by their second letters; in the Swedish row
        // Å is a letter of its own that comes before Ä, and the two change places.
        const QStringList englishConc = {"(acetone)", "(All)", "<5 %", "10 %", "5 %", "Ärtig", "Åtta"};
        const QStringList englishMetals = {"Koppar|", "Aluminium|Light", "Steel|Carbon steel"};
        // The English name of FKM is two spaces and its description is empty. Both count as
        // missing, so the Swedish texts are shown, but the row is still sorted by the blank name
        // and lands before EPDM. In the Swedish row the order is the other way round.
        const QStringList englishSeals = {"FKM|Fluorgummi", "EPDM|"};
        QTest::newRow("Svenska") << "LangSE.ini"
                                 << "" << QStringList{"", "Natronlut", "Saltsyra"}
                                 << QStringList{"(aceton)", "(Alla)", "<5%", "10%", "5%", "Åtta", "Ärtig"}
                                 << QStringList{"Aluminium|Lätt", "Koppar|", "Stål|Kolstål"}
                                 << QStringList{"EPDM|", "FKM|Fluorgummi"} << "    Uppgift saknas";
        QTest::newRow("English") << "LangEN.ini"
                                 << "" << english << englishConc << englishMetals << englishSeals << "    No data";
        // Keeps the English text file but sets a language name that is neither of the two known
        // ones. The expected lists are the English ones, so any name other than the Swedish must
        // lead to the English columns.
        QTest::newRow("another language name reads the English columns")
            << "LangEN.ini"
            << "Deutsch" << english << englishConc << englishMetals << englishSeals << "    No data";
    }

    void listsHoldTheShownRows()
    {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        QFETCH(QStringList, chemicals);
        QFETCH(QStringList, concentrations);
        QFETCH(QStringList, metals);
        QFETCH(QStringList, seals);
        QFETCH(QString, fourthGrade);
        prepare(language);
        // Must stand between prepare() and open(): before, starting the globals could overwrite
        // the name, and after, the lists would already be filled.
        if (!languageName.isEmpty())
            gSprak = languageName;
        open();

        QCOMPARE(textsOf(ui()->lstReagex), chemicals);
        // Chemical 4 has no name in either language, so its empty text sorts first. Its ID is
        // stored with the item, and the checks show that position and ID are independent: position
        // 0 holds ID 4 and position 2 holds ID 1.
        QCOMPARE(ui()->lstReagex->item(0)->data(Qt::UserRole).toInt(), 4);
        QCOMPARE(ui()->lstReagex->item(2)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(textsOf(ui()->cboConc), concentrations);
        // The entry for all concentrations carries -1 instead of an ID from Conc. That is the same
        // value the grade tables store in ConcID for such a row, as in the fixture's (1, -1, 1, 1,
        // '0', 0).
        QCOMPARE(ui()->cboConc->itemData(1).toInt(), -1);
        QCOMPARE(ui()->cboConc->itemData(0).toInt(), 4);
        // This order is neither alphabetical, which would put "100ºC" first, nor by degrees. It
        // follows the IDs 1, 2 and 4; ID 3 is left out because its Med is 0.
        QCOMPARE(textsOf(ui()->cboTemp), (QStringList{"20ºC", "100ºC", "5ºC"}));
        QCOMPARE(ui()->cboTemp->itemData(2).toInt(), 4);
        QCOMPARE(RowTexts(list(0)), metals);
        QCOMPARE(RowTexts(list(2)), seals);
        // An item's key is the letter K followed by the row's ID, so Aluminium with ID 4 gives
        // "K4". RowKeyId() turns it back into the number.
        QCOMPARE(ListView::itemKey(itemNamed(0, QStringLiteral("Aluminium"))), QStringLiteral("K4"));
        QCOMPARE(list(3)->itemCount(), 3);
        QCOMPARE(ui()->cboVarde->count(), 4);
        QCOMPARE(ui()->cboVarde->itemText(3), fourthGrade);
        for (QComboBox* box : {ui()->cboConc, ui()->cboTemp, ui()->cboVarde})
            QCOMPARE(box->currentIndex(), -1);
        QVERIFY(ui()->lstReagex->selectedItems().isEmpty());
        for (int tab = 0; tab < 4; ++tab) {
            QVERIFY(list(tab)->selectedItems().isEmpty());
            // One number per column header: 0 is the ascending image, 1 the descending one and -1
            // no image. New lists are therefore marked as sorted ascending by name.
            QCOMPARE(HeaderImages(list(tab)), (QList<int>{0, -1}));
            QCOMPARE(list(tab)->columnWidth(1), TwipsToPixelsX(PixelsToTwipsX(list(tab)->width()) / 2 - 60));
        }
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void choiceShowsItsMarkers_data()
    {
        QTest::addColumn<QStringList>("chemicals");
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<bool>>("own"); // entry, concentration, temperature

        QTest::newRow("delivered entry and steps") << QStringList{"Saltsyra"} << "10%"
                                                   << "20ºC"
                                                   << "HCl" << QList<bool>{false, false, false};
        // Chooses a chemical with a formula and then one whose formula is NULL. The box must end
        // up empty; a window that only wrote formulas that exist would still show HCl.
        QTest::newRow("own entry without formula after one with") << QStringList{"Saltsyra", "Natronlut"} << "5%"
                                                                  << "100ºC"
                                                                  << "" << QList<bool>{true, true, true};
        // The entry for all concentrations has no row in Conc and so no Egen flag to show. The
        // temperature is left unchosen, and its marker must stay hidden too.
        QTest::newRow("all concentrations has no marker") << QStringList{"Natronlut"} << "(Alla)"
                                                          << ""
                                                          << "" << QList<bool>{true, false, false};
    }

    void choiceShowsItsMarkers()
    {
        QFETCH(QStringList, chemicals);
        QFETCH(QString, conc);
        QFETCH(QString, temp);
        QFETCH(QString, formula);
        QFETCH(QList<bool>, own);
        prepare();
        open();
        for (const QString& name : chemicals)
            chooseChemical(name);
        choose(ui()->cboConc, conc);
        if (!temp.isEmpty())
            choose(ui()->cboTemp, temp);
        QCOMPARE(ui()->rtb->plainText(), formula);
        QCOMPARE(!ui()->txtEgenKem->isHidden(), own[0]);
        QCOMPARE(!ui()->txtEgenKon->isHidden(), own[1]);
        QCOMPARE(!ui()->txtEgenTemp->isHidden(), own[2]);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void tabControlOpensWithAllThreeChoices_data()
    {
        QTest::addColumn<QString>("chemical");
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("entry only") << "Saltsyra"
                                    << ""
                                    << "" << false;
        QTest::newRow("entry and concentration") << "Saltsyra"
                                                 << "10%"
                                                 << "" << false;
        QTest::newRow("steps without entry") << ""
                                             << "10%"
                                             << "20ºC" << false;
        QTest::newRow("all three") << "Saltsyra"
                                   << "(Alla)"
                                   << "5ºC" << true;
    }

    void tabControlOpensWithAllThreeChoices()
    {
        QFETCH(QString, chemical);
        QFETCH(QString, conc);
        QFETCH(QString, temp);
        QFETCH(bool, enabled);
        prepare();
        open();
        // The chemical is chosen last here, the reverse of chooseAll(). The tab control must open
        // on whichever choice completes the three, not only on the temperature.
        if (!conc.isEmpty())
            choose(ui()->cboConc, conc);
        if (!temp.isEmpty())
            choose(ui()->cboTemp, temp);
        if (!chemical.isEmpty())
            chooseChemical(chemical);
        QCOMPARE(ui()->SSTab1->isEnabled(), enabled);
    }

    // The grade column is the index in cboVarde: 0 for "+", 1 for "-", 2 for "0", 3 for the blank
    // grade and -1 for none. Buttons are listed twice, after the look-up and after a grade is
    // picked. The expected buttons are given per tab, because the fourth tab does not share those
    // of the first.
    void lookUpSetsMarkersButtonsAndGrade_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("buttonsAfterGrade"); // after the user picks "- Ej beständig"

        QTest::newRow("metal, own row") << 0 << "10%"
                                        << "Stål"
                                        << "txtEgen"
                                        << "save,delete" << 0 << "save,delete";
        QTest::newRow("metal, delivered row") << 0 << "10%"
                                              << "Koppar"
                                              << "txtKopplad"
                                              << "none" << 1 << "save,delete";
        // The only Aluminium row at 10% and 20ºC belongs to chemical 2. A look-up that forgot to
        // compare ChemID would find it and show txtEgen with grade 0.
        QTest::newRow("metal, no row (another entry's row does not count)") << 0 << "10%"
                                                                            << "Aluminium"
                                                                            << "none"
                                                                            << "none" << -1 << "save";
        QTest::newRow("plastic, delivered row") << 1 << "10%"
                                                << "PVC"
                                                << "txtKopplad"
                                                << "none" << 0 << "save,delete";
        QTest::newRow("seal material, no row") << 2 << "10%"
                                               << "EPDM"
                                               << "none"
                                               << "none" << -1 << "save";
        QTest::newRow("other material, own row") << 3 << "10%"
                                                 << "Glas"
                                                 << "txtEgen"
                                                 << "save" << 2 << "save";
        QTest::newRow("other material, delivered row") << 3 << "10%"
                                                       << "Betong"
                                                       << "txtKopplad"
                                                       << "delete" << 3 << "save,delete";
        QTest::newRow("other material, no row") << 3 << "10%"
                                                << "Trä"
                                                << "none"
                                                << "save" << -1 << "save";
        // Stål has two rows for chemical 1 at 20ºC: "+" at ConcID 1, marked own, and "0" at ConcID
        // -1, not marked own. Choosing all concentrations must read the second, hence txtKopplad
        // and grade 2.
        QTest::newRow("all concentrations reads its own row") << 0 << "(Alla)"
                                                              << "Stål"
                                                              << "txtKopplad"
                                                              << "none" << 2 << "save,delete";
        QTest::newRow("all concentrations, no row") << 0 << "(Alla)"
                                                    << "Koppar"
                                                    << "none"
                                                    << "none" << -1 << "save";
    }

    void lookUpSetsMarkersButtonsAndGrade()
    {
        QFETCH(int, tab);
        QFETCH(QString, conc);
        QFETCH(QString, material);
        QFETCH(QString, markers);
        QFETCH(QString, buttons);
        QFETCH(int, grade);
        QFETCH(QString, buttonsAfterGrade);
        prepare();
        open();
        chooseAll("Saltsyra", conc, "20ºC");
        showTab(tab);
        clickMaterial(tab, material);

        // The fetched variables markers and buttons hide the helper methods of the same names, so
        // the helpers need this-> here and in the other tests that fetch such columns.
        QCOMPARE(this->markers(), markers);
        QCOMPARE(this->buttons(), buttons);
        QCOMPARE(ui()->cboVarde->currentIndex(), grade);
        // Picking a grade may change the buttons but stores nothing yet, so the markers, which
        // describe the stored row, must stay as the look-up left them.
        chooseGrade(1);
        QCOMPARE(this->buttons(), buttonsAfterGrade);
        QCOMPARE(this->markers(), markers);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    // A stored grade selects the entry that begins with it, but only when the stored text is that
    // single character. "-" finds "- Ej beständig" and a blank finds the indented fourth entry,
    // while "+-" finds nothing although an entry begins with "+".
    void gradeBoxMatchesTheWholeStoredGrade_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("grade");
        QTest::newRow("first character of an entry") << "-" << 1;
        QTest::newRow("blank: the fourth entry") << " " << 3;
        QTest::newRow("no entry begins with it") << "x" << -1;
        QTest::newRow("two characters") << "+-" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void gradeBoxMatchesTheWholeStoredGrade()
    {
        QFETCH(QString, stored);
        QFETCH(int, grade);
        prepare();
        // Concentration 2 has no grade rows in the fixture, so this is the only row the look-up
        // can find there. The grade is bound as a parameter, which stores the blank and the empty
        // text exactly as they are. Without a column list, the values must follow the table's own
        // column order.
        Statement insert = gDB->prepare(QStringLiteral("INSERT INTO relMetal VALUES (1, 2, 1, 4, ?, 0)"));
        insert.bind(1, stored).exec();
        open();
        chooseAll("Saltsyra", "5%", "20ºC");
        clickMaterial(0, "Aluminium");
        QCOMPARE(markers(), QStringLiteral("txtKopplad"));
        QCOMPARE(ui()->cboVarde->currentIndex(), grade);
    }

    // The expected markers and buttons depend on which row was shown before the click, so each
    // kind of list is tried after an own row and after a delivered one. The grade box must be
    // empty in each case.
    void clickInTheBlankPartOfAList_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("markers");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("metal after an own row") << 0 << "Stål"
                                                << "txtEgen"
                                                << "save,delete";
        QTest::newRow("metal after a delivered row") << 0 << "Koppar"
                                                     << "none"
                                                     << "none";
        QTest::newRow("other material after an own row") << 3 << "Glas"
                                                         << "txtEgen"
                                                         << "save";
        QTest::newRow("other material after a delivered row") << 3 << "Betong"
                                                              << "none"
                                                              << "save";
    }

    void clickInTheBlankPartOfAList()
    {
        QFETCH(int, tab);
        QFETCH(QString, material);
        QFETCH(QString, markers);
        QFETCH(QString, buttons);
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        showTab(tab);
        clickMaterial(tab, material);
        // Makes sure that a grade was shown first; otherwise the final check for an empty box
        // would pass without the blank click having done anything.
        QVERIFY(ui()->cboVarde->currentIndex() >= 0);
        // Ctrl+click takes the selection away; then a click below the items.
        clickMaterial(tab, material, Qt::ControlModifier);
        QVERIFY(list(tab)->selectedItems().isEmpty());
        clickBlank(tab);
        QCOMPARE(this->markers(), markers);
        QCOMPARE(this->buttons(), buttons);
        QCOMPARE(ui()->cboVarde->currentIndex(), -1);
    }

    void clickBeforeAChemicalEntryChangesNothing()
    {
        prepare();
        open();
        choose(ui()->cboConc, "10%");
        choose(ui()->cboTemp, "20ºC");
        QVERIFY(!ui()->SSTab1->isEnabled());
        // The tab control is disabled without a chemical, so a mouse click would not get through.
        // Setting the current item from code still changes the selection and lets the test see how
        // the window reacts to it.
        list(0)->setCurrentItem(itemNamed(0, "Stål"));
        QVERIFY(itemNamed(0, "Stål")->isSelected());
        QCOMPARE(markers(), QStringLiteral("none"));
        // A new window has the save enabled, but a change of concentration or temperature disables
        // both buttons, and the selection made here must not enable them again.
        QCOMPARE(buttons(), QStringLiteral("none"));
        QCOMPARE(ui()->cboVarde->currentIndex(), -1);
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void changeOfChoiceClearsTheGradeRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("temperature") << "temp";
        QTest::newRow("concentration") << "conc";
        QTest::newRow("chemical entry") << "chemical";
        QTest::newRow("tab and back") << "tab";
    }

    void changeOfChoiceClearsTheGradeRow()
    {
        QFETCH(QString, change);
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        // Stål has an own row, so a marker, both buttons and a grade are all set before the
        // change. Everything the test later expects to be cleared has therefore been there.
        clickMaterial(0, "Stål");
        QCOMPARE(markers(), QStringLiteral("txtEgen"));
        if (change == "temp")
            choose(ui()->cboTemp, "100ºC");
        else if (change == "conc")
            choose(ui()->cboConc, "5%");
        else if (change == "chemical")
            chooseChemical("Natronlut");
        else {
            showTab(3);
            // The title names the current tab, and changing tab moves the focus to that tab's
            // list. Both are checked on the way, before going back.
            QCOMPARE(window->windowTitle(), QStringLiteral("Beständighetsvärden: Övriga material"));
            QCOMPARE(focusName(), QStringLiteral("lvwMisc"));
            showTab(0);
        }
        QCOMPARE(markers(), QStringLiteral("none"));
        QCOMPARE(buttons(), QStringLiteral("none"));
        QCOMPARE(ui()->cboVarde->currentIndex(), -1);
        // Only the grade row is cleared; the material stays selected. That is what lets the user
        // pick a grade and save without clicking the material again, as the next test does.
        QVERIFY(itemNamed(0, "Stål")->isSelected());
        QCOMPARE(window->windowTitle(), QStringLiteral("Beständighetsvärden: Metaller"));
    }

    void saveOverAnUnseenRowStoresTheGrade_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("temp");
        QTest::addColumn<QString>("markers");
        // The fixture has an Aluminium row for chemical 1 at temperature ID 2, which is "100ºC",
        // with grade "0" and Egen 0. The save changes it to "-" and -1, and both markers then
        // show: the row is now own but was a delivered one.
        QTest::newRow("another temperature, delivered row") << "temp"
                                                            << "Aluminium" << 2 << "txtEgen,txtKopplad";
        QTest::newRow("another tab and back, delivered row") << "tab"
                                                             << "Koppar" << 1 << "txtEgen,txtKopplad";
        QTest::newRow("another tab and back, own row") << "tab"
                                                       << "Stål" << 1 << "txtEgen";
    }

    // After the change the markers are hidden, though the row for the new
    // choice exists: the save finds it and stores the grade there.
    void saveOverAnUnseenRowStoresTheGrade()
    {
        QFETCH(QString, change);
        QFETCH(QString, material);
        QFETCH(int, temp);
        QFETCH(QString, markers);
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        clickMaterial(0, material);
        if (change == "temp") {
            choose(ui()->cboTemp, "100ºC");
        } else {
            showTab(1);
            showTab(0);
        }
        QCOMPARE(this->markers(), QStringLiteral("none"));
        const int id = RowKeyId(ListView::itemKey(itemNamed(0, material)));
        // Checks the starting point: the row must already exist, or the save would simply insert
        // one and the test would prove nothing about finding it.
        QVERIFY(!storedRow(0, 1, 1, temp, id).isEmpty());
        const int rows = rowCount(0);
        chooseGrade(1);
        ui()->cmdKoppla_0->click();

        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(storedRow(0, 1, 1, temp, id), QStringLiteral("-|-1"));
        // The total is unchanged, so the existing row was updated. A plain insert based on the
        // hidden markers would have raised it by one.
        QCOMPARE(rowCount(0), rows);
        QCOMPARE(this->markers(), markers);
    }

    // The column added is 1 when the save must insert a row and 0 when it must update one. concId
    // and materialId say where to look for the result, so a row saved under the wrong key is not
    // found.
    void saveWritesTheRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("concId");
        QTest::addColumn<int>("materialId");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("markers");

        QTest::newRow("new row") << 0 << "10%"
                                 << "Aluminium" << 0 << 1 << 4 << "+|-1" << 1 << "txtEgen";
        // Koppar starts as "-|0" and becomes "+|-1". The saved row is marked own, yet txtKopplad
        // stays beside txtEgen, while a new row or a row that was own already shows txtEgen alone.
        QTest::newRow("over a delivered row") << 0 << "10%"
                                              << "Koppar" << 0 << 1 << 2 << "+|-1" << 0 << "txtEgen,txtKopplad";
        QTest::newRow("over an own row") << 3 << "10%"
                                         << "Glas" << 1 << 1 << 1 << "-|-1" << 0 << "txtEgen";
        // The fourth entry is stored as a single blank, not as an empty text, which is why the
        // expected string begins with a space.
        QTest::newRow("blank grade") << 3 << "10%"
                                     << "Trä" << 3 << 1 << 3 << " |-1" << 1 << "txtEgen";
        // With all concentrations chosen the row is saved once with ConcID -1; it is not spread
        // over the separate concentrations.
        QTest::newRow("all concentrations, new row") << 2 << "(Alla)"
                                                     << "FKM" << 2 << -1 << 2 << "0|-1" << 1 << "txtEgen";
        QTest::newRow("all concentrations, delivered row")
            << 0 << "(Alla)"
            << "Stål" << 1 << -1 << 1 << "-|-1" << 0 << "txtEgen,txtKopplad";
    }

    void saveWritesTheRow()
    {
        QFETCH(int, tab);
        QFETCH(QString, conc);
        QFETCH(QString, material);
        QFETCH(int, grade);
        QFETCH(int, concId);
        QFETCH(int, materialId);
        QFETCH(QString, stored);
        QFETCH(int, added);
        QFETCH(QString, markers);
        prepare();
        gUnderhall = true; // maintainer mode writes own rows too
        open();
        chooseAll("Saltsyra", conc, "20ºC");
        showTab(tab);
        clickMaterial(tab, material);
        // Taken after the choices and before the save, so the difference is due to the save alone.
        const int rows = rowCount(tab);
        chooseGrade(grade);
        ui()->cmdKoppla_0->click();

        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(storedRow(tab, 1, concId, 1, materialId), stored);
        QCOMPARE(rowCount(tab), rows + added);
        QCOMPARE(this->markers(), markers);
    }

    void twoSavesThenTwoDeletes()
    {
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        clickMaterial(0, "Aluminium");
        const int rows = rowCount(0);

        chooseGrade(0);
        ui()->cmdKoppla_0->click();
        QCOMPARE(storedRow(0, 1, 1, 1, 4), QStringLiteral("+|-1"));
        // A second save without a new look-up must find the row that the first one inserted. The
        // grade goes from "+" to "0" and the total stays one above the start, not two.
        chooseGrade(2);
        ui()->cmdKoppla_0->click();
        QCOMPARE(storedRow(0, 1, 1, 1, 4), QStringLiteral("0|-1"));
        QCOMPARE(rowCount(0), rows + 1);

        // The look-up now finds the own row, which opens the delete.
        clickMaterial(0, "Aluminium");
        QCOMPARE(buttons(), QStringLiteral("save,delete"));
        ui()->cmdKoppla_1->click();
        QCOMPARE(storedRow(0, 1, 1, 1, 4), QString());
        QCOMPARE(markers(), QStringLiteral("none"));
        QCOMPARE(rowCount(0), rows);
        // The delete button stays enabled after a delete. Pressing it again finds no row, and must
        // neither change the total nor show a message.
        QVERIFY(ui()->cmdKoppla_1->isEnabled());
        ui()->cmdKoppla_1->click();
        QCOMPARE(rowCount(0), rows);
        // Chemical 2 has an Aluminium row at the same concentration and temperature. It must
        // survive, which shows that the delete compares the chemical as well.
        QCOMPARE(storedRow(0, 2, 1, 1, 4), QStringLiteral("+|-1"));
        QCOMPARE(recorder->boxTexts(), QStringList());
    }

    void deleteNeedsNoGrade()
    {
        prepare();
        // Gives the own row a grade that matches no entry. The look-up then enables the delete
        // while the grade box stays empty, a state in which a save would ask for a grade first.
        Sql("UPDATE relMetal SET TheValue = 'x' WHERE ChemID = 1 AND ConcID = 1 AND TempID = 1 AND MetalID = 1");
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        clickMaterial(0, "Stål");
        QCOMPARE(ui()->cboVarde->currentIndex(), -1);
        ui()->cmdKoppla_1->click();
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(storedRow(0, 1, 1, 1, 1), QString());
    }

    // The save checks chemical, concentration, temperature, material and grade in that order and
    // stops at the first one missing. Each row fills in what comes before the check it aims at,
    // and expects one message with the focus on the widget to correct. Only the missing grade also
    // beeps.
    void checksComeInOrder_data()
    {
        QTest::addColumn<QString>("chemical");
        QTest::addColumn<QString>("conc");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("material"); // "-" : chosen and then deselected
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("beeps");

        QTest::newRow("nothing chosen") << ""
                                        << ""
                                        << "" << 0 << "" << 0 << "Välj en kemikalie."
                                        << "lstReagex" << 0;
        QTest::newRow("no concentration") << "Saltsyra"
                                          << ""
                                          << "20ºC" << 0 << "" << 0 << "Välj en koncentration."
                                          << "cboConc" << 0;
        QTest::newRow("no temperature") << "Saltsyra"
                                        << "(Alla)"
                                        << "" << 0 << "" << 0 << "Välj en temperatur."
                                        << "cboTemp" << 0;
        QTest::newRow("no metal") << "Saltsyra"
                                  << "10%"
                                  << "20ºC" << 0 << "" << 0 << "Välj en metall i listan."
                                  << "lvwMetal" << 0;
        QTest::newRow("no plastic") << "Saltsyra"
                                    << "10%"
                                    << "20ºC" << 1 << "" << 0 << "Välj en plast i listan."
                                    << "lvwPlast" << 0;
        QTest::newRow("no seal material") << "Saltsyra"
                                          << "10%"
                                          << "20ºC" << 2 << "" << 0 << "Välj ett tätningsmaterial i listan."
                                          << "lvwTight" << 0;
        QTest::newRow("no other material") << "Saltsyra"
                                           << "10%"
                                           << "20ºC" << 3 << "" << 0 << "Välj ett material i listan."
                                           << "lvwMisc" << 0;
        // Trä has no grade row, and on the fourth tab its look-up enables the save without
        // selecting a grade, so the last check can be reached.
        QTest::newRow("no grade") << "Saltsyra"
                                  << "10%"
                                  << "20ºC" << 3 << "Trä" << 0 << "Välj ett värde."
                                  << "cboVarde" << 1;
        QTest::newRow("delete without a material") << "Saltsyra"
                                                   << "10%"
                                                   << "20ºC" << 0 << "-" << 1 << "Välj en metall i listan."
                                                   << "lvwMetal" << 0;
    }

    void checksComeInOrder()
    {
        QFETCH(QString, chemical);
        QFETCH(QString, conc);
        QFETCH(QString, temp);
        QFETCH(int, tab);
        QFETCH(QString, material);
        QFETCH(int, button);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, beeps);
        prepare();
        open();
        if (!chemical.isEmpty())
            chooseChemical(chemical);
        if (!conc.isEmpty())
            choose(ui()->cboConc, conc);
        if (!temp.isEmpty())
            choose(ui()->cboTemp, temp);
        showTab(tab);
        // Clicking Stål enables the delete because it has an own row; the click with Ctrl then
        // takes the selection away while the button stays enabled. That is how a delete without a
        // chosen material can be pressed at all.
        if (material == "-") {
            clickMaterial(tab, "Stål");
            clickMaterial(tab, "Stål", Qt::ControlModifier);
        } else if (!material.isEmpty()) {
            clickMaterial(tab, material);
        } else if (!chemical.isEmpty()) {
            chooseGrade(0); // a grade opens the save button
        }
        QPushButton* pressed = button == 0 ? ui()->cmdKoppla_0 : ui()->cmdKoppla_1;
        // click() on a disabled button does nothing, so without this check a missing message could
        // not be told from a button that was never pressed.
        QVERIFY(pressed->isEnabled());
        const int rows = rowCount(tab);
        // Puts the focus on the button first, as a user's click would. The focus check below then
        // shows that the window itself moved it to the widget named in the message.
        pressed->setFocus();
        pressed->click();

        QCOMPARE(recorder->boxTexts(), QStringList{message});
        // The comparison above returns from the test unless there is exactly one box, so the first
        // entry can be read here.
        QCOMPARE(recorder->boxes[0].flags, int(Msg::Exclamation));
        QCOMPARE(recorder->boxes[0].title, std::optional<QString>(QStringLiteral("Reagex")));
        QCOMPARE(focusName(), focus);
        QCOMPARE(recorder->beeps, beeps);
        QCOMPARE(rowCount(tab), rows);
    }

    void doubleClickPressesAnEnabledSave_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QStringList>("messages");
        // Own rows whose grade matches no entry: the save then asks for one,
        // which shows that it was pressed.
        QTest::newRow("metals") << 0 << "Aluminium" << QStringList{"Välj ett värde."};
        QTest::newRow("plastics") << 1 << "ABS" << QStringList{"Välj ett värde."};
        QTest::newRow("seal materials") << 2 << "FKM" << QStringList{"Välj ett värde."};
        QTest::newRow("other materials") << 3 << "Trä" << QStringList{"Välj ett värde."};
        // Koppar gets a row that is not own, and its look-up leaves the save disabled. The double
        // click must respect that, so no message is expected.
        QTest::newRow("disabled save is not pressed") << 0 << "Koppar" << QStringList{};
    }

    void doubleClickPressesAnEnabledSave()
    {
        QFETCH(int, tab);
        QFETCH(QString, material);
        QFETCH(QStringList, messages);
        prepare();
        // The material ID per tab that gets an own row: Aluminium, ABS, FKM and Trä, the same
        // names as in the data rows. Temperature ID 4 is "5ºC", where the fixture has no grade
        // rows, so the inserts meet nothing already there.
        const int ownIds[4] = {4, 2, 2, 3};
        for (int t = 0; t < 4; ++t)
            Sql(QStringLiteral("INSERT INTO %1 VALUES (1, 1, 4, %2, 'x', -1)")
                    .arg(QLatin1String(kValueTables[t]))
                    .arg(ownIds[t]));
        Sql("INSERT INTO relMetal VALUES (1, 1, 4, 2, '+', 0)");
        open();
        chooseAll("Saltsyra", "10%", "5ºC");
        showTab(tab);
        QTreeWidgetItem* item = itemNamed(tab, material);
        QVERIFY(item);
        // No single click goes before this. The double click alone has to select the material,
        // look up its row, which decides whether the save is enabled, and only then press it.
        QTest::mouseDClick(list(tab)->viewport(), Qt::LeftButton, Qt::NoModifier,
                           list(tab)->visualItemRect(item).center());
        QCOMPARE(recorder->boxTexts(), messages);
    }

    // Each step is a click on a column header, written as tab:column, or a reopening of the
    // window. The lists start sorted ascending by name, so the first click turns the order to
    // descending. Every data row counts from that start again, since the direction must not carry
    // over from one data row to the next.
    void sortDirectionLivesForTheRun_data()
    {
        QTest::addColumn<QStringList>("steps"); // "tab:column" header clicks, "reopen"
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("images");

        const QStringList ascending = {"Aluminium", "Koppar", "Stål"};
        const QStringList descending = {"Stål", "Koppar", "Aluminium"};
        QTest::newRow("first click sorts descending") << QStringList{"0:0"} << 0 << descending << QList<int>{1, -1};
        QTest::newRow("second click ascending") << QStringList{"0:0", "0:0"} << 0 << ascending << QList<int>{0, -1};
        // The direction belongs to the list and not to the column. The first click made it
        // descending, so the click on the descriptions sorts ascending: empty for Koppar, then
        // Kolstål for Stål, then Lätt for Aluminium.
        QTest::newRow("the other column goes on alternating")
            << QStringList{"0:0", "0:1"} << 0 << QStringList{"Koppar", "Stål", "Aluminium"} << QList<int>{-1, 0};
        QTest::newRow("reopened window fills in name order")
            << QStringList{"0:0", "reopen"} << 0 << ascending << QList<int>{0, -1};
        // The reopened window shows name order again, but the remembered direction is still
        // descending from the click before. The next click therefore gives ascending, where a
        // window that had forgotten it would give descending.
        QTest::newRow("next click after reopening goes on from the last")
            << QStringList{"0:0", "reopen", "0:0"} << 0 << ascending << QList<int>{0, -1};
        // The click on the first tab must not count for the second: the first click on the
        // plastics still sorts descending.
        QTest::newRow("each list its own direction")
            << QStringList{"0:0", "1:0"} << 1 << QStringList{"PVC", "ABS"} << QList<int>{1, -1};
    }

    void sortDirectionLivesForTheRun()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, tab);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, images);
        prepare();
        open();
        chooseAll("Saltsyra", "10%", "20ºC");
        for (const QString& step : steps) {
            if (step == "reopen") {
                window->reject();
                open();
                // A reopened window has no choices and a disabled tab control, so the three
                // choices are made again before the next header click.
                chooseAll("Saltsyra", "10%", "20ºC");
                continue;
            }
            // The text before the colon is the tab and the one after it the column, so "0:1" means
            // the description header of the first list. The tab is shown first so that its header
            // can be clicked.
            const int t = step.section(':', 0, 0).toInt();
            const int column = step.section(':', 1, 1).toInt();
            showTab(t);
            ClickHeader(list(t), column);
        }
        QCOMPARE(namesOf(list(tab)), names);
        QCOMPARE(HeaderImages(list(tab)), images);
    }
};

// Supplies main() with an application object and runs the tests. The include after it brings in
// the code moc generates for the class, which is needed because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(FrmURelationsTest)
#include "test_frmurelations.moc"
