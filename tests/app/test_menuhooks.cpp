// Every menu item of the search window opens its window, once, as a
// modal dialog.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "app/MenuHooks.h"
#include "lookup/frmMain.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "ui_frmMain.h"

#include <QComboBox>
#include <QtTest>

// Both tests build their own folder, globals, recorder and search window as local objects, so
// nothing carries over from one row to the next. The recorder exists before the window, so any
// message box from then on is noted.
class MenuHooksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first column is the object name of the menu action, the second the class name of the
    // dialog it must open.
    void eachItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("value update") << "mnuUpd"
                                      << "frmUPD";
        QTest::newRow("chemicals") << "mnuReagex"
                                   << "frmUReagex";
        QTest::newRow("concentrations") << "mnuUConcentration"
                                        << "frmUConcentration";
        QTest::newRow("temperatures") << "mnuUTemperature"
                                      << "frmUTemperature";
        QTest::newRow("metals") << "mnuUMetal"
                                << "frmUMetal";
        QTest::newRow("plastics") << "mnuUPlast"
                                  << "frmUPlast";
        QTest::newRow("seal materials") << "mnuUTight"
                                        << "frmUTight";
        QTest::newRow("other materials") << "mnuUMisc"
                                         << "frmUMisc";
        QTest::newRow("value editor") << "mnuURelations"
                                      << "frmURelations";
        QTest::newRow("settings") << "mnuInstallningar"
                                  << "frmInstallningar";
        QTest::newRow("about box") << "mnuInfo"
                                   << "frmAbout";
    }

    void eachItemOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        TestFolder folder(TestFolder::Data::Delivered);
        folder.startGlobals();
        RecordingPlatform recorder;
        frmMain main;
        HookMenus(&main);
        auto* action = main.findChild<QAction*>(item);
        QVERIFY(action);

        // A modal dialog holds trigger() until it closes, so the counter has to be in place before
        // the action runs.
        ModalCounter counter;
        action->trigger();
        // The comparison with a list of one name fails for no window, for a wrong one and for the
        // same one opened twice.
        QCOMPARE(counter.classNames(), QStringList{window});
        QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.boxTexts().join(QLatin1Char('|'))));
    }

    // A language chosen in the settings window shows in the search window
    // as soon as the settings window has closed.
    void searchWindowTakesTheNewLanguageAfterSettings()
    {
        TestFolder folder(TestFolder::Data::Delivered, QStringLiteral("LangSE.ini"));
        folder.startGlobals();
        RecordingPlatform recorder;
        frmMain main;
        HookMenus(&main);
        const QString swedish = main.windowTitle();
        QCOMPARE(swedish, TextTillAndra(QStringLiteral("R0001")));

        // The steps are handed over before the menu action is triggered, since trigger() does not
        // return while the settings window is open.
        WhenModal([](QWidget* dialog) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cboLang"));
            const int english = list->findText(QStringLiteral("English"), Qt::MatchStartsWith);
            QVERIFY(english >= 0);
            list->setCurrentIndex(english);
            // Qt sends activated() only when a user picks an entry, not on setCurrentIndex(), so
            // the test sends it itself.
            Q_EMIT list->activated(english);
            dialog->close();
        });
        main.findChild<QAction*>(QStringLiteral("mnuInstallningar"))->trigger();

        // Both checks are needed: if the language had not changed at all, the second one alone
        // would still hold, with the Swedish text on both sides.
        QVERIFY(main.windowTitle() != swedish);
        QCOMPARE(main.windowTitle(), TextTillAndra(QStringLiteral("R0001")));
        QVERIFY(recorder.boxes.isEmpty());
    }
};

QTEST_MAIN(MenuHooksTest)
#include "test_menuhooks.moc"
