#include "MaterialEditor.h"

#include "state/Globals.h"

MaterialEditor::MaterialEditor(EditorState& state, const MaterialTable& table, QWidget* parent)
    : RecordEditor(state, table.editor, parent), m_material(table)
{
}

MaterialEditor::Language MaterialEditor::language() const
{
    if (IsSvenska())
        return Language::Svenska;
    if (IsDeutsch() && !m_material.queryDeutsch.isEmpty())
        return Language::Deutsch;
    return Language::English;
}

QString MaterialEditor::Query() const
{
    switch (language()) {
    case Language::Svenska:
        return m_material.querySvenska;
    case Language::Deutsch:
        return m_material.queryDeutsch;
    case Language::English:
        break;
    }
    return m_material.queryEnglish;
}

QStringList MaterialEditor::Columns() const
{
    switch (language()) {
    case Language::Svenska:
        return m_material.columnsSvenska;
    case Language::Deutsch:
        return m_material.columnsDeutsch;
    case Language::English:
        break;
    }
    return m_material.columnsEnglish;
}
