#pragma once

#include "maintenance/MaterialEditor.h"

#include <memory>

namespace Ui {
class frmUPlast;
}

struct frmUPlastState : EditorState {};

// Plastics: the whole row is read; English reads and writes the English columns.
class frmUPlast : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUPlast(QWidget* parent = nullptr);
    ~frmUPlast() override;

    Ui::frmUPlast* form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::frmUPlast> ui;
};
