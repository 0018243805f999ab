/*
 * Measures the texts of a window's visible controls against the room their style and geometry
 * leave, and collects one line per misfit. TextFitProblems first compares the rectangles of
 * sibling controls, then walks the widget tree and hands each control to the checker for its
 * class. The checkers append to one shared list and leave the wording of a measurement to
 * describe. Sizes are read as they stand, so the window must have its final font, texts and layout
 * before the call.
 */
#include "TextFit.h"

#include "platform/widgets/ListView.h"
#include "settings/RowTabWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

namespace {

// The text as drawn: mnemonic ampersands take no room.
QString shown(QString text)
{
    // Doubled ampersands are parked as \x01 so that removing the single ones spares them: "A &&
    // &B" turns into "A \x01 &B", then "A \x01 B", and ends as "A & B".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A widget without an object name is reported by its class name. The unit tells which dimension
// the two numbers are: widths unless the caller passes "high".
QString describe(const QWidget* widget, const QString& text, int needed, int room, const char* unit = "wide")
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4 px %5")
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName(),
             text)
        .arg(needed)
        .arg(room)
        .arg(QLatin1String(unit));
}

void checkLabel(const QLabel* label, QStringList& out)
{
    // Font metrics would count the markup of a rich text as visible characters, so such labels are
    // left out.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    // contentsRect leaves out the frame but not the label's own margin, which therefore comes off
    // all four sides here.
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // QLabel treats an ampersand as a mnemonic only when it has a buddy. Without one the ampersand
    // is drawn and has to be measured.
    const QString text = label->buddy() ? shown(label->text()) : label->text();
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap()) {
        // The text is broken at the width of the room, and the rectangle that comes back may be
        // larger than the room. Three lines of 15 px in a label 30 px high give 45 against 30 and
        // are reported as too high; the width is compared only when the height fits.
        const QRect used = metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
        if (used.height() > room.height())
            out << describe(label, text, used.height(), room.height(), "high");
        else if (used.width() > room.width()) // one word longer than the line
            out << describe(label, text, used.width(), room.width());
        return;
    }
    // Without word wrap only explicit line breaks count and the widest line decides. The height is
    // not checked in this case.
    int needed = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        needed = std::max(needed, metrics.horizontalAdvance(line));
    if (needed > room.width())
        out << describe(label, text, needed, room.width());
}

void checkPushButton(const QPushButton* button, QStringList& out)
{
    const QString text = shown(button->text());
    if (text.isEmpty())
        return;
    const QStyle* style = button->style();
    // An icon takes its own width plus a gap of 4 px: a 60 px text beside a 16 px icon needs 60 +
    // 16 + 4 = 80 px.
    int needed = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    // The button margin comes off once and the frame width once per side. With a margin of 6 and a
    // frame of 2 the text loses 10 px of the button's width.
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int room = button->contentsRect().width() - margins;
    if (needed > room)
        out << describe(button, text, needed, room);
}

// Check boxes and option buttons: indicator, spacing and text.
void checkIndicatorButton(const QAbstractButton* button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing,
                          QStringList& out)
{
    const QString text = shown(button->text());
    if (text.isEmpty())
        return;
    const QStyle* style = button->style();
    // The caller passes the two metrics because the style keeps separate ones for check boxes and
    // option buttons. An indicator of 13, a spacing of 6 and an 80 px text need 99 px.
    const int needed = style->pixelMetric(indicator, nullptr, button) + style->pixelMetric(spacing, nullptr, button)
        + button->fontMetrics().horizontalAdvance(text);
    const int room = button->contentsRect().width();
    if (needed > room)
        out << describe(button, text, needed, room);
}

void checkGroupBox(const QGroupBox* box, QStringList& out)
{
    const QString text = shown(box->title());
    if (text.isEmpty())
        return;
    // The style decides where the title starts, and it does so from this option. The check box
    // flag matters because a checkable box has its indicator in front of the title, which moves
    // the text to the right.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // Only the left edge of the style's label rectangle is used; the width is measured from the
    // text itself, so a rectangle already limited to the box cannot hide an overflow.
    const int needed = label.left() + box->fontMetrics().horizontalAdvance(text);
    // QRect::right() is left + width - 1, hence the 1: contents starting at 0 and 200 px wide give
    // right() 199 and room 200.
    const int room = box->contentsRect().right() + 1;
    if (needed > room)
        out << describe(box, text, needed, room);
}

