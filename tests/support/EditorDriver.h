#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

// Drives a record editor through its controls, found by their names in
// the forms, so one test can run over several editors.
class EditorDriver {
public:
    explicit EditorDriver(QDialog* window) : m_window(window) {}

    QListWidget* list() const;
    QLineEdit* field(int index) const;
    QPushButton* button(const char* name) const;

    QStringList listTexts() const;
    // Selects the entry with this text, as a click on it does; false when
    // there is none.
    bool select(const QString& text) const;
    QString selectedText() const;
    // Presses a button as the user can: only while it is shown and enabled.
    bool press(const char* name) const;
    // The texts of txtFields(1) to txtFields(count).
    QStringList fieldTexts(int count) const;
    // Types into an editable field; false when it is read-only.
    bool type(int index, const QString& text) const;

    bool editMode() const;
    bool canEdit() const;   // Edit shown and enabled
    bool canDelete() const; // Delete shown and enabled
    bool fieldsReadOnly(int count) const;

private:
    QDialog* m_window;
};
