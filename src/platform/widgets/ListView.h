#pragma once

#include <QHeaderView>
#include <QList>
#include <QPixmap>
#include <QTreeWidget>
#include <vector>

// In a list with no selected row, Down and Home select the first row and
// Up and End the last, with a click's effects. Qt only moves from the row
// that holds the focus frame, which it puts on the first row unselected:
// Down would skip it and Home do nothing.
void KeysSelectRowWhenNoneSelected(QAbstractItemView* view);

// Header of a ListView: draws the list's own header pictures to the right
// of the text, never Qt's sort indicator.
class ListViewHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ListViewHeader(QWidget* parent = nullptr);
    void setImages(const QList<QPixmap>& images);
    void setSectionImage(int section, int imageIndex);
    int sectionImage(int section) const;
    void clearSectionImages();
    // Width a section needs for its text, with or without a picture.
    int neededWidth(int section, bool withImage) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int shownImage(int section) const;
    // The header text as drawn: elided where a picture needs the room.
    QString shownText(int section) const;

    QList<QPixmap> m_images;
    std::vector<int> m_sectionImage;
};

// The report-style list used by every window: columns with header texts
// and pictures, items with a key ("K" and the row ID), optional check boxes,
// and a stable sort by one column that compares the cells' texts.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Columns. Widths in twips.
    int addColumn(const QString& text, int widthTwips, Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns(); // removes every column and item
    QString columnText(int column) const;
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int widthTwips);
    Qt::Alignment columnAlignment(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Items.
    QTreeWidgetItem* newItem(const QString& key, const QString& text) const; // not yet in the list
    // The same with the texts of several columns.
    QTreeWidgetItem* newItem(const QString& key, const QStringList& texts) const;
    QTreeWidgetItem* addItem(const QString& key, const QString& text);
    // Adds prepared items in one go; faster than one at a time.
    void addItems(const QList<QTreeWidgetItem*>& items);
    static QString itemKey(const QTreeWidgetItem* item);
    QTreeWidgetItem* findItemByKey(const QString& key) const;
    QTreeWidgetItem* item(int index) const { return topLevelItem(index); }
    int itemCount() const { return topLevelItemCount(); }
    void clearItems();

    void setCheckBoxes(bool on);
    static bool isChecked(const QTreeWidgetItem* item);
    static void setChecked(QTreeWidgetItem* item, bool checked);

    // Sorting as a report list does it: when sorted, the list is in the
    // order of its sort column, and new items go to their place.
    void setSortKey(int column);
    int sortKey() const { return m_sortKey; }
    void setSortDescending(bool descending);
    bool sortDescending() const { return m_sortDescending; }
    void setSorted(bool sorted);
    // Sorted by that column in that direction, in one pass.
    void sortBy(int column, bool descending);
    // Sorts again now (after items' sub-item texts changed).
    void sortItemsNow();
    // The comparison of two cells when the list sorts by a column: the
    // interface language's alphabet, letter case ignored.
    static int compareTexts(const QString& a, const QString& b);

    // Header pictures: an image list, then an index per column (-1: none).
    void setHeaderImages(const QList<QPixmap>& images);
    void setHeaderImage(int column, int imageIndex);
    int headerImage(int column) const;
    ListViewHeader* listHeader() const { return m_header; }
    // Pixels a cell needs to show this text whole, as the list measures it.
    int cellWidthNeeded(const QString& text) const;
    // Pixels a column needs for its header text, with or without a picture.
    int headerWidthNeeded(int column, bool withImage) const { return m_header->neededWidth(column, withImage); }

Q_SIGNALS:
    // An item was clicked or selected from the keyboard.
    void itemClick(QTreeWidgetItem* item);
    void columnClick(int column);
    // A double-click anywhere on the list.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool lessThan(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const;
    int sortedPosition(const QTreeWidgetItem* item) const;

    ListViewHeader* m_header;
    bool m_checkBoxes = false;
    bool m_sorted = false;
    int m_sortKey = 0;
    bool m_sortDescending = false;
};
