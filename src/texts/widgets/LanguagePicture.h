#pragma once

class QLabel;
class QWidget;

// The pictures that come in a Swedish and an English version (the logos of
// the search window and the resistance view, the about box's picture).

// Draws the program's two logos into the labels.
void SetLogoPictures(QLabel* swedish, QLabel* english);

// Shows the picture of the interface language: the Swedish one for
// "Svenska"; for "English" the English one in the Swedish one's place. Any
// other language leaves both as they are.
void ShowPictureOfLanguage(QWidget* swedish, QWidget* english);
