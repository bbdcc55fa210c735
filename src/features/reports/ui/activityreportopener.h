#pragma once

#include "features/reports/ui/managerreportcontext.h"

#include <QStringList>

/**
 * The activity reports of the Reports menu ("Summary", "User Stats"): the
 * login's right to the item, then the activity report dialog over the
 * activity manager's results (with the breakdown for the statistics), then
 * the report's pages in the report preview.
 */
namespace ActivityReports {

using Context = ManagerReportContext;

const QStringList &Items();
/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();

} // namespace ActivityReports
