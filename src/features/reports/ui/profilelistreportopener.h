#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ActiveManagerWindow;
class QWidget;
class TDMAppServerClient;
class TfmBaseProfileRep;
class TfrQueryManager;

/**
 * The profile lists of the Reports menu ("1 Line Summary", "2 Line Summary",
 * "3 Line Summary"): the login's right to the item, then the "Profile
 * Report" dialog over the profile manager's results, then the list's
 * preview over the chosen records.
 */
namespace ProfileListReports {

/// What a list takes of the login and the agency.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
    std::function<bool()> displayMembershipId;
};

/// Registers the three lists with the manager windows' openers; an empty context removes them.
void Register(const Context &context);
void Unregister();

} // namespace ProfileListReports
