/*
 * Loads, edits and saves one profile whose travelers, cards, addresses and other lists are nested
 * inside the main dataset's record. After each query the member datasets are bound to those nested
 * fields, and for two application types the travelers' cards and communications are also copied
 * into the profile's own lists for display. These copies must be taken out before saving and
 * rebuilt when a traveler changes. Insert handlers fill in the links and defaults of new rows, and
 * the remaining questions go to the server module.
 */
#include "features/profiles/client/tdmlocalnewprofile.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fieldhandle.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/profilemethods.h"
#include "features/profiles/server/tdmservernewprofile.h"
#include "features/security/client/tdmlocalappmethods.h"

namespace AddressCols = ProfilesTables::AddressCols;
namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace MarketingCols = ProfilesTables::MarketingCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace Rules = ProfileClientRules;
using NPM = NewProfileMethods;

namespace {

/// The application types whose screens show the travelers' cards and communications in the profile's lists.
constexpr int NewProfileBackOfficeApp = 1;
constexpr int NewProfileThisApp = 2000;

const QString TravelerKey = QStringLiteral("passengerNo");

void setNewProfileText(DataSet &row, QStringView column, const QString &value)
{
    row.fieldByName(column).setAsString(value);
}

void setNewProfileNumber(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsLargeInt(value);
}

} // namespace

// Names the datasets and installs the insert defaults once; both stay in force across later loads,
// which only bind the datasets again.
TDMLocalNewProfile::TDMLocalNewProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
    const std::pair<DataSet *, const char *> names[] = {
        {&m_passengers, "ProfilePassengerCDS"},
        {&m_passengerCards, "ProfilePassengerCCCDS"},
        {&m_passengerComms, "ProfilePassengerCommCDS"},
        {&m_passengerAddresses, "PassengerAddressCDS"},
        {&m_passengerVendors, "ProfilePassengerPrefVendorCDS"},
        {&m_passengerPnrEntries, "ProfilePassengerPNREntryCDS"},
        {&m_cards, "ProfileCCCDS"},
        {&m_comms, "ProfileCommCDS"},
        {&m_agents, "ProfileAgentCDS"},
        {&m_marketing, "ProfileMarketingCDS"},
        {&m_travelCategories, "ProfileTravelCategoryCDS"},
        {&m_agentRates, "ProfileAgentRateCDS"},
        {&m_attachments, "ProfileAttachmentsCDS"},
        {&m_addresses, "ProfileAddressCDS"},
        {&m_addressUses, "ProfileAddressInstanceCDS"},
        {&m_specialDates, "ProfileSpecialDateCDS"},
        {&m_pnrEntries, "ProfilePNREntryCDS"},
        {&m_moreFields, "ProfileMoreFieldCDS"},
        {&m_remarks, "ProfileItinInvRemarksCDS"},
        {&m_remarkUses, "ProfileItinInvRemInstanceCDS"},
        {&m_supplierCodes, "ProfileVendorTidewireCDS"},
        {&m_providers, "ProfileProvLinkCDS"},
        {&m_copyAddresses, "CopyProfileAddressCDS"},
        {&m_agentsOnly, "AgentOnlyDataset"},
    };
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QLatin1String(name));
    setUpDefaults();
}

TDMLocalNewProfile::~TDMLocalNewProfile()
{
    // Cursors on nested rows go before the datasets they hang from, and all before the main dataset.
    for (DataSet *dataSet : {&m_addressUses, &m_remarkUses, &m_passengerCards, &m_passengerComms, &m_passengerAddresses,
                             &m_passengerVendors, &m_passengerPnrEntries, &m_copyAddresses})
        dataSet->close();
    for (DataSet *dataSet : {&m_passengers, &m_cards, &m_comms, &m_agents, &m_marketing, &m_travelCategories,
                             &m_agentRates, &m_attachments, &m_addresses, &m_specialDates, &m_pnrEntries,
                             &m_moreFields, &m_remarks, &m_supplierCodes, &m_providers})
        dataSet->close();
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalNewProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerNewProfile>();
}

// Reads the main dataset's current record, so a record must be loaded and its number set before
// rows that link to it are inserted.
qint64 TDMLocalNewProfile::profileNo()
{
    return MainCDS().fieldByName(ProfileCols::ProfileNo).asLargeInt();
}

