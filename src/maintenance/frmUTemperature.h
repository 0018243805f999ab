#pragma once

#include "maintenance/RecordEditor.h"

#include <memory>

namespace Ui {
class frmUTemperature;
}

struct frmUTemperatureState : EditorState {};

// The temperature steps: one text each, kept with its unit; the value
// field shows it without the unit and Save appends it.
class frmUTemperature : public RecordEditor {
    Q_OBJECT
public:
    // U+00BA and "C", as the delivered data and the value file write it;
    // not the degree sign.
    static const QString kUnit;

    explicit frmUTemperature(QWidget* parent = nullptr);
    ~frmUTemperature() override;

    Ui::frmUTemperature* form() const { return ui.get(); }

protected:
    QString Query() const override;
    QStringList Columns() const override;
    QString StoredText(int field) const override;
    void TextsApplied() override;

private:
    void txtFields_Change(int index);

    std::unique_ptr<Ui::frmUTemperature> ui;
};
