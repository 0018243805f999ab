/*
 * Edits the list of temperature steps on top of RecordEditor, which gets its table, query, column
 * and controls from here. The texts are stored with their unit but shown without it: StoredText
 * adds kUnit when a field is saved, and txtFields_Change takes it off when a row is shown.
 */
#include "frmUTemperature.h"

#include "platform/widgets/DesignedFonts.h"
#include "ui_frmUTemperature.h"

#include "data/Steps.h"
#include "state/Globals.h"
#include "texts/Messages.h"

namespace {

const QString kForm = QStringLiteral("frmUTemerature");

const EditorTable& table()
{
    // Built once, at the first call. The lambda allows a member to be set after construction while
    // the result stays const.
    static const EditorTable values = [] {
        EditorTable t(kForm, QStringLiteral("Temp"), QStringLiteral("R0107"), QStringLiteral("R0106"),
                      &TemperatureTaken);
        t.addGoesOnAfterError = true;
        return t;
    }();
    return values;
}

} // namespace

const QString frmUTemperature::kUnit = QString(QChar(0x00BA)) + QLatin1Char('C');

frmUTemperature::frmUTemperature(QWidget* parent)
    : RecordEditor(WindowState<frmUTemperatureState>(), table(), parent), ui(std::make_unique<Ui::frmUTemperature>())
{
    ui->setupUi(this);
    for (QWidget* w : {static_cast<QWidget*>(ui->lstTemp), static_cast<QWidget*>(ui->txtFields_1),
                       static_cast<QWidget*>(ui->lblLabels_0)})
        w->setFont(DesignedArial());
    // Connected before Start, so texts that are set from then on pass through the unit rule.
    connect(ui->txtFields_1, &QLineEdit::textChanged, this, [this] { txtFields_Change(1); });

    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstTemp;
    controls.fields = {ui->txtFields_0, ui->txtFields_1};
    Start(std::move(controls));
}

frmUTemperature::~frmUTemperature() = default;

QString frmUTemperature::Query() const
{
    return TemperatureEditorQuery();
}

QStringList frmUTemperature::Columns() const
{
    return {QStringLiteral("Temp")};
}

QString frmUTemperature::StoredText(int field) const
{
    // The unit is added without a test: a typed "20" is stored as "20" followed by kUnit.
    return RecordEditor::StoredText(field) + kUnit;
}

void frmUTemperature::TextsApplied()
{
    ui->lblLabels_11->adjustSize();
}

// The unit rule: a row shown in view mode shows its temperature without
// the unit. While adding or editing the typing is free.
void frmUTemperature::txtFields_Change(int index)
{
    if (index != 1 || state().EditFlag || state().AddFlag)
        return;
    const EditRecordset* rs = state().EditorRecordset.get();
    if (!rs || rs->bof() || rs->eof())
        return;
    try {
        // Goes by the stored text, not the field's. With kUnit two characters long, a stored
        // "20ºC" shows as "20". The setText below raises this handler once more; the second call
        // sets the same text, which raises no signal, and so it ends.
        const QString stored = rs->text(QStringLiteral("Temp"));
        if (stored.endsWith(kUnit))
            ui->txtFields_1->setText(stored.chopped(kUnit.size()));
    } catch (const AppError& e) {
        FormError(e, QStringLiteral("txtFields_Change"), kForm);
    }
}
