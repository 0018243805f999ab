#include "MaterialEditor.h"

#include "ui_MaterialEditorForm.h"

#include "data/Materials.h"
#include "platform/TextTrim.h"

namespace {

// What the form is for each group, in the order of kMaterialGroups.
struct FormValues {
    const char* window;      // also the name in error texts
    const char* list;        // the list's name
    const char* caption;     // the designed texts, kept where the language file has none
    const char* listCaption; // (UTF-8)
    const char* refreshKey;  // null: the fixed caption
    int width, height;       // client area, twips
};

const FormValues kForms[4] = {
    {"frmUMetal", "lstMetaller", "Metaller", "Metaller:", "R0221", 4740, 2460},
    {"frmUPlast", "lstPlast", "Plaster", "Plaster:", nullptr, 4725, 2565},
    {"frmUTight", "lstTight", "Tätningsmaterial", "Tätningar:", nullptr, 4710, 2475},
    {"frmUMisc", "lstMisc", "Övriga material", "Material:", nullptr, 4710, 2490},
};

const FormValues& formOf(MaterialGroup group)
{
    return kForms[static_cast<int>(group)];
}

// The form is drawn at 96 DPI, 15 twips a pixel, with its label column
// wider than designed so that every label's text fits.
constexpr int kTwipsPerPixel = 15;
constexpr int kWiderLabels = 16;

EditorTable editorTable(MaterialGroup group)
{
    const MaterialGroupInfo& info = GroupInfo(group);
    return EditorTable(QLatin1String(formOf(group).window), QLatin1String(info.materialTable),
                       QLatin1String(info.wordKey), QLatin1String(info.duplicateKey),
                       [group](const QString& typed) { return MaterialNameTaken(group, typed); });
}

} // namespace

MaterialEditor::MaterialEditor(EditorState& state, MaterialGroup group, QWidget* parent)
    : RecordEditor(state, editorTable(group), parent), m_group(group), ui(std::make_unique<Ui::MaterialEditorForm>())
{
    ui->setupUi(this);
    const FormValues& form = formOf(group);
    const MaterialGroupInfo& info = GroupInfo(group);
    setObjectName(QLatin1String(form.window));
    setWindowTitle(QString::fromUtf8(form.caption));
    setProperty("Tag", QLatin1String(info.captionKey));
    const int width = form.width / kTwipsPerPixel + kWiderLabels;
    const int height = form.height / kTwipsPerPixel;
    resize(width, height);
    ui->picButtons->setGeometry(0, height - ui->picButtons->height(), width, ui->picButtons->height());
    ui->lblLabels_11->setText(QString::fromUtf8(form.listCaption));
    ui->lblLabels_11->setProperty("Tag", QLatin1String(info.listCaptionKey));
    ui->lstMaterial->setObjectName(QLatin1String(form.list));
    if (form.refreshKey)
        ui->cmdRefresh->setProperty("Tag", QLatin1String(form.refreshKey));

    EditorControls controls = ButtonsOf(ui.get());
    controls.list = ui->lstMaterial;
    controls.fields = {ui->txtFields_0, ui->txtFields_1, ui->txtFields_2};
    Start(std::move(controls));
}

MaterialEditor::~MaterialEditor() = default;

QString MaterialEditor::Query() const
{
    return MaterialEditorQuery(m_group);
}

QStringList MaterialEditor::Columns() const
{
    return MaterialEditorColumns(m_group);
}

QString MaterialEditor::ListText(bool atLoad) const
{
    // A material without a name in the language is listed by its Swedish one.
    const QString shown = RecordEditor::ListText(atLoad);
    const QString swedish = MaterialEditorSwedishName(m_group);
    if (swedish.isEmpty() || !TrimBlanks(shown).isEmpty())
        return shown;
    return recordset().text(swedish);
}
