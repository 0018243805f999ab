#pragma once

#include "maintenance/RecordEditor.h"

#include <memory>

namespace Ui {
class frmUConcentration;
}

struct frmUConcentrationState : EditorState {};

// The concentration steps: a Swedish, an English and a German text each,
// all three shown in every language.
class frmUConcentration : public RecordEditor {
    Q_OBJECT
public:
    explicit frmUConcentration(QWidget* parent = nullptr);
    ~frmUConcentration() override;

    Ui::frmUConcentration* form() const { return ui.get(); }

protected:
    QString Query() const override;
    QStringList Columns() const override;
    QString ListText(bool atLoad) const override;
    void TextsApplied() override;

private:
    std::unique_ptr<Ui::frmUConcentration> ui;
};
