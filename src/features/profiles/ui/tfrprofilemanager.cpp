/*
 * Runs the profile tab of the query manager: it builds the menus, feeds the three query levels
 * with look-ups and login rights, and carries out commands on the marked or current result rows.
 * The sources are either given or taken from the cache, and several methods call login() before
 * reading them because that call settles them. UpdateResultsPopup() decides which commands are
 * offered. Deleting, exporting and copying an address then each make a client module for the one
 * call and address profiles by number; rows that also carry a passenger number allow the traveler
 * commands.
 */
#include "features/profiles/ui/tfrprofilemanager.h"

#include "features/profiles/client/tdmlocalanonymizeprofile.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/dupecheckdialogs.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/tfmexportprofiledetails.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/sql/tcollist.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/query/ui/tfmdeletewhat.h"
#include "features/query/ui/windowsources.h"
#include "features/profiles/ui/tfmmanaddmarketingcode.h"
#include "features/profiles/ui/tfmprofqueryl2.h"
#include "features/profiles/ui/tfmprofqueryl3.h"
#include "features/profiles/ui/tfmproffortravsearch.h"
#include "features/profiles/ui/tfrprofquerylevel1.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/waitcursorscope.h"
#include "ui/messagepresenter.h"
#include "ui/recordwindowregistry.h"
#include "util/smartcap.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace profilemanagerframe {

// One factory for the whole program, kept in a function-local static so that it exists at its
// first use. The reference lets SetLevel3FormFactory() replace it. It starts empty, and
// CreateQueryFormLevel3() then builds the standard form.
TfrProfileManager::Level3FormFactory &level3FormFactory()
{
    static TfrProfileManager::Level3FormFactory factory;
    return factory;
}

const QString ProfileNoField = QStringLiteral("PROFILENO");
const QString ProfileTypeField = ProfilesTables::ProfileCols::ProfileType_LinkCode;

/// The five types whose profiles the manager adds and anonymizes.
const QStringList ManagedTypes{QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("A"),
                               QStringLiteral("O")};

