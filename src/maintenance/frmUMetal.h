#pragma once

#include "maintenance/MaterialEditor.h"

#include <memory>

namespace Ui {
class frmUMetal;
}

struct frmUMetalState : EditorState {};

// Metals: English through the aliases of its query.
class frmUMetal : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUMetal(QWidget* parent = nullptr);
    ~frmUMetal() override;

    Ui::frmUMetal* form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::frmUMetal> ui;
};
