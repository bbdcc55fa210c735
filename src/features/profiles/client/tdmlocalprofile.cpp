/*
 * Serves the profile edit screens: it loads one profile record, binds a dataset to each child list
 * nested in it, and saves the whole as one unit. LoadProfile drives the rest: it fetches the
 * record, binds the lists, applies the back-office filters where needed and then mixes copies of
 * the travelers' cards and communications into the profile's own lists. Those copies are for
 * display, so SaveProfile takes them out before it posts. Insert hooks set once in the constructor
 * give new rows their parent link, mostly with a temporary key from one shared counter.
 * NewProfile, CopyProfile and GetAgentOnlyDataset build on LoadProfile, so they work on whichever
 * record the module holds.
 */
#include "features/profiles/client/tdmlocalprofile.h"

#include "data/columnname.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/dataset/fieldhandle.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/client/tdmlocalairlineprofile.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/security/client/tdmlocalappmethods.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace AddressCols = ProfilesTables::AddressCols;
namespace CardCols = ProfilesTables::CardCols;
namespace ClientAgentCols = ProfilesTables::ClientAgentCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace MarketingCols = ProfilesTables::MarketingCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace Rules = ProfileClientRules;

namespace {

/// The application type of the back-office accounting product that shares these modules.
constexpr int BackOfficeAppType = 1;

const QString FlagYes = QStringLiteral("Y");
const QString FlagNo = QStringLiteral("N");
const QString PassengerNoField = ProfilesTables::PassengerCols::PassengerNo;

void setRowText(DataSet &row, QStringView column, const QString &value)
{
    row.fieldByName(column).setAsString(value);
}

void setRowNumber(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsLargeInt(value);
}

// Takes a variant, so the traveler key passes from one dataset to the other without a detour
// through a number.
void setLink(DataSet &row, QStringView column, const QVariant &value)
{
    row.fieldByName(column).setValue(value);
}

} // namespace

// Only names and insert hooks are set here; the lists have no data until bindDatasets runs. The
// hooks capture this module and look up parent keys when a row is inserted, not now.
TDMLocalProfile::TDMLocalProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    const std::pair<DataSet *, const char *> names[] = {
        {&m_passengers, "ProfilePassengerCDS"},
        {&m_passengerCards, "ProfilePassengerCCCDS"},
        {&m_passengerComms, "ProfilePassengerCommCDS"},
        {&m_cards, "ProfileCCCDS"},
        {&m_comms, "ProfileCommCDS"},
        {&m_agents, "ProfileAgentCDS"},
        {&m_marketing, "ProfileMarketingCDS"},
        {&m_travelCategories, "ProfileTravelCategoryCDS"},
        {&m_agentRates, "ProfileAgentRateCDS"},
        {&m_attachments, "ProfileAttachmentsCDS"},
        {&m_addresses, "ProfileAddressCDS"},
        {&m_addressTypes, "ProfileAddressInstanceCDS"},
        {&m_copyAddresses, "CopyProfileAddressCDS"},
        {&m_airlineProfiles, "AirlineProfileDataset"},
        {&m_agentsOnly, "AgentOnlyDataset"},
    };
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QLatin1String(name));
    setUpDefaults();
}

// Children close before their parents: the first group hangs off m_passengers, m_addresses or the
// copied record, the second off the main dataset. m_airlineProfiles and m_agentsOnly hold copied
// rows and are bound to no parent, so they are not in either group.
TDMLocalProfile::~TDMLocalProfile()
{
    // The cursors bound to the main dataset go before the server module that owns it.
    for (DataSet *dataSet : {&m_addressTypes, &m_passengerCards, &m_passengerComms, &m_copyAddresses})
        dataSet->close();
    for (DataSet *dataSet : {&m_passengers, &m_cards, &m_comms, &m_agents, &m_marketing, &m_travelCategories,
                             &m_agentRates, &m_attachments, &m_addresses})
        dataSet->close();
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerProfile>();
}

// Counts down before answering, so no two calls on one module give the same number: from n, the
// next two keys are n-1 and n-2. Cards, communications, agents, marketing rows, addresses and new
// temporary profiles all draw on this one counter.
qint64 TDMLocalProfile::GetRecNoIndex()
{
    return --m_recNoIndex;
}