void TDMLocalNewProfile::setUpDefaults()
{
    // The link is read at the moment of the insert, so the traveler list must stand on the
    // traveler who is to own the new card or communication.
    const auto travelerLink = [this](DataSet &row) {
        row.fieldByName(CommunicationCols::Passenger_LinkNo).setValue(m_passengers.fieldByName(TravelerKey).value());
    };
    const auto newComm = [](DataSet &row) {
        setNewProfileText(row, CommunicationCols::IsPrimary, QStringLiteral("N"));
        setNewProfileText(row, CommunicationCols::IsValid, QStringLiteral("Y"));
        setNewProfileText(row, CommunicationCols::PermitMarket, QStringLiteral("N"));
    };
    // Shared by the profile's addresses and the copy's address list. Each new row takes a fresh
    // number from GetRecNoIndex and the number of the profile loaded here.
    const auto newAddress = [this](DataSet &row) {
        setNewProfileNumber(row, AddressCols::Profile_LinkNo, profileNo());
        setNewProfileNumber(row, AddressCols::AddressNo, GetRecNoIndex());
        for (QStringView column : {AddressCols::Address1, AddressCols::Address2, AddressCols::City, AddressCols::State,
                 AddressCols::Zip, AddressCols::Country, AddressCols::AptSuite, AddressCols::Description})
            setNewProfileText(row, column, QString());
        setNewProfileText(row, AddressCols::PermitMarket, QStringLiteral("N"));
        setNewProfileText(row, AddressCols::IsValid, QStringLiteral("Y"));
    };
    m_addresses.setAfterInsert(newAddress);
    m_copyAddresses.setAfterInsert(newAddress);
    m_cards.setAfterInsert([](DataSet &row) { setNewProfileText(row, CardCols::CCDataMasked, QStringLiteral("N")); });
    m_comms.setAfterInsert(newComm);
    m_marketing.setAfterInsert([](DataSet &row) { setNewProfileNumber(row, MarketingCols::MarketingType_LinkNo, 1); });
    m_passengers.setAfterInsert([](DataSet &row) {
        setNewProfileNumber(row, u"linkedProfileCount", 1);
        setNewProfileText(row, CommunicationCols::IsPrimary, QStringLiteral("N"));
    });
    m_passengerCards.setAfterInsert([travelerLink](DataSet &row) {
        travelerLink(row);
        setNewProfileText(row, CardCols::CCDataMasked, QStringLiteral("N"));
    });
    // The link and the common communication defaults are set in one handler, since the dataset is
    // given a single after-insert function.
    m_passengerComms.setAfterInsert([travelerLink, newComm](DataSet &row) {
        travelerLink(row);
        newComm(row);
    });
}

// ---------------------------------------------------------------------------
// Loading

void TDMLocalNewProfile::RunQuery()
{
    // The base query comes first: the nested fields to bind are looked up in the main dataset it
    // fills.
    TDMLocalBaseUpdateDataset::RunQuery();
    bindDatasets();
}

