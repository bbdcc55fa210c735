#pragma once

#include "features/reports/ui/managerreportcontext.h"

#include <QStringList>

/**
 * The res card reports of the Reports menu ("Vendor Booking Report", "Agent
 * Booking Report", "Client Booking Report", "Service Provider Activity",
 * "Agent Statistics", "Reservation Cycle Report", "Final Payment Report" and
 * "Close Ratio Report", whose close basis chooses one of two reports): the
 * login's right to the item, then the "Res Card Report" dialog over the res
 * card manager's results with the report's sort choices (and for the booking
 * reports "Include Itemization Details"), then the report's preview over the
 * chosen res cards.
 */
namespace RescardReports {

using Context = ManagerReportContext;

/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();

} // namespace RescardReports
