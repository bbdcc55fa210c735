/*
 * Starts the client survey for a manager's records, for one profile or as a PDF file, and opens
 * the dialog that edits its settings. The starting paths share newSurvey, which copies the login's
 * and agency's values into a survey window, after which the category choice and the records to
 * report are added. What is needed of the program's cache comes in through the functions of
 * Context, so the paths themselves do not touch the cache. Register also installs a document
 * builder for other forms, and Unregister must take it back before the object is destroyed.
 */
#include "features/reports/ui/clientsurveyreportopener.h"

#include "client/tkscache.h"
#include "features/reports/client/clientsurveydocuments.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/model/tmarketinglist.h"
#include "features/reports/ui/profilereportlaunch.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "features/reports/ui/tfmprofsurveyrepnonmdi.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/mainwindowopeners.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

/// Setting 2012: "Y" prints every code of the chosen categories.
constexpr int PrintAllCodesSetting = 2012;

/// The category choice before a run: nothing is stored, the choice goes to the survey.
void chooseCategories(const ClientSurveyReports::Context &context, QWidget *parent, TfmProfSurveyRepNonMDI &survey)
{
    // The second argument is false here and true in OpenSettings, which is what separates a choice
    // for one run from editing the stored definition.
    TfmClientSurveyMaketing dialog(context.marketing(), false, parent);
    dialog.PrepareForSurveyRun();
    dialog.exec();
    // The result of exec is not consulted, so the survey takes whatever list and switch the dialog
    // holds once it is closed.
    survey.CatList = dialog.CatList();
    survey.PrintAllCodes = dialog.PrintAllCodes();
}

// Returns a survey that still lacks categories and records. The caller owns it until it is
// previewed. It deletes itself on close, so a caller that shows it must release the pointer first,
// or it would be deleted twice.
std::unique_ptr<TfmProfSurveyRepNonMDI> newSurvey(const ClientSurveyReports::Context &context,
                                                  TDMAppServerClient &connection)
{
    auto survey = std::make_unique<TfmProfSurveyRepNonMDI>(connection);
    survey->setAttribute(Qt::WA_DeleteOnClose);
    survey->SetRepTitle(ClientSurveyReports::Title());
    survey->SetLoginName(context.loginName());
    survey->CountryCode = context.countryCode();
    survey->DisplayMembershipId = context.displayMembershipId();
    survey->DisplayAssociateId = context.displayAssociateId();
    survey->MayViewCardNumbers = context.mayViewCardNumbers();
    return survey;
}

// The global settings are read only after this check, so without a cache or before the settings
// are available the context falls back to neutral values.
bool surveySettingsAvailable()
{
    return Cache() && Cache()->IsAvailable(TKSCache::Item::GlobalSettings);
}

// Without a cache the result has no connection and empty functions. Otherwise the functions look
// up the cache at each call rather than keeping a reference, so they follow its current state.
ClientSurveyMarketingSources marketingOfCache()
{
    ClientSurveyMarketingSources sources;
    if (!Cache())
        return sources;
    sources.connection = &Cache()->DMAppServerClient();
    sources.categories = [] {
        QList<std::pair<qint64, QString>> categories;
        // Unavailable categories give an empty list, which looks the same to the dialog as an
        // agency without categories.
        if (!Cache() || !Cache()->IsAvailable(TKSCache::Item::MarketingCategories))
            return categories;
        TMarkCatList &list = Cache()->dmMarketingCategories().MarketingCategories();
        for (int index = 0; index < list.Count(); ++index)
            categories.append({list.CatNos(index), list.CatNames(index)});
        return categories;
    };
    sources.printAllCodes = [] { return Cache() && Cache()->dmVelorSettings().PrintAllMarketingCode(); };
    sources.storePrintAllCodes = [](bool printAll) {
        Cache()->dmVelorSettings().ModifyVelorSettings(PrintAllCodesSetting, printAll ? QStringLiteral("Y")
                                                                                       : QStringLiteral("N"),
                                                       true);
    };
    sources.syncCopy = [] {
        TDMLocalAppMethods *methods = Cache() && Cache()->dmFactory() ? Cache()->dmFactory()->dmLocalAppMethods() : nullptr;
        // True needs the whole chain: a cache, its factory, the local methods, a login and the
        // enabled switch. A missing link counts as no synchronisation.
        return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    };
    return sources;
}

/// The survey for the merge-to-e-mail form's attachment.
class ClientSurveyDocumentsOfContext final : public ClientSurveyDocuments
{
public:
    explicit ClientSurveyDocumentsOfContext(ClientSurveyReports::Context context) : m_context(std::move(context)) {}

    std::optional<Choice> ChooseCategories(QWidget *parent) override
    {
        TfmClientSurveyMaketing dialog(m_context.marketing(), false, parent);
        dialog.PrepareForSurveyRun();
        // Unlike chooseCategories, a cancelled dialog is reported as nullopt, so the caller can
        // tell a cancel from an accepted choice with an empty list.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return Choice{dialog.CatList(), dialog.PrintAllCodes()};
    }