// Connects each list to its nested field, either in the main record or in the current row of a
// parent list. A list bound to a parent shows only the rows of the parent's current row: with the
// travelers on the second one, the traveler cards are the second traveler's.
void TDMLocalNewProfile::bindDatasets()
{
    struct Binding
    {
        DataSet *dataSet;
        DataSet *parent; // null: the main dataset
        const char *field;
        const char *indexFieldNames;
    };
    // A parent stands before its children here, because a child's field is looked up in the parent
    // dataset, which must be bound by then. Keep that order when adding a list.
    const Binding bindings[] = {
        {&m_passengers, nullptr, "passenger", ""},
        {&m_passengerCards, &m_passengers, "passengerCard", ""},
        {&m_passengerComms, &m_passengers, "passengerComm", ""},
        {&m_passengerAddresses, &m_passengers, "passengerAddr", ""},
        {&m_passengerVendors, &m_passengers, "pasPrefVendor", ""},
        {&m_passengerPnrEntries, &m_passengers, "passengerPNREntry", ""},
        {&m_cards, nullptr, "card", ""},
        {&m_comms, nullptr, "comm", ""},
        {&m_agents, nullptr, "agent", ""},
        {&m_marketing, nullptr, "marketing", ""},
        {&m_travelCategories, nullptr, "travelCategory", ""},
        {&m_agentRates, nullptr, "agentRate", "traveltype_linkno"},
        {&m_attachments, nullptr, "attachment", ""},
        {&m_addresses, nullptr, "address", ""},
        {&m_addressUses, &m_addresses, "addressInstance", ""},
        {&m_specialDates, nullptr, "specialDate", ""},
        {&m_pnrEntries, nullptr, "profilePNREntry", ""},
        {&m_moreFields, nullptr, "profMoreField", ""},
        {&m_remarks, nullptr, "itinInvRemarks", ""},
        {&m_remarkUses, &m_remarks, "itinInvRemInstance", ""},
        {&m_supplierCodes, nullptr, "vendorTidewire", ""},
        {&m_providers, nullptr, "profProvLink", ""},
    };
    DataSet &main = MainCDS();
    for (const Binding &binding : bindings) {
        DataSet &parent = binding.parent ? *binding.parent : main;
        // Filters and indexes are reset before binding, so a filter set for an earlier load does
        // not hide rows of this one. Only the agent rates get an index, by travel type.
        binding.dataSet->setFiltered(false);
        binding.dataSet->setIndexFieldNames(QLatin1String(binding.indexFieldNames));
        binding.dataSet->setDataSetField(&parent.fieldByName(QLatin1String(binding.field)));
    }
}

// The application methods module answers first, unless it is absent or its type is 0; then the
// local database session is asked. With neither, the answer is 0, which matches no special case in
// this class.
int TDMLocalNewProfile::loggedInAppType()
{
    if (TDMLocalAppMethods *methods = DMAppServerClient().LocalAppMethodsDM(); methods && methods->AppType() != 0)
        return methods->AppType();
    if (TBaseDatabaseDataModule *session = GetLocalDBConnection())
        return session->AppType();
    return 0;
}

// Narrows the lists to the kinds of card, address and communication shown for this application
// type. The same filter goes on the profile's and the travelers' lists, so a communication of type
// 5 is hidden in both.
void TDMLocalNewProfile::applyBackOfficeFilters()
{
    for (DataSet *cards : {&m_cards, &m_passengerCards}) {
        cards->setFilter(QStringLiteral("cardType_LinkNo in (0,6)"));
        cards->setFiltered(true);
    }
    Rules::showPrimaryAddressOnly(m_addresses, m_addressUses);
    for (DataSet *comms : {&m_comms, &m_passengerComms}) {
        comms->setFilter(QStringLiteral("commType_LinkNo in (1,2,3,4)"));
        comms->setFiltered(true);
    }
    m_passengers.first();
}

// Adds every traveler's visible cards and communications to the profile's lists, marked with the
// traveler's number and name. Two travelers with two cards and one card add three rows to the
// profile's cards. The method does not look for copies made earlier, so those must be removed
// before it runs again. It leaves the travelers on the first one.
void TDMLocalNewProfile::appendTravelerCopies()
{
    Rules::ControlsDisabled quietCards(m_cards);
    Rules::ControlsDisabled quietComms(m_comms);
    Rules::ControlsDisabled quietTravelers(m_passengers);
    const std::pair<DataSet *, DataSet *> lists[] = {{&m_passengerCards, &m_cards}, {&m_passengerComms, &m_comms}};
    // Moving to the next traveler also switches the nested card and communication lists, so the
    // inner loops read that traveler's rows only. An empty traveler list copies nothing.
    for (m_passengers.first(); !m_passengers.eof(); m_passengers.next()) {
        const QVariant traveler = m_passengers.fieldByName(TravelerKey).value();
        const QString name = m_passengers.fieldByName(PassengerCols::Name).asString();
        for (const auto &[from, to] : lists) {
            for (from->first(); !from->eof(); from->next()) {
                // Appending runs the insert defaults of the target list first; the values copied
                // by name then replace them where both lists have the column.
                to->append();
                Rules::copyFieldsByName(*from, *to);
                // The traveler's rows arrive nested under it, their link empty: the copy names its traveler.
                to->fieldByName(CommunicationCols::Passenger_LinkNo).setValue(traveler);
                to->fieldByName(QStringLiteral("travelerName")).setAsString(name);
                to->post();
            }
        }
    }
    m_passengers.first();
}

