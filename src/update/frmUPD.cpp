/*
 * Hands the parent to QDialog and sets up nothing else.
 */
#include "frmUPD.h"

frmUPD::frmUPD(QWidget* parent) : QDialog(parent) {}