// Read from the main row on each call, so a row inserted after another profile is loaded links to
// that newer profile.
qint64 TDMLocalProfile::profileNo()
{
    return GetMainQueryDataset().fieldByName(ProfileCols::ProfileNo).asLargeInt();
}

// The small helpers below are locals that end with this method, so each hook captures them by
// value; a capture by reference would dangle at the first insert.
void TDMLocalProfile::setUpDefaults()
{
    const auto profileLink = [this](DataSet &row) { setRowNumber(row, AddressCols::Profile_LinkNo, profileNo()); };
    // Links to the traveler on which m_passengers stands at that moment, so the cursor must be on
    // the right traveler before a card or communication is added.
    const auto travelerLink = [this](DataSet &row) {
        setLink(row, CommunicationCols::Passenger_LinkNo, m_passengers.fieldByName(PassengerNoField).value());
    };
    const auto newComm = [this](DataSet &row) {
        setRowText(row, CommunicationCols::IsPrimary, FlagNo);
        setRowNumber(row, CommunicationCols::CommNo, GetRecNoIndex());
        setRowText(row, CommunicationCols::IsValid, FlagYes);
        setRowText(row, CommunicationCols::PermitMarket, FlagNo);
    };
    const auto newCard = [this](DataSet &row) {
        setRowNumber(row, CardCols::CCNo, GetRecNoIndex());
        setRowText(row, CardCols::CCDataMasked, FlagNo);
    };

    m_passengers.setAfterInsert([profileLink](DataSet &row) {
        profileLink(row);
        setRowNumber(row, u"LinkedProfileCount", 1);
        setRowText(row, CommunicationCols::IsPrimary, FlagNo);
    });
    m_passengerCards.setAfterInsert([travelerLink, newCard](DataSet &row) {
        travelerLink(row);
        newCard(row);
    });
    m_passengerComms.setAfterInsert([travelerLink, newComm](DataSet &row) {
        travelerLink(row);
        newComm(row);
    });
    m_cards.setAfterInsert([profileLink, newCard](DataSet &row) {
        profileLink(row);
        newCard(row);
    });
    m_comms.setAfterInsert([profileLink, newComm](DataSet &row) {
        profileLink(row);
        newComm(row);
    });
    // Agent rows name their owner in Client_LinkNo rather than Profile_LinkNo, which is why the
    // shared profile link is not used here.
    m_agents.setAfterInsert([this](DataSet &row) {
        setRowNumber(row, ClientAgentCols::Client_LinkNo, profileNo());
        setRowNumber(row, ClientAgentCols::RecNo, GetRecNoIndex());
    });
    m_marketing.setAfterInsert([this, profileLink](DataSet &row) {
        profileLink(row);
        setRowNumber(row, MarketingCols::MarketingNo, GetRecNoIndex());
        setRowNumber(row, MarketingCols::MarketingType_LinkNo, 1);
    });
    // These three lists get the profile link only, with no temporary key.
    for (DataSet *dataSet : {&m_agentRates, &m_attachments, &m_travelCategories})
        dataSet->setAfterInsert(profileLink);
    m_addresses.setAfterInsert([this, profileLink](DataSet &row) {
        profileLink(row);
        setRowNumber(row, AddressCols::AddressNo, GetRecNoIndex());
        for (QStringView column : {AddressCols::Address1, AddressCols::Address2, AddressCols::City, AddressCols::State,
                 AddressCols::Zip, AddressCols::Country, AddressCols::AptSuite, AddressCols::Description})
            setRowText(row, column, QString());
        setRowText(row, AddressCols::PermitMarket, FlagNo);
        setRowText(row, AddressCols::IsValid, FlagYes);
    });
}

// ---------------------------------------------------------------------------
// Loading

