/*
 * Builds a single-selection report list on QTreeWidget, with a header that paints its own pictures
 * beside the column texts. A click on a header only sends columnClick; the order changes when the
 * owner calls sortBy or one of the sort setters, and the picture that marks the direction is set
 * separately. Mouse clicks, moves of the current row and the keys caught by the event filter all
 * end in itemClick. The sort column, direction and on/off flag are kept in the list and steer both
 * single insertions and full sorts, so each addition respects the order already there.
 */
#include "ListView.h"

#include "Twips.h"
#include "platform/TextOrder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <vector>

namespace {
// The key lives in column 0 under a role of its own, so it is neither displayed nor compared when
// sorting.
constexpr int KeyRole = Qt::UserRole + 1;

// Sees the view's key presses before the view does; returning false passes a key on to Qt's normal
// handling.
class NoSelectionKeys : public QObject {
public:
    explicit NoSelectionKeys(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys may carry the keypad modifier, so it is masked out; with Shift, Ctrl or Alt
        // the key stays Qt's.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        bool first = false;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Home:
            first = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_End:
            break;
        default:
            return false;
        }
        QItemSelectionModel* selection = m_view->selectionModel();
        const QAbstractItemModel* model = m_view->model();
        // Once a row is selected, Qt's own movement is right and the filter steps aside.
        if (!selection || !model || selection->hasSelection())
            return false;
        const int rows = model->rowCount(m_view->rootIndex());
        if (rows == 0)
            return false;
        const QModelIndex row = model->index(first ? 0 : rows - 1, 0, m_view->rootIndex());
        // Making the row current also selects it, but currentItemChanged stays silent if the row
        // already held the focus frame. The clicked signal sent below reaches itemClick through
        // itemClicked in that case too. When the current row does change, itemClick is sent twice,
        // so its receivers must bear repeats.
        m_view->setCurrentIndex(row);
        m_view->scrollTo(row);
        Q_EMIT m_view->clicked(row);
        // The key is used up here; passed on, it would let Qt move again from the row just
        // selected.
        return true;
    }

private:
    QAbstractItemView* m_view;
};

} // namespace

void KeysSelectRowWhenNoneSelected(QAbstractItemView* view)
{
    // The view is the filter's parent and deletes it. Each call installs another filter, so one
    // call per view is enough.
    view->installEventFilter(new NoSelectionKeys(view));
}

ListViewHeader::ListViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
}

void ListViewHeader::setImages(const QList<QPixmap>& images)
{
    m_images = images;
    viewport()->update();
}

void ListViewHeader::setSectionImage(int section, int imageIndex)
{
    if (section < 0)
        return;
    // The table grows on demand, and sections skipped over get -1, meaning no picture.
    if (static_cast<size_t>(section) >= m_sectionImage.size())
        m_sectionImage.resize(section + 1, -1);
    m_sectionImage[section] = imageIndex;
    viewport()->update();
}

void ListViewHeader::clearSectionImages()
{
    m_sectionImage.clear();
    viewport()->update();
}

int ListViewHeader::sectionImage(int section) const
{
    if (section < 0 || static_cast<size_t>(section) >= m_sectionImage.size())
        return -1;
    return m_sectionImage[section];
}

int ListViewHeader::shownImage(int section) const
{
    // The index is checked against the image list at each use, so pictures and indexes may be set
    // in either order and an index past the end shows nothing.
    const int image = sectionImage(section);
    return image >= 0 && image < m_images.size() ? image : -1;
}

// A shown picture keeps its place right of the text: the text gives way,
// elided, where the column is too narrow for both.
QString ListViewHeader::shownText(int section) const
{
    const QString text = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int image = shownImage(section);
    if (image < 0)
        return text;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With a section of 100 pixels, a margin of 4 and a picture 9 wide, the text gets 100 - 8 - 9
    // = 83 pixels.
    const int room = sectionSize(section) - 2 * margin - m_images.at(image).deviceIndependentSize().toSize().width();
    // ElideNone would return the text uncut and let it run under the picture.
    const Qt::TextElideMode mode = textElideMode() == Qt::ElideNone ? Qt::ElideRight : textElideMode();
    return fontMetrics().elidedText(text, mode, std::max(room, 0));
}

int ListViewHeader::neededWidth(int section, bool withImage) const
{
    const QString text = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int width = 2 * margin + fontMetrics().horizontalAdvance(text);
    // The first picture's width stands for all of them, so the images should be equally wide. The
    // sum mirrors the one in shownText: a section of exactly this width shows its text without
    // eliding.
    if (withImage && !m_images.isEmpty())
        width += m_images.first().deviceIndependentSize().toSize().width();
    return width;
}

