#include "frmUReagex.h"

#include "ui_frmUReagex.h"

#include "data/Chemicals.h"
#include "data/Grades.h"
#include "data/RowLookups.h"
#include "platform/Platform.h"
#include "state/Globals.h"

#include <QKeyEvent>

namespace {

const EditorTable& table()
{
    // A duplicate is an equal Swedish name, not one that contains another.
    static const EditorTable values = [] {
        EditorTable t(QStringLiteral("frmUReagex"), QStringLiteral("Chemical"), QString(), QStringLiteral("R0064"),
                      &ChemicalNameExists);
        t.duplicateField = 2;
        t.deleteGrades = &DeleteGradesOfChemical;
        t.deleteQuestion = QStringLiteral("Är du säker?");
        return t;
    }();
    return values;
}

// The text with its first character upper-cased, one character for one;
// the rest as it was.
QString WithCapitalFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    const bool pair = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    const char32_t first = pair ? QChar::surrogateToUcs4(text.at(0), text.at(1)) : char32_t(text.at(0).unicode());
    const char32_t upper = QChar::toUpper(first);
    if (upper == first)
        return text;
    return QString::fromUcs4(&upper, 1) + text.mid(pair ? 2 : 1);
}

bool AltHeld(const QKeyEvent* key)
{
    return (key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_Alt;
}

} // namespace

frmUReagex::frmUReagex(QWidget* parent)
    : RecordEditor(WindowState<frmUReagexState>(), table(), parent), ui(std::make_unique<Ui::frmUReagex>())
{
    ui->setupUi(this);
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstReagex;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2,  ui->txtFields_3,
                       ui->txtFields_4, ui->txtFields_5, ui->txtFields_6,  ui->txtFields_7,
                       ui->txtFields_8, ui->txtFields_9, ui->txtFields_10, ui->txtFields_11};
    Start(std::move(controls));
}

frmUReagex::~frmUReagex()
{
    // Here, not in the base destructor, so that this window's own unload runs.
    Form_Unload();
}

frmUReagexState& frmUReagex::chemicalState() const
{
    return static_cast<frmUReagexState&>(state());
}

QString frmUReagex::Query() const
{
    return ChemicalEditorQuery();
}

QStringList frmUReagex::Columns() const
{
    // txtFields(1) to txtFields(11), which is also the order Save writes them in.
    return {QStringLiteral("Formula"),    QStringLiteral("NameSE"),     QStringLiteral("NameEN"),
            QStringLiteral("NameGE"),     QStringLiteral("NoteSE"),     QStringLiteral("NoteEN"),
            QStringLiteral("NoteGE"),     QStringLiteral("NickNameGE"), QStringLiteral("NickNameEN"),
            QStringLiteral("NickNameSE"), QStringLiteral("FormulaRTF")};
}

QString frmUReagex::ListText(bool atLoad) const
{
    return SwedishOrEnglish(atLoad, QStringLiteral("NameSE"), QStringLiteral("NameEN"));
}

void frmUReagex::TextsApplied()
{
    ui->oFormula1->setPlainText(QString());
    ui->oFormula1->setFontName(QStringLiteral("Arial"));
    ui->oFormula1->setFontSize(10);
}

int frmUReagex::SavedEgen() const
{
    // The maintainer stores the entries as delivered ones.
    return IsUserMode() ? -1 : 0;
}

QWidget* frmUReagex::AddFocus() const
{
    return ui->oFormula1;
}

bool frmUReagex::OwnRow(int id) const
{
    return GetEgen(id, -1, QString());
}

void frmUReagex::ViewModeSet(bool bView, bool ownShown)
{
    ui->oFormula1->setReadOnly(bView);
    ui->txtEgen->setVisible(ownShown);
}

// The RTF formula where there is one; an entry that the value import added
// has only the plain one.
void frmUReagex::FieldsFilled()
{
    ui->oFormula1->setFontName(QStringLiteral("Arial"));
    if (ui->txtFields_11->text().isEmpty())
        ui->oFormula1->setPlainText(ui->txtFields_1->text());
    else
        ui->oFormula1->setRtfText(ui->txtFields_11->text());
}

void frmUReagex::BeforeSave()
{
    ui->oFormula1->setFontName(QStringLiteral("Arial"));
    ui->txtFields_1->setText(ui->oFormula1->plainText());
    ui->txtFields_11->setText(ui->oFormula1->rtfText());
}

void frmUReagex::DeleteEnded()
{
    ui->txtEgen->hide();
}

void frmUReagex::CancelEnded()
{
    if (chemicalState().AltCancelFlag)
        AskAccessCode();
}

void frmUReagex::txtFields_LostFocus(int index)
{
    if (index != 2)
        return;
    const QString capital = WithCapitalFirst(ui->txtFields_2->text());
    if (capital != ui->txtFields_2->text())
        ui->txtFields_2->setText(capital);
}

void frmUReagex::Unloaded()
{
    chemicalState().AltCancelFlag = false;
}

void frmUReagex::AskAccessCode()
{
    const std::optional<QString> typed =
        platform().inputBox(QStringLiteral("Lösen?"), QStringLiteral("Lösen"), QString(), Platform::Echo::Masked);
    if (typed && InstallationConfig().checkAccessCode(*typed))
        gUnderhall = true;
}

bool frmUReagex::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && AltHeld(static_cast<QKeyEvent*>(event))) {
        if (watched == ui->cmdCancel)
            chemicalState().AltCancelFlag = true;
        if (watched == ui->cmdClose) {
            // Taken before the button's mnemonics: no Alt key may press a
            // button from here. The override only claims the key; the
            // key-down that follows asks, once the key is done with, so
            // that none of its keys reach the box. One box for one chord.
            if (type == QEvent::KeyPress && !m_askingAccessCode) {
                m_askingAccessCode = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        AskAccessCode();
                        m_askingAccessCode = false;
                    },
                    Qt::QueuedConnection);
            }
            event->accept();
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}
