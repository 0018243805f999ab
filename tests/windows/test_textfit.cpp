// Every window, in both delivered languages: every text fits its control,
// Enter presses the focused button, a list without a selected row takes
// its first or last row from the keyboard, and in a record editor a
// button's access key takes the focus from the field before it acts.

#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "support/TextFit.h"

#include "about/frmAbout.h"
#include "app/Main.h"
#include "data/Startup.h"
#include "lookup/frmChemical.h"
#include "lookup/frmMain.h"
#include "maintenance/frmUConcentration.h"
#include "maintenance/frmUMetal.h"
#include "maintenance/frmUMisc.h"
#include "maintenance/frmUPlast.h"
#include "maintenance/frmUReagex.h"
#include "maintenance/frmURelations.h"
#include "maintenance/frmUTemperature.h"
#include "maintenance/frmUTight.h"
#include "platform/widgets/FormulaControl.h"
#include "platform/widgets/ListView.h"
#include "settings/frmInstallningar.h"
#include "state/Globals.h"
#include "texts/Texter.h"
#include "texts/widgets/frmLang.h"
#include "update/widgets/frmUPD.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Opener = std::function<std::unique_ptr<QWidget>()>;

// A window in a state that shows its longest texts. The opener runs with the
// delivered data and the language's globals in place; a new window joins
// the tests with one row here. Where one state of a window shows the same
// buttons or lists as another, their keys need not be tried again.
enum Tries {
    TextsOnly = 0,
    Buttons = 1, // Enter on each button
    Lists = 2,   // the keys of each list
    Keys = Buttons | Lists,
    AccessKeys = 4, // each button's access key from a field
};

struct WindowCase {
    const char* name;
    Opener open;
    int tries = Keys;
};

// The resistance view of the delivered chemical with the longest trade
// names, sorted by one column so that its header shows the sort mark.
Opener chemicalSortedBy(int column)
{
    return [column]() -> std::unique_ptr<QWidget> {
        frmChemical::setNyckel(
            SqlValue(
                QStringLiteral("SELECT ID FROM Chemical ORDER BY length(NickNameSE) + length(NickNameEN) DESC LIMIT 1"))
                .toInt());
        auto view = std::make_unique<frmChemical>();
        view->show();
        auto* list = view->findChild<ListView*>(QStringLiteral("lvwMaterial"));
        if (column > 0)
            Q_EMIT list->columnClick(column);
        return view;
    };
}

// A record editor with a row shown, in view mode or, where Add has put
// the Save and Cancel buttons in place, in edit mode.
template <class Editor> Opener editor(bool adding)
{
    return [adding]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<Editor>();
        window->show();
        if (auto* list = window->template findChild<QListWidget*>(); list && list->count() > 0)
            list->setCurrentRow(0);
        if (adding)
            window->template findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        return window;
    };
}

// The value editor with every marker shown, its material lists sorted by
// one column.
Opener valueEditorSortedBy(int column)
{
    return [column]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmURelations>();
        window->show();
        for (const char* marker : {"txtEgenKem", "txtEgenKon", "txtEgenTemp", "txtKopplad", "txtEgen"})
            window->findChild<QWidget*>(QLatin1String(marker))->show();
        Q_EMIT window->materialList(0)->columnClick(column);
        return window;
    };
}

// The value editor with a chemical entry, a concentration and a
// temperature chosen, so its material lists take the keyboard.
Opener valueEditorOnTab(int tab)
{
    return [tab]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmURelations>();
        window->show();
        window->findChild<QListWidget*>(QStringLiteral("lstReagex"))->setCurrentRow(0);
        window->findChild<QComboBox*>(QStringLiteral("cboConc"))->setCurrentIndex(0);
        window->findChild<QComboBox*>(QStringLiteral("cboTemp"))->setCurrentIndex(0);
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return window;
    };
}

// The settings window on one tab, its list sorted by its last column.
Opener settingsOnTab(int tab)
{
    return [tab]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmInstallningar>();
        window->show();
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(tab);
        auto* list = tabs->currentWidget()->findChild<ListView*>();
        Q_EMIT list->columnClick(list->columnCount() - 1);
        return window;
    };
}

