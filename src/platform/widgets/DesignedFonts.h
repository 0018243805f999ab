#pragma once

// The windows are laid out for the fonts of their design, MS Sans Serif
// and Arial. Where these are missing (every Linux), the font matcher would
// pick a wider face and cut texts; this maps them to Liberation Sans, which
// has Arial's widths, and makes the designed 8 pt face the program's
// font. Call once the application object exists, before any window opens.
void UseDesignedFonts();

class QFont;
// Arial 8.25 pt, the face of the designs' temperature lists and fields.
QFont DesignedArial();