// Undoes appendTravelerCopies in both lists; the travelers' own nested rows are not passed to it.
void TDMLocalNewProfile::removeTravelerCopies()
{
    Rules::removeTravelerCopies(m_cards);
    Rules::removeTravelerCopies(m_comms);
}

// Loads the record and then prepares the lists for the application type. Types other than the two
// named above get the lists as they were read, without filters or copies.
qint64 TDMLocalNewProfile::LoadProfile(qint64 RecNo, bool LogView)
{
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), LogView);
    const int appType = loggedInAppType();
    // The filters have to be on before the copies are made, since the copying walks the filtered
    // traveler lists and so takes over only rows that pass.
    if (appType == NewProfileBackOfficeApp)
        applyBackOfficeFilters();
    if (appType == NewProfileBackOfficeApp || appType == NewProfileThisApp) {
        appendTravelerCopies();
        m_passengers.first();
    }
    return key;
}

// Starts a profile of the given type and answers its number. With `Append` the record is loaded
// under the add key and `UseDummyRecNo` has no effect; otherwise that flag chooses between a
// temporary and a generated number.
qint64 TDMLocalNewProfile::NewProfile(const QString &ProfileType, bool UseDummyRecNo, bool Append)
{
    const qint64 key = Append ? LoadRecord(AddTempRecNo, QStringLiteral("RecNo"))
                              : LoadProfile(UseDummyRecNo ? NewTempRecNo : NewGeneratorRecNo, false);
    DataSet &main = MainCDS();
    // The number is written before the default address is added, because the insert handler of the
    // addresses reads it back through profileNo().
    setNewProfileNumber(main, ProfileCols::ProfileNo, key);
    setNewProfileText(main, ProfileCols::ProfileType_LinkCode, ProfileType);
    Rules::addDefaultAddress(m_addresses, m_addressUses);
    return key;
}

// Fills the profile loaded here from another one. Only the listed columns and one address are
// taken over; the profile keeps its own number, and columns not in the list, such as the interface
// ID, are not copied here.
void TDMLocalNewProfile::CopyProfile(qint64 ProfileNo)
{
    CopyRecord(ProfileNo, QStringLiteral("recNo"));
    DataSet &copy = GetCopyDataset();
    DataSet &main = MainCDS();
    // An edit or insert already under way is continued, which is the state a newly created record
    // may be in.
    if (main.state() != DataSetState::Edit && main.state() != DataSetState::Insert)
        main.edit();
    for (QStringView column : {ProfileCols::ProfileType_LinkCode, ProfileCols::Name, ProfileCols::FirstName,
             ProfileCols::LastName, ProfileCols::MiddleInit, ProfileCols::Title, ProfileCols::CourtesyTitle,
             ProfileCols::Notes, ProfileCols::AdditionalNotes, ProfileCols::StmtRemarks, ProfileCols::BusinessType,
             ProfileCols::Other, ProfileCols::GL_LinkNo, ProfileCols::AirlineNo, ProfileCols::TravelPref,
             ProfileCols::PreferredVendor, ProfileCols::Rate1, ProfileCols::OutsideRate})
        main.fieldByName(column).setValue(copy.fieldByName(column).value());

    m_copyAddresses.setDataSetField(&copy.fieldByName(QStringLiteral("address")));
    m_copyAddresses.first();
    // With no address on either side there is nothing to copy or no row to receive it; the columns
    // set above remain.
    if (m_addresses.isEmpty() || m_copyAddresses.isEmpty())
        return;
    // The current address row is overwritten, not joined by a second one.
    m_addresses.edit();
    Rules::copyFieldsByName(m_copyAddresses, m_addresses);
    // The copy by name has just brought over the source's profile link and address number, so both
    // are set again; otherwise the row would point at the source profile.
    setNewProfileNumber(m_addresses, AddressCols::Profile_LinkNo, profileNo());
    setNewProfileNumber(m_addresses, AddressCols::AddressNo, GetRecNoIndex());
    m_addresses.post();
}

