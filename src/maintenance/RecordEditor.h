#pragma once

#include "platform/EditRecordset.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

// The window-level variables of a record editor; each editor has its own
// struct derived from this one (frmUMetalState ...), kept for the run.
struct EditorState {
    std::unique_ptr<EditRecordset> EditorRecordset;
    bool EditFlag = false;
    bool AddFlag = false;
    int SavedListIndex = -1;
};

// What one editor's table asks of the shared design.
struct EditorTable {
    using DuplicateTest = std::function<bool(const QString& typed)>;

    EditorTable(QString form, QString table, QString markerKey, QString duplicateKey, DuplicateTest duplicate)
        : form(std::move(form)), table(std::move(table)), markerKey(std::move(markerKey)),
          duplicateKey(std::move(duplicateKey)), duplicate(std::move(duplicate))
    {
    }

    QString form;         // the window's name in error texts
    QString table;        // the editor's table, which gives the new rows' IDs
    QString markerKey;    // key of the text whose marker picks the table in GetEgen
    QString duplicateKey; // key of the duplicate message
    DuplicateTest duplicate;
    int duplicateField = 1; // the field whose text is tested
    // Deleting a row also deletes its grades; null: the grades stay.
    void (*deleteGrades)(qint64 id) = nullptr;
    // Add shows its error and still goes on into edit mode.
    bool addGoesOnAfterError = false;
    // A fixed delete question in place of the text of "R0063".
    QString deleteQuestion;
};

// The controls every editor has, by their names in the forms.
struct EditorControls {
    QListWidget* list = nullptr;
    std::vector<QLineEdit*> fields; // txtFields(0) (the ID) to txtFields(n)
    QWidget* picButtons = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdRefresh = nullptr;
};

// The buttons of a form generated from a .ui file; every editor's form
// names them alike.
template <class Form> EditorControls ButtonsOf(Form* ui)
{
    EditorControls c;
    c.picButtons = ui->picButtons;
    c.cmdAdd = ui->cmdAdd;
    c.cmdUpdate = ui->cmdUpdate;
    c.cmdCancel = ui->cmdCancel;
    c.cmdEdit = ui->cmdEdit;
    c.cmdDelete = ui->cmdDelete;
    c.cmdClose = ui->cmdClose;
    c.cmdRefresh = ui->cmdRefresh;
    return c;
}

// The design that all record editors share: a list of the table's rows,
// fields that show the chosen row, and Add, Edit, Save, Cancel, Delete and
// Close, with a view mode and an edit mode. An editor gives its table's
// values and overrides the few steps in which it differs.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    ~RecordEditor() override;
    void done(int result) override;

protected:
    RecordEditor(EditorState& state, EditorTable table, QWidget* parent);

    // Called by the editor's constructor once its form is set up: connects
    // the controls and loads the window.
    void Start(EditorControls controls);

    // The query for the language.
    virtual QString Query() const = 0;
    // The columns of txtFields(1) to txtFields(n) for the language.
    virtual QStringList Columns() const = 0;
    // A list entry's text for the current row (by default the name
    // field's column); atLoad is false when Refresh fills the list.
    virtual QString ListText(bool atLoad) const;
    // The list text of an editor that shows every language: the Swedish
    // column, but when the window loads in another language the English
    // one, unless that holds nothing but blanks.
    QString SwedishOrEnglish(bool atLoad, const QString& swedish, const QString& english) const;
    // What Save writes from one field.
    virtual QString StoredText(int field) const;
    // Runs after the window's texts are applied.
    virtual void TextsApplied() {}
    // The Egen value that Save writes.
    virtual int SavedEgen() const { return -1; }
    // The control that gets the focus when Add starts.
    virtual QWidget* AddFocus() const;
    // Is the row with this ID the user's own?
    virtual bool OwnRow(int id) const;
    // Runs at the end of every SetViewMode; ownShown: a row is shown, it is
    // the user's own and the maintainer mode is off.
    virtual void ViewModeSet(bool bView, bool ownShown)
    {
        (void)bView;
        (void)ownShown;
    }
    // Runs whenever the fields were filled: from a shown row, from a new row,
    // or emptied by Refresh.
    virtual void FieldsFilled() {}
    // Runs when Save goes on to write, before the fields are read.
    virtual void BeforeSave() {}
    // Runs when Delete ended without an error, also when nothing was
    // deleted (no entry selected, or not answered Yes).
    virtual void DeleteEnded() {}
    // Runs after Cancel's steps, whatever their errors.
    virtual void CancelEnded() {}
    // A field lost the keyboard focus to another control of the window.
    virtual void txtFields_LostFocus(int index) { (void)index; }
    // Runs once when the window unloads. An editor that needs it calls
    // Form_Unload() from its own destructor, where it is still itself.
    virtual void Unloaded() {}

    void Form_Load();
    void List_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void Form_Unload();
    void SetViewMode(bool bView);
    bool FinnsRedan();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    EditorState& state() const { return m_state; }
    EditRecordset& recordset() const;
    const EditorControls& controls() const { return m_controls; }
    QLineEdit* field(int index) const { return m_controls.fields.at(index); }
    int fieldCount() const { return static_cast<int>(m_controls.fields.size()); }

private:
    // The selected entry's position; -1 when none is selected.
    int ListIndex() const;
    // The row ID of the list entry at row.
    qint64 ListId(int row) const;
    void FillList(bool atLoad);
    void ShowCurrentRow();
    void ShowColumns();
    void ClearFields();
    // Runs a button's steps; an error shows its bare description. False
    // when the steps ended at an error.
    bool Guarded(const std::function<void()>& steps);
    // Reads the recordset anew after a write whose transaction ended at an
    // error: the snapshot may hold what the database did not keep (a commit
    // that failed after the row was written). A pending new row is started
    // again; otherwise it stands on the shown row.
    void RereadIfInDoubt();

    EditorState& m_state;
    const EditorTable m_table;
    EditorControls m_controls;
    int m_nameColumn = -1;         // the list's column, found once per filling
    std::vector<qint64> m_listIds; // each list entry's row ID, in list order
    bool m_unloaded = false;
    bool m_snapshotInDoubt = false;
    const EditRecordset* m_opened = nullptr; // the recordset this window opened
};
