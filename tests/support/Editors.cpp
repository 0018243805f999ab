/*
 * Turns a window name into a new editor dialog through a chain of exact, case-sensitive
 * comparisons, and hands its ownership to the caller.
 */
#include "Editors.h"

#include "maintenance/frmUConcentration.h"
#include "maintenance/frmUMetal.h"
#include "maintenance/frmUMisc.h"
#include "maintenance/frmUPlast.h"
#include "maintenance/frmUReagex.h"
#include "maintenance/frmUTemperature.h"
#include "maintenance/frmUTight.h"

#include <stdexcept>

std::unique_ptr<QDialog> MakeEditor(const QString& window)
{
    if (window == QLatin1String("frmUReagex"))
        return std::make_unique<frmUReagex>();
    if (window == QLatin1String("frmUConcentration"))
        return std::make_unique<frmUConcentration>();
    if (window == QLatin1String("frmUTemperature"))
        return std::make_unique<frmUTemperature>();
    if (window == QLatin1String("frmUMetal"))
        return std::make_unique<frmUMetal>();
    if (window == QLatin1String("frmUPlast"))
        return std::make_unique<frmUPlast>();
    if (window == QLatin1String("frmUTight"))
        return std::make_unique<frmUTight>();
    if (window == QLatin1String("frmUMisc"))
        return std::make_unique<frmUMisc>();
    // Throwing instead of returning null stops a test with a misspelt name at once, and spares the
    // callers a null check.
    throw std::runtime_error("no editor " + window.toStdString());
}
