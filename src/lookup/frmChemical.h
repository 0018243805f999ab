#pragma once

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QVariant>
#include <memory>
#include <optional>

namespace Ui {
class frmChemical;
}
class QLineEdit;
class QTreeWidgetItem;
struct ResistanceFilter;
struct GradeFlags;

// The resistance view's window-level variables: they outlive each opening.
struct frmChemicalState {
    int Nyckel = -1; // the chemical to show; -1 when none is chosen
    int LastSortColumn = 0;
    bool SortDescending = false;
};

// The resistance view of one chemical entry: its header boxes, the step,
// group and grade filters and the list of grades that pass them.
class frmChemical : public QDialog {
    Q_OBJECT
public:
    explicit frmChemical(QWidget* parent = nullptr);
    ~frmChemical() override;

    // The chemical to show; kept between openings like the window's other
    // variables. -1 when no chemical is chosen.
    static void setNyckel(int id);
    static int nyckel();

    Ui::frmChemical* form() const { return ui.get(); }

    // Rebuilds the list from the current filters.
    void Visa();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The filter state the group queries read.
    ResistanceFilter filter() const;
    GradeFlags gradeFlags() const;

    // The steps of Visa.
    void resultColumns();
    // The material names go to materials as well, for the column's width.
    void addGroupRows(QList<QTreeWidgetItem*>& items, QSet<QString>& materials);
    void enterSorted(QList<QTreeWidgetItem*>& items);
    void showCounts();

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void ColumnSort(int column);
    void chkFilter_Click();
    void opt1Sprak_Click(int index);
    void txtFields_Change(int index);
    void mnuClip_Click();

    // The chemical's row by ID, or nullopt when there is none.
    std::optional<QMap<QString, QVariant>> readChemical(qint64 id);
    void showChemical(const QMap<QString, QVariant>& row);
    void updateOwnMarker();
    void loadingColumns();
    QLineEdit* field(int index) const;

    std::unique_ptr<Ui::frmChemical> ui;
    QLineEdit* m_fields[12] = {};
    QString m_columns[12];
    bool m_showAllMaterials = false;
    bool m_activatedOnce = false;
};
