#pragma once

#include <QWidget>
#include <functional>

// Runs action on the next modal dialog that opens (for code that calls
// exec()). The action usually closes the dialog.
void WhenModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

// Sends one key press and release to a widget.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
