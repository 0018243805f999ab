// The language chooser as the user sees and drives it.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "state/Globals.h"
#include "texts/widgets/frmLang.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QtTest>

class FrmLangTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ResetGlobals(); }

    // The entries keep the file name after the blanks for the copy, but
    // only the language names show, in the closed box and the open list.
    void fileNamesStayOutOfSight()
    {
        TestFolder folder(TestFolder::Data::None, QStringLiteral("LangEN.ini"));
        SetProgramFolder(folder.path());
        RecordingPlatform recorder;
        frmLang chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* list = chooser.findChild<QComboBox*>(QStringLiteral("cboLang"));
        QCOMPARE(list->count(), 2);
        QVERIFY(list->currentText().startsWith(QStringLiteral("English ")));
        QVERIFY(list->currentText().endsWith(QStringLiteral(" LangEN.ini")));

        // The closed box looks as one holding the bare names would.
        QComboBox names(&chooser);
        names.addItems({QStringLiteral("English"), QStringLiteral("Svenska")});
        names.setGeometry(list->geometry().translated(0, list->height() + 10));
        names.show();
        names.setCurrentIndex(list->currentIndex());
        QCOMPARE(list->grab().toImage(), names.grab().toImage());

        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        const QString blanks(100, QLatin1Char(' '));
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
            QVERIFY(delegate);
            const QString name = list->itemText(row).section(QLatin1Char(' '), 0, 0);
            QCOMPARE(delegate->displayText(index.data(), QLocale()), name);
            // Even the bare entry text would start its file name out of view.
            QVERIFY(view->window()->width() < view->fontMetrics().horizontalAdvance(name + blanks));
        }
        list->hidePopup();
        QVERIFY(recorder.boxes.isEmpty());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closed");
        // Nothing is chosen at the first start, so Ok keeps the window open.
        QTest::addRow("Cancel") << QStringLiteral("cmdAvbryt") << true;
        QTest::addRow("Ok") << QStringLiteral("cmdOk") << false;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(bool, closed);
        TestFolder folder(TestFolder::Data::None, QString());
        SetProgramFolder(folder.path());
        RecordingPlatform recorder;
        frmLang chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.activateWindow();
        auto* focused = chooser.findChild<QPushButton*>(button);
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(!chooser.isVisible(), closed);
        if (closed)
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
        else
            QCOMPARE(chooser.focusWidget(), chooser.findChild<QComboBox*>(QStringLiteral("cboLang")));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("bin/lang.ini"))));
    }
};

QTEST_MAIN(FrmLangTest)
#include "test_frmlang.moc"
