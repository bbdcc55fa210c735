#pragma once

#include <QString>

class DataSet;
class TColList;
class TfrQueryManager;

/**
 * The columns of a query manager frame's result grid: the manager's column
 * list taken from the grid as the user left it and put back on it, changed
 * in the Columns dialog (a re-query or a new layout of the grid), and kept
 * per level in the settings store.
 */
class QueryManagerColumns final
{
public:
    explicit QueryManagerColumns(TfrQueryManager &frame) : m_frame(frame) {}

    /// The grid's order and widths into the column list, while `dataset` is the level result shown.
    void Extract(DataSet *dataset);
    /// The column list linked to the grid's columns of `dataset`.
    void Link(DataSet *dataset);
    /// The column list's order and widths onto the grid of `dataset`.
    void Apply(DataSet *dataset);
    /// The Columns dialog over `columns`; true when it was closed with OK.
    bool Edit(TColList &columns, const QString &caption);
    void SaveToRegistry();
    void LoadFromRegistry();

private:
    /// `dataset` is shown, open and one of the level results (the column list describes only those).
    bool isShownLevelResult(DataSet *dataset);

    TfrQueryManager &m_frame;
};
