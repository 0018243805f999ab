#pragma once

#include <QDialog>
#include <QString>
#include <memory>

// A new record editor by its window name ("frmUMetal" ...); throws for
// any other name.
std::unique_ptr<QDialog> MakeEditor(const QString& window);
