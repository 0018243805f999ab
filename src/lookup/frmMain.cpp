#include "frmMain.h"

#include "ui_frmMain.h"

#include "app/Globals.h"
#include "platform/Twips.h"
#include "texts/Texter.h"

#include <QApplication>
#include <QCloseEvent>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    ScaleFormToScreen(ui->centralwidget);
    connect(ui->mnuExit, &QAction::triggered, this, &QWidget::close);
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    SetTextOfForm(this);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    gDB.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}
