#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/model/managertypes.h"

#include <QPointer>
#include <QTimer>

class DataSet;
class QTreeWidget;
class QTreeWidgetItem;
class TColList;

/**
 * What a manager tab's views side and the manager window may ask of the
 * pair of a manager frame and its saved-views frame; neither frame knows
 * the other, each talks to the other side through its mediator.
 */
class TBaseManagerMediator
{
public:
    virtual ~TBaseManagerMediator() = default;

    /// The views tree of the paired views frame.
    virtual QTreeWidget *tvViews() const = 0;
    virtual TManager Manager() const = 0;
    /// The manager window's quick-query timer, given to every mediator.
    QTimer *QuickQuery() const { return m_quickQuery; }
    void SetQuickQuery(QTimer *timer) { m_quickQuery = timer; }

    /// The shown filter no longer matches a stored view.
    virtual void UnselectFolder() = 0;
    virtual void RebuildTree() = 0;
    virtual void ClearTree() = 0;
    virtual void SetQueryControlsEnabled(bool enabled) = 0;

private:
    QPointer<QTimer> m_quickQuery;
};

/// What a query manager and its views need of each other.
class TBaseQueryManagerMediator : public TBaseManagerMediator
{
public:
    /// The manager frame copies the grid columns of `dataset` into its column list.
    virtual void ExtractManagerColumns(DataSet &dataset) = 0;
    virtual TColList *GetColumnList() = 0;
    virtual TTabLevel GetCurrentTabLevel() = 0;
    virtual DataSet *GetCurrentDataset() = 0;
    virtual void ResetCount() = 0;
    virtual void InvertAll() = 0;
    virtual void SelectAll() = 0;
    virtual void UnselectAll() = 0;
    /// The manager frame opens the stored view of `node`.
    virtual void RunNodeQuery(bool runQuery, QTreeWidgetItem *node) = 0;
    /// The manager frame writes its current tab into a view.
    virtual void SaveCurrentTab() = 0;
    /// The views frame selects the view last opened on that level.
    virtual void SetCurrentNodeByTabLevel(TTabLevel tabLevel) = 0;
    virtual int GetDialogID(TTabLevel tabLevel) = 0;
};