const WindowCase kWindows[] = {
    {"frmLang", [] { return std::make_unique<frmLang>(); }, Buttons},
    {"frmMain with every chemical listed",
     [] {
         auto window = std::make_unique<frmMain>();
         window->show();
         window->findChild<QLineEdit*>(QStringLiteral("txtChem"))->clear();
         window->findChild<QPushButton*>(QStringLiteral("cmdSok"))->click();
         return std::unique_ptr<QWidget>(std::move(window));
     }},
    {"frmChemical without a chemical",
     [] {
         frmChemical::setNyckel(-1);
         return std::make_unique<frmChemical>();
     },
     Buttons},
    {"frmChemical", chemicalSortedBy(0)},
    {"frmChemical by temperature", chemicalSortedBy(1), TextsOnly},
    {"frmChemical by material", chemicalSortedBy(3), TextsOnly},
    {"frmChemical by description", chemicalSortedBy(4), TextsOnly},
    {"frmChemical showing all materials",
     [] {
         auto view = chemicalSortedBy(0)();
         view->findChild<QPushButton*>(QStringLiteral("chkFilter"))->click();
         return view;
     },
     TextsOnly},
    {"frmUPD importing the longest name",
     [] {
         auto window = std::make_unique<frmUPD>();
         window->show();
         const QString name =
             SqlValue(QStringLiteral("SELECT NameSE FROM Chemical ORDER BY length(NameSE) DESC LIMIT 1"));
         window->findChild<QLabel*>(QStringLiteral("lblPost"))
             ->setText(TextTillAndra(QStringLiteral("R0034")) + QStringLiteral(": ") + name);
         window->findChild<QLabel*>(QStringLiteral("lblInfo"))->show();
         return std::unique_ptr<QWidget>(std::move(window));
     },
     Buttons},
    {"frmUMetal", editor<frmUMetal>(false), Keys | AccessKeys},
    {"frmUMetal adding", editor<frmUMetal>(true), Buttons | AccessKeys},
    {"frmUPlast", editor<frmUPlast>(false), Keys | AccessKeys},
    {"frmUPlast adding", editor<frmUPlast>(true), Buttons | AccessKeys},
    {"frmUTight", editor<frmUTight>(false), Keys | AccessKeys},
    {"frmUTight adding", editor<frmUTight>(true), Buttons | AccessKeys},
    {"frmUMisc", editor<frmUMisc>(false), Keys | AccessKeys},
    {"frmUMisc adding", editor<frmUMisc>(true), Buttons | AccessKeys},
    {"frmUTemperature", editor<frmUTemperature>(false), Keys | AccessKeys},
    {"frmUTemperature adding", editor<frmUTemperature>(true), Buttons | AccessKeys},
    {"frmUConcentration", editor<frmUConcentration>(false), Keys | AccessKeys},
    {"frmUConcentration adding", editor<frmUConcentration>(true), Buttons | AccessKeys},
    {"frmUReagex with its own-entry marker",
     [] {
         auto editor = std::make_unique<frmUReagex>();
         editor->show();
         editor->findChild<QLabel*>(QStringLiteral("txtEgen"))->show();
         return std::unique_ptr<QWidget>(std::move(editor));
     },
     Keys | AccessKeys},
    {"frmUReagex adding", editor<frmUReagex>(true), Buttons | AccessKeys},
    {"frmURelations", valueEditorSortedBy(0)},
    {"frmURelations by description", valueEditorSortedBy(1), TextsOnly},
    {"frmURelations metals chosen", valueEditorOnTab(0)},
    {"frmURelations plastics chosen", valueEditorOnTab(1), Lists},
    {"frmURelations seal materials chosen", valueEditorOnTab(2), Lists},
    {"frmURelations other materials chosen", valueEditorOnTab(3), Lists},
    {"frmInstallningar concentrations", settingsOnTab(0)},
    {"frmInstallningar metals", settingsOnTab(1), Lists},
    {"frmInstallningar plastics", settingsOnTab(2), Lists},
    {"frmInstallningar temperatures", settingsOnTab(3), Lists},
    {"frmInstallningar seal materials", settingsOnTab(4), Lists},
    {"frmInstallningar other materials", settingsOnTab(5), Lists},
    {"frmAbout", [] { return std::make_unique<frmAbout>(); }, Buttons},
};

// A run of the program on its own copy of the delivered data, in which
// windows of the table open one after another, each as at the start of a
// run. The connection stays open: a new one costs the encrypted file's key
// derivation.
class Run {
public:
    explicit Run(const QString& languageFile) : folder(TestFolder::Data::Delivered, languageFile)
    {
        folder.startGlobals();
    }
    ~Run()
    {
        shown.reset();
        ResetGlobals();
    }

