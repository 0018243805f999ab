/*
 * Lets a test deal with dialogs whose exec() blocks the caller, by timers that fire inside the
 * dialog's own event loop; the other helpers send input and flatten lists into values that compare
 * easily. WhenModal() and ModalCounter must therefore be set up before the code that opens the
 * dialog.
 */
#include "GuiHelpers.h"

#include "platform/widgets/ListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <memory>

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // A dialog already open is left out, so an action can itself call WhenModal() for a dialog
    // opened on top of its own.
    QWidget* before = QApplication::activeModalWidget();
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // The function holds its own shared pointer, so it can schedule itself again after WhenModal()
    // has returned.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            action(modal);
            return;
        }
        // Ends the whole test program, as a test waiting for a dialog has no other way out of
        // here.
        if (timer->elapsed() > timeoutMs)
            qFatal("no modal dialog opened");
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

ModalCounter::ModalCounter() : m_timer(new QTimer)
{
    auto* timer = static_cast<QTimer*>(m_timer);
    QObject::connect(timer, &QTimer::timeout, [this] {
        // Handles the active dialog at each tick. One that refuses to close is counted again at
        // the next.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++m_count;
            m_classes << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    timer->start(5);
}

ModalCounter::~ModalCounter()
{
    // The timer's callback uses this object, so the timer must not outlive it.
    delete m_timer;
}

void ClickHeader(QTreeView* list, int column)
{
    QHeaderView* header = list->header();
    // The position takes scrolling into account: a section at 100 that is 60 wide is clicked at
    // 130.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
}

QList<int> HeaderImages(const ListView* list)
{
    QList<int> out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->headerImage(c);
    return out;
}

QStringList RowTexts(const ListView* list)
{
    QStringList out;
    for (int i = 0; i < list->itemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->item(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList HeaderTexts(const ListView* list)
{
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->columnText(c);
    return out;
}
