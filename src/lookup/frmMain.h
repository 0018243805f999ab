#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <memory>

namespace Ui {
class frmMain;
}
class RecordSet;
class QTreeWidgetItem;

// The main window: the search, the result list and the menus from which
// every other window opens. Unloading it ends the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    Ui::frmMain* form() const { return ui.get(); }

    // Prepares the result list for a new result: two columns, header pictures.
    void SetColumns();

    // The chemical the list last reported as clicked (-1: none).
    int keptChemical() const { return m_keptId; }

    // The window's pictures, also used by the other windows.
    static QList<QPixmap> imgBilder();

    // Opens a window of the menus as a modal dialog.
    static void openModal(QDialog* dialog);

    // Applies the window's texts and language logo again, as loading does
    // (after the settings window may have changed the language file).
    void ReapplyTexts() { Form_Load(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    bool Form_KeyPress(int key);
    void cmdSok_Click();
    void AddToListView(RecordSet& rs);
    void lvwResultat_ColumnClick(int column);
    void lvwResultat_ItemClick(QTreeWidgetItem* item);
    void lvwResultat_DblClick();
    void txtChem_GotFocus();
    void lvwResultat_GotFocus();

    std::unique_ptr<Ui::frmMain> ui;
    int m_keptId = -1;
    bool m_resultSortDescending = false;
    bool m_shownOnce = false;
};
