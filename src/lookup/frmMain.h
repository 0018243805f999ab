#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class frmMain;
}

// The main window: search, result list and the menus of every window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    Ui::frmMain* form() const { return ui.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();

    std::unique_ptr<Ui::frmMain> ui;
};
