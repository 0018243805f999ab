/*
 * Supplies the metal editor's queries, column lists and message keys, then hands the form's
 * widgets to the shared editor through Start. The English query aliases its columns, so both
 * languages use the same column names.
 */
#include "frmUMetal.h"

#include "ui_frmUMetal.h"

#include "state/Globals.h"

namespace {

// "Metal.Name": a bare Name would sort by the alias, not by the Swedish name.
const MaterialTable& table()
{
    static const MaterialTable values{
        .editor = EditorTable(QStringLiteral("frmUMetal"), QStringLiteral("Metal"), QStringLiteral("R0070"),
                              QStringLiteral("R0069"), QStringLiteral("Name")),
        .querySvenska = QStringLiteral("SELECT ID, Name, Description, Egen, Med FROM Metal Order by Name"),
        .queryEnglish = QStringLiteral(
            "SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med FROM Metal Order by Metal.Name"),
        .queryDeutsch = QString(), // none
        .columnsSvenska = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsEnglish = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsDeutsch = {},
    };
    return values;
}

} // namespace

frmUMetal::frmUMetal(QWidget* parent)
    : MaterialEditor(WindowState<frmUMetalState>(), table(), parent), ui(std::make_unique<Ui::frmUMetal>())
{
    ui->setupUi(this);
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstMetaller;
    // Position matters: field 0 holds the ID, and field i shows column i - 1, so txtFields_1 gets
    // Name and txtFields_2 Description.
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2};
    // Comes last, since it connects these controls and loads the rows into them.
    Start(std::move(controls));
}

frmUMetal::~frmUMetal() = default;
