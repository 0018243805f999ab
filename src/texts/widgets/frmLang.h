#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmLang;
}

// The language chooser of the first start. Its texts are fixed: there is
// no language file yet to take them from.
class frmLang : public QDialog {
    Q_OBJECT
public:
    explicit frmLang(QWidget* parent = nullptr);
    ~frmLang() override;

private:
    void Form_Load();
    void cboLang_Click();
    void cmdOk_Click();

    std::unique_ptr<Ui::frmLang> ui;
    bool LoadingFlag = false;
};
