#include "DialogFrame.h"

#include "Twips.h"

#include <QScreen>
#include <QWidget>

void SetFixedDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ScaleFormToScreen(dialog);
    dialog->setFixedSize(dialog->size());
    // On the screen's centre, not over the window that opened it.
    if (const QScreen* s = dialog->screen())
        dialog->move(s->availableGeometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}