QString travelerWord(const QString &type)
{
    return type == QLatin1String("I") || type == QLatin1String("C")
               ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
               : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

/// The JSON text as the file holds it: UTF-8, lines ending in CR LF.
QByteArray profileJsonForFile(const QString &json)
{
    // Existing CR LF pairs are folded to LF first so that they are not doubled: "a\r\nb\nc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc". Replacing LF straight away would turn the first
    // break into CR CR LF. The copy is needed because replace() changes the string in place.
    return QString(json).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

// Takes the address type numbers 1 to 5 that the send commands pass; any other number throws.
QString noAddressText(int addrType)
{
    switch (addrType) {
    case 1:
        return QObject::tr("No Primary Address exists for this Profile");
    case 2:
        return QObject::tr("No Bill To Address exists for this Profile");
    case 3:
        return QObject::tr("No Ship To Address exists for this Profile");
    case 4:
        return QObject::tr("No Second Address exists for this Profile");
    case 5:
        return QObject::tr("No Alternate Address exists for this Profile");
    default:
        throw Exception(QString::number(addrType) + QStringLiteral(" is an unknown address type."));
    }
}

// A column the rows lack reads as empty text, the same as a blank value, so callers need not know
// which columns a result has.
QString fieldText(DataSet &rows, QStringView name)
{
    const Field *field = rows.findField(name);
    return field ? field->asString() : QString();
}

} // namespace profilemanagerframe

using namespace profilemanagerframe;

namespace {

/// The anonymization module of the profile client folder behind the frame's interface.
class ServerProfileAnonymizer final : public ProfileAnonymizer
{
public:
    explicit ServerProfileAnonymizer(std::unique_ptr<TDMLocalAnonymizeProfile> module) : m_module(std::move(module)) {}

    void CheckAnonymize(qint64 profileNo, QString &errorMsg, QString &warningMsg) override
    {
        m_module->CheckAnonymize(profileNo, errorMsg, warningMsg);
    }
    QString Anonymize(qint64 profileNo) override { return m_module->Anonymize(profileNo); }

private:
    std::unique_ptr<TDMLocalAnonymizeProfile> m_module;
};

} // namespace

// Returns a maker, not a module: nothing is created until the function is called, and each call
// gives a new module owned by the caller. The connection is captured as a bare pointer and has to
// outlive the returned function.
std::function<std::unique_ptr<ProfileAnonymizer>()> ProfileManagerSources::ServerAnonymizer(
    TDMAppServerClient *connection)
{
    return [connection]() -> std::unique_ptr<ProfileAnonymizer> {
        return std::make_unique<ServerProfileAnonymizer>(CreateClientDM<TDMLocalAnonymizeProfile>(connection));
    };
}

// The login, settings and list members are pointers into the cache and the function members
// capture it by reference, so the cache must outlive these sources and every copy of them. The
// functions ask the cache at each call. Members not set here, such as the anonymizer, keep their
// defaults.
ProfileManagerSources ProfileManagerSources::fromCache(TKSCache &cache)
{
    ProfileManagerSources sources;
    sources.login = &cache.MyLogin();
    sources.globalSettings = &cache.GlobalSettings();
    sources.quickEntrySources = [&cache] { return QuickEntrySources::fromCache(cache); };
    sources.profileSyncPCCs = [&cache] { return cache.dmVelorSettings().TeskarPseudoCityList(); };
    sources.specialDateTypes = &cache.dmSpecialDateType().SpecialDateTypesItemList();
    sources.marketingCodes = &cache.dmMarketingCodes().MarketingList();
    sources.marketingCategories = &cache.dmMarketingCategories().MarketingCategories();
    sources.moreFieldCats = &cache.dmMoreFieldCats().MoreFieldCats();
    sources.querySetup = [&cache] { return ProfileQuerySetup(cache, &cache.MyLogin()); };
    return sources;
}

TfrProfileManager::TfrProfileManager(QWidget *parent)
    : TfrQueryManager(parent), m_dupe(std::make_unique<ProfileManagerDupeChecker>(*this))
{
    setObjectName(QStringLiteral("frProfileManager"));
    m_dupe->m_dupeDialogs = MakeDupeCheckDialogs();
    buildProfileMenus();
    m_dupe->buildDupeCheckTab();
    SetTopPanelConstraints();
}

TfrProfileManager::~TfrProfileManager()
{
    // The grid may show the dupe checker's rows, which go with the frame's members.
    gResults->SetDataSource(nullptr);
    // A dupe check page that sits in no tab widget has no parent to delete it, so it is deleted
    // here. A page with a parent is left to that parent; deleting it in both places would free it
    // twice.
    if (!m_dupe->tsDupeCheck->parent())
        delete m_dupe->tsDupeCheck;
}

void TfrProfileManager::SetLevel3FormFactory(Level3FormFactory factory)
{
    level3FormFactory() = std::move(factory);
}

void TfrProfileManager::SetSources(const ProfileManagerSources &sources)
{
    m_sources = sources;
    // From now on login() works with the given sources instead of those of the cache.
    m_sourcesSet = true;
}

QueryManagerTab TfrProfileManager::Tab(const ProfileManagerSources &sources)
{
    QueryManagerTab tab;
    // The sources are captured by value because the frame is made later, when the caller's object
    // may be gone. The pointers inside them must still be valid at that time.
    tab.createFrame = [sources](QWidget *parent) -> TfrQueryManager * {
        auto *frame = new TfrProfileManager(parent);
        // A frame given no login reads its sources from the cache, when there is one.
        if (sources.login || !Cache())
            frame->SetSources(sources);
        return frame;
    };
    tab.createViews = [](QWidget *sheet) -> TfrQueryViews * { return new TfrProfileViews(sheet); };
    tab.openDupeChecker = [](TfrQueryManager &frame) {
        auto *profiles = qobject_cast<TfrProfileManager *>(&frame);
        return profiles && profiles->RunDupeCheckFilterDlgForDataset(true, ptDupeCheck);
    };
    return tab;
}

void TfrProfileManager::RegisterTab(ManagerTabs::Maker maker)
{
    ManagerTabs::Register(TManager::mProfile, std::move(maker));
}

const TLoginSecurity *TfrProfileManager::login() const
{
    // Getting the login also settles m_sources: when none were given, they come from the cache.
    // That is why some methods call this and ignore the result. The login may be null, which
    // callers treat as having no rights.
    return WindowSources::FromCacheUnlessGiven(m_sources, m_sourcesSet).login;
}

void TfrProfileManager::buildProfileMenus()
{
    pmAdd = new QMenu(this);
    pmAdd->setObjectName(QStringLiteral("pmAdd"));
    miAddIndProf = AddMenuItem(pmAdd, "miAddIndProf", tr("Leisure"));
    miAddComProf = AddMenuItem(pmAdd, "miAddComProf", tr("Corporate"));
    miAddVenProf = AddMenuItem(pmAdd, "miAddVenProf", tr("Vendor"));
    miAddAgtProf = AddMenuItem(pmAdd, "miAddAgtProf", tr("Agent"));
    miAddOthProf = AddMenuItem(pmAdd, "miAddOthProf", tr("Other"));
    miAdd->setMenu(pmAdd);

    pmResults->addSeparator();
    miLinkProf = AddMenuItem(pmResults, "miLinkProf", tr("Link"));
    miAnonymize = AddMenuItem(pmResults, "miAnonymize", tr("Anonymize"));
    pmResults->addSeparator();
    miDupeCheck = AddMenuItem(pmResults, "miDupeCheck", tr("Dupe Check"));
    pmResults->addSeparator();
    miSendPrimary = AddMenuItem(pmResults, "miSendPrimary", tr("Send Primary Address to Clipboard"));
    miSendBillTo = AddMenuItem(pmResults, "miSendBillTo", tr("Send Bill To Address to Clipboard"));
    miSendShipTo = AddMenuItem(pmResults, "miSendShipTo", tr("Send Ship To Address to Clipboard"));
    miSendSecondary = AddMenuItem(pmResults, "miSendSecondary", tr("Send Second Address to Clipboard"));
    miSendAlternate = AddMenuItem(pmResults, "miSendAlternate", tr("Send Alternate Address to Clipboard"));
    pmResults->addSeparator();
    miExportProfile = AddMenuItem(pmResults, "miExportProfile", tr("Export Profile"));
    miAddMarketingCode = AddMenuItem(pmResults, "miAddMarketingCode", tr("Add Marketing Code"));

    // The numbers are the type IDs that AddRecord() turns into type letters. There is no 4, since
    // AddRecord() creates nothing for it.
    const std::pair<QAction *, int> adds[] = {
        {miAddIndProf, 1}, {miAddComProf, 2}, {miAddVenProf, 3}, {miAddAgtProf, 5}, {miAddOthProf, 6}};
    for (const auto &add : adds) {
        const int typeID = add.second;
        // The ID is captured by value, as the loop variable is gone when the action fires. The
        // dataset is asked for at that moment, so it is the one shown then.
        connect(add.first, &QAction::triggered, this, [this, typeID] { AddRecord(typeID, CurrentDataSet()); });
    }
    // SendAddressToClipboard() compares these numbers with the stored address types, and
    // noAddressText() words its message by them, so the three places have to agree.
    const std::pair<QAction *, int> sends[] = {
        {miSendPrimary, 1}, {miSendBillTo, 2}, {miSendShipTo, 3}, {miSendSecondary, 4}, {miSendAlternate, 5}};
    for (const auto &send : sends) {
        const int addrType = send.second;
        connect(send.first, &QAction::triggered, this, [this, addrType] {
            SendAddressToClipboard(addrType, currentProfileNo());
        });
    }
    connect(miLinkProf, &QAction::triggered, this, [this] { LinkTraveler(); });
    connect(miAnonymize, &QAction::triggered, this, [this] { AnonymizeProfile(); });
    connect(miExportProfile, &QAction::triggered, this, [this] { ExportProfile(); });
    connect(miAddMarketingCode, &QAction::triggered, this, [this] { AddMarketingCode(); });
}

// --- what the query manager asks ------------------------------------------------------------

void TfrProfileManager::Translate()
{
    LoadTranslations(QStringLiteral("frProfileManager"));
    TfrQueryManager::Translate();
}

void TfrProfileManager::InitControls()
{
    TfrQueryManager::InitControls();
    const ViewsTitleColors colors = TfrProfileViews::TitleColors();
    SetHeaderGradient(colors.gradientStart, colors.gradientEnd);
}

void TfrProfileManager::ProcessMyLogin()
{
    TfrQueryManager::ProcessMyLogin();
    const TLoginSecurity *user = login();
    // Without a login every right is false, which disables all five entries and the Add command
    // itself. One allowed type is enough to keep Add enabled: with just the vendor right, its menu
    // opens with Vendor active and the other four greyed.
    const std::pair<QAction *, bool> rights[] = {
        {miAddIndProf, user && user->AddIndividualProfileEnabled()},
        {miAddComProf, user && user->AddCommercialProfileEnabled()},
        {miAddVenProf, user && user->AddVendorProfileEnabled()},
        {miAddAgtProf, user && user->AddAgentProfileEnabled()},
        {miAddOthProf, user && user->AddOtherProfileEnabled()},
    };
    bool any = false;
    for (const auto &[item, enabled] : rights) {
        item->setEnabled(enabled);
        any = any || enabled;
    }
    miAdd->setEnabled(any);
}

void TfrProfileManager::BeforeRunQuery()
{
    TfrQueryManager::BeforeRunQuery();
    // EditProfile() hands the result dataset to the profile it opens. Open profiles have to let go
    // of it before a new query replaces the rows.
    if (ProfileOpener *opener = ProfileOpener::Instance())
        opener->DisableAllProfileParentDataSets();
}

QString TfrProfileManager::GetColumnsRegPath()
{
    return LevelColumnsRegPath({&TKSEnvironment::GetPROFMANCOL1REGKEY, &TKSEnvironment::GetPROFMANCOL2REGKEY,
                                &TKSEnvironment::GetPROFMANCOL3REGKEY});
}

void TfrProfileManager::InitManagerDM(TdmManagerClient &dm)
{
    TfrQueryManager::InitManagerDM(dm);
    // Called for its effect on m_sources, which the lines below read.
    login();
    // The unchecked cast relies on CreateManagerDM(), which makes exactly this type; a change
    // there needs a change here.
    auto &profiles = static_cast<TdmProfileManagerClient &>(dm);
    profiles.SetSpecialDateTypesItemList(m_sources.specialDateTypes);
    profiles.SetMoreFieldsCategories(m_sources.moreFieldCats);
    if (m_sources.querySetup)
        profiles.SetQuerySetup(m_sources.querySetup());
    if (m_sources.marketingCodes)
        profiles.SetMarketingList(m_sources.marketingCodes);
    if (m_sources.marketingCategories)
        profiles.SetMarketingCategories(m_sources.marketingCategories);
    if (const auto prefixes = TdmCCNOLookupClient::CCCodeLookupList())
        profiles.SetCCCodeLookupList(*prefixes);
}

TfrBaseFilterLevel1 *TfrProfileManager::CreateQueryFrameLevel1()
{
    return new TfrProfQueryLevel1;
}

TfmBaseQueryL2 *TfrProfileManager::CreateQueryFormLevel2()
{
    return new TfmProfQueryL2(this, login());
}

TfmBaseQueryL3 *TfrProfileManager::CreateQueryFormLevel3()
{
    const Level3FormFactory &factory = level3FormFactory();
    // A factory that has been set replaces the standard form. It receives the login but not this
    // frame, so it has to settle the form's parent itself.
    return factory ? factory(login()) : new TfmProfQueryL3(this, login());
}

std::unique_ptr<TdmManagerClient> TfrProfileManager::CreateManagerDM()
{
    return CreateClientDM<TdmProfileManagerClient>(AppServerClient());
}

std::unique_ptr<TManagerQueryBuffer> TfrProfileManager::CreateQueryBuffer()
{
    login();
    // The setup is asked for anew for each buffer; without a source for it the buffer starts from
    // a default one.
    const ProfileManagerSetup setup = m_sources.querySetup ? m_sources.querySetup() : ProfileManagerSetup();
    // The buffer reads the login's limits through the permissions it is given: kept with the buffer.
    struct BufferWithLimits : TProfManagerQueryL3Buffer
    {
        // The base class needs the address of the limits while it is being built, before any
        // member exists. The comma expression therefore stores that address in the setup first and
        // then passes the setup on. Only afterwards does the pointer move into `permissions`; the
        // object stays where it is on the heap, so the address the base was given still holds.
        BufferWithLimits(std::unique_ptr<TKSUserPermissions> limits, ProfileManagerSetup s)
            : TProfManagerQueryL3Buffer((s.login = limits.get(), s)), permissions(std::move(limits))
        {
        }
        std::unique_ptr<TKSUserPermissions> permissions;
    };
    auto buffer = std::make_unique<BufferWithLimits>(std::make_unique<TKSUserPermissions>(QueryPermissionsOf(login())),
                                                     setup);
    if (m_sources.marketingCodes)
        buffer->MarketingList().CopyFrom(m_sources.marketingCodes);
    if (m_sources.marketingCategories)
        buffer->SetMarketingCategories(m_sources.marketingCategories);
    // The buffer wants bare numbers, which the list keeps as the object value of each item.
    // Without a list the buffer's segment numbers are left as they are.
    if (const LookupList *segments = GetManagerDM().GetLumrSegNoItemList()) {
        QList<qint64> numbers;
        for (const LookupList::Item &item : *segments)
            numbers << item.object;
        buffer->SetLumrSegNoItemList(numbers);
    }
    if (const auto prefixes = TdmCCNOLookupClient::CCCodeLookupList())
        buffer->SetCCCodeLookupList(*prefixes);
    return buffer;
}

TTabLevel TfrProfileManager::TabLevelOfDialogID(int dialogID)
{
    switch (dialogID) {
    case 1:
        return ptLevel1;
    case 2:
        return ptLevel2;
    case 3:
        return ptLevel3;
    default:
        return TfrQueryManager::TabLevelOfDialogID(dialogID);
    }
}

bool TfrProfileManager::CanAddLevel3Filter(QStringList &errors)
{
    // The return value is not used: the final test looks at the error list, so errors added by the
    // base and by the check below count alike.
    TfrQueryManager::CanAddLevel3Filter(errors);
    // Matters when exactly one filter is listed and current, that is, when a second one is about
    // to join it. Its stream is loaded into a scratch buffer just to read the travel history's Top
    // X amount: 10 refuses the second filter, 0 lets it in.
    if (boxQueriesL3->count() == 1 && boxQueriesL3->currentRow() == 0) {
        const QList<QByteArray> streams = GetLevel3Streams();
        if (!streams.isEmpty()) {
            TProfManagerQueryL3Buffer buffer;
            buffer.LoadFromStream(streams.first());
            if (buffer.tabTravelHistory().neTopX.Amount() > 0)
                errors << TopXOneFilter;
        }
    }
    return errors.isEmpty();
}

void TfrProfileManager::LinkQueryFrameLevel1()
{
    auto *frame = static_cast<TfrProfQueryLevel1 *>(QueryFrameLevel1());
    if (!frame)
        return;
    if (!m_sourcesSet)
        login();
    // The casts give the braced list a single element type; a range-for over mixed pointer types
    // does not compile. Enter in one of these fields goes to the handler for the results' Enter
    // key.
    for (QLineEdit *edit : {frame->edProfField1, static_cast<QLineEdit *>(frame->neProfNo1), frame->edProfField2,
                            static_cast<QLineEdit *>(frame->neProfNo2)})
        connect(edit, &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
    // The changed control is captured, so that one shared handler can tell which field the change
    // came from.
    for (QLineEdit *edit : {frame->edCC1, frame->edAC1, frame->edPS1, frame->edCC2, frame->edAC2, frame->edPS2,
                            frame->edProfField1, frame->edProfField2, static_cast<QLineEdit *>(frame->neProfNo1),
                            static_cast<QLineEdit *>(frame->neProfNo2)})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnLevel1QuickQueryChange(edit); });
    for (QComboBox *branch : {static_cast<QComboBox *>(frame->cbBranch1), static_cast<QComboBox *>(frame->cbBranch2)})
        connect(branch, &QComboBox::currentIndexChanged, this, [this, branch] { OnLevel1QuickQueryChange(branch); });
    for (TVLProfileEdit *agent : {frame->cbPrimaryAgent1, frame->cbPrimaryAgent2})
        connect(agent, &TVLProfileEdit::OnValueChanged, this, [this, agent] { OnLevel1QuickQueryChange(agent); });
    // Choosing another field to search by has its own handler, apart from the one for changed
    // search values.
    for (QComboBox *fields : {frame->cbProfFields1, frame->cbProfFields2})
        connect(fields, &QComboBox::currentIndexChanged, this, [this, fields] { OnLevel1FilterChange(fields); });
    connect(frame->btnFind, &QPushButton::clicked, this, [this] { OnLevel1FindClick(); });
    connect(frame->btnResetFilters, &QPushButton::clicked, this, [this] { OnLevel1ResetClick(); });
}