// Saves under the fixed name "profile", whatever `FormName` holds.
qint64 TDMLocalNewProfile::ApplyUpdates(const QString &FormName)
{
    Q_UNUSED(FormName);
    const int appType = loggedInAppType();
    // The copies are for display only. Left in place, they would go to the base's save as if they
    // were the profile's own cards and communications. The condition must match the one in
    // LoadProfile that adds them.
    if (appType == NewProfileBackOfficeApp || appType == NewProfileThisApp)
        removeTravelerCopies();
    return TDMLocalBaseUpdateDataset::ApplyUpdates(QStringLiteral("profile"));
}

// Counts only a result above 0 as saved; 0 or a negative result gives false.
bool TDMLocalNewProfile::SaveProfile()
{
    return ApplyUpdates({}) > 0;
}

// Rebuilds the copies of all travelers, whichever one changed. Removal comes first, or each copy
// would appear twice. The traveler list ends on its first row, so a caller that needs its place
// must find it again.
void TDMLocalNewProfile::RefreshTravelerChanges(qint64 PassengerNo)
{
    Q_UNUSED(PassengerNo);
    removeTravelerCopies();
    appendTravelerCopies();
}

void TDMLocalNewProfile::SetPrimaryCommunication(DataSet &CommCDS, bool ProfileLevel)
{
    Rules::setPrimaryCommunication(CommCDS, ProfileLevel);
}

void TDMLocalNewProfile::SetPrimaryTraveler(DataSet &TravelerCDS)
{
    Rules::setPrimaryTraveler(TravelerCDS);
}

// Copies a traveler of another profile into the lists here. The other profile is loaded into a
// module of its own, so the one being edited is not replaced, and that load is not logged as a
// view.
void TDMLocalNewProfile::LinkPassenger(qint64 LinkedProfileNo, qint64 LinkedPassengerNo)
{
    auto other = CreateClientDM<TDMLocalNewProfile>(&DMAppServerClient());
    other->LoadProfile(LinkedProfileNo, false);
    const Rules::TravelerLists theirs{other->ProfilePassengerCDS(), other->ProfilePassengerCCCDS(),
                                      other->ProfilePassengerCommCDS()};
    // The display copies are rebuilt only when a traveler was really added, since the new one's
    // cards and communications are not yet in the profile's lists.
    if (Rules::copyLinkedTraveler(theirs, {m_passengers, m_passengerCards, m_passengerComms}, LinkedPassengerNo))
        RefreshTravelerChanges();
}

// Links a traveler to a profile directly on the server, without touching the record loaded here.
void TDMLocalNewProfile::SilentLinkProfilePassenger(qint64 ProfNo, qint64 PassNo)
{
    auto other = CreateClientDM<TDMLocalNewProfile>(&DMAppServerClient());
    other->LoadProfile(ProfNo, false);
    // A traveler already listed in that profile is not linked a second time.
    if (other->ProfilePassengerCDS().locate(TravelerKey, {PassNo}))
        return;
    forward(NPM::SilentLinkProfilePassenger, ProfNo, PassNo);
}

// The card's owner is the traveler when a number above 0 is given, else the profile: profile 12
// with traveler 0 passes 12, with traveler 40 it passes 40.
QString TDMLocalNewProfile::DecryptCCNo(qint64 CCRecNo, qint64 ProfileRecNo, qint64 PassengerRecNo, DataSet &CardCDS)
{
    Q_UNUSED(CardCDS);
    return TDMLocalBaseUpdateDataset::DecryptCCNo(CCRecNo, PassengerRecNo > 0 ? PassengerRecNo : ProfileRecNo);
}

// Asking for a client loads that profile into this module, replacing the record held before, so do
// not call it on a module with unsaved edits. The answer is one member dataset reused by each
// call: a later call changes what an earlier caller sees.
DataSet &TDMLocalNewProfile::GetAgentOnlyDataset(qint64 ClientNo)
{
    if (ClientNo != 0) {
        LoadProfile(ClientNo, false);
        CopyToClientDataset(m_agents, m_agentsOnly);
    } else if (m_agentsOnly.isActive()) {
        // Client 0 empties a list left by an earlier call; a list that was never opened is
        // answered closed.
        emptyDataSet(m_agentsOnly);
    }
    return m_agentsOnly;
}