    QWidget* open(int window)
    {
        shown.reset();
        std::unique_ptr<Database> connection = std::move(gDB);
        ResetGlobals();
        gDB = std::move(connection);
        LoadGlobalTexts();
        shown = kWindows[window].open();
        shown->show();
        shown->activateWindow();
        return shown.get();
    }

    TestFolder folder;
    RecordingPlatform recorder;
    std::unique_ptr<QWidget> shown;
};

// The names of a window's widgets of one kind that take the keyboard now.
template <class T> QStringList keyboardWidgets(QWidget* window, const std::function<bool(T*)>& wanted)
{
    QStringList names;
    for (T* w : window->findChildren<T*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && wanted(w))
            names << w->objectName();
    return names;
}

// What the user sees of a window: for every named control whether it
// shows and takes input, its text or choice, and a list's selected rows.
QStringList WhatTheWindowShows(QWidget* window)
{
    QStringList lines{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString line = w->objectName() + (w->isVisibleTo(window) ? QLatin1String(" shown") : QLatin1String(" hidden"))
            + (w->isEnabled() ? QLatin1String("") : QLatin1String(" disabled"));
        if (auto* label = qobject_cast<QLabel*>(w))
            line += QLatin1Char(' ') + label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            line += QLatin1Char(' ') + edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            line +=
                QLatin1Char(' ') + button->text() + (button->isChecked() ? QLatin1String(" on") : QLatin1String(""));
        else if (auto* box = qobject_cast<QComboBox*>(w))
            line += QLatin1Char(' ') + box->currentText();
        else if (auto* formula = qobject_cast<FormulaControl*>(w))
            line += QLatin1Char(' ') + formula->plainText() + formula->rtfText();
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            for (const QModelIndex& row : view->selectionModel()->selectedRows())
                line += QLatin1Char(' ') + QString::number(row.row());
        lines << line;
    }
    return lines;
}