bool TfrProfileManager::CanRunLevel1Query()
{
    auto *frame = static_cast<TfrProfQueryLevel1 *>(QueryFrameLevel1());
    if (frame) {
        for (TVLProfileEdit *agent : {frame->cbPrimaryAgent1, frame->cbPrimaryAgent2}) {
            // An agent text that matches no profile stops the query, but a picker that is hidden
            // is not asked. isHidden() is used because isVisible() is also false when merely a
            // parent is not shown, which would skip the check for a picker in use.
            if (!agent->isHidden() && agent->Unresolved()) {
                // While the user is still choosing an agent the query is refused as well, just
                // without the message.
                if (!agent->Choosing())
                    MessagePresenter::instance().showError(this, tr("No Matching Agent Profiles Found."));
                return false;
            }
        }
    }
    return TfrQueryManager::CanRunLevel1Query();
}

bool TfrProfileManager::passengerColumnsShown()
{
    const TColList *columns = ColumnList();
    // The result is a position, so 0 is a hit too; a test for non-zero would miss it. No column
    // list counts as no passenger columns.
    return columns && columns->IncludesTable(QStringLiteral("PASSENGER")) >= 0;
}

// With passenger columns one profile can fill several rows, so the marks are counted as distinct
// profile numbers: marked rows of profiles 7, 7 and 9 give 2. The count is kept in the dataset's
// tag, which DeleteSelectedProfiles() adjusts as it goes. Rows without a number are left out.
// Without passenger columns the base does the counting.
void TfrProfileManager::UpdateSelectedCount()
{
    if (!passengerColumnsShown()) {
        TfrQueryManager::UpdateSelectedCount();
        return;
    }
    SelectCurrentRowIfNone();
    DataSet *dataset = CurrentDataSet();
    DataSet *rows = gResults->DataSource();
    if (!dataset || !rows || !rows->findField(ProfileNoField))
        return;
    const Field &key = rows->fieldByName(ProfileNoField);
    QSet<qint64> profiles;
    for (const int row : markedRows()) {
        const QVariant value = rows->valueAt(row, key);
        if (!value.isNull())
            profiles.insert(value.toLongLong());
    }
    dataset->setTag(profiles.size());
}

