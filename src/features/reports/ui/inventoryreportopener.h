#pragma once

#include "features/reports/ui/managerreportcontext.h"

#include <QStringList>

#include <functional>

/**
 * The inventory reports of the Reports menu: the "Inventory Report" dialog
 * over the inventory manager's results, then the preview of the chosen
 * report over the inventory details the manager shows. A manager whose query
 * has no inventory detail column gets the refusal and no report.
 */
namespace InventoryReports {

struct Context : ManagerReportContext
{
    /// The region names the inventory rows show.
    std::function<QString(qint64 regionNo)> regionName;
};

/// The logged-in user's, read from the application cache when a report starts.
Context ContextOfCache();
/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();

} // namespace InventoryReports
