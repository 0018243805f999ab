#pragma once

#include "maintenance/MaterialEditor.h"
#include "state/Globals.h"

struct frmUTightState : EditorState {};

// Seal materials: English and German through the aliases of their queries.
class frmUTight : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUTight(QWidget* parent = nullptr)
        : MaterialEditor(WindowState<frmUTightState>(), MaterialGroup::Tight, parent)
    {
    }
};
