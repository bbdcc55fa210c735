#include "features/merge/ui/mergewindowsregistration.h"

#include "client/tkscache.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/tfmmergetoactivity.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"

#include <QMdiArea>

#include <memory>

namespace {

// What the login's mailings record through the mailer dialogs.
class MergeWindowsOfLogin final : public DesktopLoginPart
{
public:
    MergeWindowsOfLogin()
    {
        // A mailing to many clients (the labels of a manager's results) records one mailer per client.
        m_previousCreator = MailerCreator::SetInstance(&m_mailers);
    }
    ~MergeWindowsOfLogin() override
    {
        if (MailerCreator::Instance() == &m_mailers)
            MailerCreator::SetInstance(m_previousCreator);
    }

private:
    MailersOfDialog m_mailers{[] { return CreateMailerSources::fromCache(*Cache()); }};
    MailerCreator *m_previousCreator = nullptr;
};

TMergeActType mergeActOf(MergeToActivityRequest::Kind kind)
{
    switch (kind) {
    case MergeToActivityRequest::Kind::Reminder: return TMergeActType::mgaReminder;
    case MergeToActivityRequest::Kind::Note: return TMergeActType::mgaNote;
    case MergeToActivityRequest::Kind::Mailer: return TMergeActType::mgaMailer;
    }
    return TMergeActType::mgaReminder;
}

/// The merge-to-activities dialog over the manager's results; it closes before the call returns.
void showMergeToActivity(DesktopHost &host, const MergeToActivityRequest &request)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    try {
        ActivityFormContext context = ActivityFormContext::FromCache(*cache);
        context.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
        TfmMergeToActivity dialog(std::move(context), host.MdiArea());
        dialog.SetGrid(request.grid);
        dialog.SetCurCount(request.curCount);
        dialog.SetRerun(request.rerun);
        dialog.SetManager(request.manager);
        dialog.ShowMergeLimitAct(mergeActOf(request.kind));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(host.MdiArea(), messageOf(error));
    }
}

} // namespace

void RegisterMergeWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("merge");
    // The activity manager's Add items and the main window's Merge To > Reminder, Note and Mailer.
    feature.install = [](DesktopHost &host) {
        ActivityManagerSources::InstallMergeToActivities(
            [&host](const MergeToActivityRequest &request) { showMergeToActivity(host, request); });
    };
    feature.uninstall = [] { ActivityManagerSources::InstallMergeToActivities({}); };
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<MergeWindowsOfLogin>();
    };
    DesktopFeatures::Register(std::move(feature));
}
