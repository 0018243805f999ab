#pragma once

#include <QStringList>

class QWidget;

// Every text of a window that its control cuts off: labels (word-wrapped
// ones by their height), push buttons, check boxes, option buttons, group
// box titles, tab captions and list-view header texts (with room for a
// sort mark), measured with each control's own font and style. One line
// per cut text, naming the control, its text and the room it has.
QStringList TextFitProblems(QWidget* window);
