/*
 * Tallies created and modified profiles per user and profile type in memory, then prints one block
 * per user. BodyBefore fills the list through LoadUserStats and saves the tab sets; PrintBody only
 * walks the finished list, so it depends on BodyBefore having run. The list outlives the run and
 * can be read afterwards through UsersStatsList.
 */
#include "features/reports/ui/tfmprofileuserstat.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/managerview.h"

namespace {

// The user band, the count lines and the total line.
constexpr int UserBandTabs = 5, UserCountTabs = 6, UserTotalTabs = 7;
// Inches from the left margin. UpdatesAt equals the count indent plus the two cell widths set in
// BodyBefore, 1.0 + 2.0 + 0.5 = 3.5, so these values belong together when one changes.
constexpr double UserBlockIndent = 0.5, UserCountIndent = 1.0, UpdatesAt = 3.5;

} // namespace

TfmProfileUserStat::TfmProfileUserStat(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfileUserStat"));
}

TfmProfileUserStat::~TfmProfileUserStat() = default;

const TUsersStatsList &TfmProfileUserStat::UsersStatsList()
{
    // Created on first use, so a caller asking before any run gets an empty list.
    if (!m_usersStatsList)
        m_usersStatsList = std::make_unique<TUsersStatsList>();
    return *m_usersStatsList;
}

void TfmProfileUserStat::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    LoadUserStats();
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Left, 7.5, 0, BoxLineNone, HeaderShade);
    report.SaveTabs(UserBandTabs);
    for (int number : {UserCountTabs, UserTotalTabs}) {
        report.ClearTabs();
        report.SetTab(report.LeftMargin + UserCountIndent, TabJustify::Left, 2.0);
        report.SetTab(-1, TabJustify::Right, 0.5, 0, number == UserTotalTabs ? BoxLineTop : BoxLineNone);
        report.SaveTabs(number);
    }
}

void TfmProfileUserStat::LoadUserStats()
{
    // Called for its side effect: it makes sure the list exists before the pointer is
    // dereferenced. The accessor returns a const reference, so filling goes through the member.
    UsersStatsList();
    TUsersStatsList &users = *m_usersStatsList;
    users.Clear();
    dmProfRep().PrepareUserStat();
    DataSet &rows = dmProfRep().OpenQuery(dmProfRep().MainQuery());
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString type = rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString();
        // Each row counts twice, once for CREATEBY and once for MODIFYBY. A profile that one user
        // both created and modified therefore raises both of that user's counts.
        users.GetItemByUserName(rows.fieldByName(QStringLiteral("CREATEBY")).asString())
            .GetItemByProfileType(type)
            .IncCreatedCount();
        users.GetItemByUserName(rows.fieldByName(QStringLiteral("MODIFYBY")).asString())
            .GetItemByProfileType(type)
            .IncModifiedCount();
    }
    dmProfRep().MainQuery().close();

    // The query is closed before the logins and types are fetched; from here on only the in-memory
    // list is worked on.
    QStringList logins;
    QStringList types;
    dmProfRep().GetUsersAndProfileTypes(logins, types);
    if (!m_includeOnlyUsersWithStats)
        for (const QString &login : std::as_const(logins))
            users.GetItemByUserName(login);
    // An empty MODIFYBY, the synchronisation user and users no longer there get no group. Names are kept
    // upper-cased, so a login typed in lower case is still its user.
    QStringList loginNames;
    for (const QString &login : std::as_const(logins))
        loginNames << login.trimmed().toUpper();
    // Runs from the end so that deleting an entry does not shift the ones still to be checked.
    for (int i = users.Count() - 1; i >= 0; --i)
        if (!loginNames.contains(users.Items(i)->UserName()))
            users.Delete(i);
    // Comes after the deletions, so only users that will print are filled up. Looking up a type is
    // enough to give the user a line for it, with 0 where nothing was counted.
    for (int i = 0; i < users.Count(); ++i)
        for (const QString &type : std::as_const(types))
            users.Items(i)->GetItemByProfileType(type);
}

void TfmProfileUserStat::KeepInchTogether(ReportCanvas &report)
{
    // On an 11 inch page with a 0.5 inch bottom margin, a position of 9.6 leaves 0.9 and breaks
    // the page, while 9.5 leaves exactly 1.0 and stays.
    if (report.PageHeight() - report.BottomMargin - report.YPos < 1.0)
        report.NewPage();
}

void TfmProfileUserStat::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    const TUsersStatsList &users = *m_usersStatsList;
    for (int i = 0; i < users.Count(); ++i)
        printUser(report, *users.Items(i));
}

void TfmProfileUserStat::printUser(ReportCanvas &report, const TUserNameStats &user)
{
    KeepInchTogether(report);
    report.RestoreTabs(UserBandTabs);
    // White is for the shaded band only; RowFont has to follow before the count lines, which have
    // no shade behind them.
    report.SetFont(ReportFont{QStringLiteral("Arial"), 9, Qt::white, NoStyle});
    report.PrintTab(user.UserName());
    RowFont(report);
    report.NewLine();
    printCounts(report, user, true);
    KeepInchTogether(report);
    printCounts(report, user, false);
    KeepInchTogether(report);
    report.PrintLeft(tr("Total # of Updates"), report.LeftMargin + UserBlockIndent);
    report.PrintRight(QString::number(user.GetTotalCreated() + user.GetTotalModified()), report.LeftMargin + UpdatesAt);
    report.NewLine();
    report.NewLine();
}

void TfmProfileUserStat::printCounts(ReportCanvas &report, const TUserNameStats &user, bool created)
{
    report.PrintLeft(created ? tr("# of Profiles Created") : tr("# of Profiles Modified"), report.LeftMargin + UserBlockIndent);
    report.NewLine();
    for (int i = 0; i < user.Count(); ++i) {
        const TProfTypeCounts &counts = *user.Items(i);
        report.RestoreTabs(UserCountTabs);
        report.PrintTab(ManagerView::ProfileTypeCaption(counts.ProfileType()));
        report.PrintTab(QString::number(created ? counts.CreatedCount() : counts.ModifiedCount()));
        report.NewLine();
    }
    report.RestoreTabs(UserTotalTabs);
    // The empty text uses up the caption cell, so the total lands in the second cell, the one with
    // the line on top.
    report.PrintTab(QString());
    report.PrintTab(QString::number(created ? user.GetTotalCreated() : user.GetTotalModified()));
    report.NewLine();
    report.NewLine();
}
