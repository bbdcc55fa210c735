/*
 * Gathers what the PNR builder works on into plain structs, by running client modules over one
 * connection and walking their datasets row by row. Load fills a single Inputs: environment,
 * rules, settings, profile with travelers, then agent and branch, where later lookups use keys
 * found by earlier ones. LoadInvoice does the same for an invoice's bookings and ties a card
 * payment to a profile card, while FullCardNumber is a separate request for one card. The
 * datasets' cursors are shared state: the loops here rewind with first() and leave the cursor past
 * the last row.
 */
#include "features/pnrbuilder/client/pnrbuilderloader.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmselectpnrentryclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmpnrmergeclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/settings/client/pnrbuildervars.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/model/settingscolumns.h"

#include <map>

namespace LoaderRuleCols = ReferenceTables::PNRRuleCols;
namespace LoaderEntryCols = SettingsTables::PNREntryCols;
namespace LoaderProfileCols = ProfilesTables::ProfileCols;
namespace LoaderMarketingCols = ProfilesTables::MarketingCols;
namespace LoaderCardCols = ProfilesTables::CardCols;

namespace {

// Takes the rows in dataset order from the first one, whatever position the cursor had before. An
// empty dataset gives an empty vector.
std::vector<PnrRow> rowsOf(DataSet &rows)
{
    std::vector<PnrRow> result;
    // A negative record count is raised to 0 before the cast, since -1 as size_t would ask for an
    // enormous reservation. The count only sets the capacity; the loop decides how many rows are
    // taken.
    result.reserve(size_t(std::max(rows.recordCount(), 0)));
    for (rows.first(); !rows.eof(); rows.next())
        result.push_back(PnrRow::FromCurrent(rows));
    return result;
}

// True for exactly the letter T once blanks are trimmed: " T " counts, while "t", "Y" and an empty
// field are false.
bool flag(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column.toString()).asString().trimmed() == QLatin1String("T");
}

std::vector<PnrRule> rulesOf(DataSet &rows)
{
    std::vector<PnrRule> rules;
    rules.reserve(size_t(std::max(rows.recordCount(), 0)));
    for (rows.first(); !rows.eof(); rows.next()) {
        PnrRule rule;
        rule.crs = rows.fieldByName(LoaderRuleCols::CRS).asString();
        rule.fieldGroup = rows.fieldByName(LoaderRuleCols::FIELDGROUP).asString();
        rule.description = rows.fieldByName(LoaderRuleCols::DESCRIPTION).asString();
        rule.rule = rows.fieldByName(LoaderRuleCols::RULE).asString();
        rule.displayOnScreen = flag(rows, LoaderRuleCols::DISPLAYONSCREEN);
        rule.alwaysMove = flag(rows, LoaderRuleCols::ALWAYSMOVE);
        // This column says yes with "Y", so flag(), which looks for "T", would read it as false.
        rule.translateFormat = rows.fieldByName(LoaderRuleCols::TRANSLATEFORMAT).asString().trimmed() == QLatin1String("Y");
        rules.push_back(rule);
    }
    return rules;
}

} // namespace

