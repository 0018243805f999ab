#pragma once

class QWidget;

// A fixed dialog frame (no minimise or maximise box) at its designed size,
// rescaled to the screen and placed on the screen's centre.
void SetFixedDialogFrame(QWidget* dialog);

// On the screen's centre, not over the window that opened it.
void CentreOnScreen(QWidget* window);

// The main window's icon: the owner's, or the application's, which the main
// window set, when the dialog has no owner.
void TakeOwnerIcon(QWidget* dialog);

// Enter presses the push button that holds the focus, as in a native
// dialog; anywhere else it goes on to the window's default button, if it
// has one. (Qt's own way, the focused button standing in as the default,
// also makes the first button of a window without one take every Enter.)
void FocusedButtonTakesEnter(QWidget* window);
