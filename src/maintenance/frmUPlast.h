#pragma once

#include "maintenance/MaterialEditor.h"
#include "state/Globals.h"

struct frmUPlastState : EditorState {};

// Plastics: the whole row is read; English reads and writes the English columns.
class frmUPlast : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUPlast(QWidget* parent = nullptr)
        : MaterialEditor(WindowState<frmUPlastState>(), MaterialGroup::Plast, parent)
    {
    }
};
