#include "frmChemical.h"

namespace {
int nyckelValue = -1;
}

frmChemical::frmChemical(QWidget* parent) : QDialog(parent) {}

void frmChemical::setNyckel(int id) { nyckelValue = id; }
int frmChemical::nyckel() { return nyckelValue; }
