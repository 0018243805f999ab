#pragma once

#include <QTabBar>
#include <QTabWidget>

// A tab strip that lays its tabs out in rows of a fixed number, each tab a
// equal share of the strip's width; so every caption shows in full where
// one row would not hold them. The row of the current tab is the one next
// to the page.
class RowTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit RowTabBar(int perRow, QWidget* parent = nullptr);

    int rowCount() const;
    // Where a tab is drawn and clicked.
    QRect cellRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowHeight() const;
    int cellWidth() const;
    int m_perRow;
};

// A tab widget whose strip is a RowTabBar with three tabs to a row.
class RowTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit RowTabWidget(QWidget* parent = nullptr);
    RowTabBar* rowTabBar() const { return m_bar; }

private:
    RowTabBar* m_bar;
};
