#pragma once

#include <QString>

class QLineEdit;

// Every control character (tab, line break, ...) as a blank, one for one,
// so that a text keeps the columns and lines of whatever it is joined into
// with tabs and line ends.
QString ControlsAsBlanks(const QString& text);

// What a one-line field keeps of a typed or pasted text: each line break
// (CR LF, CR, LF, or a line or paragraph separator) and each other control
// character becomes one blank.
QString OneLine(const QString& text);

// A one-line field of any length: nothing that the user types or pastes is
// cut, and its control characters become blanks. A text that the program
// sets is kept as it is, so a stored text comes back whole.
void MakeOneLineField(QLineEdit* field);
