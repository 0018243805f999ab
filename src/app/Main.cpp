#include "Main.h"

#include "app/MenuHooks.h"
#include "lookup/frmMain.h"
#include "platform/Platform.h"
#include "state/Globals.h"
#include "texts/frmLang.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

#include <QApplication>
#include <QFileInfo>

namespace {

bool activeLanguageFileExists()
{
    return QFileInfo(ActiveLanguageFile()).isFile();
}

} // namespace

bool OppnaDB()
{
    try {
        gDB.reset();
        gDB = std::make_unique<Database>(ProgramPath(QStringLiteral("Reagex.db")),
                                         InstallationConfig().databasePassword, Database::Mode::Exclusive);
        return true;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("ÖppnaDB"), QStringLiteral("mMain"));
        return false;
    }
}

void LoadGlobalTexts()
{
    gVarde1 = TextTillAndra(QStringLiteral("R0112"));
    gVarde2 = TextTillAndra(QStringLiteral("R0113"));
    gVarde3 = TextTillAndra(QStringLiteral("R0114"));
    gVarde4 = QStringLiteral("    ") + TextTillAndra(QStringLiteral("R0115"));
    gTitel = TextTillAndra(QStringLiteral("R0116"));
    gSprak = TextTillAndra(QStringLiteral("lang"));
}

frmMain* StartProgram(const QString& programFolder)
{
    try {
        SetProgramFolder(programFolder);
        SetInstallationConfig(Config::load(programFolder));

        if (!activeLanguageFileExists()) {
            frmLang chooser;
            chooser.exec();
            if (!activeLanguageFileExists())
                return nullptr;
        }

        if (!OppnaDB()) {
            platform().messageBox(TextTillAndra(QStringLiteral("R0117")) + QStringLiteral("\r\n\r\n")
                                      + TextTillAndra(QStringLiteral("R0118")),
                                  Msg::Critical, gTitel);
            return nullptr;
        }

        LoadGlobalTexts();

        auto* window = new frmMain();
        HookMenus(window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return window;
    } catch (const AppError& e) {
        ModuleError(e, QStringLiteral("Main"), QStringLiteral("mMain"));
        return nullptr;
    }
}

int Main(const QString& programFolder)
{
    if (!StartProgram(programFolder))
        return 0;
    return QApplication::exec();
}
