/*
 * Opens previews of the profile detail report, either over a manager's results or for one profile.
 * Both ways check rights and connection, ask the user what to report, and let newReport build the
 * window and show the section dialog. They differ in how records are chosen: the manager way hands
 * over the grid's query, the profile way a single key. Register installs both as callbacks, and
 * Unregister clears them.
 */
#include "features/reports/ui/profiledetailreportopener.h"

#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/reports/ui/tfmprofdetailrep.h"
#include "features/reports/ui/tfmprofdetailrepoptions.h"
#include "features/reports/ui/profilereportlaunch.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "features/reports/ui/tfmselectprofrep.h"
#include "ui/activemanagerwindow.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <memory>

namespace {

QString reportTitle()
{
    return QCoreApplication::translate("ProfileDetailReports", "Profile Detail Report");
}

// The caller owns the result until it calls release(); from then on the window deletes itself on
// close. The connection is a reference, so callers test the pointer for null first.
std::unique_ptr<TfmProfDetailRep> newReport(const ProfileDetailReports::Context &context, TDMAppServerClient &connection,
                                            QWidget *parent)
{
    auto report = std::make_unique<TfmProfDetailRep>(connection, parent);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->SetRepTitle(reportTitle());
    report->SetLoginName(context.loginName());
    report->CountryCode = context.countryCode();
    report->DisplayMembershipId = context.displayMembershipId();
    report->DisplayAssociateId = context.displayAssociateId();
    // Handed over as a function, not as a value like its neighbours, because it needs a region
    // number for each lookup.
    report->RegionName = context.regionName;
    // The login's stored choice of sections replaces the defaults, whether the dialog ends with OK or not.
    report->InitializeDetailSectionSettings();
    TfmProfDetailRepOptions options(context.userOptions(), parent);
    // The dialog loads the settings initialized just above, so these two steps must keep their
    // order.
    options.LoadRecord(report->DetailSectionSettings);
    options.exec();
    return report;
}

} // namespace

namespace ProfileDetailReports {

bool OpenForManager(const Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    if (!context.mayRun(MenuItem))
        return false;
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return false;
    // The dialog must stay alive past its closing, since HandRecords still reads the chosen
    // records from it.
    TfmProfListDialog dialog(parent);
    TfrQueryManager *frame = ProfileReportLaunch::AskManagerRecords(dialog, manager, reportTitle());
    if (!frame)
        return false;
    std::unique_ptr<TfmProfDetailRep> report = newReport(context, *connection, parent);
    ProfileReportLaunch::HandRecords(*report, *frame, dialog, reportTitle(), context.loginName());
    // The window goes with its close, or with the login.
    report.release()->Preview();
    return true;
}

void OpenForProfile(const Context &context, QWidget *window, qint64 profileNo)
{
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return;
    TfmSelectProfRep choice(window);
    // Needs the right and an installed survey function as well: calling an empty std::function
    // would throw.
    choice.rbClientSurvey->setEnabled(context.mayRunSurvey() && context.clientSurvey);
    choice.rbDetailedProfile->setEnabled(context.mayRunDetail());
    if (choice.exec() != QDialog::Accepted)
        return;
    if (choice.rbClientSurvey->isChecked()) {
        context.clientSurvey(window, profileNo);
        return;
    }
    if (!choice.rbDetailedProfile->isChecked())
        return;
    // Without a parent the report is not destroyed along with the profile window it was started
    // from.
    std::unique_ptr<TfmProfDetailRep> report = newReport(context, *connection, nullptr);
    // The reverse of HandRecords: no grid is given, so the current view is switched off and the
    // single key is forced instead.
    report->dmProfRep().SetSingleKeyNo(profileNo);
    report->dmProfRep().SetForceUseSingleProfNo(true);
    report->dmProfRep().SetIsCurrentView(false);
    // Printed as the filter text; profile 1234 gives "Profile No.=1234".
    report->SetFilter(QStringLiteral("Profile No.=") + QString::number(profileNo));
    report.release()->Preview();
}

void Register(const Context &context)
{
    // Both callbacks hold their own copy of the context, so the caller's need not outlive this
    // call.
    ManagerWindowOpeners::Register(MenuItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return OpenForManager(context, parent, manager);
    });
    ProfileCommandOpeners::instance().profileReport = [context](QWidget *window, qint64 profileNo) {
        OpenForProfile(context, window, profileNo);
    };
}

void Unregister()
{
    ManagerWindowOpeners::Register(MenuItem, {});
    ProfileCommandOpeners::instance().profileReport = nullptr;
}

} // namespace ProfileDetailReports