// --- the result popup -----------------------------------------------------------------------

TSecAccessTypes TfrProfileManager::accessOf(const QString &type) const
{
    // Without a login a known letter gives an empty set, so every right tests false. An unknown or
    // empty letter throws even then, which is why UpdateResultsPopup() checks the letter before it
    // asks.
    const TLoginSecurity *user = login();
    if (type == QLatin1String("I"))
        return user ? user->IndProfAccess() : TSecAccessTypes();
    if (type == QLatin1String("C"))
        return user ? user->ComProfAccess() : TSecAccessTypes();
    if (type == QLatin1String("V"))
        return user ? user->VenProfAccess() : TSecAccessTypes();
    if (type == QLatin1String("S"))
        return user ? user->ProvProfAccess() : TSecAccessTypes();
    if (type == QLatin1String("A"))
        return user ? user->AgtProfAccess() : TSecAccessTypes();
    if (type == QLatin1String("O"))
        return user ? user->OthProfAccess() : TSecAccessTypes();
    throw Exception(QStringLiteral("Unknown Profile Type: ") + type);
}

// The passenger number may go by one of four names, tried in this order. An empty result tells the
// callers that there is no traveler column, and with it no traveler command.
QString TfrProfileManager::FindPassengerField() const
{
    DataSet *rows = gResults->DataSource();
    if (!rows)
        return {};
    for (const char *name : {"PASSENGERNO", "PASSENGER_LINKNO", "PASSENGERNO_PASS", "PASSENGER_LINKNO_PASS"})
        if (rows->findField(QLatin1String(name)))
            return QLatin1String(name);
    return {};
}

