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
