#pragma once

#include <QString>

// Opens a web page in the user's browser; an empty address opens the
// maker's home page. Nothing is shown when no page opens.
void OpenWebPage(const QString& address);
