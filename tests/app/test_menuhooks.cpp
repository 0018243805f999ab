// Every menu item of the search window opens its window, once, as a
// modal dialog.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "app/MenuHooks.h"
#include "lookup/frmMain.h"
#include "state/Globals.h"
#include "ui_frmMain.h"

#include <QtTest>

class MenuHooksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("value update") << "mnuUpd" << "frmUPD";
        QTest::newRow("value editor") << "mnuURelations" << "frmURelations";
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

        ModalCounter counter;
        action->trigger();
        QCOMPARE(counter.classNames(), QStringList{window});
        QVERIFY(recorder.boxes.isEmpty());
    }
};

QTEST_MAIN(MenuHooksTest)
#include "test_menuhooks.moc"
