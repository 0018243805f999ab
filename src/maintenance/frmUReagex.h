#pragma once

#include "maintenance/RecordEditor.h"

#include <memory>

namespace Ui {
class frmUReagex;
}

struct frmUReagexState : EditorState {
    // Armed by an Alt key-down on Cancel; cleared when the window unloads.
    bool AltCancelFlag = false;
};

// The chemical entries: a formula and a name, a note and trade names in
// each of three languages. The window also holds the two hidden ways into
// the maintainer mode.
class frmUReagex : public RecordEditor {
    Q_OBJECT
public:
    explicit frmUReagex(QWidget* parent = nullptr);
    ~frmUReagex() override;

    Ui::frmUReagex* form() const { return ui.get(); }

protected:
    QString Query() const override;
    QStringList Columns() const override;
    QString ListText(bool atLoad) const override;
    void TextsApplied() override;
    int SavedEgen() const override;
    QWidget* AddFocus() const override;
    bool OwnRow(int id) const override;
    void ViewModeSet(bool bView, bool ownShown) override;
    void FieldsFilled() override;
    void BeforeSave() override;
    void DeleteEnded() override;
    void CancelEnded() override;
    void txtFields_LostFocus(int index) override;
    void Unloaded() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmUReagexState& chemicalState() const;
    // Shows the input box and switches the maintainer mode on for the
    // right code; silent either way.
    void AskAccessCode();

    std::unique_ptr<Ui::frmUReagex> ui;
    bool m_askingAccessCode = false; // the box is on its way, or shown
};
