#pragma once

#include "maintenance/MaterialEditor.h"

#include <memory>

namespace Ui {
class frmUMisc;
}

struct frmUMiscState : EditorState {};

// Other materials: the Swedish name and description in every language.
class frmUMisc : public MaterialEditor {
    Q_OBJECT
public:
    explicit frmUMisc(QWidget* parent = nullptr);
    ~frmUMisc() override;

    Ui::frmUMisc* form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::frmUMisc> ui;
};
