/*
 * Takes the program from its folder path to a running main window. StartProgram goes through
 * configuration, language, database, texts and window in that order and stops at the first that is
 * missing; Main turns the outcome into an exit status or enters the event loop.
 */
#include "Main.h"

#include "app/MenuHooks.h"
#include "data/Startup.h"
#include "lookup/frmMain.h"
#include "platform/Platform.h"
#include "state/Globals.h"
#include "texts/LanguageList.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/frmLang.h"

#include <QApplication>
#include <QFileInfo>

namespace {

bool activeLanguageFileExists()
{
    return QFileInfo(ActiveLanguageFile()).isFile();
}

} // namespace

frmMain* StartProgram(const QString& programFolder, bool* failed)
{
    bool ignored = false;
    // Bound to a local when the caller passes no pointer, so the steps below can set it unchecked.
    bool& failure = failed ? *failed : ignored;
    failure = false;
    try {
        SetProgramFolder(programFolder);
        SetInstallationConfig(Config::load(programFolder));

        if (!activeLanguageFileExists()) {
            frmLang chooser;
            chooser.exec();
            // failure stays false here, so Main returns 0 for a chooser left without a language
            // file.
            if (!activeLanguageFileExists())
                return nullptr;
        }
        ApplyLanguageToStandardButtons();

        if (!OppnaDB()) {
            platform().messageBox(TextTillAndra(QStringLiteral("R0117")) + QStringLiteral("\r\n\r\n")
                                      + TextTillAndra(QStringLiteral("R0118")),
                                  Msg::Critical, gTitel);
            failure = true;
            return nullptr;
        }

        LoadGlobalTexts();

        auto* window = new frmMain();
        HookMenus(window);
        // Closing the window deletes it, so a caller must not delete it again or use the pointer
        // afterwards.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return window;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("Main"), QStringLiteral("mMain"));
        failure = true;
        return nullptr;
    }
}

int Main(const QString& programFolder)
{
    bool failed = false;
    if (!StartProgram(programFolder, &failed))
        return failed ? 1 : 0;
    return QApplication::exec();
}
