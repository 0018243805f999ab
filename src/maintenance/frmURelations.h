#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

namespace Ui {
class frmURelations;
}
class ListView;
class QComboBox;
class RecordSet;
class QTreeWidgetItem;

// The value editor's window-level variables: they outlive each opening.
struct frmURelationsState {
    // Direction of each material list's last header click, by tab
    // (metals, plastics, seal materials, other materials).
    std::array<bool, 4> SortDescending{};
};

// The value editor: the grade of one chemical entry, concentration,
// temperature and material, looked up, saved or deleted.
class frmURelations : public QDialog {
    Q_OBJECT
public:
    explicit frmURelations(QWidget* parent = nullptr);
    ~frmURelations() override;

    Ui::frmURelations* form() const { return ui.get(); }
    // The material list of a tab (0 metals, 1 plastics, 2 seal materials,
    // 3 other materials).
    ListView* materialList(int tab) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void FillValues();
    void FyllMaterial(int tab, RecordSet& rs);
    void lstReagex_Click();
    void Kolla();
    void lvw_Click(int tab);
    bool FinnsKoppling(qint64 materialId, int kind);
    void cboVarde_Click(int index);
    void SSTab1_Click(int tab);
    void lvw_ColumnClick(int tab, int column);
    void lvw_DblClick();
    void cmdKoppla_Click(int index);

    // The parts of the choice; nullopt while a control has no selection.
    std::optional<qint64> chosenChemical() const;
    std::optional<qint64> chosenConc() const;
    std::optional<qint64> chosenTemp() const;
    QTreeWidgetItem* chosenMaterial(int tab) const;
    void setCaptionForTab(int tab);
    void placeLists();

    std::unique_ptr<Ui::frmURelations> ui;
    std::array<ListView*, 4> m_lists{};
    bool m_loading = false;
    bool m_placed = false;
};
