#pragma once

#include "features/reports/client/userstatscounters.h"
#include "features/reports/ui/tfmbaseprofstats.h"

#include <memory>

/**
 * "User Statistics": for every user, how many of the chosen profiles of each
 * type the user created and last modified, and the user's updates (the two
 * totals together). Users stand by name, types by caption; every listed user
 * shows every type.
 */
class TfmProfileUserStat : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfileUserStat(TDMAppServerClient &connection, QWidget *parent = nullptr);
    ~TfmProfileUserStat() override;

    /// False: every user of the agency gets a group, also those without counts.
    void SetIncludeOnlyUsersWithStats(bool only) { m_includeOnlyUsersWithStats = only; }
    /// The counts of the last run.
    const TUsersStatsList &UsersStatsList();

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    void LoadUserStats();
    void printUser(ReportCanvas &report, const TUserNameStats &user);
    /// A type's caption and its count per line, then the total under a line.
    void printCounts(ReportCanvas &report, const TUserNameStats &user, bool created);
    /// A new page when less than an inch is left above the bottom margin.
    static void KeepInchTogether(ReportCanvas &report);

    std::unique_ptr<TUsersStatsList> m_usersStatsList;
    bool m_includeOnlyUsersWithStats = true;
};