namespace PnrBuilderLoader {

// Shared by the profile, its travelers, the agent and the branch. A dataset that is not open gives
// an empty list and is not read any further.
std::vector<PnrStoredEntry> StoredEntries(DataSet &rows)
{
    std::vector<PnrStoredEntry> entries;
    if (!rows.isActive())
        return entries;
    // The group column may be absent from `rows`. It is looked up once, before the loop, and where
    // it is missing each entry gets an empty group and the field is not asked for by name.
    const bool hasGroup = rows.findField(LoaderEntryCols::FieldGroup) != nullptr;
    for (rows.first(); !rows.eof(); rows.next()) {
        PnrStoredEntry entry;
        entry.crs = rows.fieldByName(LoaderEntryCols::CRS).asString();
        entry.entry = rows.fieldByName(LoaderEntryCols::Entry).asString();
        entry.fieldGroup = hasGroup ? rows.fieldByName(LoaderEntryCols::FieldGroup).asString() : QString();
        entry.displayOnScreen = flag(rows, LoaderEntryCols::DisplayOnScreen);
        entry.alwaysMove = flag(rows, LoaderEntryCols::AlwaysMove);
        entry.assignPosition = flag(rows, LoaderEntryCols::AssignPosition);
        entries.push_back(entry);
    }
    return entries;
}

// The steps depend on each other: the profile row supplies the number of the primary agent, and
// the login supplies the agent and branch numbers. Where such a number says there is none, that
// part of the result keeps its default.
PnrBuilderEngine::Inputs Load(TDMAppServerClient &connection, qint64 profileNo, const QString &loginName,
                              const QStringList &gdsNames)
{
    PnrBuilderEngine::Inputs inputs;
    const PNRBuilderVars &vars = PNRBuilderVars::Current();
    inputs.environment.edition = vars.DBCountryCode;
    inputs.environment.maskCreditCardNumbers = vars.MaskCreditCardNos;
    inputs.environment.defaultAreaCode = vars.DefAreaCode;
    inputs.environment.defaultCountryCode = vars.DefCountryCode;

    auto rules = CreateClientDM<TdmPNRRulesClient>(&connection);
    rules->LoadPNRRules();
    inputs.rules = rulesOf(rules->GetMainQueryDataset());

    auto settings = CreateClientDM<TdmPNRSettingsClient>(&connection);
    settings->Load();
    std::map<QString, PNRSettings> byName;
    for (const QString &gds : gdsNames) {
        // A system without settings gets no map entry. If a name is repeated in `gdsNames`, its
        // first entry stays, because emplace does not overwrite.
        if (const std::optional<PNRSettings> found = PNRSettings::ByCRS(settings->GetMainQueryDataset(), gds))
            byName.emplace(gds, *found);
    }
    // The map is moved into the lambda, so the lookup owns its data and still works after Load has
    // returned, without going back to the dataset. A system that was not listed, or had no
    // settings, answers nullopt.
    inputs.settings = [byName = std::move(byName)](const QString &gds) -> std::optional<PNRSettings> {
        const auto found = byName.find(gds);
        return found == byName.end() ? std::nullopt : std::optional<PNRSettings>(found->second);
    };

    auto merge = CreateClientDM<TdmPNRMergeClient>(&connection);
    // Has to run before the reads below, which take the profile row, cards, entries and travelers
    // from this module's datasets.
    merge->GetProfilePNR(profileNo);
    PnrProfileData &profile = inputs.profile;
    DataSet &profileRow = merge->GetMainQueryDataset();
    profileRow.first();
    profile.profile = PnrRow::FromCurrent(profileRow);
    merge->CacheProfMoreField(profile.moreFields, vars.ProfileMoreFieldCatCount);
    profile.addresses = rowsOf(merge->cdsAddress());
    profile.communications = rowsOf(merge->cdsComm());
    profile.cards = rowsOf(merge->cdsCard());
    DataSet &marketing = merge->cdsMarketing();
    for (marketing.first(); !marketing.eof(); marketing.next())
        profile.marketing << marketing.fieldByName(LoaderMarketingCols::MarketingValue).asString();
    profile.entries = StoredEntries(merge->cdsPNREntry());
    DataSet &travelers = merge->cdsPassenger();
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        PnrTraveler traveler;
        traveler.row = PnrRow::FromCurrent(travelers);
        // Read inside the loop, while the passenger cursor stands on this traveler, so that the
        // entries are stored with the row they are read for. Reading them once after the loop
        // would lose that pairing.
        traveler.entries = StoredEntries(merge->cdsPassEntry());
        profile.travelers.push_back(std::move(traveler));
    }

