/*
 * Pushes a wait cursor on Qt's override stack and pops it once, however often restore() runs.
 */
#include "BusyPointer.h"

#include <QApplication>

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void BusyPointer::restore()
{
    if (m_on) {
        m_on = false;
        QApplication::restoreOverrideCursor();
    }
}