// The selection comes in no promised order, so the numbers are sorted to follow the grid. Being
// plain numbers, they also stay usable while DeleteSelectedProfiles() changes the marks during its
// loop.
QList<int> TfrProfileManager::markedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : gResults->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Gives -1 when the result is closed or empty, lacks the column or has no number in the current
// row. Anonymizing and exporting stop on a negative number.
qint64 TfrProfileManager::currentProfileNo() const
{
    DataSet *rows = gResults->DataSource();
    const Field *key = rows && rows->isActive() && !rows->isEmpty() ? rows->findField(ProfileNoField) : nullptr;
    return key && !key->isNull() ? key->asLargeInt() : -1;
}

void TfrProfileManager::UpdateResultsPopup()
{
    TfrQueryManager::UpdateResultsPopup();
    DataSet *rows = gResults->DataSource();
    const bool open = rows && rows->isActive();
    const bool hasRows = open && !rows->isEmpty();
    const int marked = gResults->SelectedRowCount();
    const TLoginSecurity *user = login();

    QString type;
    bool deleteAllowed = false;
    bool linkAllowed = false;
    if (hasRows) {
        type = fieldText(*rows, ProfilesTables::ProfileCols::ProfileType_LinkCode).trimmed().toUpper();
        // Delete needs the right for the current row's own type. S is not among the managed types,
        // so an S profile can't be deleted from here whatever the login's rights are.
        if (ManagedTypes.contains(type))
            deleteAllowed = accessOf(type).testFlag(TSecAccessType::atDelete);
        const QString passengerField = FindPassengerField();
        // Linking works on a single traveler: the current row must have a passenger number and no
        // more than one row may be marked.
        linkAllowed = !passengerField.isEmpty() && !rows->fieldByName(passengerField).isNull() && marked <= 1;
    }
    miDelete->setEnabled(deleteAllowed);
    miLinkProf->setEnabled(linkAllowed);
    miLinkProf->setVisible(linkAllowed);

    // S joins the managed types here, as such profiles can be opened and changed although they are
    // not added from this tab. With no rows the type is empty; the test keeps it away from
    // accessOf(), which would throw.
    const bool write = ManagedTypes.contains(type) || type == QLatin1String("S")
                           ? accessOf(type).testFlag(TSecAccessType::atWrite)
                           : false;
    miModify->setText(write ? LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify"))
                            : LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")));

    const bool dupeTab = TabLevel() == ptDupeCheck;
    miColumns->setEnabled(!dupeTab);
    DataSet *current = CurrentDataSet();
    miDupeCheck->setVisible(DupeCheckModule() != nullptr);
    // The check takes the result shown, so it needs an open dataset and is off on the dupe check
    // tab itself.
    miDupeCheck->setEnabled(!dupeTab && current && current->isActive() && DupeCheckModule());

    for (QAction *send : {miSendPrimary, miSendBillTo, miSendShipTo, miSendSecondary, miSendAlternate})
        send->setEnabled(open);

    const int authorization = user ? user->AuthorizationNo() : TLoginSecurity::AuthorizationUser;
    // A sysdba login may export without further conditions. A manager may do so only if the
    // sources have an exportCommandEnabled function and it returns true; without the function a
    // manager is refused.
    const bool exportRight =
        authorization == TLoginSecurity::AuthorizationSysdba
        || (authorization == TLoginSecurity::AuthorizationManager && m_sources.exportCommandEnabled
            && m_sources.exportCommandEnabled());
    miExportProfile->setEnabled(open && marked <= 1 && exportRight);

    bool anonymize = (authorization == TLoginSecurity::AuthorizationManager
                      || authorization == TLoginSecurity::AuthorizationSysdba)
                     && hasRows && marked <= 1 && ManagedTypes.contains(type);
    for (const QString &managed : ManagedTypes) {
        const TSecAccessTypes access = accessOf(managed);
        anonymize = anonymize && access.testFlag(TSecAccessType::atRead) && access.testFlag(TSecAccessType::atWrite);
    }
    miAnonymize->setVisible(anonymize);
    // Shown to whom it concerns; it acts once the anonymization module is there.
    miAnonymize->setEnabled(anonymize && bool(m_sources.anonymizer));
}

// --- adding and opening -------------------------------------------------------------------------

void TfrProfileManager::AddRecord(int typeID, DataSet *dataset)
{
    Q_UNUSED(dataset);
    const char *type = nullptr;
    switch (typeID) {
    case 1:
        type = "I";
        break;
    case 2:
        type = "C";
        break;
    case 3:
        type = "V";
        break;
    case 5:
        type = "A";
        break;
    case 6:
        type = "O";
        break;
    default:
        return; // no service-provider profiles are added here
    }
    CreateNewProfile(QLatin1String(type));
}

QWidget *TfrProfileManager::CreateNewProfile(const QString &profType)
{
    login();
    // Without a form context or quick entry sources no window can be built, and null is returned.
    if (!m_sources.profileFormContext || !m_sources.quickEntrySources)
        return nullptr;
    // A QPointer turns null when the form is destroyed, so the delete in the catch block does
    // nothing if the form has already gone.
    QPointer<TfmProfQuickEntryDSP> form;
    try {
        form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(m_sources.profileFormContext(), profType,
                                                                m_sources.quickEntrySources(), m_sources.mdiArea,
                                                                m_sources.windowsMenu);
        form->InitializeNewRecord();
        // Setting up the record can end with the form closed for lack of rights; null tells the
        // caller that there is no window to use.
        if (form->ClosedForRights())
            return nullptr;
        // Setting up a new record can mark it changed, for instance through default values. The
        // flag is cleared so that from here on just the user's own entries count as changes.
        form->SetRecordChanged(false);
        form->show();
        form->SetInitialFocus();
    } catch (...) {
        delete form.data();
        throw;
    }
    return form;
}

void TfrProfileManager::EditProfile(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    FQueuedOpenedSelected = false;
    TdmManagerClient &dm = GetManagerDM();
    const bool managerResult = dataset == &dm.dsLevel1() || dataset == &dm.dsLevel2() || dataset == &dm.dsLevel3();
    // The three level results are read by PROFILENO without a look at their columns. Any other
    // dataset is read by that name if it has it and by PROFILE_LINKNO if not.
    const QString keyField =
        managerResult || dataset->findField(ProfileNoField) ? ProfileNoField : QStringLiteral("PROFILE_LINKNO");
    const qint64 profileNo = dataset->fieldByName(keyField).asLargeInt();
    // A profile that already has a window is brought to the front, so that the same record isn't
    // edited in two windows. Without a registry the profile is simply opened.
    if (RecordWindowRegistry *windows = RecordWindowRegistry::Instance(); windows && windows->HaveProfileOpen(profileNo)) {
        windows->BringProfileWindowToFront(profileNo);
        return;
    }
    ProfileOpener::OpenProfile(profileNo, dataset);
}

// --- deleting ---------------------------------------------------------------------------------

void TfrProfileManager::collectMarkedRecords(const QString &passengerField, QList<qint64> &profiles,
                                             QList<TProfPassRec> &travelers)
{
    // Neither list gets duplicates. Profiles are matched by number, travelers by the pair of
    // profile and passenger, so a traveler under two profiles is listed twice. Marked rows (7, 1),
    // (7, 2) and (7, 1) give one profile, 7, and two travelers.
    DataSet *rows = gResults->DataSource();
    const Field &key = rows->fieldByName(ProfileNoField);
    const Field &passenger = rows->fieldByName(passengerField);
    const Field *type = rows->findField(ProfileTypeField);
    for (const int row : markedRows()) {
        const QVariant profileNo = rows->valueAt(row, key);
        if (profileNo.isNull())
            continue;
        if (!profiles.contains(profileNo.toLongLong()))
            profiles << profileNo.toLongLong();
        const QVariant passengerNo = rows->valueAt(row, passenger);
        // A profile without travelers still counts as a marked profile; it just adds no traveler.
        if (passengerNo.isNull())
            continue;
        const bool known = std::any_of(travelers.cbegin(), travelers.cend(), [&](const TProfPassRec &rec) {
            return rec.ProfileNo == profileNo.toLongLong() && rec.PassengerNo == passengerNo.toLongLong();
        });
        if (!known)
            travelers << TProfPassRec{profileNo.toLongLong(), passengerNo.toLongLong(),
                                      type ? rows->valueAt(row, *type).toString().trimmed() : QString()};
    }
}

void TfrProfileManager::DeleteRecord()
{
    const QString passengerField = FindPassengerField();
    SelectCurrentRowIfNone();
    // Without a traveler column only profiles can be meant, so the question of what to delete is
    // left out.
    if (passengerField.isEmpty()) {
        DeleteSelectedProfiles();
        return;
    }
    if (!ResultHasRows())
        return;
    QList<qint64> profiles;
    QList<TProfPassRec> travelers;
    collectMarkedRecords(passengerField, profiles, travelers);
    if (profiles.isEmpty() && travelers.isEmpty())
        return;
    TfmDeleteWhat dialog(this);
    dialog.SetManager(TManager::mProfile);
    dialog.SetProfileCount(int(profiles.size()));
    dialog.SetPassengerCount(int(travelers.size()));
    dialog.exec();
    // The traveler list goes along because it was collected from the marks before the dialog
    // opened; the profile branch reads the marks again itself. Any other answer deletes nothing.
    switch (dialog.DeleteWhat()) {
    case TDeleteWhat::dwProfile:
        DeleteSelectedProfiles();
        break;
    case TDeleteWhat::dwPassenger:
        DeleteSelectedTravelers(travelers);
        break;
    default:
        break;
    }
}

void TfrProfileManager::DeleteSelectedProfiles()
{
    if (!ResultHasRows())
        return;
    DataSet *rows = gResults->DataSource();
    std::unique_ptr<TDMLocalNewProfile> module = CreateClientDM<TDMLocalNewProfile>(AppServerClient());
    if (gResults->focusPolicy() != Qt::NoFocus && gResults->isVisible())
        gResults->setFocus();
    SelectCurrentRowIfNone();

    const bool passengers = passengerColumnsShown();
    DataSet *counted = CurrentDataSet();
    MessagePresenter &messages = MessagePresenter::instance();
    const Field &key = rows->fieldByName(ProfileNoField);
    const Field *name = rows->findField(QStringLiteral("NAME"));
    QItemSelectionModel *selection = gResults->selectionModel();
    int deleted = 0;
    bool cancelled = false;
    QString resultMessage;
    // Every marked row is visited once, in grid order, whatever happens to the marks meanwhile.
    for (const int row : markedRows()) {
        const QModelIndex index = gResults->model()->index(row, 0);
        // The mark goes before the checks run. What is still marked at the end are the refused
        // profiles and, after a cancel, the rows that were not reached.
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        const qint64 profileNo = rows->valueAt(row, key).toLongLong();
        QString error;
        QString warning;
        {
            WaitCursorScope wait;
            // Fills two texts: an error means that the profile must not be deleted, a warning that
            // the user has to agree first. Both empty means that it is deleted without a question.
            module->CheckDeleteProfile(profileNo, name ? rows->valueAt(row, *name).toString() : QString(), error,
                                       warning);
        }
        if (!error.isEmpty()) {
            // A refused profile stays marked, so the user sees what is left.
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // OK skips this profile and goes on with the next row; Cancel ends the whole run.
            // Profiles deleted before that stay deleted.
            if (!messages.askOkCancel(this, error)) {
                cancelled = true;
                break;
            }
            continue;
        }
        // Declining the warning ends the run as well, unlike a refused profile, which can be
        // skipped.
        if (!warning.isEmpty() && !messages.askYesNo(this, warning)) {
            cancelled = true;
            break;
        }
        {
            WaitCursorScope wait;
            resultMessage = module->DeleteRecord(profileNo);
        }
        MarkRecordDeleted(ProfileNoField, profileNo);
        ++deleted;
        // The tag holds the number of selected profiles. When each row is a profile of its own it
        // goes down by one: 3 becomes 2. With passenger columns several rows can belong to the
        // deleted profile, so the count is reset instead.
        if (counted && counted->tag() > 0) {
            if (passengers)
                ResetCount();
            else
                counted->setTag(counted->tag() - 1);
        }
    }
    if (deleted > 0)
        m_dupe->DropDeletedProfiles();
    if (passengers && counted)
        counted->setTag(0);
    UpdateCountDisplay();

    QString closing;
    if (cancelled)
        closing = tr("Process canceled. ");
    // A result text takes the place of the cancel text once something has been deleted, and it is
    // that of the last deletion. After two deletions and a cancel the user therefore sees the
    // second one's text; "Process canceled." appears when nothing was deleted.
    if (deleted > 0)
        closing = resultMessage;
    if (!closing.isEmpty())
        messages.showInformation(this, closing);
}

void TfrProfileManager::DeleteSelectedTravelers(const QList<TProfPassRec> &list)
{
    DataSet *rows = gResults->DataSource();
    if (FindPassengerField().isEmpty() || !rows || !rows->isActive() || rows->isEmpty())
        return;
    // Stops when the current row is already flagged as deleted, as after DeleteSelectedProfiles()
    // or AnonymizeProfile().
    if (IsRecordDeleted(*rows, ProfileNoField))
        return;
    // The marks can go first, since the list already holds the numbers of all travelers to delete.
    gResults->clearSelection();
    for (const TProfPassRec &rec : list)
        DeleteTraveler(rec);
}

// Gives a new module at each call, owned by the caller, so that one command's loaded profile can't
// disturb another's. login() runs first because the services and settings come from m_sources.
std::unique_ptr<TdmProfileClient> TfrProfileManager::newProfileModule()
{
    login();
    auto module = CreateClientDM<TdmProfileClient>(AppServerClient());
    module->SetServices(m_sources.profileServices);
    module->SetGlobalSettings(m_sources.globalSettings);
    return module;
}

void TfrProfileManager::DeleteTraveler(const TProfPassRec &rec)
{
    MessagePresenter &messages = MessagePresenter::instance();
    const QString word = SmartCapEdit::CapitalizeWords(travelerWord(rec.ProfileType));
    // A haveTravelerOpen function in the sources takes the place of the search among the open
    // traveler editors.
    const bool open = m_sources.haveTravelerOpen ? m_sources.haveTravelerOpen(rec.PassengerNo)
                                                 : TravelerEditors::Find(rec.PassengerNo) != nullptr;
    if (open) {
        messages.showError(this, tr("This %1 is already open from another profile. Please close it before deleting "
                                    "from this profile.")
                                     .arg(word));
        return;
    }
    std::unique_ptr<TdmProfileClient> profile = newProfileModule();
    // The profile is loaded afresh, as the result rows may be older than the stored data. If the
    // traveler is no longer among its passengers, the method ends without a message.
    profile->LoadProfile(rec.ProfileNo, false);
    DataSet &travelers = profile->dsPassenger();
    if (!travelers.isActive() || !travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {rec.PassengerNo}))
        return;
    // A traveler who belongs to this profile alone needs the delete right for the profile's type,
    // and the sync question is asked if pseudo-city codes are set and the traveler has a unique
    // ID. A traveler shared with other profiles skips both.
    if (!profile->IsTravelerLinkedToMultipleProfiles(rec.PassengerNo)) {
        if (!accessOf(rec.ProfileType).testFlag(TSecAccessType::atDelete)) {
            messages.showError(this, tr("Delete Not Allowed.  Reason:  Traveler is only linked to this profile."));
            return;
        }
        const QString pccs = m_sources.profileSyncPCCs ? m_sources.profileSyncPCCs() : QString();
        if (!pccs.trimmed().isEmpty() && !fieldText(travelers, ProfilesTables::PassengerCols::SPUniqueID).isEmpty()
            && !messages.askYesNo(this, tr("Your database is syncing with Teskar Profiles. Deleting Travelers/Contacts "
                                           "is not recommended. Do you wish to delete anyway?")))
            return;
    }
    if (profile->IsPassengerLinkedToRescardPassengers(rec.PassengerNo)
        && !messages.askYesNo(
            this, tr("This %1 is linked to res cards.  Are you sure you want to delete this traveler?").arg(word)))
        return;
    // The checks may have moved the cursor. DeleteSelectedTraveler() takes no number and goes by
    // the current row, so the traveler is located again just before it.
    travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {rec.PassengerNo});
    profile->DeleteSelectedTraveler();
    try {
        profile->ApplyProfileUpdates();
    } catch (const std::exception &error) {
        // This failure can be told only by its text. A message with "update failed", in upper or
        // lower case, is replaced by the advice to refresh the query; any other exception goes on
        // unchanged.
        if (messageOf(error).toUpper().contains(QLatin1String("UPDATE FAILED")))
            throw Exception(tr("Unable to delete Traveler record because the Traveler has already been deleted. Please "
                               "refresh query for current view."));
        throw;
    }
}

