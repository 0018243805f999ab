#pragma once

#include "maintenance/MaterialEditor.h"
#include "state/Globals.h"

struct frmUMiscState : EditorState {};

// Other materials: the Swedish name and description in every language.
class frmUMisc : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUMisc(QWidget* parent = nullptr)
        : MaterialEditor(WindowState<frmUMiscState>(), MaterialGroup::Misc, parent)
    {
    }
};
