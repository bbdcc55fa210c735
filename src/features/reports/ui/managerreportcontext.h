#pragma once

#include <QString>

#include <functional>

class TDMAppServerClient;

/// What the reports over a manager's results take of the login and the agency.
struct ManagerReportContext
{
    std::function<TDMAppServerClient *()> connection;
    std::function<bool(const QString &item)> mayRun;
    std::function<QString()> loginName;
    std::function<QString()> agencyCurrency;
};

/// The logged-in user's, read from the application cache when a report starts.
ManagerReportContext ManagerReportContextOfCache();
