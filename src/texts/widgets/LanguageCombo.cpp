/*
 * Fills a combo box with entries that carry a file name after the language name, and hides that
 * tail wherever an entry is drawn. shownName makes the cut for the opened list, the closed box and
 * the popup's width. The stored item text stays whole, so currentText() still holds the file name.
 */
#include "LanguageCombo.h"

#include "platform/IniReader.h"
#include "state/Globals.h"
#include "texts/LanguageList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class NameOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return LanguageComboBox::shownName(QStyledItemDelegate::displayText(value, locale));
    }
};

// Sorted insert, as a sorted drop-down list keeps its entries.
void addSorted(QComboBox* list, const QString& text)
{
    // Stays at the end unless a greater text is found; texts that compare equal keep their order
    // of insertion.
    int at = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (text.compare(list->itemText(i), Qt::CaseInsensitive) < 0) {
            at = i;
            break;
        }
    }
    list->insertItem(at, text);
}

} // namespace

LanguageComboBox::LanguageComboBox(QWidget* parent) : QComboBox(parent)
{
    // setItemDelegate takes no ownership, so the view is made the parent that deletes the
    // delegate.
    view()->setItemDelegate(new NameOnlyDelegate(view()));
}

QString LanguageComboBox::shownName(const QString& entryText)
{
    // Cuts at the last blank, so blanks inside a name survive: "Two Words", 100 blanks and
    // "LangX.ini" give "Two Words". Text without a blank comes back whole.
    const int lastBlank = entryText.lastIndexOf(QLatin1Char(' '));
    if (lastBlank < 0)
        return entryText;
    QString name = entryText.left(lastBlank);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

void LanguageComboBox::showPopup()
{
    QComboBox::showPopup();
    // Qt widens the opened list to its longest entry text, file name
    // included; it only needs room for the names.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(shownName(itemText(i))));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the bare text width.
    const int needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 0), this).width();
    QWidget* popup = view()->window();
    // Only narrows the popup, and never below the closed box's width.
    if (popup != window() && popup->width() > std::max(width(), needed)) {
        const int right = popup->geometry().right();
        const int newWidth = std::max(width(), needed);
        QRect geometry = popup->geometry();
        // Right-to-left keeps the right edge fixed. QRect's right is left + width - 1, hence the +
        // 1: right 299 and width 100 give left 200.
        if (layoutDirection() == Qt::RightToLeft)
            geometry.setLeft(right - newWidth + 1);
        else
            geometry.setWidth(newWidth);
        popup->setGeometry(geometry);
    }
}

void LanguageComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Changes only this paint's copy of the text, not the item.
    option.currentText = shownName(option.currentText);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void FyllSprak(QComboBox* list, bool& loadingFlag)
{
    const QDir bin(ProgramPath(QStringLiteral("bin")));
    const QStringList files = bin.entryList({QStringLiteral("Lang*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString current;
    for (const QString& file : files) {
        const QString name =
            ReadIniValue(bin.filePath(file), QStringLiteral("System"), QStringLiteral("lang"), 100).trimmed();
        if (IsActiveLanguageFileName(file)) {
            current = name;
            continue;
        }
        // A file with an empty name gets no entry.
        if (!name.isEmpty())
            addSorted(list, name + QString(100, QLatin1Char(' ')) + file);
    }
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(50).trimmed() == current) {
            loadingFlag = true;
            list->setCurrentIndex(i);
            loadingFlag = false;
            return;
        }
    }
    list->setCurrentIndex(-1);
}
