/*
 * Gives dialogs a frame that cannot be resized, a place in the middle of their screen and an icon.
 */
#include "DialogFrame.h"

#include "Twips.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void SetFixedDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ScaleFormToScreen(dialog);
    // Locks the size that the scaling has just set; centring comes last because it works from that
    // size.
    dialog->setFixedSize(dialog->size());
    CentreOnScreen(dialog);
}

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

void TakeOwnerIcon(QWidget* dialog)
{
    if (const QWidget* owner = dialog->parentWidget())
        dialog->setWindowIcon(owner->window()->windowIcon());
    else
        dialog->setWindowIcon(QApplication::windowIcon());
}
