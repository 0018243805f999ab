#pragma once

#include <QList>
#include <QWidget>
#include <functional>

// Runs action on the next modal dialog that opens (for code that calls
// exec()). The action usually closes the dialog.
void WhenModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

class ListView;

// Clicks a list's column header in its middle.
void ClickHeader(ListView* list, int column);
// The header picture of each column (-1: none).
QList<int> HeaderImages(const ListView* list);

// Sends one key press and release to a widget.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Closes every modal dialog as soon as it opens and counts them, until
// destroyed. For checking that something opens once, or not at all.
class ModalCounter {
public:
    ModalCounter();
    ~ModalCounter();
    int count() const { return m_count; }
    QStringList classNames() const { return m_classes; }

private:
    int m_count = 0;
    QStringList m_classes;
    QObject* m_timer;
};