void TDMLocalProfile::bindDatasets()
{
    // One row of the binding table: which dataset shows which nested field of which parent, with
    // its sort columns and optional filter.
    struct Binding
    {
        DataSet *dataSet;
        DataSet *parent; // null: the main dataset
        const char *field;
        const char *indexFieldNames;
        const char *filter;
    };
    // Order matters: a parent must stand before its children, because the child's field is looked
    // up in the parent already bound. m_passengers therefore precedes its cards and
    // communications, and m_addresses precedes m_addressTypes.
    const Binding bindings[] = {
        {&m_passengers, nullptr, "PassengerQuery", "Name", nullptr},
        {&m_passengerCards, &m_passengers, "PassengerCardQuery", "", "CardType_LinkNo in (0,6)"},
        {&m_passengerComms, &m_passengers, "PassengerCommQuery", "", nullptr},
        {&m_cards, nullptr, "CardQuery", "", "CardType_LinkNo in (0,6)"},
        {&m_comms, nullptr, "CommQuery", "", nullptr},
        {&m_agents, nullptr, "AgentQuery", "", nullptr},
        {&m_marketing, nullptr, "MarketingQuery", "", nullptr},
        {&m_travelCategories, nullptr, "TravelCategoryQuery", "", nullptr},
        {&m_agentRates, nullptr, "AgentRateQuery", "traveltype_linkno", nullptr},
        {&m_attachments, nullptr, "AttachmentQuery", "", nullptr},
        {&m_addresses, nullptr, "AddressQuery", "", nullptr},
        {&m_addressTypes, &m_addresses, "AddressInstanceQuery", "", nullptr},
    };
    DataSet &main = GetMainQueryDataset();
    for (const Binding &binding : bindings) {
        DataSet &parent = binding.parent ? *binding.parent : main;
        binding.dataSet->setIndexFieldNames(QLatin1String(binding.indexFieldNames));
        // The binding points at a field of the record just loaded, so this has to be repeated
        // after every load.
        binding.dataSet->setDataSetField(&parent.fieldByName(QLatin1String(binding.field)));
        // A null filter leaves the dataset's present filter alone, so the ones
        // applyBackOfficeFilters puts on the communication lists are not cleared here.
        if (binding.filter) {
            binding.dataSet->setFilter(QLatin1String(binding.filter));
            binding.dataSet->setFiltered(true);
        }
    }
}

// The application methods module is asked first, but an answer of 0 counts as unknown and falls
// through to the local database session. With neither at hand the result is 0, which differs from
// BackOfficeAppType, so no back-office filters apply.
int TDMLocalProfile::loggedInAppType()
{
    if (TDMLocalAppMethods *methods = DMAppServerClient().LocalAppMethodsDM(); methods && methods->AppType() != 0)
        return methods->AppType();
    if (TBaseDatabaseDataModule *session = GetLocalDBConnection())
        return session->AppType();
    return 0;
}

// Prefers the instance held by the server client; otherwise creates one on first need and keeps it
// in m_ownAppMethods for later calls.
TDMLocalAppMethods &TDMLocalProfile::appMethods()
{
    if (TDMLocalAppMethods *methods = DMAppServerClient().LocalAppMethodsDM())
        return *methods;
    if (!m_ownAppMethods)
        m_ownAppMethods = CreateClientDM<TDMLocalAppMethods>(&DMAppServerClient());
    return *m_ownAppMethods;
}

// Runs after the lists are bound and before the travelers' copies are appended, so the
// communication filters are already on when the copying starts.
void TDMLocalProfile::applyBackOfficeFilters()
{
    Rules::showPrimaryAddressOnly(m_addresses, m_addressTypes);
    for (DataSet *comms : {&m_comms, &m_passengerComms}) {
        comms->setFilter(QStringLiteral("CommType_LinkNo in (1,2,3,4)"));
        comms->setFiltered(true);
    }
    m_passengers.first();
}

void TDMLocalProfile::appendTravelerCopies()
{
    // Both guards are named locals so that they last until the copying is done.
    Rules::ControlsDisabled quietCards(m_cards);
    Rules::ControlsDisabled quietComms(m_comms);
    Rules::appendTravelerCopies(m_passengers, m_passengerCards, m_passengerComms, m_cards, m_comms, false);
}

