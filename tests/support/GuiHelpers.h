#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class ListView;
class QTreeView;

// Runs action on the next modal dialog that opens (for code that calls
// exec()). The action usually closes the dialog.
void WhenModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

// Sends one key press and release to a widget.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the middle of a column header of a list.
void ClickHeader(QTreeView* list, int column);

// The header picture of each column of a list (-1: none).
QList<int> HeaderImages(const ListView* list);
// Each item's cells joined by "|", in list order.
QStringList RowTexts(const ListView* list);
// The header texts, first column first.
QStringList HeaderTexts(const ListView* list);

// Closes every modal dialog as soon as it opens and counts them, until
// destroyed. For checking that something opens once, or not at all.
class ModalCounter {
public:
    ModalCounter();
    ~ModalCounter();
    int count() const { return m_count; }
    QStringList classNames() const { return m_classes; }

private:
    int m_count = 0;
    QStringList m_classes;
    QObject* m_timer;
};
