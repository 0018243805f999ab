#pragma once

#include <QRect>

class QWidget;

// Sizes in the window designs are twips: 1440 to the inch, converted by the
// screen's logical DPI.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
QRect TwipsRect(int left, int top, int width, int height);

// The windows' resize rule for their list: with the window's outer size in
// twips, the widget's height becomes H - top - heightReserve - 120 and its
// width W - left - widthReserve, each only while the room is positive and
// the new height at least minHeight. Nothing changes while minimised.
void StretchToWindow(QWidget* window, QWidget* widget, int heightReserve, int widthReserve, int minHeight);

// The forms are drawn at 96 DPI (15 twips a pixel); this rescales a loaded
// form's child geometries and its size to the screen's DPI.
void ScaleFormToScreen(QWidget* form);
