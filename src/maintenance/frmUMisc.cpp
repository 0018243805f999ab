/*
 * Sets up the editor for the Misc table: one table of fixed values plus the form's widgets, passed
 * on to the shared editor. Swedish and English have identical queries and columns, so a change to
 * one usually belongs in the other too.
 */
#include "frmUMisc.h"

#include "ui_frmUMisc.h"

#include "state/Globals.h"

namespace {

const MaterialTable& table()
{
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const MaterialTable values{
        .editor = EditorTable(QStringLiteral("frmUMisc"), QStringLiteral("Misc"), QStringLiteral("R0073"),
                              QStringLiteral("R0072"), QStringLiteral("Name")),
        .querySvenska = QStringLiteral("SELECT * from Misc Order by Name"),
        .queryEnglish = QStringLiteral("SELECT * from Misc Order by Name"),
        .queryDeutsch = QString(), // none
        .columnsSvenska = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsEnglish = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsDeutsch = {},
    };
    return values;
}

} // namespace

frmUMisc::frmUMisc(QWidget* parent)
    : MaterialEditor(WindowState<frmUMiscState>(), table(), parent), ui(std::make_unique<Ui::frmUMisc>())
{
    ui->setupUi(this);
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstMisc;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2};
    // Needs setupUi and the list and fields above first, because it uses them at once.
    Start(std::move(controls));
}

frmUMisc::~frmUMisc() = default;
