/*
 * Fills a window's title, captions and tooltips from the active language file, guided by the Tag
 * property of each object. SetTextOfForm walks the window and its descendants, TextTillControl
 * turns one tag into texts, and ControlTypeName decides whether the first text becomes a caption,
 * a tooltip or nothing. An empty text leaves a control as it was. A setter that meets an object it
 * cannot serve throws, which TextTillControl reports and answers with false.
 */
#include "ControlTexts.h"

#include "platform/AppError.h"
#include "platform/ErrorNumbers.h"
#include "texts/Texter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

namespace {

AppError noSuchProperty()
{
    return AppError(ErrNo::NoSuchProperty, QStringLiteral("Object doesn't support this property or method"));
}

void setCaption(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else
        throw noSuchProperty();
}

// QAction is not a widget, so it needs its own branch; an object that is neither ends in the
// error.
void setToolTip(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
    else
        throw noSuchProperty();
}

} // namespace

// The order of the tests counts where one class derives from another: QDateTimeEdit is also a
// QAbstractSpinBox and would come out as "UpDown" if asked later. A class that matches nothing
// returns its own name, which TextTillControl then treats as a control with a caption.
QString ControlTypeName(const QObject* control)
{
    // A "ControlType" property set on the object wins over its class.
    const QVariant explicitType = control->property("ControlType");
    if (explicitType.isValid())
        return explicitType.toString();
    if (control->inherits("FormulaControl"))
        return QStringLiteral("oFormula");
    if (qobject_cast<const QAction*>(control) || qobject_cast<const QMenu*>(control))
        return QStringLiteral("Menu");
    if (qobject_cast<const QTreeView*>(control))
        return QStringLiteral("ListView");
    if (qobject_cast<const QListView*>(control))
        return QStringLiteral("ListBox");
    if (qobject_cast<const QComboBox*>(control))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QPlainTextEdit*>(control))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QDateTimeEdit*>(control))
        return QStringLiteral("DTPicker");
    if (qobject_cast<const QAbstractSpinBox*>(control))
        return QStringLiteral("UpDown");
    if (qobject_cast<const QScrollBar*>(control))
        return QStringLiteral("FlatScrollBar");
    if (qobject_cast<const QTabWidget*>(control))
        return QStringLiteral("SSTab");
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // The "img" prefix makes a label an image even while it has no pixmap, so its text goes to
        // the tooltip and not over the picture's place.
        if (label->objectName().startsWith(QLatin1String("img")) || !label->pixmap().isNull())
            return QStringLiteral("Image");
        return QStringLiteral("Label");
    }
    if (qobject_cast<const QGroupBox*>(control))
        return QStringLiteral("Frame");
    return QString::fromLatin1(control->metaObject()->className());
}

// True means that the look-ups and setters ran without an AppError, even if no text was found; an
// empty tag gives false.
bool TextTillControl(QObject* control, const QString& tag, bool tooltips)
{
    if (tag.isEmpty())
        return false;
    try {
        const TagParts parts = SplitTag(tag);
        QString caption = ReadLanguageText(parts.captionKey, 500);
        if (!parts.appendKey.isEmpty()) {
            const QString appended = ReadLanguageText(parts.appendKey, 500);
            // An appended text starting with this marker is dropped and the caption stands alone.
            if (!appended.startsWith(QLatin1String("<<SAKNAS>>")))
                caption += appended;
        }
        if (!caption.isEmpty()) {
            static const QStringList tooltipTypes = {
                QStringLiteral("ListView"),      QStringLiteral("ListBox"),  QStringLiteral("Image"),
                QStringLiteral("FlatScrollBar"), QStringLiteral("DTPicker"), QStringLiteral("ComboBox"),
                QStringLiteral("UpDown"),        QStringLiteral("TextBox"),
            };
            const QString type = ControlTypeName(control);
            // For these types the caption text serves as tooltip, and only if the caller asks for
            // tooltips. "oFormula" gets it as tooltip regardless of that flag, and "SSTab" gets
            // nothing from it.
            if (tooltipTypes.contains(type)) {
                if (tooltips)
                    setToolTip(control, caption);
            } else if (type == QLatin1String("oFormula")) {
                setToolTip(control, caption);
            } else if (type != QLatin1String("SSTab")) {
                setCaption(control, caption);
            }
        }
        // Set last, so it replaces a caption used as tooltip above: with "A;B" on a text box, the
        // text of B wins unless it is empty. The tooltips flag does not hold it back.
        if (!parts.tooltipKey.isEmpty()) {
            const QString tip = ReadLanguageText(parts.tooltipKey, 2000);
            if (!tip.isEmpty())
                setToolTip(control, tip);
        }
        return true;
    } catch (const AppError& e) {
        ReportTextError(e, "TextTillControl");
        return false;
    }
}

bool SetTextOfForm(QWidget* window)
{
    try {
        const QString windowTag = window->property("Tag").toString();
        if (!windowTag.isEmpty())
            window->setWindowTitle(TextTillAndra(windowTag));
        // The search is recursive, so controls nested in frames and tabs are reached too, as are
        // actions owned by the window.
        for (QObject* control : window->findChildren<QObject*>()) {
            const QString tag = control->property("Tag").toString();
            if (!tag.isEmpty())
                TextTillControl(control, tag, true);
        }
        return true;
    } catch (const AppError& e) {
        ReportTextError(e, "SetTextOfForm");
        return false;
    }
}
