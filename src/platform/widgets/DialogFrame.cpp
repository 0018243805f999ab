/*
 * Prepares dialogs: frame, size, position and icon, and an event filter that lets a focused push
 * button take Enter.
 */
#include "DialogFrame.h"

#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void SetFixedDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The order matters: setFixedSize freezes the size that scaling leaves, and centring needs
    // that final size.
    ScaleFormToScreen(dialog);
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

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that one is masked out; with Ctrl, Shift
        // or Alt the key passes on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast holds because the filter is installed on push buttons only.
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled() && button->isVisible())
            button->click();
        // Consumed even when the button is disabled, so the key does not go on to the default
        // button.
        return true;
    }
};

} // namespace

void FocusedButtonTakesEnter(QWidget* window)
{
    auto* filter = new EnterPressesButton(window);
    // Finds only the buttons that exist now, so call this after the window is built.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Never the default in passing: the designed default stays the one.
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
}