    // Returns the full path of the written file, or an empty string without a connection. A failed
    // copy throws. The survey is not shown, so the unique_ptr keeps it and deletes it at the end.
    QString BuildClientSurveyPdf(qint64 profileNo, const Choice &choice, const QString &folder) override
    {
        TDMAppServerClient *connection = m_context.connection();
        if (!connection)
            return {};
        std::unique_ptr<TfmProfSurveyRepNonMDI> survey = newSurvey(m_context, *connection);
        // These four settings tie the report to the given profile and keep it from using a
        // manager's view or cross-reference rows.
        survey->dmProfRep().SetSingleKeyNo(profileNo);
        survey->dmProfRep().SetForceUseSingleProfNo(true);
        survey->dmProfRep().SetIsCurrentView(false);
        survey->dmProfRep().SetUseCrossRef(false);
        survey->CatList = choice.first;
        survey->PrintAllCodes = choice.second;
        const QString rendered = survey->GeneratePDF();
        const QString target = QDir(folder).filePath(survey->EmailFileName());
        // QFile::copy refuses to overwrite, so a file left under this name by an earlier run has
        // to go first.
        QFile::remove(target);
        if (!QFile::copy(rendered, target))
            throw Exception(QCoreApplication::translate("ClientSurveyReports", "Cannot write the file \"%1\".").arg(target));
        return target;
    }

private:
    ClientSurveyReports::Context m_context;
};

// Owns the installed builder for the life of the program, while ClientSurveyDocuments is given
// just a raw pointer to it.
std::unique_ptr<ClientSurveyDocumentsOfContext> &installedDocuments()
{
    static std::unique_ptr<ClientSurveyDocumentsOfContext> documents;
    return documents;
}

} // namespace

namespace ClientSurveyReports {

QString Title()
{
    return QCoreApplication::translate("ClientSurveyReports", "Client Survey");
}

bool OpenForManager(const Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    // The right and the connection are checked before the first dialog, so the user is not asked
    // for choices that cannot be used.
    if (!context.mayRun(MenuItem))
        return false;
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return false;
    TfmProfListDialog dialog(parent);
    TfrQueryManager *frame = ProfileReportLaunch::AskManagerRecords(dialog, manager, Title());
    if (!frame)
        return false;
    std::unique_ptr<TfmProfSurveyRepNonMDI> survey = newSurvey(context, *connection);
    chooseCategories(context, parent, *survey);
    // The dialog is still needed here, as its choices decide which records of the frame go to the
    // survey.
    ProfileReportLaunch::HandRecords(*survey, *frame, dialog, Title(), context.loginName());
    // The window goes with its close, or with the login.
    survey.release()->Preview();
    return true;
}

void OpenForProfile(const Context &context, QWidget *window, qint64 profileNo)
{
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return;
    std::unique_ptr<TfmProfSurveyRepNonMDI> survey = newSurvey(context, *connection);
    chooseCategories(context, window, *survey);
    survey->dmProfRep().SetSingleKeyNo(profileNo);
    survey->dmProfRep().SetForceUseSingleProfNo(true);
    survey->dmProfRep().SetIsCurrentView(false);
    // The filter text tells the reader which record was reported: profile 1234 gives "Profile
    // No.=1234".
    survey->SetFilter(QStringLiteral("Profile No.=") + QString::number(profileNo));
    survey.release()->Preview();
}

void OpenSettings(const Context &context, QWidget *parent)
{
    // The dialog's own OK stores the list and the switch; nothing is written twice.
    TfmClientSurveyMaketing dialog(context.marketing(), true, parent);
    dialog.exec();
}

// Each function tests the cache when called. Without one, the rights are refused, the name is
// empty, the country is unknown and the display switches are off.
Context ContextOfCache()
{
    Context context;
    context.connection = [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; };
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.loginName = [] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); };
    context.countryCode = [] {
        return surveySettingsAvailable() ? Cache()->GlobalSettings().DBCountryCode() : TCountryCodeType::Ver_unknown;
    };
    context.displayMembershipId = [] { return surveySettingsAvailable() && Cache()->GlobalSettings().DisplayMembershipId(); };
    context.displayAssociateId = [] { return surveySettingsAvailable() && Cache()->GlobalSettings().DisplayAssociateId(); };
    // The masking flag is inverted here, and a missing cache counts as not allowed, so card
    // numbers stay masked in doubt.
    context.mayViewCardNumbers = [] { return Cache() && !Cache()->MyLogin().MaskCreditCardNos(); };
    context.marketing = marketingOfCache;
    return context;
}

void Register(const Context &context)
{
    ManagerWindowOpeners::Register(MenuItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return OpenForManager(context, parent, manager);
    });
    MainWindowOpeners::Register(SettingsItem, [context](QWidget *parent, TKSCache &) { OpenSettings(context, parent); });
    // The assignment destroys a builder from an earlier Register, so SetInstance has to follow
    // directly to replace the old pointer.
    installedDocuments() = std::make_unique<ClientSurveyDocumentsOfContext>(context);
    ClientSurveyDocuments::SetInstance(installedDocuments().get());
}

void Unregister()
{
    ManagerWindowOpeners::Register(MenuItem, {});
    MainWindowOpeners::Register(SettingsItem, {});
    // The instance is cleared only if it is still this builder, so one installed by someone else
    // stays. This has to precede the reset, which would otherwise leave a dangling pointer.
    if (ClientSurveyDocuments::Instance() == installedDocuments().get())
        ClientSurveyDocuments::SetInstance(nullptr);
    installedDocuments().reset();
}

} // namespace ClientSurveyReports
