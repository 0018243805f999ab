#include "RowTabWidget.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

RowTabBar::RowTabBar(int perRow, QWidget* parent) : QTabBar(parent), m_perRow(std::max(1, perRow))
{
    setUsesScrollButtons(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    setMovable(false);
}

int RowTabBar::rowCount() const
{
    return (count() + m_perRow - 1) / m_perRow;
}

int RowTabBar::rowHeight() const
{
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height = std::max(height, QTabBar::tabSizeHint(i).height());
    return height;
}

int RowTabBar::cellWidth() const
{
    return width() / m_perRow;
}

QRect RowTabBar::cellRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // The row of the current tab lies next to the page, the others above
    // it in their turn, as a strip of several rows shows them.
    const int rows = rowCount();
    const int currentRow = currentIndex() >= 0 ? currentIndex() / m_perRow : rows - 1;
    const int row = (index / m_perRow + rows - 1 - currentRow) % rows;
    const int column = index % m_perRow;
    const int w = cellWidth();
    // The last tab of a row takes what the division leaves over.
    const int right = column == m_perRow - 1 ? width() : (column + 1) * w;
    return QRect(column * w, row * rowHeight(), right - column * w, rowHeight());
}

QSize RowTabBar::sizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, QTabBar::tabSizeHint(i).width());
    // As wide as the tab widget allows, so the tabs share its whole width.
    const int own = widest * m_perRow;
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    return QSize(std::max(own, parentWidth), rowHeight() * rowCount());
}

QSize RowTabBar::minimumSizeHint() const
{
    return sizeHint();
}

QSize RowTabBar::tabSizeHint(int index) const
{
    return QSize(std::max(cellWidth(), QTabBar::tabSizeHint(index).width()), rowHeight());
}

QSize RowTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void RowTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const auto drawTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.rect = cellRect(index);
        option.position = QStyleOptionTab::Middle;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        // The style draws a current tab taller than its cell, down to where
        // a one-row strip ends; here that would cover the tab below it.
        painter.setClipRect(QRect(0, option.rect.top(), width(), option.rect.height()));
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i);
    // The current tab last, so it stands over its neighbours.
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}

void RowTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (isTabEnabled(i) && cellRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            break;
        }
    }
    event->accept();
}

void RowTabBar::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void RowTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

RowTabWidget::RowTabWidget(QWidget* parent) : QTabWidget(parent), m_bar(new RowTabBar(3, this))
{
    setTabBar(m_bar);
}