// --- linking, anonymizing, exporting ----------------------------------------------------------

void TfrProfileManager::LinkTraveler()
{
    DataSet *rows = gResults->DataSource();
    const QString passengerField = FindPassengerField();
    // The menu entry is off in these cases too, but the rows or marks may have changed since the
    // popup was last settled, so the conditions are tested again.
    if (!ResultHasRows() || passengerField.isEmpty() || rows->fieldByName(passengerField).isNull()
        || gResults->SelectedRowCount() > 1)
        return;
    TfmProfForTravSearch dialog(AppServerClient(), this);
    dialog.SetProfileNo(rows->fieldByName(ProfileNoField).asLargeInt());
    dialog.SetPassengerNo(rows->fieldByName(passengerField).asLargeInt());
    dialog.exec();
}

void TfrProfileManager::AnonymizeProfile()
{
    if (!m_sources.anonymizer)
        return;
    SelectCurrentRowIfNone();
    const qint64 profileNo = currentProfileNo();
    if (profileNo < 0)
        return;
    std::unique_ptr<ProfileAnonymizer> module = m_sources.anonymizer();
    QString error;
    QString warning;
    module->CheckAnonymize(profileNo, error, warning);
    // An error forbids the step and ends it as an exception. The warning is the question that the
    // user has to answer with Yes before anything is changed.
    if (!error.isEmpty())
        throw Exception(error);
    MessagePresenter &messages = MessagePresenter::instance();
    if (messages.askYesNo(this, warning)) {
        messages.showInformation(this, module->Anonymize(profileNo));
        // From here on the result treats the row like one of a deleted profile.
        MarkRecordDeleted(ProfileNoField, profileNo);
        gResults->clearSelection();
    } else {
        messages.showInformation(this, tr("Process canceled."));
    }
}

