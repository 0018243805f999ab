#pragma once

#include <QDialog>

// The value update: downloads the maker's value file and imports it.
class frmUPD : public QDialog {
    Q_OBJECT
public:
    explicit frmUPD(QWidget* parent = nullptr);
};
