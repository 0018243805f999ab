#pragma once

#include "Rtf.h"

#include <QString>

// The typeset form of a plain chemical formula as the data carries it:
// the count after an element, a bracket or another count digit is a
// subscript (H2SO4, (CH3)2CHOH); a number that starts the formula or
// follows a hydrate dot, a dash or a blank is a coefficient and stays on
// the line (CuSO4·5H2O, HNO3–3HCl); a sign that ends the formula after
// an element, a count or a bracket is a charge and is raised (NH4+, Cl-).
Rtf::Runs FormulaRuns(const QString& formula);

// The formula as RTF in the resistance view's font (Arial 10); empty for
// an empty formula.
QString FormulaRtf(const QString& formula);
