#include "frmUConcentration.h"

#include "ui_frmUConcentration.h"

#include "data/Grades.h"
#include "data/Steps.h"
#include "state/Globals.h"

namespace {

const EditorTable& table()
{
    // The value import finds a concentration by its whole Swedish text, so
    // only an equal one is a duplicate.
    static const EditorTable values = [] {
        EditorTable t(QStringLiteral("frmUConcentration"), QStringLiteral("Conc"), QStringLiteral("R0067"),
                      QStringLiteral("R0066"), &ConcentrationExists);
        t.deleteGrades = &DeleteGradesOfConcentration;
        return t;
    }();
    return values;
}

} // namespace

frmUConcentration::frmUConcentration(QWidget* parent)
    : RecordEditor(WindowState<frmUConcentrationState>(), table(), parent),
      ui(std::make_unique<Ui::frmUConcentration>())
{
    ui->setupUi(this);
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstConc;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2, ui->txtFields_3};
    Start(std::move(controls));
}

frmUConcentration::~frmUConcentration() = default;

QString frmUConcentration::Query() const
{
    return ConcentrationEditorQuery();
}

QStringList frmUConcentration::Columns() const
{
    return {QStringLiteral("ConcentrationSE"), QStringLiteral("ConcentrationEN"), QStringLiteral("ConcentrationDE")};
}

QString frmUConcentration::ListText(bool atLoad) const
{
    return SwedishOrEnglish(atLoad, QStringLiteral("ConcentrationSE"), QStringLiteral("ConcentrationEN"));
}

// The three field labels are the description text with a language tag in
// place of its last character (the colon).
void frmUConcentration::TextsApplied()
{
    const QString base = ui->lblLabels_2->text().chopped(ui->lblLabels_2->text().isEmpty() ? 0 : 1);
    ui->lblLabels_2->setText(base + QStringLiteral(" SE:"));
    ui->lblLabels_3->setText(base + QStringLiteral(" EN:"));
    ui->lblLabels_4->setText(base + QStringLiteral(" DE:"));
}
