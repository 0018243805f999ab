#include "RecordEditor.h"

#include "data/RowIds.h"
#include "data/RowLookups.h"
#include "platform/Platform.h"
#include "platform/TextTrim.h"
#include "platform/widgets/DialogFrame.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/OneLine.h"
#include "platform/widgets/Twips.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

RecordEditor::RecordEditor(EditorState& state, EditorTable table, QWidget* parent)
    : QDialog(parent), m_state(state), m_table(std::move(table))
{
}

RecordEditor::~RecordEditor()
{
    Form_Unload();
}

void RecordEditor::Start(EditorControls controls)
{
    m_controls = std::move(controls);
    const EditorControls& c = m_controls;

    SetFixedDialogFrame(this);
    FocusedButtonTakesEnter(this);

    // Entries are one line each; long lists need not be measured item by item.
    c.list->setUniformItemSizes(true);
    KeysSelectRowWhenNoneSelected(c.list);
    for (QLineEdit* f : c.fields)
        MakeOneLineField(f);

    // The selection, not the current row: the list makes its first entry
    // current, unselected, when it gets the focus.
    connect(c.list, &QListWidget::itemSelectionChanged, this, [this] { List_Click(); });
    connect(c.cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(c.cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(c.cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(c.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(c.cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(c.cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(c.cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // Key preview: the window sees every key before its controls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    Form_Load();
}

EditRecordset& RecordEditor::recordset() const
{
    if (!m_state.EditorRecordset)
        throw AppError::objectNotSet();
    return *m_state.EditorRecordset;
}

QString RecordEditor::ListText(bool) const
{
    return recordset().text(m_nameColumn);
}

QString RecordEditor::SwedishOrEnglish(bool atLoad, const QString& swedish, const QString& english) const
{
    const QString swedishText = recordset().text(swedish);
    if (!atLoad || IsSvenska())
        return swedishText;
    const QString englishText = recordset().text(english);
    return TrimBlanks(englishText).isEmpty() ? swedishText : englishText;
}

QString RecordEditor::StoredText(int index) const
{
    return field(index)->text();
}

bool RecordEditor::Guarded(const std::function<void()>& steps)
{
    try {
        steps();
        return true;
    } catch (const AppError& e) {
        MsgError(e.description());
        return false;
    }
}

QWidget* RecordEditor::AddFocus() const
{
    return field(1);
}

bool RecordEditor::OwnRow(int id) const
{
    return GetEgen(id, id, TextTillAndra(m_table.markerKey));
}

void RecordEditor::Form_Load()
{
    SetTextOfForm(this);
    TextsApplied();
    try {
        m_state.EditorRecordset = std::make_unique<EditRecordset>(SharedDb(), Query(), EditRecordset::Columns::OfTable);
        m_opened = m_state.EditorRecordset.get();
        // The range follows the mode at the moment of the save, as Egen does.
        m_state.EditorRecordset->setIdSupplier(
            [table = m_table.table] { return NextRowId(SharedDb(), table, NewRowRange()); });
        FillList(true);
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("Form_Load"), m_table.form);
    }
    setWindowIcon(QApplication::windowIcon());
    m_state.EditFlag = false;
    m_state.AddFlag = false;
    SetViewMode(true);
    m_controls.list->setFocus();
}

void RecordEditor::FillList(bool atLoad)
{
    QListWidget* list = m_controls.list;
    list->clear();
    EditRecordset& rs = recordset();
    QStringList texts;
    std::vector<qint64> ids;
    texts.reserve(rs.recordCount());
    ids.reserve(size_t(rs.recordCount()));
    // The loop leaves the recordset past its last row, which the
    // temperature editor's unit rule relies on.
    const int idColumn = rs.columnIndex(QStringLiteral("ID"));
    m_nameColumn = rs.columnIndex(Columns().at(0));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        texts << ListText(atLoad);
        ids.push_back(rs.field(idColumn).toLongLong());
    }
    // All entries in one insertion. The IDs stay beside the list rather
    // than in its items: item data costs the list of 100,000 chemicals a
    // tenth of its opening.
    m_listIds = std::move(ids);
    list->addItems(texts);
}

qint64 RecordEditor::ListId(int row) const
{
    return m_listIds.at(size_t(row));
}

int RecordEditor::ListIndex() const
{
    const QList<QListWidgetItem*> selected = m_controls.list->selectedItems();
    return selected.isEmpty() ? -1 : m_controls.list->row(selected.first());
}

void RecordEditor::RereadIfInDoubt()
{
    if (!m_snapshotInDoubt)
        return;
    EditRecordset& rs = recordset();
    rs.requery();
    m_snapshotInDoubt = false;
    if (m_state.AddFlag)
        rs.addNew();
    else if (!field(0)->text().isEmpty())
        rs.findId(field(0)->text().toLongLong());
}

void RecordEditor::List_Click()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    try {
        RereadIfInDoubt();
        EditRecordset& rs = recordset();
        rs.findId(ListId(row));
        ShowCurrentRow();
        FieldsFilled();
        SetViewMode(true);
    } catch (const AppError& e) {
        FormError(e, m_controls.list->objectName() + QStringLiteral("_Click"), m_table.form);
    }
}

void RecordEditor::ShowCurrentRow()
{
    field(0)->setText(recordset().text(QStringLiteral("ID")));
    ShowColumns();
}

void RecordEditor::ShowColumns()
{
    const EditRecordset& rs = recordset();
    const QStringList columns = Columns();
    for (int i = 1; i < fieldCount(); ++i)
        field(i)->setText(rs.text(columns.at(i - 1)));
}

void RecordEditor::ClearFields()
{
    for (QLineEdit* f : m_controls.fields)
        f->clear();
}

void RecordEditor::SetViewMode(bool bView)
{
    const EditorControls& c = m_controls;
    for (int i = 1; i < fieldCount(); ++i)
        field(i)->setReadOnly(bView);
    c.list->setEnabled(bView);
    c.cmdAdd->setVisible(bView);
    c.cmdDelete->setVisible(bView);
    c.cmdClose->setVisible(bView);
    c.cmdUpdate->setVisible(!bView);
    c.cmdCancel->setVisible(!bView);
    // Cancel stands in Edit's place.
    c.cmdEdit->setVisible(bView);

    // The own-row test is asked only outside the maintainer mode, where
    // it decides.
    bool own = false;
    bool allowed = false;
    if (ListIndex() >= 0) {
        const int id = field(0)->text().toInt();
        own = IsUserMode() && OwnRow(id);
        allowed = !IsUserMode() || own;
    }
    c.cmdEdit->setEnabled(allowed);
    c.cmdDelete->setEnabled(allowed);
    ViewModeSet(bView, own);
}

void RecordEditor::cmdAdd_Click()
{
    const std::function<void()> steps[] = {
        // An Add that goes on after an error is in edit mode with AddFlag
        // set, also when the new row could not be started.
        [this] {
            if (m_table.addGoesOnAfterError)
                m_state.AddFlag = true;
            recordset().addNew();
            m_state.AddFlag = true;
        },
        [this] {
            ShowColumns();
            FieldsFilled();
        },
        // The selection goes before the mode is set, so that the edit mode
        // does not take its rights and marks from the row shown before.
        [this] {
            m_state.SavedListIndex = ListIndex();
            m_controls.list->clearSelection();
        },
        [this] {
            SetViewMode(false);
            AddFocus()->setFocus();
        },
    };
    for (const auto& step : steps)
        if (!Guarded(step) && !m_table.addGoesOnAfterError)
            return;
}

void RecordEditor::cmdEdit_Click()
{
    Guarded([this] {
        m_state.EditFlag = true;
        m_state.SavedListIndex = ListIndex();
        SetViewMode(false);
    });
}

void RecordEditor::cmdUpdate_Click()
{
    Guarded([this] {
        RereadIfInDoubt();
        EditRecordset& rs = recordset();
        if (m_state.AddFlag && FinnsRedan()) {
            platform().beep();
            MsgWarning(TextTillAndra(m_table.duplicateKey));
            rs.cancelUpdate();
            m_state.AddFlag = false;
            SetViewMode(true);
            return;
        }
        BeforeSave();
        const QStringList columns = Columns();
        for (int i = 1; i < fieldCount(); ++i)
            rs.setField(columns.at(i - 1), StoredText(i));
        rs.setField(QStringLiteral("Egen"), SavedEgen());
        rs.setField(QStringLiteral("Med"), -1);
        Transaction transaction(SharedDb());
        m_snapshotInDoubt = true;
        rs.update();
        transaction.commit();
        m_snapshotInDoubt = false;

        m_state.EditFlag = false;
        m_state.AddFlag = false;
        SetViewMode(true);
        cmdRefresh_Click();
    });
}

bool RecordEditor::FinnsRedan()
{
    try {
        return m_table.duplicate(field(m_table.duplicateField)->text());
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("FinnsRedan"), m_table.form);
        return false;
    }
}

void RecordEditor::cmdCancel_Click()
{
    try {
        if (m_state.EditorRecordset) {
            RereadIfInDoubt();
            m_state.EditorRecordset->cancelUpdate();
        }
        m_state.EditFlag = false;
        m_state.AddFlag = false;
        QListWidget* list = m_controls.list;
        const int saved = m_state.SavedListIndex;
        if (saved >= 0 && saved < list->count()) {
            // Shown anew also when it is still the selected entry: the
            // typed texts are dropped.
            if (ListIndex() == saved)
                List_Click();
            else
                list->setCurrentRow(saved);
        }
        SetViewMode(true);
        list->setFocus();
    } catch (const AppError&) {
        // Cancel always gets back to view mode as far as it can.
    }
    CancelEnded();
}

void RecordEditor::cmdDelete_Click()
{
    const bool ended = Guarded([this] {
        const int row = ListIndex();
        if (row < 0)
            return;
        const QString question =
            m_table.deleteQuestion.isEmpty() ? TextTillAndra(QStringLiteral("R0063")) : m_table.deleteQuestion;
        if (MsgQuestion(question) != Msg::Yes)
            return;
        const qint64 id = ListId(row);
        RereadIfInDoubt();
        EditRecordset& rs = recordset();
        Transaction transaction(SharedDb());
        m_snapshotInDoubt = true;
        if (m_table.deleteGrades)
            m_table.deleteGrades(id);
        rs.findId(id);
        rs.deleteCurrent();
        transaction.commit();
        m_snapshotInDoubt = false;
        cmdRefresh_Click();
    });
    if (ended)
        DeleteEnded();
}

void RecordEditor::cmdRefresh_Click()
{
    Guarded([this] {
        recordset().requery();
        m_snapshotInDoubt = false;
        FillList(false);
        ClearFields();
        FieldsFilled();
        SetViewMode(true);
        m_controls.list->setFocus();
    });
}

void RecordEditor::cmdClose_Click()
{
    reject();
}

void RecordEditor::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void RecordEditor::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A pending new row was never written, so dropping the snapshot drops
    // it. Only this window's own: a later opening may have made a new one.
    if (m_opened && m_state.EditorRecordset.get() == m_opened)
        m_state.EditorRecordset.reset();
    m_opened = nullptr;
    Unloaded();
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    // An access key moves the focus to its button before the button acts,
    // so the field it leaves runs its leave rule first.
    if (event->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && button->isEnabled() && button->focusPolicy() != Qt::NoFocus
            && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            button->setFocus(Qt::ShortcutFocusReason);
    }
    // Not when the whole window loses the focus, or a menu opens over it:
    // the field still holds the focus then.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i = 1; i < fieldCount(); ++i)
                if (watched == field(i))
                    txtFields_LostFocus(i);
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (!m_state.EditFlag && !m_state.AddFlag) {
            cmdClose_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecordEditor::keyPressEvent(QKeyEvent* event)
{
    // Esc closes only through the key preview, and only in view mode.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