    PnrAgentData &agent = inputs.agent;
    // A login name held in the builder's variables takes precedence for the agent data, while the
    // lookup below uses the `loginName` argument.
    agent.loginName = vars.LoginName.isEmpty() ? loginName : vars.LoginName;
    TUserLoginInfo login;
    CreateClientDM<TdmSelectUserProfileClient>(&connection)->GetUserLoginInfo(loginName, login);
    agent.userName = login.Name;
    agent.loginAgentName = login.AgentName;
    const qint64 primaryAgent = profile.profile.number(LoaderProfileCols::PrimaryAgent_LinkNo);
    // A primary agent number of 0 or less means there is none; the request is skipped and both
    // primary agent fields stay as they were initialised.
    if (primaryAgent > 0) {
        TPrimAgentInfo primary;
        CreateClientDM<TdmSelectProfileClient>(&connection)->GetPrimAgentInfo(primaryAgent, primary);
        agent.primaryAgentName = primary.Name;
        agent.primaryAgentInterfaceId = primary.InterfaceID;
    }
    if (login.AgentNo > 0) {
        auto agentEntries = CreateClientDM<TdmSelectPNREntryClient>(&connection);
        agentEntries->PrepareQuery();
        // Set between PrepareQuery and RunQuery, so that the query runs with this agent's number.
        agentEntries->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(login.AgentNo);
        agentEntries->RunQuery();
        agent.agentEntries = StoredEntries(agentEntries->GetMainQueryDataset());
    }
    // Branch 0 is loaded like any other, unlike agent number 0 above, which counts as no agent. A
    // negative number skips the branch.
    if (login.AgentBranch >= 0) {
        auto branch = CreateClientDM<TdmBranchClient>(&connection);
        branch->LoadBranch(login.AgentBranch);
        DataSet &branchRow = branch->GetMainQueryDataset();
        // If no row is found for the branch number, hasBranch is false and neither the row nor the
        // stored entries are read.
        agent.hasBranch = !branchRow.isEmpty();
        if (agent.hasBranch) {
            agent.branch = PnrRow::FromCurrent(branchRow);
            agent.branchEntries = StoredEntries(branch->cdsPNREntry());
        }
    }
    return inputs;
}

// `paymentNo` decides where the number comes from. With paymentNo 812 the payment row 812 is
// asked, and `profileNo` and `cardRecNo` play no part; with paymentNo 0 and cardRecNo 5, card 5 of
// `profileNo` is asked.
QString FullCardNumber(TDMAppServerClient &connection, qint64 profileNo, const CreditCardInfo &card)
{
    if (card.paymentNo > 0) {
        auto payment = CreateClientDM<TDMLocalPayment>(&connection);
        return payment->DecryptPaymentCard(card.paymentNo);
    }
    auto profile = CreateClientDM<TDMLocalNewProfile>(&connection);
    // The qualified name calls the base class's DecryptCCNo directly, even if a derived class
    // hides or overrides it.
    return profile->TDMLocalBaseUpdateDataset::DecryptCCNo(card.cardRecNo, profileNo);
}