// QHeaderView's painting takes its option from here, so changes to text and alignment reach the
// base class's drawing. paintSection calls it again to find where that text ended up.
void ListViewHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const int image = shownImage(logicalIndex);
    if (image < 0)
        return;
    option->text = shownText(logicalIndex);
    // Text centred or right-aligned into the picture's place moves left.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const int width = sectionSize(logicalIndex);
    const int textWidth = fontMetrics().horizontalAdvance(option->text);
    const int pictureWidth = m_images.at(image).deviceIndependentSize().toSize().width();
    int textRight = margin + textWidth;
    if (option->textAlignment & Qt::AlignHCenter)
        textRight = (width + textWidth) / 2;
    else if (option->textAlignment & Qt::AlignRight)
        textRight = width - margin;
    // Centred text 80 wide in a section of 100 ends at (100 + 80) / 2 = 90; with margin 4 and a
    // picture of 9 that makes 103, so it moves left, where it ends at 84 and the picture fits.
    // Right-aligned text ends at the margin and therefore gives way to a picture of any width.
    if (textRight + margin + pictureWidth > width)
        option->textAlignment = (option->textAlignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
}

void ListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class may leave the painter's state changed; restoring it keeps the picture's
    // drawing independent of that.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const int image = shownImage(logicalIndex);
    if (image < 0 || rect.width() <= 0)
        return;
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    const int textWidth = fontMetrics().horizontalAdvance(option.text);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int textLeft = rect.left() + margin;
    if (option.textAlignment & Qt::AlignHCenter)
        textLeft = rect.left() + (rect.width() - textWidth) / 2;
    else if (option.textAlignment & Qt::AlignRight)
        textLeft = rect.right() - margin - textWidth;
    const QPixmap& picture = m_images.at(image);
    const QSize size = picture.deviceIndependentSize().toSize();
    // The picture follows the text by one margin but stops at the section's right edge.
    // QRect::right() is the last pixel inside, hence the + 1.
    const int x = std::min(textLeft + textWidth + margin, rect.right() + 1 - size.width());
    const int y = rect.top() + (rect.height() - size.height()) / 2;
    painter->save();
    // A picture wider than its section would otherwise spill over the neighbouring header.
    painter->setClipRect(rect);
    painter->drawPixmap(x, y, picture);
    painter->restore();
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent), m_header(new ListViewHeader(this))
{
    setHeader(m_header);
    // QTreeWidget starts with one column; addColumn numbers new columns from the count, so it must
    // begin at 0.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    KeysSelectRowWhenNoneSelected(this);
    // The list sorts itself; turning Qt's sorting off also makes the
    // header unclickable, so clicks are switched back on after it.
    setSortingEnabled(false);
    m_header->setSortIndicatorShown(false);
    m_header->setSectionsClickable(true);
    connect(m_header, &QHeaderView::sectionClicked, this, &ListView::columnClick);
    // The current item is null when the list loses it, for example on clearing; no itemClick is
    // sent then.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            Q_EMIT itemClick(current);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            Q_EMIT itemClick(item);
    });
}

int ListView::addColumn(const QString& text, int widthTwips, Qt::Alignment alignment)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, text);
    headerItem()->setTextAlignment(column, alignment | Qt::AlignVCenter);
    setColumnWidthTwips(column, widthTwips);
    m_header->setSectionImage(column, -1);
    return column;
}

void ListView::clearColumns()
{
    clear();
    setColumnCount(0);
    // Section numbers are reused by the next columns, which must not inherit old pictures. The
    // sort settings and the check box flag are kept.
    m_header->clearSectionImages();
}

QString ListView::columnText(int column) const
{
    return headerItem()->text(column);
}

int ListView::columnWidthTwips(int column) const
{
    return isColumnHidden(column) ? 0 : PixelsToTwipsX(columnWidth(column));
}

void ListView::setColumnWidthTwips(int column, int widthTwips)
{
    const int pixels = TwipsToPixelsX(widthTwips);
    // The test is on pixels, so a positive width that converts to 0 pixels hides the column too. A
    // later positive width shows it again.
    setColumnHidden(column, pixels <= 0);
    if (pixels > 0)
        setColumnWidth(column, pixels);
}

Qt::Alignment ListView::columnAlignment(int column) const
{
    // Drops the vertical bit that the setters add, so callers get back just the horizontal part.
    return Qt::Alignment(headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
}

void ListView::setColumnAlignment(int column, Qt::Alignment alignment)
{
    headerItem()->setTextAlignment(column, alignment | Qt::AlignVCenter);
}

QTreeWidgetItem* ListView::newItem(const QString& key, const QString& text) const
{
    return newItem(key, QStringList{text});
}

// The caller owns the item until it is added to a list. A check box appears only where a check
// state is stored, so the flag must be set before items are prepared.
QTreeWidgetItem* ListView::newItem(const QString& key, const QStringList& texts) const
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, KeyRole, key);
    if (m_checkBoxes)
        item->setCheckState(0, Qt::Unchecked);
    return item;
}

