// Every text of every window fits its control, in both delivered languages.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "support/TextFit.h"

#include "about/frmAbout.h"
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
#include "platform/ListView.h"
#include "settings/frmInstallningar.h"
#include "texts/Texter.h"
#include "texts/frmLang.h"
#include "update/frmUPD.h"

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
// the test with one row here.
struct WindowCase {
    // Joined with the language file name to form the tag of a test row, so it should differ from
    // the other names for a failure to point to one window.
    const char* name;
    // Called inside the test, once for each row. The caller owns the returned window and destroys
    // it when the row ends.
    Opener open;
};

// The resistance view of the delivered chemical with the longest trade
// names, sorted by one column so that its header shows the sort mark.
Opener chemicalSortedBy(int column)
{
    // The column is captured by value because the opener runs long after this function has
    // returned. The query waits inside the lambda too, as no database is open while the table is
    // being built.
    return [column]() -> std::unique_ptr<QWidget> {
        // The key is set on the class, not on an object, so it has to be in place before the
        // constructor runs.
        frmChemical::setNyckel(
            SqlValue(
                QStringLiteral("SELECT ID FROM Chemical ORDER BY length(NickNameSE) + length(NickNameEN) DESC LIMIT 1"))
                .toInt());
        auto view = std::make_unique<frmChemical>();
        view->show();
        auto* list = view->findChild<ListView*>(QStringLiteral("lvwMaterial"));
        // Column 0 means no click at all here, so the view keeps the order it opened with; 1, 3
        // and 4 emit the list's signal as a header click would.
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
        // An empty list is left without a current row. The template keyword is needed because the
        // type of window depends on Editor.
        if (auto* list = window->template findChild<QListWidget*>(); list && list->count() > 0)
            list->setCurrentRow(0);
        // Add is pressed after the row has been chosen, so the editor enters edit mode from a
        // filled state.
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
        // The markers are shown directly, whether or not the current record calls for them, so
        // that their texts are measured as well. They are looked up as QWidget, which matches by
        // object name whatever their exact class.
        for (const char* marker : {"txtEgenKem", "txtEgenKon", "txtEgenTemp", "txtKopplad", "txtEgen"})
            window->findChild<QWidget*>(QLatin1String(marker))->show();
        // Unlike in chemicalSortedBy, column 0 is a real click here, so both rows for this window
        // emit the signal.
        Q_EMIT window->materialList(0)->columnClick(column);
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
        // The search starts at the current page, so the tab must be switched first; a search from
        // the window could return the list of another tab.
        auto* list = tabs->currentWidget()->findChild<ListView*>();
        // Columns count from 0: with three columns the signal carries 2.
        Q_EMIT list->columnClick(list->columnCount() - 1);
        return window;
    };
}