// The steps depend on each other: binding needs the loaded record, and the copies need the bound
// traveler lists. For NewTempRecNo the key LoadRecord gave is replaced by one from GetRecNoIndex;
// any other number keeps LoadRecord's key.
qint64 TDMLocalProfile::LoadProfile(qint64 RecNo, bool LogView)
{
    qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), LogView);
    // A new record's temporary key comes from this module's own counter.
    if (RecNo == NewTempRecNo)
        key = GetRecNoIndex();
    bindDatasets();
    if (loggedInAppType() == BackOfficeAppType)
        applyBackOfficeFilters();
    appendTravelerCopies();
    return key;
}

qint64 TDMLocalProfile::NewProfile(const QString &ProfileType, bool UseDummyRecNo)
{
    const qint64 key = LoadProfile(UseDummyRecNo ? NewTempRecNo : NewGeneratorRecNo, false);
    DataSet &main = GetMainQueryDataset();
    // Goes before the default address, because a row inserted into m_addresses takes its profile
    // link from the main row's ProfileNo.
    Rules::setNewProfileDefaults(main, key, ProfileType);
    for (ColumnName rate : {ProfileCols::Rate1, ProfileCols::OutsideRate})
        main.fieldByName(rate).setAsInteger(0);
    Rules::addDefaultAddress(m_addresses, m_addressTypes);
    return key;
}

// Expects the receiving profile to be loaded already. The main row is left in edit state, and
// SaveProfile posts it later.
void TDMLocalProfile::CopyProfile(qint64 ProfileNo)
{
    CopyRecord(ProfileNo, QStringLiteral("RecNo"));
    DataSet &copy = CopyDataset();
    DataSet &main = GetMainQueryDataset();
    // A row already being edited or inserted is kept as it is, with the values entered so far.
    if (main.state() != DataSetState::Edit && main.state() != DataSetState::Insert)
        main.edit();
    const auto asText
        = [&](QStringView column) { main.fieldByName(column).setAsString(copy.fieldByName(column).asString()); };
    // Hands the value over in its own type; used for the GL link and the two rates, where text is
    // not wanted.
    const auto asValue
        = [&](QStringView column) { main.fieldByName(column).setValue(copy.fieldByName(column).value()); };
    for (QStringView column :
        {ProfileCols::ProfileType_LinkCode, ProfileCols::Name, ProfileCols::FirstName, ProfileCols::LastName,
            ProfileCols::MiddleInit, ProfileCols::Title, ProfileCols::CourtesyTitle, ProfileCols::Notes,
            ProfileCols::AdditionalNotes, ProfileCols::StmtRemarks, ProfileCols::BusinessType, ProfileCols::Other})
        asText(column);
    asValue(ProfileCols::GL_LinkNo);
    for (QStringView column : {ProfileCols::AirlineNo, ProfileCols::TravelPref, ProfileCols::PreferredVendor})
        asText(column);
    for (QStringView column : {ProfileCols::Rate1, ProfileCols::OutsideRate})
        asValue(column);

    m_copyAddresses.setDataSetField(&copy.fieldByName(QStringLiteral("AddressQuery")));
    m_copyAddresses.first();
    // With no address on either side the copy ends here: the descriptive fields are taken over and
    // the address list stays untouched.
    if (m_addresses.isEmpty() || m_copyAddresses.isEmpty())
        return;
    m_addresses.edit();
    Rules::copyFieldsByName(m_copyAddresses, m_addresses);
    // The copy by name can bring the source's link and key along, so both are overwritten
    // afterwards. In the reverse order the address could end up pointing at the source profile
    // again.
    setRowNumber(m_addresses, AddressCols::Profile_LinkNo, profileNo());
    setRowNumber(m_addresses, AddressCols::AddressNo, GetRecNoIndex());
    m_addresses.post();
}

// True means ApplyUpdates was called, false that no dataset was open or nothing had changed. The
// travelers' copies are out of both lists in either case; RefreshTravelerChanges puts them back.
bool TDMLocalProfile::SaveProfile()
{
    Rules::removeTravelerCopies(m_cards);
    Rules::removeTravelerCopies(m_comms);
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return false;
    // An open edit is posted first so that it is included in the change count tested next.
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    if (main.changeCount() <= 0)
        return false;
    ApplyUpdates(QStringLiteral("Profile"));
    return true;
}

