#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

// The about box: title, version, description and legal text, the two logos
// that open the partner's and the maker's web pages, and the button that
// starts a system-information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    Ui::frmAbout* form() const { return ui.get(); }

    // Starts the configured system-information program, or else the first
    // known one on the PATH; says so when there is none.
    void StartSysInfo();

    // The configured system-information program (SystemInfoTool of the
    // installation's configuration): true when one is set, else false with
    // value empty.
    static bool GetKeyValue(QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void imgMrv_Click();
    void imgTs_Click();

    std::unique_ptr<Ui::frmAbout> ui;
};
