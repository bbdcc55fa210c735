#pragma once

#include "features/query/ui/tbasemanagermediator.h"

#include <QPointer>

class TfrDashManager;
class TfrViews;

/// The mediator of a dashboard tab; adds nothing to the manager mediator.
class TBaseDashManagerMediator : public TBaseManagerMediator
{
};

/**
 * Ties the dashboard frame to its views frame (the agency bulletin) for the
 * manager window. Setting the manager frame also makes this its mediator.
 */
class TDashManagerMediator : public TBaseDashManagerMediator
{
public:
    TDashManagerMediator() = default;
    ~TDashManagerMediator() override;

    TfrViews *ViewFrame() const { return m_viewFrame; }
    void SetViewFrame(TfrViews *frame);
    TfrDashManager *ManagerFrame() const { return m_managerFrame; }
    void SetManagerFrame(TfrDashManager *frame);

    QTreeWidget *tvViews() const override;
    /// Raises "Manager type for the Manager and View frames do not match" when the two frames differ.
    TManager Manager() const override;
    void UnselectFolder() override;
    void RebuildTree() override;
    void ClearTree() override;
    void SetQueryControlsEnabled(bool enabled) override;

private:
    QPointer<TfrViews> m_viewFrame;
    QPointer<TfrDashManager> m_managerFrame;
};
