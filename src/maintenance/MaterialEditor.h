#pragma once

#include "data/MaterialGroups.h"
#include "maintenance/RecordEditor.h"

#include <memory>

namespace Ui {
class MaterialEditorForm;
}

// A material editor: name and description of one group's table, on the
// form that the four share; the group gives its texts, its list's name
// and its size.
class MaterialEditor : public RecordEditor {
    Q_OBJECT
public:
    ~MaterialEditor() override;

    Ui::MaterialEditorForm* form() const { return ui.get(); }

protected:
    MaterialEditor(EditorState& state, MaterialGroup group, QWidget* parent);

    QString Query() const override;
    QStringList Columns() const override;
    QString ListText(bool atLoad) const override;

private:
    const MaterialGroup m_group;
    std::unique_ptr<Ui::MaterialEditorForm> ui;
};