// The place is found from the text in column 0 alone, as the other cells are still empty. When the
// list sorts by another column, fill in the cells and then call sortItemsNow.
QTreeWidgetItem* ListView::addItem(const QString& key, const QString& text)
{
    QTreeWidgetItem* item = newItem(key, text);
    if (m_sorted)
        insertTopLevelItem(sortedPosition(item), item);
    else
        addTopLevelItem(item);
    return item;
}

void ListView::addItems(const QList<QTreeWidgetItem*>& items)
{
    // Appending everything and sorting once avoids a search and an insertion per item; new items
    // land after existing ones with equal texts.
    addTopLevelItems(items);
    if (m_sorted)
        sortItemsNow();
}

QString ListView::itemKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem* ListView::findItemByKey(const QString& key) const
{
    // Walks the items in list order, so with duplicate keys the first one shown is returned.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (itemKey(topLevelItem(i)) == key)
            return topLevelItem(i);
    return nullptr;
}

void ListView::clearItems()
{
    clear();
}

// Switching on clears ticks already set, even if boxes were on before. Switching off removes the
// stored state, since an unchecked state would still draw a box.
void ListView::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (on)
            topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        else
            topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool ListView::isChecked(const QTreeWidgetItem* item)
{
    return item && item->checkState(0) == Qt::Checked;
}

// Unlike isChecked, this needs a non-null item.
void ListView::setChecked(QTreeWidgetItem* item, bool checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::setSortKey(int column)
{
    m_sortKey = column;
    if (m_sorted)
        sortItemsNow();
}

void ListView::setSortDescending(bool descending)
{
    m_sortDescending = descending;
    if (m_sorted)
        sortItemsNow();
}

void ListView::setSorted(bool sorted)
{
    // Turning sorting off leaves the items in their present order; later additions go to the end.
    m_sorted = sorted;
    if (m_sorted)
        sortItemsNow();
}

void ListView::sortBy(int column, bool descending)
{
    // Both fields are set directly because the setters would each sort an already sorted list.
    m_sortKey = column;
    m_sortDescending = descending;
    setSorted(true);
}

int ListView::compareTexts(const QString& a, const QString& b)
{
    return TextOrder::compare(a, b);
}

bool ListView::lessThan(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const
{
    const int c = compareTexts(a->text(m_sortKey), b->text(m_sortKey));
    // Equal texts give false in both directions, which keeps ties in their order when descending
    // too.
    return m_sortDescending ? c > 0 : c < 0;
}

int ListView::sortedPosition(const QTreeWidgetItem* item) const
{
    // After every item that does not sort behind it: ties keep their order.
    int low = 0;
    // Binary search, valid only while the list is in order. Inserting B into A, B, B, C: mid 2 is
    // B, so low becomes 3; mid 3 is C, so high becomes 3, and B goes in at 3, behind its equals.
    int high = topLevelItemCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (lessThan(item, topLevelItem(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void ListView::sortItemsNow()
{
    if (topLevelItemCount() < 2)
        return;
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> selected = selectedItems();
    // Taking the items out and restoring the current one would otherwise send itemClick as if the
    // user had chosen a row.
    const bool blocked = blockSignals(true);
    // The items now belong to no list and lose their selection; they must all be put back below.
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    // Each cell's text is read once, not at every comparison.
    std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
    keyed.reserve(items.size());
    for (QTreeWidgetItem* item : items)
        keyed.emplace_back(item->text(m_sortKey), item);
    // Stability keeps the previous order among equal texts, so sorting by one column and then
    // another leaves ties arranged by the first. The comparison must agree with lessThan, or
    // sortedPosition would search a list in a different order.
    std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
        const int c = compareTexts(a.first, b.first);
        return m_sortDescending ? c > 0 : c < 0;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[size_t(i)].second;
    addTopLevelItems(items);
    // NoUpdate moves only the focus; the selection is restored separately, so a current but
    // unselected row stays unselected.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    // Puts back the earlier state rather than false, in case the caller had already blocked
    // signals.
    blockSignals(blocked);
}

int ListView::cellWidthNeeded(const QString& text) const
{
    // What the item delegate asks of the style for a plain text cell.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Without this flag the style ignores the text when it works out the size.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void ListView::setHeaderImages(const QList<QPixmap>& images)
{
    m_header->setImages(images);
}

void ListView::setHeaderImage(int column, int imageIndex)
{
    m_header->setSectionImage(column, imageIndex);
}

int ListView::headerImage(int column) const
{
    return m_header->sectionImage(column);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class goes first, so Qt's own item signals precede dblClick.
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void ListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    // The style's focus frame vanishes on the selected row; a dotted frame
    // in the row's text colour shows which row holds the focus.
    if (!hasFocus() || index.row() != currentIndex().row() || index.parent() != currentIndex().parent())
        return;
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    painter->save();
    QPen pen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    // Width 0 is a cosmetic pen, one pixel wide at any painter scale.
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // An outline drawn with drawRect reaches one pixel beyond the rectangle at the right and
    // bottom, so it is shrunk to stay within the row.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
