#pragma once

#include <QString>

class QObject;
class QWidget;
class AppError;

// Texts of the user interface (module mTexter), read from the active
// language file at every look-up.

// Path of the active language file.
QString ActiveLanguageFile();

// The text of one key of section "System" (at most 254 characters), or an
// empty text.
QString TextTillAndra(const QString& key);

// Applies one control's Tag "A", "A;B", ";B", "A+C" or "A+C;B".
bool TextTillControl(QObject* control, const QString& tag, bool tooltips);

// Applies the Tags of a window and all its controls.
bool SetTextOfForm(QWidget* window);

// The control-type name that decides where a caption goes.
QString ControlTypeName(const QObject* control);

// The parts of a Tag.
struct TagParts {
    QString captionKey;
    QString appendKey;
    QString tooltipKey;
};
TagParts SplitTag(const QString& tag);