void TfrProfileManager::ExportProfile()
{
    const qint64 profileNo = currentProfileNo();
    if (profileNo < 0)
        return;
    // A confirmExport function in the sources answers in place of the notice. The lambda is called
    // on the spot, and only when there is no such function; the file choice below works the same
    // way.
    const bool go = m_sources.confirmExport ? m_sources.confirmExport() : [this] {
        TfmExportProfileDetails notice(this);
        return notice.ShowModalProfileExport();
    }();
    if (!go)
        return;
    const QString fileName = m_sources.chooseExportFile
                                 ? m_sources.chooseExportFile()
                                 : [this] {
                                       QFileDialog dialog(this, tr("Export Profile"));
                                       dialog.setAcceptMode(QFileDialog::AcceptSave);
                                       dialog.setDefaultSuffix(QStringLiteral("json"));
                                       dialog.setNameFilters({tr("JSON file (*.json)"), tr("All files (*.*)")});
                                       return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                                                  ? dialog.selectedFiles().first()
                                                  : QString();
                                   }();
    // An empty name means that no file was chosen, so the export ends without a message.
    if (fileName.isEmpty())
        return;
    QString json;
    {
        WaitCursorScope wait;
        // The text is fetched before the file is opened. Opening truncates the file, so the other
        // order would empty an existing export when fetching fails.
        json = CreateClientDM<TDMLocalNewProfile>(AppServerClient())->ProfileToJSON(profileNo);
    }
    QFile file(fileName);
    // write() isn't tried when open() fails, and it returns -1 on an error of its own; either way
    // errorString() describes what went wrong.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(profileJsonForFile(json)) < 0)
        throw Exception(file.errorString());
    file.close();
    MessagePresenter::instance().showInformation(this, tr("Profile data saved."));
}

