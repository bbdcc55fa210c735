#include "features/merge/ui/mergewindowsregistration.h"

#include "client/tkscache.h"
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/mergelabeladdresses.h"
#include "features/merge/ui/tfmemailsigsetting.h"
#include "features/merge/ui/mergeemailopeners.h"
#include "features/merge/ui/mergereporthandoffs.h"
#include "features/merge/ui/mergeemailsending.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"

#include <memory>
#include <utility>

namespace {

// What the login's mailings record through the mailer dialogs.
class MergeWindowsOfLogin final : public DesktopLoginPart
{
public:
    MergeWindowsOfLogin()
    {
        // A mailing to many clients (the labels of a manager's results) records one mailer per client.
        m_previousCreator = MailerCreator::SetInstance(&m_mailers);
        // The label report's addresses, for one profile or every profile of a manager's results.
        m_previousAddresses = LabelAddresses::SetInstance(&m_labelAddresses);
        // The managers' Merge To > E-mail, the profile's and the res card's E-mail commands open the merge window.
        InstallMergeEmailOpeners();
        // The reports' and documents' E-mail, the document viewers' View and Attach, the client survey attachment.
        InstallMergeReportHandOffs();
        // Its Send Current and Send All send through the login's mail settings.
        m_previousSender = std::exchange(MergeEmailSender::Registered().create, CreateMergeEmailSending);
    }
    ~MergeWindowsOfLogin() override
    {
        UninstallMergeReportHandOffs();
        UninstallMergeEmailOpeners();
        MergeEmailSender::Registered().create = m_previousSender;
        if (MailerCreator::Instance() == &m_mailers)
            MailerCreator::SetInstance(m_previousCreator);
        if (LabelAddresses::Instance() == &m_labelAddresses)
            LabelAddresses::SetInstance(m_previousAddresses);
    }

private:
    MailersOfDialog m_mailers{[] { return CreateMailerSources::fromCache(*Cache()); }};
    MailerCreator *m_previousCreator = nullptr;
    MergeLabelAddresses m_labelAddresses{[] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; }};
    LabelAddresses *m_previousAddresses = nullptr;
    std::function<std::unique_ptr<MergeEmailFormSending>(TfmMergeEmail &)> m_previousSender;
};

} // namespace

void RegisterMergeWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("EmailSignatures1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        EmailSigSettingSources sources;
        sources.connection = &cache.DMAppServerClient();
        sources.login = &cache.MyLogin();
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmEmailSigSetting list(sources, parent);
        list.ShowList();
    });
    DesktopFeature feature;
    feature.name = QStringLiteral("merge");
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<MergeWindowsOfLogin>();
    };
    DesktopFeatures::Register(std::move(feature));
}