void checkTabBar(const QTabBar* bar, QStringList& out)
{
    const QStyle* style = bar->style();
    const int padding = 2 * style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = shown(bar->tabText(i));
        const int needed = bar->fontMetrics().horizontalAdvance(text) + padding;
        // A strip of rows draws its tabs elsewhere than QTabBar lays them out.
        const auto* rows = qobject_cast<const RowTabBar*>(bar);
        const int room = (rows ? rows->cellRect(i) : bar->tabRect(i)).width();
        if (needed > room)
            out << describe(bar, QStringLiteral("tab %1 %2").arg(i).arg(text), needed, room);
    }
}

// A drop-down list shows one entry at a time, and any entry may be chosen.
// A word that begins inside the field must end inside it; what blanks push
// wholly beyond the edge is hidden on purpose (the language list keeps its
// file names there).
void checkComboBox(const QComboBox* box, QStringList& out)
{
    // The style works out the edit field from this option. Whether the box is editable or has a
    // frame can change that rectangle, so both are copied from the box.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    // The label keeps a pixel from either edge of the field.
    const int room =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
    const QFontMetrics metrics = box->fontMetrics();
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        // Each word is placed by measuring the whole text before it, blanks included. With room
        // 100, a word from 40 to 90 fits, one from 92 to 110 is reported, and one that begins at
        // 100 or later ends the search. The first cut word also ends it, so an entry is reported
        // at most once.
        for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
            if (metrics.horizontalAdvance(text.left(m.capturedStart())) >= room)
                break;
            const int needed = metrics.horizontalAdvance(text.left(m.capturedEnd()));
            if (needed > room) {
                out << describe(box, QStringLiteral("entry %1 %2").arg(i).arg(text.trimmed()), needed, room);
                break;
            }
        }
    }
}

void checkHeader(const QHeaderView* header, QStringList& out)
{
    // Null when the header belongs to some other kind of view; no room for a sort mark is added
    // then.
    const auto* list = qobject_cast<const ListView*>(header->parentWidget());
    const QStyle* style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        // A hidden or zero-width column shows no text that could be cut off.
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int needed = 2 * margin + header->fontMetrics().horizontalAdvance(text);
        // A sort mark stands a margin right of the text, its transparent
        // edge taking the place of the right margin.
        if (list && list->listHeader() == header && list->headerImage(section) >= 0)
            needed += 16;
        const int room = header->sectionSize(section);
        // The report names the view that holds the header, since that is the control known from
        // the form.
        if (needed > room)
            out << describe(header->parentWidget(), QStringLiteral("column %1 %2").arg(section).arg(text), needed,
                            room);
    }
}

// A control of the window's design: named in its form, not one of the
// pieces Qt builds inside its own widgets, and not a container that holds
// other controls by design (tab control, frame, button bar, tab page).
bool isDesignedControl(const QWidget* widget)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    // The meta object is compared for identity, so a plain QWidget is left out while its
    // subclasses with their own meta object still count. A qobject_cast to QWidget would match
    // every control.
    return !qobject_cast<const QTabWidget*>(widget) && !qobject_cast<const QGroupBox*>(widget)
        && widget->metaObject() != &QWidget::staticMetaObject;
}

// Controls side by side that cover part of each other: a widened control
// grown into its neighbour, or a text-sized label under the next field.
void checkOverlaps(QWidget* window, QStringList& out)
{
    // findChildren returns descendants only, so the window itself is put in first; otherwise the
    // controls directly on it would not be compared.
    QList<QWidget*> parents{window};
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window))
            parents << widget;
    // Controls are compared only with siblings, whose geometry() is given in the same parent's
    // coordinates.
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window) && !child->isWindow() && isDesignedControl(child))
                controls << child;
        // Starting j after i takes each pair once and no control with itself. Controls that merely
        // touch are fine: one covering x 0 to 99 does not intersect one starting at 100.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    out << QStringLiteral("%1 overlaps %2").arg(controls[i]->objectName(), controls[j]->objectName());
    }
}

} // namespace

QStringList TextFitProblems(QWidget* window)
{
    QStringList out;
    checkOverlaps(window, out);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so the window need not
        // be on screen. Pages of a tab control that are not current are hidden and thus skipped; a
        // caller has to select each page and call again to cover them.
        if (!widget->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // A label showing a picture has no text to measure.
            if (label->pixmap().isNull())
                checkLabel(label, out);
        } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            checkPushButton(push, out);
        } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
            checkIndicatorButton(check, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing, out);
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
            checkIndicatorButton(radio, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing, out);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            checkGroupBox(box, out);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            checkComboBox(combo, out);
        } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
            checkTabBar(bar, out);
        } else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            // Only column captions are of interest; a vertical header holds row labels.
            if (header->orientation() == Qt::Horizontal && !header->isHidden())
                checkHeader(header, out);
        }
    }
    return out;
}
