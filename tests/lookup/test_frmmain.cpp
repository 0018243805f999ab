// The search window, driven through its widgets.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "lookup/frmChemical.h"
#include "lookup/frmMain.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "ui_frmMain.h"

#include <QClipboard>
#include <QtTest>

namespace {

// Keys come out in display order, so a comparison checks which chemicals were found and how the
// list sorted them. A key is "K" plus the chemical's ID.
QStringList keys(const ListView* list)
{
    QStringList out;
    for (int i = 0; i < list->itemCount(); ++i)
        out << ListView::itemKey(list->item(i));
    return out;
}

} // namespace

// Each test calls open() itself and cleanup() tears everything down afterwards, so a data row that
// drops a table or changes a global starts from a fresh folder and window.
class FrmMainTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<RecordingPlatform> recorder;

    Ui::frmMain* ui() { return window->form(); }

    void search(const QString& text)
    {
        ui()->txtChem->setText(text);
        ui()->cmdSok->click();
    }

    // The order matters: the globals must be up before Sql() can fill the database, and the
    // recorder must exist before the window so that message boxes raised while it is built are
    // caught too.
    void open(const QString& language = QStringLiteral("LangSE.ini"))
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty, language);
        folder->startGlobals();
        Sql(QStringLiteral(
            "INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NickNameSE, NickNameEN, NickNameGE, NoteSE, NoteEN,"
            " NoteGE, Formula, Egen, Med) VALUES"
            " (1, 'Ättiksyra', 'Acetic acid', 'Essigsäure', 'Ättika', NULL, NULL, NULL, NULL, NULL, 'CH3COOH', 0, -1),"
            " (2, 'Bensin', 'Petrol', 'Benzin', NULL, 'Gasoline', NULL, NULL, NULL, NULL, NULL, -1, -1),"
            " (3, 'Salpetersyra', 'Nitric acid', 'Salpetersäure', NULL, NULL, NULL, 'Oxiderande', NULL, NULL, 'HNO3', "
            "0, -1),"
            " (4, 'Kungsvatten', 'Aqua regia', 'Königswasser', NULL, NULL, NULL, NULL, NULL, 'Nur hier', "
            "'HNO3\u20133HCl', 0, -1),"
            " (5, 'Natronlut', 'Caustic soda', 'Natronlauge', 'O''Brien-lut', NULL, NULL, NULL, NULL, NULL, 'NaOH', 0, "
            "-1),"
            " (6, 'Svavelsyra', 'Sulphuric acid', 'Schwefelsäure', NULL, NULL, NULL, NULL, 'Vitriol oil', NULL, "
            "'H2SO4', 0, -1)"));
        recorder = std::make_unique<RecordingPlatform>();
        window = std::make_unique<frmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, while the recorder and the database folder it may still use
        // during destruction exist.
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void searchMatchesAnyOfTenColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The stored name begins with a capital Ä, so this hit needs case folding beyond ASCII.
        QTest::newRow("Swedish name, national letter") << "ättik" << QStringList{"K1"};
        QTest::newRow("English name") << "ACETIC" << QStringList{"K1"};
        QTest::newRow("German name only") << "königs" << QStringList{"K4"};
        QTest::newRow("German note only") << "nur hier" << QStringList{"K4"};
        QTest::newRow("formula") << "h2so" << QStringList{"K6"};
        QTest::newRow("trade name") << "gasoline" << QStringList{"K2"};
        QTest::newRow("note") << "vitriol" << QStringList{"K6"};
        QTest::newRow("quote") << "o'brien" << QStringList{"K5"};
        // The underscore stands for one character, so H_SO finds H2SO4. Taken literally it would
        // find nothing.
        QTest::newRow("wildcard keeps its meaning") << "H_SO" << QStringList{"K6"};
        // Salpetersyra, Svavelsyra, Ättiksyra: Ä sorts after S, as in the Swedish alphabet, not
        // next to A.
        QTest::newRow("ordered by Swedish name") << "syra" << QStringList{"K3", "K6", "K1"};
        QTest::newRow("leading blank must match") << " acid" << QStringList{"K3", "K6", "K1"};
        // The Swedish names are single words, so no blank precedes "syra". If the text were
        // trimmed, the three acids of the row before last would appear.
        QTest::newRow("blank not trimmed") << " syra" << QStringList{};
        QTest::newRow("empty lists all") << "" << QStringList{"K2", "K4", "K5", "K3", "K6", "K1"};
    }

    void searchMatchesAnyOfTenColumns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        open();
        search(text);
        QCOMPARE(keys(ui()->lvwResultat), found);
        // A failing query raises a box, so this tells a search without hits from a broken one; the
        // "o'brien" row would end here if its quote broke the SQL.
        QVERIFY(recorder->boxes.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(ui()->lblInfo->text(),
                     QString::number(found.size()) + QLatin1Char(' ') + TextTillAndra(QStringLiteral("R0054")));
    }

    void itemsShowNameMarkerAndFormula()
    {
        open();
        search(QString());
        const ListView* list = ui()->lvwResultat;
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(list->columnText(0), TextTillAndra(QStringLiteral("R0034")));
        QCOMPARE(list->columnText(1), TextTillAndra(QStringLiteral("R0031")));
        const auto* own = list->findItemByKey(QStringLiteral("K2"));
        // Only row 2 has Egen set to -1, and its name gets the marker text and three blanks. Row 1
        // with Egen 0 shows the bare name.
        QCOMPARE(own->text(0),
                 QStringLiteral("Bensin") + TextTillAndra(QStringLiteral("R0057")) + QStringLiteral("   "));
        QCOMPARE(own->text(1), QString()); // no formula stored: listed all the same
        // The stored formula holds an en dash; the list shows a plain hyphen instead.
        QCOMPARE(list->findItemByKey(QStringLiteral("K4"))->text(1), QStringLiteral("HNO3-3HCl"));
        QCOMPARE(list->findItemByKey(QStringLiteral("K1"))->text(0), QStringLiteral("Ättiksyra"));
        // The first hit is kept, the list has the focus.
        QCOMPARE(window->keptChemical(), 2);
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(ui()->lvwResultat));
    }

    void namesByLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("Swedish") << ""
                                 << "Svavelsyra";
        QTest::newRow("English") << "LangEN.ini"
                                 << "Sulphuric acid";
        QTest::newRow("other language lists English names") << "other"
                                                            << "Sulphuric acid";
    }

    void namesByLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        open(file.isEmpty() || file == QLatin1String("other") ? QStringLiteral("LangSE.ini") : file);
        // "other" is no file name. The window opens in Swedish and the language is switched before
        // the search, so the names must be chosen when the search runs.
        if (file == QLatin1String("other"))
            gSprak = QStringLiteral("Deutsch");
        search(QStringLiteral("h2so4"));
        QCOMPARE(ui()->lvwResultat->itemCount(), 1);
        QCOMPARE(ui()->lvwResultat->item(0)->text(0), name);
        QVERIFY(recorder->boxes.isEmpty());
    }

    void searchWithoutHits()
    {
        open();
        // This search leaves three rows and a kept chemical behind, which the next one has to
        // clear.
        search(QStringLiteral("syra"));
        QCOMPARE(ui()->lvwResultat->itemCount(), 3);
        search(QStringLiteral("nothing like this"));
        QCOMPARE(ui()->lvwResultat->itemCount(), 0);
        QCOMPARE(ui()->lvwResultat->columnCount(), 2); // the old columns stay
        QCOMPARE(ui()->lblInfo->text(), TextTillAndra(QStringLiteral("R0055")));
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(ui()->txtChem));
        // Without hits the button stays the default, so Enter searches again, and the selected
        // text is replaced by whatever is typed next.
        QVERIFY(ui()->cmdSok->isDefault());
        QTRY_COMPARE(ui()->txtChem->selectedText(), QStringLiteral("nothing like this"));
        // The hit kept from the earlier search must not open now.
        ModalCounter modals;
        Q_EMIT ui()->lvwResultat->dblClick();
        PressKey(ui()->lvwResultat, Qt::Key_Return);
        // The absence of a dialog can't be polled for, so a late one gets some time to show up
        // before the count.
        QTest::qWait(50);
        QCOMPARE(modals.count(), 0);
    }

    // A pasted line break or tab would search for a text no one-line field holds.
    void pastedControlCharactersBecomeBlanks()
    {
        open();
        ui()->txtChem->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("acetic\tacid\r\n"));
        QTest::keyClick(ui()->txtChem, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui()->txtChem->text(), QStringLiteral("acetic acid "));
        // The line break became one trailing blank, and since blanks are not trimmed, "acetic acid
        // " would match nothing.
        ui()->txtChem->backspace();
        ui()->cmdSok->click();
        QCOMPARE(keys(ui()->lvwResultat), QStringList{"K1"});
    }

    void enterSearchesThenOpensTheFirstHitOnce()
    {
        open();
        ui()->txtChem->setFocus();
        QTest::keyClicks(ui()->txtChem, QStringLiteral("syra"));
        ModalCounter modals;
        PressKey(ui()->txtChem, Qt::Key_Return);
        QCOMPARE(ui()->lvwResultat->itemCount(), 3);
        QCOMPARE(modals.count(), 0);
        // With hits in the list the button gives up its default role; otherwise the next Enter
        // would search again instead of opening the first hit.
        QVERIFY(!ui()->cmdSok->isDefault());
        PressKey(ui()->lvwResultat, Qt::Key_Return);
        QTRY_COMPARE(modals.count(), 1);
        // The poll above ends at the first dialog. This pause lets a second one from the same key
        // press appear and spoil the count.
        QTest::qWait(50);
        QCOMPARE(modals.count(), 1);
        QCOMPARE(modals.classNames(), QStringList{"frmChemical"});
        // Nyckel is reset by the view when it unloads; the key it was given
        // is the first hit's.
        QCOMPARE(window->keptChemical(), 3);
    }

    void doubleClickOpensTheClickedItem()
    {
        open();
        search(QStringLiteral("syra"));
        ListView* list = ui()->lvwResultat;
        list->setCurrentItem(list->item(2));
        QCOMPARE(window->keptChemical(), 1);
        int opened = -2;
        // The handler has to be in place before the double click, because the view is modal: its
        // key is read while it is open, and closing it lets the signal call return.
        WhenModal([&](QWidget* dialog) {
            opened = frmChemical::nyckel();
            dialog->close();
        });
        Q_EMIT list->dblClick();
        QCOMPARE(opened, 1);
    }

    void headerClicksShareOneToggle()
    {
        open();
        search(QString());
        ListView* list = ui()->lvwResultat;
        // First click of the run: descending.
        Q_EMIT list->columnClick(0);
        QCOMPARE(keys(list), (QStringList{"K1", "K6", "K3", "K5", "K4", "K2"}));
        // Then the other column: ascending by formula (empty first).
        Q_EMIT list->columnClick(1);
        // Both columns share one direction, so the second click sorts ascending although this
        // column was not clicked before: empty, CH3COOH, H2SO4, HNO3, HNO3-3HCl, NaOH.
        QCOMPARE(keys(list), (QStringList{"K2", "K1", "K6", "K3", "K4", "K5"}));
        QCOMPARE(list->headerImage(0), -1); // no sort marks here
        QCOMPARE(list->headerImage(1), -1);
        // A new search lists in that order.
        search(QStringLiteral("syra"));
        QCOMPARE(keys(list), (QStringList{"K1", "K6", "K3"}));
    }

    void failedSearchIsReported()
    {
        open();
        Sql(QStringLiteral("DROP TABLE Chemical"));
        search(QStringLiteral("x"));
        QCOMPARE(recorder->boxes.size(), 1);
        QVERIFY(recorder->boxes[0].text.endsWith(QStringLiteral(") in procedure cmdSök_Click in Form frmSök")));
        QCOMPARE(recorder->boxes[0].flags, 16);
        QCOMPARE(ui()->lblInfo->text(), TextTillAndra(QStringLiteral("R0055")));
    }

    void escOnlyInMaintainerMode()
    {
        open();
        // The window leaves the unique_ptr because Esc may close it for good. The QPointer turns
        // null if the window is destroyed, which makes the final delete harmless.
        QPointer<frmMain> w = window.release();
        PressKey(w->form()->txtChem, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(gDB);
        gUnderhall = true;
        PressKey(w->form()->txtChem, Qt::Key_Escape);
        QVERIFY(!gDB);
        QVERIFY(!w->isVisible());
        delete w;
    }

    void resizeStretchesTheListOnly()
    {
        open();
        ListView* list = ui()->lvwResultat;
        const QPoint listPos = list->pos();
        const QPoint buttonPos = ui()->cmdSok->pos();
        window->resize(TwipsToPixelsX(12000), TwipsToPixelsY(9000));
        QTRY_VERIFY(list->width() > TwipsToPixelsX(5175));
        // The expected width is the outer frame width less 1200 and 200 twips. The tolerance of 30
        // covers rounding between pixels and twips, two pixels at 96 dpi.
        QVERIFY(qAbs(PixelsToTwipsX(list->width()) - (PixelsToTwipsX(window->frameGeometry().width()) - 1200 - 200))
                <= 30);
        QCOMPARE(list->pos(), listPos);
        QCOMPARE(ui()->cmdSok->pos(), buttonPos);
        const QSize before = list->size();
        // Taking the margins off so small a window leaves nothing for the list, so it must keep
        // its last size.
        window->resize(20, 20); // no room: unchanged
        QTest::qWait(20);
        QCOMPARE(list->size(), before);
    }
};

QTEST_MAIN(FrmMainTest)
#include "test_frmmain.moc"
