#include "WebPage.h"

#include "platform/Platform.h"
#include "state/Globals.h"

#include <QUrl>

void OpenWebPage(const QString& address)
{
    const QString target = address.isEmpty() ? InstallationConfig().homePageUrl : address;
    if (target.isEmpty())
        return;
    // Whether a browser took it is not the caller's concern.
    (void)platform().openUrl(QUrl(target, QUrl::TolerantMode));
}
