/*
 * Finds the controls of one dialog afresh at each call, so nothing goes stale between the steps of
 * a test. A control that is missing throws, through child() or list(), while an action the form
 * does not currently permit returns false and changes nothing. The state queries read isHidden()
 * rather than isVisible(), because a child of a window not yet shown is invisible without being
 * hidden.
 */
#include "EditorDriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <stdexcept>

namespace {

template <class T> T* child(const QDialog* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return found;
}

} // namespace

QListWidget* EditorDriver::list() const
{
    // The search covers the whole tree below the window. None or several lists throw, since
    // picking one would be a guess.
    const QList<QListWidget*> lists = m_window->findChildren<QListWidget*>();
    if (lists.size() != 1)
        throw std::runtime_error("the editor has no single list");
    return lists.first();
}

QLineEdit* EditorDriver::field(int index) const
{
    return child<QLineEdit>(m_window, QStringLiteral("txtFields_%1").arg(index));
}

QPushButton* EditorDriver::button(const char* name) const
{
    return child<QPushButton>(m_window, QString::fromLatin1(name));
}

QStringList EditorDriver::listTexts() const
{
    QStringList out;
    for (int i = 0; i < list()->count(); ++i)
        out << list()->item(i)->text();
    return out;
}

bool EditorDriver::select(const QString& text) const
{
    const QList<QListWidgetItem*> found = list()->findItems(text, Qt::MatchExactly);
    // The enabled check matters because setCurrentItem() works on a disabled list too. Of several
    // entries with the same text, the first one found is taken.
    if (found.isEmpty() || !list()->isEnabled())
        return false;
    list()->setCurrentItem(found.first());
    return true;
}

QString EditorDriver::selectedText() const
{
    const QList<QListWidgetItem*> selected = list()->selectedItems();
    return selected.isEmpty() ? QStringLiteral("<none>") : selected.first()->text();
}

bool EditorDriver::press(const char* name) const
{
    QPushButton* b = button(name);
    // click() on a disabled button does nothing and on a hidden one still fires, so both are
    // refused here.
    if (b->isHidden() || !b->isEnabled())
        return false;
    b->click();
    return true;
}

QStringList EditorDriver::fieldTexts(int count) const
{
    QStringList out;
    // The field names count from 1, so a count of 3 reads txtFields_1 to txtFields_3.
    for (int i = 1; i <= count; ++i)
        out << field(i)->text();
    return out;
}

bool EditorDriver::type(int index, const QString& text) const
{
    // setText() ignores the read-only flag, so it has to be asked first.
    if (field(index)->isReadOnly())
        return false;
    field(index)->setText(text);
    return true;
}

bool EditorDriver::editMode() const
{
    // The list must be locked as well as the buttons swapped; a form caught halfway between the
    // two modes does not count as editing.
    return !list()->isEnabled() && !button("cmdUpdate")->isHidden() && !button("cmdCancel")->isHidden()
        && button("cmdAdd")->isHidden() && button("cmdClose")->isHidden();
}

bool EditorDriver::canEdit() const
{
    return !button("cmdEdit")->isHidden() && button("cmdEdit")->isEnabled();
}

bool EditorDriver::canDelete() const
{
    return !button("cmdDelete")->isHidden() && button("cmdDelete")->isEnabled();
}

bool EditorDriver::fieldsReadOnly(int count) const
{
    for (int i = 1; i <= count; ++i)
        if (!field(i)->isReadOnly())
            return false;
    return true;
}
