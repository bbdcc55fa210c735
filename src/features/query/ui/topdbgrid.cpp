#include "features/query/ui/topdbgrid.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/datasettablemodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

/// The narrow column left of the rows. Its width is fixed, so its size hint need not measure the rows'
/// numbers, as Qt's does for up to two hundred rows each time rows arrive.
class RowIndicatorHeader final : public QHeaderView
{
public:
    explicit RowIndicatorHeader(QWidget *grid) : QHeaderView(Qt::Vertical, grid)
    {
        // As the table view's own row header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

} // namespace

class TOPDBGrid::Header final : public QHeaderView
{
public:
    explicit Header(TOPDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setSectionsMovable(true);
        setHighlightSections(false);
        setStretchLastSection(false);
        // A title is its caption followed by its table in parentheses: read from the left, the caption
        // stays in sight in a narrow column and the rest gives way.
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextElideMode(Qt::ElideRight);
        connect(this, &QHeaderView::sectionClicked, grid, &TOPDBGrid::TitleClick);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        emit m_grid->TitleMouseDown(event->button(), event->modifiers());
        QHeaderView::mousePressEvent(event);
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (m_grid->m_drawTitleCell && rect.isValid()) {
            painter->save();
            m_grid->m_drawTitleCell(*painter, rect, logicalIndex);
            painter->restore();
        }
    }

private:
    TOPDBGrid *m_grid;
};

class TOPDBGrid::Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(TOPDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_grid->m_drawDataCell) {
            painter->save();
            const bool painted = m_grid->m_drawDataCell(*painter, option, index);
            painter->restore();
            if (painted)
                return;
        }
        const RowLook look = m_grid->LookOfRow(index.row());
        if (!look.deleted && !look.color.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (look.deleted) {
            opt.font.setItalic(true);
            opt.font.setStrikeOut(true);
        }
        if (look.color.isValid() && !look.deleted) {
            opt.palette.setColor(QPalette::Text, look.color);
            opt.palette.setColor(QPalette::HighlightedText, look.color);
        }
        const QString text = opt.text;
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The text is written here, in the row's look; the style drew background and focus.
        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(look.deleted ? opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text)
                                     : look.color);
        const QRect area = option.rect.adjusted(2, 2, -3, 0);
        const Qt::Alignment horizontal = opt.displayAlignment & Qt::AlignHorizontal_Mask;
        painter->drawText(area, int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                          text);
        painter->restore();
    }

private:
    TOPDBGrid *m_grid;
};

TOPDBGrid::TOPDBGrid(QWidget *parent) : QTableView(parent), m_model(new DataSetTableModel(this))
{
    setHorizontalHeader(new Header(this));
    setVerticalHeader(new RowIndicatorHeader(this));
    setItemDelegate(new Delegate(this));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    // The pale yellow of the result lists, through the palette: a style sheet would have every cell and
    // header painted through the style-sheet style.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE6));
    setPalette(colors);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    connect(this, &QAbstractItemView::clicked, this, &TOPDBGrid::CellClick);
    // The cursor of the dataset follows the grid's current row, so the row opened is the one picked.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        DataSet *dataset = DataSource();
        if (current.isValid() && dataset && dataset->isActive() && dataset->recNo() != current.row() + 1)
            dataset->setRecNo(current.row() + 1);
    });
}

TOPDBGrid::~TOPDBGrid()
{
    m_model->setDataSet(nullptr);
}

DataSet *TOPDBGrid::DataSource() const
{
    return m_model->dataSet();
}

void TOPDBGrid::SetDataSource(DataSet *dataset)
{
    if (m_model->dataSet() == dataset) {
        if (dataset)
            m_model->refresh();
        return;
    }
    m_model->setDataSet(dataset);
}

int TOPDBGrid::ColumnOfField(const QString &fieldName) const
{
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const Field *field = m_model->field(column);
        if (field && field->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

TOPDBGrid::RowLook TOPDBGrid::LookOfRow(int row) const
{
    return m_rowLookOf ? m_rowLookOf(row) : RowLook{};
}

int TOPDBGrid::SelectedRowCount() const
{
    return int(selectionModel()->selectedRows().size());
}

void TOPDBGrid::mousePressEvent(QMouseEvent *event)
{
    emit GridMouseDown(event->button(), event->modifiers());
    QTableView::mousePressEvent(event);
}

void TOPDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EnterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
