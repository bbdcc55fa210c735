#pragma once

#include <QTableView>

class DataSet;

/**
 * A data grid whose columns are fitted to its width. On the first resize the
 * columns are scaled so their widths fill the client width; from then on
 * (AutoResize) every resize spreads the difference over the columns, round
 * robin from the column after the one last adjusted, each by the share its
 * width has of the total; no column gets narrower than MinColumnWidth.
 * Dragging a header section resizes that column and re-spreads the others.
 */
class TVLDBGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int MinColumnWidth = 5;

    explicit TVLDBGrid(QWidget *parent = nullptr);
    /// Shows `dataSet` through a dataset model, the cursor following the grid (see CreateDataGrid).
    explicit TVLDBGrid(DataSet &dataSet, QWidget *parent = nullptr);

    bool AutoResize() const { return m_autoResize; }
    void SetAutoResize(bool autoResize) { m_autoResize = autoResize; }

    /// Scales every column so the widths sum to the client width.
    void SizeColumns();
    /// Spreads the width difference over the columns, leaving `excludeCol` (-1: none) alone.
    void ResizeColumns(int excludeCol = -1);
    /// Clicks header section `index` (what a mouse click does).
    void ClickHeaderSection(int index);

signals:
    void OnHeaderSectionClick(int index);
    void OnHeaderSectionResize(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUp();
    int targetWidth() const;
    int columnsWidth() const;
    void sectionResized(int index, int oldSize, int newSize);

    bool m_autoResize = false;
    bool m_fitted = false;
    bool m_sizing = false;
    int m_lastAdjusted = -1;
};
