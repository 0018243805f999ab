#pragma once

#include <QComboBox>

// The drop-down list of the language files. An entry's text is the
// language name, 100 blanks and the file name, and the selection handler
// reads the file name from it; the user sees only the name, in the closed
// box and in the opened list alike.
class LanguageComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LanguageComboBox(QWidget* parent = nullptr);

    // What an entry shows: its text without the file name and the blanks.
    static QString shownName(const QString& entryText);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Fills the list with one entry per installed file ("bin/Lang*.ini"),
// sorted by text, and selects the entry of the active file with loadingFlag
// set meanwhile.
void FyllSprak(QComboBox* list, bool& loadingFlag);
