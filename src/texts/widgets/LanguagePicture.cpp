/*
 * Draws both logos and switches between them by interface language. The English picture takes over
 * the Swedish one's pos(), which is relative to the parent widget.
 */
#include "LanguagePicture.h"

#include "platform/widgets/Pictures.h"
#include "state/Globals.h"

#include <QLabel>

void SetLogoPictures(QLabel* swedish, QLabel* english)
{
    swedish->setPixmap(LogoPicture(QStringLiteral("Kemisk beständighet")));
    english->setPixmap(LogoPicture(QStringLiteral("Chemical resistance")));
}

void ShowPictureOfLanguage(QWidget* swedish, QWidget* english)
{
    if (IsSvenska()) {
        swedish->show();
        english->hide();
    } else if (IsEnglish()) {
        swedish->hide();
        english->move(swedish->pos());
        english->show();
    }
}
