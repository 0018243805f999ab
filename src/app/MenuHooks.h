#pragma once

class frmMain;

// Connects the search window's menu items to the windows of the other
// folders, which the search window itself does not know.
void HookMenus(frmMain* window);