// One row for each window that takes these tries (every window for 0), in
// both delivered languages.
void addWindowRows(int tries)
{
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<int>("window");
    for (const QString& language : {QStringLiteral("LangSE.ini"), QStringLiteral("LangEN.ini")})
        for (int i = 0; i < int(std::size(kWindows)); ++i)
            if (tries == 0 || (kWindows[i].tries & tries))
                QTest::newRow(qPrintable(QLatin1String(kWindows[i].name) + QLatin1Char(' ') + language))
                    << language << i;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextFits_data() { addWindowRows(0); }

    void everyTextFits()
    {
        QFETCH(QString, languageFile);
        QFETCH(int, window);
        TestFolder folder(TestFolder::Data::Delivered, languageFile);
        folder.startGlobals();
        RecordingPlatform recorder;
        std::unique_ptr<QWidget> shown = kWindows[window].open();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QStringList problems = TextFitProblems(shown.get());
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
        QVERIFY(recorder.boxes.isEmpty());
    }

    void enterPressesTheFocusedButton_data() { addWindowRows(Buttons); }

    // Each button that the keyboard reaches, focused in turn in a window
    // of its own: Enter clicks it once, and not the default button.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, languageFile);
        QFETCH(int, window);
        Run run(languageFile);
        QWidget* shown = run.open(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList buttons = keyboardWidgets<QPushButton>(shown, [](QPushButton*) { return true; });
        QVERIFY(!buttons.isEmpty());
        for (const QString& name : buttons) {
            shown = run.open(window);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            auto* button = shown->findChild<QPushButton*>(name);
            QPushButton* defaultButton = nullptr;
            for (QPushButton* b : shown->findChildren<QPushButton*>())
                if (b->isDefault() && b != button)
                    defaultButton = b;
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY2(button->hasFocus(), qPrintable(name));
            QSignalSpy pressed(button, &QPushButton::clicked);
            std::unique_ptr<QSignalSpy> defaultPressed;
            if (defaultButton)
                defaultPressed = std::make_unique<QSignalSpy>(defaultButton, &QPushButton::clicked);
            ModalCounter closesAnyDialog;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(pressed.size() == 1, qPrintable(name));
            if (defaultPressed)
                QVERIFY2(defaultPressed->isEmpty(), qPrintable(name + QStringLiteral(" pressed the default button")));
        }
    }

    void anAccessKeyTakesTheFocusFirst_data() { addWindowRows(AccessKeys); }

    // Each button that has an access key, pressed by it while the first
    // field holds the focus, in a window of its own: when the button goes
    // down, the field has lost the focus to it, so the field's leave rule
    // ran before the button acts.
    void anAccessKeyTakesTheFocusFirst()
    {
        QFETCH(QString, languageFile);
        QFETCH(int, window);
        Run run(languageFile);
        QWidget* shown = run.open(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList buttons = keyboardWidgets<QPushButton>(
            shown, [](QPushButton* b) { return !QKeySequence::mnemonic(b->text()).isEmpty(); });
        QVERIFY(!buttons.isEmpty());
        for (const QString& name : buttons) {
            shown = run.open(window);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QLineEdit* field = nullptr;
            for (QWidget* w = shown->nextInFocusChain(); w != shown && !field; w = w->nextInFocusChain())
                if (auto* edit = qobject_cast<QLineEdit*>(w);
                    edit && edit->isVisible() && edit->isEnabled() && (edit->focusPolicy() & Qt::TabFocus))
                    field = edit;
            QVERIFY(field);
            field->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(field->hasFocus());
            auto* button = shown->findChild<QPushButton*>(name);
            // Its own action may move the focus on when it runs.
            QStringList focusWhenPressed;
            connect(button, &QPushButton::pressed, button, [&focusWhenPressed] {
                const QWidget* focus = QApplication::focusWidget();
                focusWhenPressed << (focus ? focus->objectName() : QStringLiteral("<none>"));
            });
            ModalCounter closesAnyDialog;
            QTest::keySequence(field, QKeySequence::mnemonic(button->text()));
            QCOMPARE(focusWhenPressed, QStringList{name});
        }
    }

    void noSelectedRowKeysSelectARow_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < int(std::size(kWindows)); ++i)
            if (kWindows[i].tries & Lists)
                QTest::addRow("%s", kWindows[i].name) << i;
    }

    // In each list that the keyboard reaches, with no row selected: Down
    // and Home select the first row, Up and End the last, and the window
    // then shows what a click on that row shows.
    void noSelectedRowKeysSelectARow()
    {
        QFETCH(int, window);
        Run run(QStringLiteral("LangSE.ini"));
        QWidget* shown = run.open(window);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList lists = keyboardWidgets<QAbstractItemView>(
            shown, [](QAbstractItemView* view) { return view->model()->rowCount(view->rootIndex()) > 1; });
        // The list of every row of the table takes the keyboard.
        QVERIFY(!lists.isEmpty());
        const std::pair<Qt::Key, bool> keys[] = {
            {Qt::Key_Down, true}, {Qt::Key_Home, true}, {Qt::Key_Up, false}, {Qt::Key_End, false}};
        for (const QString& name : lists) {
            // The window with nothing selected in the list, which holds the
            // focus with its focus frame on the first row.
            const auto openWithoutSelection = [&]() -> QAbstractItemView* {
                shown = run.open(window);
                if (!QTest::qWaitForWindowActive(shown))
                    return nullptr;
                auto* view = shown->findChild<QAbstractItemView*>(name);
                view->selectionModel()->clear();
                view->selectionModel()->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()),
                                                        QItemSelectionModel::NoUpdate);
                view->setFocus(Qt::TabFocusReason);
                return view;
            };
            QStringList clicked[2]; // the last row, the first row
            for (bool first : {true, false}) {
                QAbstractItemView* view = openWithoutSelection();
                QVERIFY(view);
                const int rows = view->model()->rowCount(view->rootIndex());
                const QModelIndex row = view->model()->index(first ? 0 : rows - 1, 0, view->rootIndex());
                view->scrollTo(row);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
                clicked[first] = WhatTheWindowShows(shown);
            }
            for (const auto& [key, first] : keys) {
                QAbstractItemView* view = openWithoutSelection();
                QVERIFY(view);
                QTRY_VERIFY(view->hasFocus());
                QTest::keyClick(view, key);
                const int rows = view->model()->rowCount(view->rootIndex());
                const QModelIndexList selected = view->selectionModel()->selectedRows();
                const QString what = name + QLatin1Char(' ') + QKeySequence(key).toString();
                QVERIFY2(selected.size() == 1 && selected.first().row() == (first ? 0 : rows - 1), qPrintable(what));
                const QStringList shows = WhatTheWindowShows(shown);
                for (qsizetype i = 0; i < std::min(shows.size(), clicked[first].size()); ++i)
                    QVERIFY2(shows[i] == clicked[first][i],
                             qPrintable(what + QStringLiteral(": ") + shows[i] + QStringLiteral(", after a click: ")
                                        + clicked[first][i]));
                QCOMPARE(shows.size(), clicked[first].size());
            }
        }
    }
};

QTEST_MAIN(TextFitTest)
#include "test_textfit.moc"
