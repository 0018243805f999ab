#pragma once

class QWidget;

// A fixed dialog frame (no minimise or maximise box) at its designed size,
// rescaled to the screen and placed on the screen's centre.
void SetFixedDialogFrame(QWidget* dialog);
