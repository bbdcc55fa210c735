#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDMAppServerClient;

/**
 * The res card reports of the Reports menu ("Vendor Booking Report", "Agent
 * Booking Report", "Client Booking Report", "Service Provider Activity"): the
 * login's right to the item, then the "Res Card Report" dialog over the res
 * card manager's results with the report's sort choices (and for the booking
 * reports "Include Itemization Details"), then the report's preview over the
 * chosen res cards.
 */
namespace RescardReports {

/// What the reports take of the login and the agency.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
    std::function<QString()> agencyCurrency;
};

/// The menu items of the reports.
const QStringList &Items();
/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();
/// The context of the logged-in user, read from the application cache when a report starts.
Context ContextOfCache();

} // namespace RescardReports
