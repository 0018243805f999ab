/*
 * Describes the Tight table to the shared MaterialEditor and hands it the window's controls. Each
 * language has its own query, and the English and German ones rename their columns to Name and
 * Description, so the same column names serve all three.
 */
#include "frmUTight.h"

#include "ui_frmUTight.h"

#include "state/Globals.h"

namespace {

// "Tight.Name": a bare Name would sort by the alias, not by the Swedish name.
const MaterialTable& table()
{
    // All three queries sort by the table's own Name column, so a row keeps its place whatever the
    // language.
    static const MaterialTable values{
        .editor = EditorTable(QStringLiteral("frmUTight"), QStringLiteral("Tight"), QStringLiteral("R0110"),
                              QStringLiteral("R0109"), QStringLiteral("Name")),
        .querySvenska = QStringLiteral("SELECT ID, Name, Description, Egen, Med from Tight Order by Name"),
        .queryEnglish = QStringLiteral(
            "SELECT ID, NameEN AS Name, DescriptionEN AS Description, Egen, Med from Tight Order by Tight.Name"),
        .queryDeutsch = QStringLiteral(
            "SELECT ID, NameDE AS Name, DescriptionDE AS Description, Egen, Med from Tight Order by Tight.Name"),
        .columnsSvenska = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsEnglish = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsDeutsch = {QStringLiteral("Name"), QStringLiteral("Description")},
    };
    return values;
}

} // namespace

frmUTight::frmUTight(QWidget* parent)
    : MaterialEditor(WindowState<frmUTightState>(), table(), parent), ui(std::make_unique<Ui::frmUTight>())
{
    ui->setupUi(this);
    // Needs the widgets made by setupUi, and Start needs the complete set of controls, so this
    // order must stay.
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstTight;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2};
    Start(std::move(controls));
}

frmUTight::~frmUTight() = default;