// ---------------------------------------------------------------------------
// Server questions, changes and exports

QString TDMLocalNewProfile::GetBankNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    // This method and those after it pass their arguments to the server method of the same name
    // and keep nothing here, so they do not depend on which profile is loaded.
    return forward(NPM::GetBankNumbers, ProfileNo, InvoiceNo);
}

QString TDMLocalNewProfile::GetCCNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    return forward(NPM::GetCCNumbers, ProfileNo, InvoiceNo);
}

// The account numbers, rate and branch come back through the reference parameters.
void TDMLocalNewProfile::GetGLNumbers(qint64 ProfileNo, qint64 &GL1, qint64 &GL2, int &GL2Rate, qint64 &GLBranchNo)
{
    forward(NPM::GetGLNumbers, ProfileNo, GL1, GL2, GL2Rate, GLBranchNo);
}

qint64 TDMLocalNewProfile::GetUnappliedBalance(qint64 ProfileNo)
{
    return forward(NPM::GetUnappliedBalance, ProfileNo);
}

void TDMLocalNewProfile::AddGroupsToProfiles(const QString &NewValue, const QList<qint64> &RecNoList)
{
    forward(NPM::AddGroupsToProfiles, NewValue, RecNoList);
}

QString TDMLocalNewProfile::GetProfileProvince(qint64 ProfileNo, QString &ProfileName)
{
    return forward(NPM::GetProfileProvince, ProfileNo, ProfileName);
}

void TDMLocalNewProfile::GetAgentRateInfo(qint64 AgentNo, const QString &AgentType, int TrTyp, int &Rate,
                                          qint64 &Amount, int &ProfileInsideRate, int &ProfileOutsideRate,
                                          int &TTInsideRate, int &TTOutsideRate, qint64 &TTInsideAmt,
                                          qint64 &TTOutsideAmt, QString &InterfaceID)
{
    // The arguments are matched by position, and many share a type, so two swapped rates or
    // amounts would still compile; keep the order the same as in the server method.
    forward(NPM::GetAgentRateInfo, AgentNo, AgentType, TrTyp, Rate, Amount, ProfileInsideRate, ProfileOutsideRate,
            TTInsideRate, TTOutsideRate, TTInsideAmt, TTOutsideAmt, InterfaceID);
}

bool TDMLocalNewProfile::ProfileHasClientAgents(qint64 ProfileNo)
{
    return forward(NPM::ProfileHasClientAgents, ProfileNo);
}

bool TDMLocalNewProfile::CheckInterfaceID(const QString &ID, const QString &ProfileType, qint64 ProfileNo)
{
    return forward(NPM::CheckInterfaceID, ID, ProfileType, ProfileNo);
}

qint64 TDMLocalNewProfile::FindProfileByID(const QString &ID, const QString &ProfileType, bool IsAirlineProfile)
{
    return forward(NPM::FindProfileByID, ID, ProfileType, IsAirlineProfile);
}

void TDMLocalNewProfile::GetRateInfo(qint64 ProfileNo, int &Rate1, int &Rate2, QString &InterfaceID, int TravelTypeNo)
{
    forward(NPM::GetRateInfo, ProfileNo, Rate1, Rate2, InterfaceID, TravelTypeNo);
}

// The name stays out of the server call, so the texts that come back rest on the number alone.
// They return through the two reference parameters.
void TDMLocalNewProfile::CheckDeleteProfile(qint64 ProfileNo, const QString &ProfileName, QString &ErrorMsg,
                                            QString &WarningMsg)
{
    Q_UNUSED(ProfileName);
    forward(NPM::CheckDeleteProfile, ProfileNo, ErrorMsg, WarningMsg);
}

QString TDMLocalNewProfile::ProfileToJSON(qint64 ProfileNo)
{
    return forward(NPM::ProfileToJSON, ProfileNo);
}

QString TDMLocalNewProfile::TravelerToJSON(qint64 ProfileNo, qint64 TravelerNo)
{
    return forward(NPM::TravelerToJSON, ProfileNo, TravelerNo);
}
