#pragma once

#include <QColor>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class DataSet;
class DataSetTableModel;

/**
 * The result grid of the query managers: a read-only table over a dataset
 * model (rows fetched as the user scrolls), whole-row multi-selection,
 * resizable and movable titles. It reports presses and clicks on the titles
 * with the keys held, lets its owner draw over a title cell (sort markers) and
 * asks its owner how a data row looks (deleted: italic struck out; a colour).
 */
class TOPDBGrid : public QTableView
{
    Q_OBJECT

public:
    /// How a row is drawn.
    struct RowLook
    {
        bool deleted = false;
        QColor color;
    };
    using DrawTitleCell = std::function<void(QPainter &painter, const QRect &rect, int column)>;
    using RowLookOf = std::function<RowLook(int row)>;
    /// Paints a data cell itself; false leaves the cell to the grid's own painting.
    using DrawDataCell =
        std::function<bool(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index)>;

    explicit TOPDBGrid(QWidget *parent = nullptr);
    ~TOPDBGrid() override;

    DataSetTableModel *Model() const { return m_model; }
    DataSet *DataSource() const;
    /// Binds the grid to `dataset` (nullptr detaches it); the dataset must outlive the binding.
    void SetDataSource(DataSet *dataset);
    /// The model column of the field `fieldName`; -1 when none is shown.
    int ColumnOfField(const QString &fieldName) const;

    void SetOnDrawTitleCell(DrawTitleCell handler) { m_drawTitleCell = std::move(handler); }
    const DrawTitleCell &OnDrawTitleCell() const { return m_drawTitleCell; }
    void SetRowLookOf(RowLookOf handler) { m_rowLookOf = std::move(handler); }
    RowLook LookOfRow(int row) const;
    /// The owner's cell painter; empty: the grid paints every cell.
    void SetOnDrawDataCell(DrawDataCell handler) { m_drawDataCell = std::move(handler); }

    /// The number of whole rows selected.
    int SelectedRowCount() const;

signals:
    /// A mouse button went down on the data area.
    void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// A mouse button went down on a title.
    void TitleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// A title was clicked (the model column).
    void TitleClick(int column);
    void CellClick(const QModelIndex &index);
    void EnterPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Header;
    class Delegate;

    DataSetTableModel *m_model = nullptr;
    DrawTitleCell m_drawTitleCell;
    RowLookOf m_rowLookOf;
    DrawDataCell m_drawDataCell;
};
