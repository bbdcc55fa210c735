#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDMAppServerClient;

/**
 * The activity reports of the Reports menu ("Summary", "User Stats"): the
 * login's right to the item, then the activity report dialog over the
 * activity manager's results (with the breakdown for the statistics), then
 * the report's pages in the report preview.
 */
namespace ActivityReports {

/// What the reports take of the login.
struct Context
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
};

const QStringList &Items();
/// Registers the reports with the manager windows' openers.
void Register(const Context &context);
void Unregister();
/// The context of the logged-in user, read from the application cache when a report starts.
Context ContextOfCache();

} // namespace ActivityReports
