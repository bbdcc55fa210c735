#pragma once

#include "features/query/ui/tbasemanagermediator.h"

#include <QPointer>

class QWidget;
class TfrQueryManager;

/**
 * What the mediator asks of a query manager's saved-views frame. The views
 * frame implements it; the mediator forwards the views side of the manager
 * contract to it.
 */
class IQueryViewsFrame
{
public:
    virtual ~IQueryViewsFrame() = default;

    virtual QWidget *ViewsWidget() = 0;
    virtual QTreeWidget *ViewsTree() const = 0;
    virtual TManager ViewsManager() const = 0;
    /// The frame's mediator is this one from now on (the frame keeps it, not owned).
    virtual void SetViewsMediator(TBaseQueryManagerMediator *mediator) = 0;
    virtual void UnselectFolder() = 0;
    virtual void RebuildTree() = 0;
    virtual void ClearTree() = 0;
    virtual void SetCurrentNodeByTabLevel(TTabLevel tabLevel) = 0;
    virtual int GetDialogID(TTabLevel tabLevel) = 0;
};

/**
 * The pair of one query manager frame and its saved-views frame: each side's
 * questions are forwarded to the other. The mediator owns neither frame; a
 * frame that goes away leaves the mediator without it.
 */
class TQueryManagerMediator : public TBaseQueryManagerMediator
{
public:
    inline static const QString ManagerTypesDiffer =
        QStringLiteral("Manager type for the Manager and View frames do not match");

    TQueryManagerMediator() = default;
    ~TQueryManagerMediator() override;

    IQueryViewsFrame *ViewFrame() const;
    /// Stores the views frame and makes this its mediator.
    void SetViewFrame(IQueryViewsFrame *frame);
    TfrQueryManager *ManagerFrame() const;
    /// Stores the manager frame and makes this its mediator.
    void SetManagerFrame(TfrQueryManager *frame);

    QTreeWidget *tvViews() const override;
    /// Raises ManagerTypesDiffer when both frames are set and differ; mNone without a frame.
    TManager Manager() const override;
    void UnselectFolder() override;
    void RebuildTree() override;
    void ClearTree() override;
    void SetQueryControlsEnabled(bool enabled) override;

    void ExtractManagerColumns(DataSet &dataset) override;
    TColList *GetColumnList() override;
    TTabLevel GetCurrentTabLevel() override;
    DataSet *GetCurrentDataset() override;
    void ResetCount() override;
    void InvertAll() override;
    void SelectAll() override;
    void UnselectAll() override;
    void RunNodeQuery(bool runQuery, QTreeWidgetItem *node) override;
    void SaveCurrentTab() override;
    void SetCurrentNodeByTabLevel(TTabLevel tabLevel) override;
    int GetDialogID(TTabLevel tabLevel) override;

private:
    IQueryViewsFrame *m_viewFrame = nullptr;
    QPointer<QWidget> m_viewWidget;
    QPointer<TfrQueryManager> m_managerFrame;
};
