// Linked as an object into every test of widgets and windows: sets up what
// start-up sets up for the program.

#include "support/TestFolder.h"

#include "platform/widgets/DesignedFonts.h"
#include "platform/widgets/QtPlatform.h"

namespace {

QtPlatform qtPlatform;

[[maybe_unused]] const bool prepared = [] {
    // The recorder of a test replaces it; without one a message box shows.
    setDefaultPlatform(&qtPlatform);
    // The windows a test opens measure their texts as the program does.
    TestFolder::prepareWindows = &UseDesignedFonts;
    return true;
}();

} // namespace
