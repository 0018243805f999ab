#include "MenuHooks.h"

#include "about/frmAbout.h"
#include "lookup/frmMain.h"
#include "maintenance/frmUConcentration.h"
#include "maintenance/frmUMetal.h"
#include "maintenance/frmUMisc.h"
#include "maintenance/frmUPlast.h"
#include "maintenance/frmUReagex.h"
#include "maintenance/frmURelations.h"
#include "maintenance/frmUTemperature.h"
#include "maintenance/frmUTight.h"
#include "settings/frmInstallningar.h"
#include "update/widgets/frmUPD.h"

#include "ui_frmMain.h"

#include <QAction>

namespace {

template <typename Window> void hook(QAction* item, frmMain* owner)
{
    QObject::connect(item, &QAction::triggered, owner, [] {
        Window dialog;
        frmMain::openModal(&dialog);
    });
}

} // namespace

void HookMenus(frmMain* window)
{
    Ui::frmMain* ui = window->form();
    hook<frmUPD>(ui->mnuUpd, window);
    hook<frmUReagex>(ui->mnuReagex, window);
    hook<frmUConcentration>(ui->mnuUConcentration, window);
    hook<frmUTemperature>(ui->mnuUTemperature, window);
    hook<frmUMetal>(ui->mnuUMetal, window);
    hook<frmUPlast>(ui->mnuUPlast, window);
    hook<frmUTight>(ui->mnuUTight, window);
    hook<frmUMisc>(ui->mnuUMisc, window);
    hook<frmURelations>(ui->mnuURelations, window);
    hook<frmAbout>(ui->mnuInfo, window);
    // The settings window is owned by the search window, which takes its
    // texts anew afterwards: the language file may have changed.
    QObject::connect(ui->mnuInstallningar, &QAction::triggered, window, [window] {
        {
            frmInstallningar dialog(window);
            frmMain::openModal(&dialog);
        }
        // Only once the dialog is gone: its controls are the window's
        // children while it lives.
        window->ReapplyTexts();
    });
}
