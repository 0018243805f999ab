#pragma once

#include "maintenance/MaterialEditor.h"
#include "state/Globals.h"

struct frmUMetalState : EditorState {};

// Metals: English through the aliases of its query.
class frmUMetal : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUMetal(QWidget* parent = nullptr)
        : MaterialEditor(WindowState<frmUMetalState>(), MaterialGroup::Metal, parent)
    {
    }
};
