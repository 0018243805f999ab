#pragma once

#include <QStringList>

class QWidget;

// Every text of a window that its control cuts off: labels (word-wrapped
// ones by their height), push buttons, check boxes, option buttons, group
// box titles, tab captions, drop-down list entries and list-view header
// texts (with room for a sort mark), measured with each control's own font
// and style; and every two side-by-side controls that overlap. One line
// per fault, naming the control, its text and the room it has.
QStringList TextFitProblems(QWidget* window);
