#pragma once

#include <QString>

class QObject;
class QWidget;

// The texts of windows and their controls (module mTexter), from their Tags.

// Applies one control's Tag "A", "A;B", ";B", "A+C" or "A+C;B".
bool TextTillControl(QObject* control, const QString& tag, bool tooltips);

// Applies the Tags of a window and all its controls.
bool SetTextOfForm(QWidget* window);

// The control-type name that decides where a caption goes.
QString ControlTypeName(const QObject* control);