// Rebuilds the copies for all travelers, whatever number is given. The old ones go first,
// otherwise each refresh would add every copy a second time.
void TDMLocalProfile::RefreshTravelerChanges(qint64 PassengerNo)
{
    Q_UNUSED(PassengerNo);
    Rules::removeTravelerCopies(m_cards);
    Rules::removeTravelerCopies(m_comms);
    appendTravelerCopies();
}

void TDMLocalProfile::SetPrimaryCommunication(DataSet &CommCDS, bool ProfileLevel)
{
    Rules::setPrimaryCommunication(CommCDS, ProfileLevel);
}

void TDMLocalProfile::SetPrimaryTraveler(DataSet &TravelerCDS)
{
    Rules::setPrimaryTraveler(TravelerCDS);
}

// The other profile is loaded into a module of its own, so the record being edited here stays in
// place. That module ends with this call, hence the rows are copied over rather than referred to.
// The combined lists are rebuilt only when the copy reports success.
void TDMLocalProfile::LinkPassenger(qint64 LinkedProfileNo, qint64 LinkedPassengerNo)
{
    auto other = CreateClientDM<TDMLocalProfile>(&DMAppServerClient());
    other->LoadProfile(LinkedProfileNo, false);
    const Rules::TravelerLists theirs{other->ProfilePassengerCDS(), other->ProfilePassengerCCCDS(),
                                      other->ProfilePassengerCommCDS()};
    if (Rules::copyLinkedTraveler(theirs, {m_passengers, m_passengerCards, m_passengerComms}, LinkedPassengerNo))
        RefreshTravelerChanges();
}

// Reads the current row of CardCDS, so the caller must place the cursor on the card first; CCRecNo
// does not search for it. Each view is logged before the number is returned: with PassengerRecNo
// 12 there is one entry for the traveler and one for the profile, with 0 only the profile's. The
// logged value is the CCNumber column, not NumberDecrypt.
QString TDMLocalProfile::DecryptCCNo(qint64 CCRecNo, qint64 ProfileRecNo, qint64 PassengerRecNo, DataSet &CardCDS)
{
    Q_UNUSED(CCRecNo);
    const QString viewed = QStringLiteral("View Encrypted Field");
    const QString field = QStringLiteral("CC No");
    const QString shown = CardCDS.fieldByName(CardCols::CCNumber).asString();
    TDMLocalAppMethods &methods = appMethods();
    if (PassengerRecNo > 0)
        methods.LogMessage(QStringLiteral("PASSENGER"), viewed, PassengerRecNo, {}, field, shown);
    methods.LogMessage(QStringLiteral("PROFILE"), viewed, ProfileRecNo, {}, field, shown);
    return CardCDS.fieldByName(QStringLiteral("NumberDecrypt")).asString();
}

// The parameter can be set only between PrepareQuery and RunQuery. The rows are copied into a
// member because the airline module ends with this call; the returned reference shows the latest
// lookup, so a further call replaces its rows.
DataSet &TDMLocalProfile::GetAirlineProfileDataset(const QString &InterfaceID)
{
    auto airline = CreateClientDM<TdmLocalAirlineProfile>(&DMAppServerClient());
    airline->PrepareQuery();
    airline->ParamByName(ProfileCols::InterfaceID).setAsString(InterfaceID);
    airline->RunQuery();
    CopyToClientDataset(airline->GetMainQueryDataset(), m_airlineProfiles);
    return m_airlineProfiles;
}

// For a client number other than 0 this loads that profile into this same module, so the main
// record and all bound lists change with it. The agents are then copied, so the result does not
// follow later loads.
DataSet &TDMLocalProfile::GetAgentOnlyDataset(qint64 ClientNo)
{
    if (ClientNo != 0) {
        LoadProfile(ClientNo, false);
        CopyToClientDataset(m_agents, m_agentsOnly);
    } else if (m_agentsOnly.isActive()) {
        // Number 0 clears rows left from an earlier client. If no client was asked for before, the
        // dataset is returned still closed.
        emptyDataSet(m_agentsOnly);
    }
    return m_agentsOnly;
}
