#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmInstallningar;
}
class ListView;
class RecordSet;

// The settings window's variables: they outlive each opening.
struct frmInstallningarState {
    bool ChangedFlag = false;    // a save would store something
    bool LoadingFlag = false;    // the language list is being preselected
    bool SortDescending[6] = {}; // per list, by tab
};

// Which steps and materials are shown elsewhere (one check-box list per
// table, one tab each) and which installed language file is active.
class frmInstallningar : public QDialog {
    Q_OBJECT
public:
    explicit frmInstallningar(QWidget* parent = nullptr);
    ~frmInstallningar() override;

    Ui::frmInstallningar* form() const { return ui.get(); }
    // The list of a tab (0 to 5).
    ListView* list(int tab) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void FillValues();
    void Fill(int tab, RecordSet& rs);
    void VisaVal();
    void SSTab1_Click();
    void cmdMarkera_Click(int index);
    void ItemCheck(int tab);
    void ColumnClick(int tab, int column);
    void cboLang_Click();
    void cmdSpara_Click();
    void cmdStang_Click();
    void placeLists();

    std::unique_ptr<Ui::frmInstallningar> ui;
    bool m_listsPlaced = false;
};
