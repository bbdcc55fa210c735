/*
 * Lets the user pick the label on a sheet where printing starts. A table stands for the sheet, its
 * current cell is the choice, and a delegate paints the cells before it as used. The setters size
 * the table from columns, rows and the width to height ratio, all ending in adjustRowHeights, and
 * the scroll area shows whatever does not fit. Callers count positions from 1, the table from 0.
 * Set the counts before the position, which is clamped to them.
 */
#include "features/reports/ui/tfmlabelpos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int GridWidth = 360;
constexpr int DefaultRowHeight = 24;

// Labels before the current cell are used (silver); the current one and those after it are free.
class LabelCellDelegate final : public QStyledItemDelegate
{
public:
    explicit LabelCellDelegate(QTableWidget *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Reading order decides: with the current cell at row 1, column 2 (from 0), cell (1, 1) is
    // silver, while (1, 2) and (2, 0) are white. Without a current cell the first one is taken, so
    // the whole sheet shows as free, in step with CurrentColumn and CurrentRow.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int currentRow = m_grid->currentRow() < 0 ? 0 : m_grid->currentRow();
        const int currentColumn = m_grid->currentColumn() < 0 ? 0 : m_grid->currentColumn();
        const bool free = index.row() > currentRow || (index.row() == currentRow && index.column() >= currentColumn);
        // The painter is shared by all cells, so pen and brush are put back afterwards.
        painter->save();
        const QRectF cell = QRectF(option.rect).adjusted(1, 1, -1, -1);
        if (free) {
            painter->setPen(Qt::black);
            painter->setBrush(Qt::white);
            const double corner = cell.height() / 6.0;
            painter->drawRoundedRect(cell, corner, corner);
        } else {
            painter->setPen(Qt::gray);
            painter->setBrush(QColor(0xC0, 0xC0, 0xC0));
            painter->drawRect(cell);
        }
        painter->restore();
    }

private:
    QTableWidget *m_grid;
};

} // namespace

TfmLabelPos::TfmLabelPos(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmLabelPos"));
    setWindowTitle(tr("Select Starting Position"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    dgLabels = new QTableWidget(this);
    dgLabels->setObjectName(QStringLiteral("dgLabels"));
    dgLabels->horizontalHeader()->hide();
    dgLabels->verticalHeader()->hide();
    dgLabels->setShowGrid(false);
    dgLabels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgLabels->setSelectionMode(QAbstractItemView::NoSelection);
    // The table is sized to show every cell, and scrolling is left to the area around it.
    dgLabels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgLabels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgLabels->setFrameShape(QFrame::NoFrame);
    // The view does not take ownership of a delegate; this one goes with the table, its parent.
    dgLabels->setItemDelegate(new LabelCellDelegate(dgLabels));
    dgLabels->setFixedWidth(GridWidth);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("pnlLabels"));
    panel->setStyleSheet(QStringLiteral("#pnlLabels { background: white; border: 1px solid white; }"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(dgLabels);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbLabels"));
    scroll->setWidget(panel);
    // The panel keeps the size adjustRowHeights gives it, so a sheet larger than the area scrolls
    // instead of being squeezed.
    scroll->setWidgetResizable(false);
    scroll->setMinimumSize(GridWidth + 24, 300);

    lColumnNo = new QLabel(this);
    lColumnNo->setObjectName(QStringLiteral("lColumnNo"));
    lRowNo = new QLabel(this);
    lRowNo->setObjectName(QStringLiteral("lRowNo"));
    bOK = new QPushButton(tr("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("&Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto *footer = new QHBoxLayout;
    footer->addWidget(new QLabel(tr("Column:"), this));
    footer->addWidget(lColumnNo);
    footer->addWidget(new QLabel(tr("Row:"), this));
    footer->addWidget(lRowNo);
    footer->addStretch();
    footer->addWidget(bOK);
    footer->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(footer);

    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The whole viewport is repainted because the cells between the old and the new choice change
    // color too, not just those two.
    connect(dgLabels, &QTableWidget::currentCellChanged, this, [this] {
        dgLabels->viewport()->update();
        showCurrentCell();
    });
    SetLabelColCount(1);
    SetLabelRowCount(1);
}

int TfmLabelPos::LabelRowCount() const
{
    return dgLabels->rowCount();
}

void TfmLabelPos::SetLabelRowCount(int rows)
{
    dgLabels->setRowCount(std::max(rows, 1));
    adjustRowHeights();
}

int TfmLabelPos::LabelColCount() const
{
    return dgLabels->columnCount();
}

// Shares the grid width among the columns, less 1 pixel each: 3 columns give 360 / 3 = 120, so 119
// each and a table 357 wide. Counts below 1 become 1, which also keeps the division valid. Row
// heights follow from the column width and are worked out again.
void TfmLabelPos::SetLabelColCount(int columns)
{
    const int count = std::max(columns, 1);
    const int cellWidth = static_cast<int>(std::lround(double(GridWidth) / count));
    dgLabels->setColumnCount(count);
    for (int column = 0; column < count; ++column)
        dgLabels->setColumnWidth(column, cellWidth - 1);
    dgLabels->setFixedWidth(count * (cellWidth - 1));
    adjustRowHeights();
}

void TfmLabelPos::SetLabelWidthHeightRatio(double ratio)
{
    m_ratio = ratio;
    adjustRowHeights();
}

// Height is column width divided by the ratio: 119 / 2.5 = 47.6 gives 48, and 10 rows make the
// table 480 high. A ratio of 0 or less falls back to the default height, and a very large one
// still leaves 1 pixel.
void TfmLabelPos::adjustRowHeights()
{
    const int height = m_ratio > 0 ? std::max(1, static_cast<int>(std::lround(dgLabels->columnWidth(0) / m_ratio)))
                                   : DefaultRowHeight;
    for (int row = 0; row < dgLabels->rowCount(); ++row)
        dgLabels->setRowHeight(row, height);
    dgLabels->setFixedHeight(height * dgLabels->rowCount());
    if (QWidget *panel = dgLabels->parentWidget())
        panel->resize(dgLabels->width() + 2, (height + 1) * dgLabels->rowCount() + 2);
}

// Takes positions from 1 and pulls them into the sheet: on 3 columns by 10 rows, column 5, row 0
// becomes column 3, row 1.
void TfmLabelPos::SetCurrentPosition(int column, int row)
{
    dgLabels->setCurrentCell(std::clamp(row - 1, 0, LabelRowCount() - 1), std::clamp(column - 1, 0, LabelColCount() - 1));
    // The table signals only a change of cell, so the labels are filled here even if the position
    // stays the same.
    showCurrentCell();
}

// With no current cell the table reports -1, which is raised to 0 and so gives 1.
int TfmLabelPos::CurrentColumn() const
{
    return std::max(dgLabels->currentColumn(), 0) + 1;
}

int TfmLabelPos::CurrentRow() const
{
    return std::max(dgLabels->currentRow(), 0) + 1;
}

void TfmLabelPos::showCurrentCell()
{
    lColumnNo->setText(QString::number(CurrentColumn()));
    lRowNo->setText(QString::number(CurrentRow()));
}
