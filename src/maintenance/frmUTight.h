#pragma once

#include "maintenance/MaterialEditor.h"

#include <memory>

namespace Ui {
class frmUTight;
}

struct frmUTightState : EditorState {};

// Seal materials: English and German through the aliases of their queries.
class frmUTight : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUTight(QWidget* parent = nullptr);
    ~frmUTight() override;

    Ui::frmUTight* form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::frmUTight> ui;
};
