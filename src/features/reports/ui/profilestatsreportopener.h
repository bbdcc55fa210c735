#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class LookupList;
class TDMAppServerClient;

/**
 * The statistics and travel-history reports of the Reports menu over the
 * profile manager's results: the login's right to the item, the "Profile
 * Report" dialog (with the users option for the user statistics), then the
 * report's preview over the chosen records.
 */
namespace ProfileStatsReports {

/// What the reports take of the login and the agency.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
    /// The agency's special date types; null when there are none to read.
    std::function<const LookupList *()> specialDateTypes;
};

/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();

} // namespace ProfileStatsReports
