#include "MenuHooks.h"

#include "lookup/frmMain.h"
#include "maintenance/frmURelations.h"
#include "update/frmUPD.h"

#include "ui_frmMain.h"

#include <QAction>

namespace {

template <typename Window>
void hook(QAction* item, frmMain* owner)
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
    hook<frmURelations>(ui->mnuURelations, window);
}
