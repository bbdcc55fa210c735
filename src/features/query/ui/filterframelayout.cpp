/*
 * Lays out a filter tab as rows of cells, each cell two grid columns wide: caption, then controls.
 * A running row and cell position carries over from one call to the next, so the order of calls is
 * the order on screen.
 */
#include "features/query/ui/filterframelayout.h"

#include <QHBoxLayout>

FilterFrameLayout::FilterFrameLayout(QWidget *owner, int columns)
    : m_owner(owner), m_grid(new QGridLayout(owner)), m_columns(columns)
{
}

QLabel *FilterFrameLayout::label(const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, m_owner);
    l->setObjectName(name);
    return l;
}

void FilterFrameLayout::add(QWidget *caption, QWidget *a, QWidget *b, QWidget *c)
{
    auto *box = new QHBoxLayout;
    for (QWidget *w : {a, b, c})
        if (w)
            box->addWidget(w);
    // With two cells to a row, the second cell puts its caption in grid column 2 and its controls
    // in column 3.
    const int column = m_cell * 2;
    if (caption)
        m_grid->addWidget(caption, m_row, column);
    m_grid->addLayout(box, m_row, column + 1);
    if (++m_cell >= m_columns) {
        m_cell = 0;
        ++m_row;
    }
}

void FilterFrameLayout::add(const QString &caption, QWidget *a, QWidget *b, QWidget *c)
{
    add(caption.isEmpty() ? nullptr : new QLabel(caption, m_owner), a, b, c);
}

void FilterFrameLayout::section(const QString &caption)
{
    // Closes a partly filled row, so the heading never shares it.
    if (m_cell > 0) {
        m_cell = 0;
        ++m_row;
    }
    // Escaped because the label shows rich text: a "<" or "&" in the caption stays literal.
    auto *l = new QLabel(QStringLiteral("<b>%1</b>").arg(caption.toHtmlEscaped()), m_owner);
    m_grid->addWidget(l, m_row++, 0, 1, m_columns * 2);
}