void TfrProfileManager::AddMarketingCode()
{
    // The dialog gets a function instead of a module, so that it can make a profile module
    // whenever it needs one. Capturing `this` holds because exec() returns before this method
    // ends.
    TfmManAddMarketingCode dialog([this] { return newProfileModule(); }, this);
    dialog.SetCurrentGrid(gResults);
    dialog.exec();
}

// --- the clipboard --------------------------------------------------------------------------------

void TfrProfileManager::SendAddressToClipboard(int addrType, qint64 profileNo)
{
    // Fetched first, so that an unknown address type throws before a profile is loaded.
    const QString missing = noAddressText(addrType);
    std::unique_ptr<TdmProfileClient> profile = newProfileModule();
    WaitCursorScope wait;
    profile->LoadProfile(profileNo, false);
    DataSet &main = profile->GetMainQueryDataset();
    DataSet &addresses = profile->dsAddress();
    DataSet &types = profile->dsAddrInstance();
    bool found = false;
    // The type rows are walked from the start for each address, which relies on them following the
    // address cursor. The first address with a matching type wins. The method returns from inside
    // the loop, so the cursor is still on that address when its fields are read.
    for (addresses.first(); addresses.isActive() && !addresses.eof() && !found; addresses.next()) {
        for (types.first(); types.isActive() && !types.eof(); types.next()) {
            if (types.fieldByName(ProfilesTables::AddrInstanceCols::AddrType_LinkNo).asInteger() == addrType) {
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        QStringList lines;
        // Blank lines are dropped, so an address without a second line leaves no gap in the text.
        const auto add = [&lines](const QString &line) {
            if (!line.trimmed().isEmpty())
                lines << line;
        };
        namespace Profile = ProfilesTables::ProfileCols;
        namespace Address = ProfilesTables::AddressCols;
        // The person's name and the additional name are trimmed as one block, so no break is left
        // over when one of them is empty: "Ann Lee" with no additional name gives just "Ann Lee".
        add((NameAddressLines::NameLine(fieldText(main, Profile::CourtesyTitle), fieldText(main, Profile::FirstName),
                                        fieldText(main, Profile::MiddleInit), fieldText(main, Profile::LastName))
             + QStringLiteral("\r\n") + fieldText(main, Profile::AdditionalName))
                .trimmed());
        if (fieldText(main, Profile::ProfileType_LinkCode).trimmed() != QLatin1String("I"))
            add(fieldText(main, Profile::Name).trimmed());
        add(NameAddressLines::Address1Line(fieldText(addresses, Address::Address1)));
        add(NameAddressLines::Address2Line(fieldText(addresses, Address::Address2),
                                           fieldText(addresses, Address::AptSuite)));
        add(NameAddressLines::CityLine(fieldText(addresses, Address::City), fieldText(addresses, Address::State),
                                       fieldText(addresses, Address::Zip), fieldText(addresses, Address::Country)));
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
        return;
    }
    // The wait cursor is still set by the scope above and is lifted while the message is shown. It
    // is set again afterwards because the scope takes one cursor off when it ends; without this
    // line it would remove one that belongs to a caller.
    QApplication::restoreOverrideCursor();
    MessagePresenter::instance().showInformation(this, missing);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
