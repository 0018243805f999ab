/*
 * Sets up the editor for the Plast table by giving the shared editor its values and the form's
 * widgets. Both queries read whole rows in Name order, so the language shows only in the column
 * lists: txtFields_1 pairs with Name in Swedish and NameEN in English.
 */
#include "frmUPlast.h"

#include "ui_frmUPlast.h"

#include "state/Globals.h"

namespace {

const MaterialTable& table()
{
    static const MaterialTable values{
        .editor = EditorTable(QStringLiteral("frmUPlast"), QStringLiteral("Plast"), QStringLiteral("R0086"),
                              QStringLiteral("R0085"), QStringLiteral("Name")),
        .querySvenska = QStringLiteral("SELECT * from Plast Order by Name"),
        .queryEnglish = QStringLiteral("SELECT * from Plast Order by Name"),
        .queryDeutsch = QString(), // none
        .columnsSvenska = {QStringLiteral("Name"), QStringLiteral("Description")},
        .columnsEnglish = {QStringLiteral("NameEN"), QStringLiteral("DescriptionEN")},
        .columnsDeutsch = {},
    };
    return values;
}

} // namespace

frmUPlast::frmUPlast(QWidget* parent)
    : MaterialEditor(WindowState<frmUPlastState>(), table(), parent), ui(std::make_unique<Ui::frmUPlast>())
{
    ui->setupUi(this);
    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstPlast;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2};
    Start(std::move(controls));
}

// Defined here, where the included form header makes the Ui type complete, as unique_ptr needs to
// delete it.
frmUPlast::~frmUPlast() = default;
