#pragma once

#include "features/reports/server/tdmreportserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The statements of the activity reports over the activities chosen in the
 * activity manager: the list, the five-part user statistics and the counts
 * per user and subject, date-time or creation date. A row stands for one
 * date-time of an activity; with ACTDATETIME as the manager's top table (in
 * the current view) an activity without date-times is left out, with
 * ACTIVITY it gives one row with empty date-time columns.
 *
 * Every statement keeps to what the login may see: other logins' private
 * activities stay out, and so do, as the login's rights say, other users'
 * activities (ViewOwnActivitiesOnly 1) or those of profiles outside its
 * allowed agents (2). The login and user names are bound.
 */
class TdmActivityReportServer : public TdmReportServer
{
public:
    TdmActivityReportServer();
    ~TdmActivityReportServer() override;

    QString ClassName() const override { return QStringLiteral("TdmActivityReportServer"); }

    void PrepareActivityList();
    void PrepareUserStats();
    void PrepareUserBySubject();
    void PrepareUserByActDate();
    void PrepareUserByCreateDate();
    /// The chosen activities of `UserName` (empty: those of no user); the parts of a long key list add up.
    int GetTotalForUser(const QString &UserName);

    /// Lets other logins' private activities in: the detail report of the activity a window shows.
    void SetShowOthersPrivate(bool show) { m_showOthersPrivate = show; }

    /// The FROM section of every statement, after the manager's top table.
    void AddActivityFromClause(QStringList &sql) const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("AC.ACTIVITYNO"); }
    void AddCrossRefCondition(QStringList &sql) override;
    QString GetAgencyCondition() const override { return QStringLiteral("AC.AGENCY_LINKNO = :AGENCY_LINKNO"); }

private:
    bool topTableIsActDateTime() const;
    /// The login's visibility conditions, after "WHERE" or "AND" as `sql` has a WHERE line or not.
    void addVisibility(QStringList &sql) const;
    /// `head` and its columns, the FROM section, `where` lines, the visibility and the selection with `trailing`.
    QStringList selected(const QStringList &columns, const QStringList &where, const QStringList &trailing,
                         bool addSort);
    void setPrepared(ServerQuery &query, const QStringList &sql);

    bool m_showOthersPrivate = false;
};

// The module works in-process only; its clients refuse to prepare on another workstation's connection.
inline const RemoteClassDeclaration TdmActivityReportServerRemoteClass{{
    .serverModule = "TdmActivityReportServer",
    .clientModule = "TdmActivityReportClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
