#pragma once

#include <QDialog>

// The resistance view of one chemical entry.
class frmChemical : public QDialog {
    Q_OBJECT
public:
    explicit frmChemical(QWidget* parent = nullptr);

    // The chemical to show; kept between openings like the window's other
    // variables. -1 when no chemical is chosen.
    static void setNyckel(int id);
    static int nyckel();
};