namespace {

// Copies one row of the invoice query, so the column names here must match that query. Agents and
// the profile card's data are not part of it; LoadInvoice adds them afterwards.
PnrInvoiceBooking invoiceBooking(const PnrRow &row)
{
    PnrInvoiceBooking b;
    b.invoiceNumber = row.text(u"INVOICENUMBER");
    b.issueDate = row.date(u"ISSUEDATE");
    b.invoiceGroup = row.text(u"INVOICEGROUP");
    b.remarks = row.text(u"REMARKS");
    b.itinInvRemarks = row.text(u"ITININVREMARKS");
    b.calcBaseFare = row.number(u"CALCBASEFARE");
    b.calcTotalTax = row.number(u"CALCTOTALTAXAMT");
    b.commAmt = row.number(u"COMMAMT");
    b.gstAmt = row.number(u"GSTAMT");
    b.clientGst = row.number(u"CLIENTGSTAMT");
    b.itinerary = row.text(u"ITINERARY");
    b.departDate = row.date(u"DEPARTDATE");
    b.returnDate = row.date(u"RETURNDATE");
    b.travelType = row.text(u"TRAVELTYPE");
    b.payMethod = int(row.number(u"PAYMETHOD_LINKNO"));
    // The column read as a number for payMethod is read again as text, as the starting value for
    // the caption. An empty text skips the caption call and stays empty.
    b.method = row.text(u"PAYMETHOD_LINKNO");
    if (!b.method.isEmpty())
        ResCardFuncs::PayMethodCaption(b.method, b.method);
    b.ckccNo = row.text(u"CKCCNO");
    b.paymentNo = row.number(u"PAYMENTNO");
    b.travelCategory = int(row.number(u"TRAVELCATEGORY_LINKNO"));
    b.confirmationNo = row.text(u"CONFIRMATIONNUMBER");
    b.startDate = row.date(u"STARTDATE");
    b.endDate = row.date(u"ENDDATE");
    b.noOfPax = int(row.number(u"NOOFPAX"));
    b.duration = int(row.number(u"DURATION"));
    b.noOfUnits = int(row.number(u"NOOFUNITS"));
    b.chargedAs = int(row.number(u"CHARGEDAS"));
    b.totalBase = row.number(u"TOTALBASE");
    b.totalTax = row.number(u"TOTALTAX");
    b.totalCommission = row.number(u"TOTALCOMMISSION");
    b.resDate = row.date(u"RESDATE");
    b.recordLocator = row.text(u"RECORDLOCATOR");
    b.sourceOfBooking = row.text(u"SOURCEOFBOOKING");
    b.status = row.text(u"STATUS");
    b.vendorName = row.text(u"NAME");
    b.interfaceId = row.text(u"INTERFACEID");
    b.vendorId = row.text(u"VENDORID");
    return b;
}

// Leaves a booking that was not paid by card untouched. For a card payment the mask and key are
// set before the search, so they are present even when no profile card matches; code and expiry
// are then left unset. The first matching card wins.
void addPayingCard(PnrInvoiceBooking &booking, const std::vector<PnrRow> &profileCards)
{
    if (!booking.IsCardPayment())
        return;
    // The payment keeps its number masked as stored; the same stored text is the same card here.
    booking.maskedCardNo = booking.ckccNo;
    booking.cardNumberKey = booking.ckccNo;
    for (const PnrRow &card : profileCards) {
        if (card.text(LoaderCardCols::CCNumber) == booking.ckccNo) {
            booking.profileCardCode = card.text(LoaderCardCols::CardCode);
            booking.cardExpDate = card.date(LoaderCardCols::ExpDate);
            return;
        }
    }
}

} // namespace

std::vector<PnrInvoiceBooking> LoadInvoice(TDMAppServerClient &connection, qint64 invoiceNo,
                                           const std::vector<PnrRow> &profileCards)
{
    auto select = CreateClientDM<TdmSelectInvoiceClient>(&connection);
    select->GetPNRInvoice(invoiceNo);
    DataSet &rows = select->GetMainQueryDataset();
    DataSet &agents = select->dsPNRBookAgent();
    std::vector<PnrInvoiceBooking> bookings;
    for (rows.first(); !rows.eof(); rows.next()) {
        PnrInvoiceBooking booking = invoiceBooking(PnrRow::FromCurrent(rows));
        // The agents are rewound and read again for each booking, while `rows` stands on that
        // booking's row.
        for (agents.first(); !agents.eof(); agents.next()) {
            booking.agents.push_back({agents.fieldByName(QStringLiteral("AGENTSTATUS_LINKCODE")).asString().trimmed(),
                                      agents.fieldByName(QStringLiteral("FIRSTNAME")).asString(),
                                      agents.fieldByName(QStringLiteral("LASTNAME")).asString(),
                                      agents.fieldByName(QStringLiteral("RATE")).asString()});
        }
        // Needs the payment fields that invoiceBooking has filled, and must come before the
        // booking is moved into the result.
        addPayingCard(booking, profileCards);
        bookings.push_back(std::move(booking));
    }
    return bookings;
}

} // namespace PnrBuilderLoader