// Built before main, thus before the application object exists. The rows therefore hold only
// functions, and no widget may be created while the table is initialised.
const WindowCase kWindows[] = {
    {"frmLang", [] { return std::make_unique<frmLang>(); }},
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
         // Set explicitly, since the key belongs to the class and an earlier row may have set
         // another.
         frmChemical::setNyckel(-1);
         return std::make_unique<frmChemical>();
     }},
    {"frmChemical", chemicalSortedBy(0)},
    {"frmChemical by temperature", chemicalSortedBy(1)},
    {"frmChemical by material", chemicalSortedBy(3)},
    {"frmChemical by description", chemicalSortedBy(4)},
    {"frmChemical showing all materials",
     [] {
         // The second pair of parentheses runs the opener that chemicalSortedBy returns; the
         // button is then clicked on the finished window.
         auto view = chemicalSortedBy(0)();
         view->findChild<QPushButton*>(QStringLiteral("chkFilter"))->click();
         return view;
     }},
    {"frmUPD importing the longest name",
     [] {
         auto window = std::make_unique<frmUPD>();
         window->show();
         const QString name =
             SqlValue(QStringLiteral("SELECT NameSE FROM Chemical ORDER BY length(NameSE) DESC LIMIT 1"));
         // The label is filled by hand, so the longest name is measured without running an import.
         window->findChild<QLabel*>(QStringLiteral("lblPost"))
             ->setText(TextTillAndra(QStringLiteral("R0034")) + QStringLiteral(": ") + name);
         window->findChild<QLabel*>(QStringLiteral("lblInfo"))->show();
         return std::unique_ptr<QWidget>(std::move(window));
     }},
    {"frmUMetal", editor<frmUMetal>(false)},
    {"frmUMetal adding", editor<frmUMetal>(true)},
    {"frmUPlast", editor<frmUPlast>(false)},
    {"frmUPlast adding", editor<frmUPlast>(true)},
    {"frmUTight", editor<frmUTight>(false)},
    {"frmUTight adding", editor<frmUTight>(true)},
    {"frmUMisc", editor<frmUMisc>(false)},
    {"frmUMisc adding", editor<frmUMisc>(true)},
    {"frmUTemperature", editor<frmUTemperature>(false)},
    {"frmUTemperature adding", editor<frmUTemperature>(true)},
    {"frmUConcentration", editor<frmUConcentration>(false)},
    {"frmUConcentration adding", editor<frmUConcentration>(true)},
    {"frmUReagex with its own-entry marker",
     [] {
         auto editor = std::make_unique<frmUReagex>();
         editor->show();
         editor->findChild<QLabel*>(QStringLiteral("txtEgen"))->show();
         return std::unique_ptr<QWidget>(std::move(editor));
     }},
    {"frmUReagex adding", editor<frmUReagex>(true)},
    {"frmURelations", valueEditorSortedBy(0)},
    {"frmURelations by description", valueEditorSortedBy(1)},
    {"frmInstallningar concentrations", settingsOnTab(0)},
    {"frmInstallningar metals", settingsOnTab(1)},
    {"frmInstallningar plastics", settingsOnTab(2)},
    {"frmInstallningar temperatures", settingsOnTab(3)},
    {"frmInstallningar seal materials", settingsOnTab(4)},
    {"frmInstallningar other materials", settingsOnTab(5)},
    {"frmAbout", [] { return std::make_unique<frmAbout>(); }},
};

} // namespace

// Each row pairs one window with one language file and gets its own folder, globals and window, so
// a failure in one row does not stop the others.
class TextFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextFits_data()
    {
        // Column names and types must match the QFETCH calls in everyTextFits. The window travels
        // as an index into kWindows, because a plain int needs no metatype registration.
        QTest::addColumn<QString>("languageFile");
        QTest::addColumn<int>("window");
        for (const char* language : {"LangSE.ini", "LangEN.ini"})
            for (int i = 0; i < int(std::size(kWindows)); ++i)
                QTest::addRow("%s %s", kWindows[i].name, language) << QString::fromLatin1(language) << i;
    }

    void everyTextFits()
    {
        QFETCH(QString, languageFile);
        QFETCH(int, window);
        // The order of these locals matters: they are destroyed in reverse, so the window goes
        // first, then the recorder, and the folder with its data last.
        TestFolder folder(TestFolder::Data::Delivered, languageFile);
        folder.startGlobals();
        // In place before the window opens, so that boxes raised during construction or by the
        // opener's clicks are recorded too.
        RecordingPlatform recorder;
        std::unique_ptr<QWidget> shown = kWindows[window].open();
        // Some openers, such as those of frmLang and frmAbout, return a window not yet shown; for
        // the rest this call changes nothing.
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        // Measured only after the window is exposed. All problems are gathered first and printed
        // one to a line, so a single run reports every misfit in the window.
        const QStringList problems = TextFitProblems(shown.get());
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
        // A message box means the window did not open cleanly, even if its texts fit. A misfit
        // above ends the row before this check.
        QVERIFY(recorder.boxes.isEmpty());
    }
};

QTEST_MAIN(TextFitTest)
#include "test_textfit.moc"
