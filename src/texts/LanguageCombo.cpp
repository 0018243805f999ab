/*
 * A combo box whose entries hold a language name followed by a file name, of which the user sees
 * only the name. The item texts stay whole, so code reading them still finds the file name. They
 * are shortened only for display, by the delegate in the opened list and by paintEvent in the
 * closed box, both through shownName.
 */
#include "LanguageCombo.h"

#include <QAbstractItemView>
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

} // namespace

LanguageComboBox::LanguageComboBox(QWidget* parent) : QComboBox(parent)
{
    // The view does not take ownership of its delegate, so the delegate gets the view as parent
    // and is deleted with it.
    view()->setItemDelegate(new NameOnlyDelegate(view()));
}

QString LanguageComboBox::shownName(const QString& entryText)
{
    // "English  LangA.ini" has its last blank at 8; the cut leaves "English " and the loop below
    // removes the remaining blank. The file name itself must therefore hold no blank.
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
    const int needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 0), this).width();
    QWidget* popup = view()->window();
    if (popup != window() && popup->width() > std::max(width(), needed)) {
        const int right = popup->geometry().right();
        const int newWidth = std::max(width(), needed);
        QRect geometry = popup->geometry();
        // Right to left, the right edge stays put. QRect's right is left + width - 1, hence the +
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
    option.currentText = shownName(option.currentText);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
