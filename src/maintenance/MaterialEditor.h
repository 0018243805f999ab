#pragma once

#include "maintenance/RecordEditor.h"

// The per-table values of a material editor: the shared ones and its
// queries and field columns by language. An empty German query means the
// editor has none; every language but Svenska (and Deutsch where there is
// a German query) takes the English one.
struct MaterialTable {
    EditorTable editor;
    QString querySvenska;
    QString queryEnglish;
    QString queryDeutsch;
    QStringList columnsSvenska; // name and description
    QStringList columnsEnglish;
    QStringList columnsDeutsch;
};

// A material editor: name and description of one material table.
class MaterialEditor : public RecordEditor {
    Q_OBJECT
protected:
    MaterialEditor(EditorState& state, const MaterialTable& table, QWidget* parent);

    QString Query() const override;
    QStringList Columns() const override;

private:
    enum class Language { Svenska, English, Deutsch };
    Language language() const;

    const MaterialTable& m_material;
};
