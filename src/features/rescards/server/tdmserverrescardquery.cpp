/*
 * Turns the request's parameters into one search statement over ResCard R, joining the
 * reservation, provider, profile, destination and passenger tables where a criterion or a
 * requested column reads them. Before a data request runs, prepareLists executes the nested
 * criteria and the change history, which leave lists of keys; PrepareQuery writes a chunk of each
 * list into the statement and ExecuteMainQuery repeats the statement over the chunk combinations.
 * AfterGetData then drops excluded rows, fills the calculated status columns and empties the
 * lists. The lists, their chunk indexes and m_listsPrepared belong to one request and must not
 * survive into the next. RunQueryJSON decides beforehand whether a request needs that whole
 * sequence, the dataset path.
 */
#include "features/rescards/server/tdmserverrescardquery.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/tdmserverhistory.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "features/query/server/nestedqueries.h"
#include "features/rescards/model/rescardstables.h"
#include "server/querycolumns.h"

#include <array>

namespace {

/// The nine "<stem>NoN" category and "<stem>ValueN" value parameters of a more-field search, named once.
struct MoreFieldParamNames
{
    // `stem` is the parameter name up to "No" or "Value"; the names built here must equal those
    // AddParamDefs declares, or the search would ask for unknown parameters.
    explicit MoreFieldParamNames(const QString &stem)
    {
        // The index counts from 0 and the names from 1: stem "resCardMoreField" with n = 0 gives
        // "resCardMoreFieldNo1" and "resCardMoreFieldValue1", with n = 8 the pair ending in 9.
        for (size_t n = 0; n < category.size(); ++n) {
            category[n] = stem + QStringLiteral("No") + QString::number(n + 1);
            value[n] = stem + QStringLiteral("Value") + QString::number(n + 1);
        }
    }
    // Entries with the same index form one criterion: category[n] names the category parameter,
    // value[n] the text to find in it.
    std::array<QString, 9> category;
    std::array<QString, 9> value;
};

// The SQL texts below write "R." literally, so changing this constant alone would leave them
// pointing at an alias that no longer exists.
const QString Alias = QStringLiteral("R");

// A numeric zero keeps the sums whole hundredths in every dialect (the macro's text zero made them text).
const QString ConfirmedTotalSQL = QStringLiteral(
    "(select Coalesce(Sum(RCR.calctotalfare), 0) from RescardReservation RCR where   RCR.Rescard_LinkNo=R.ResCardNo "
    "and RCR.ResConfStatus_LinkNo+0=2)");
// Adds up the bookings of the card's reservations, leaving out pay status 'V'. Coalesce turns "no
// booking" into 0, so that the balance column can subtract it without becoming null.
const QString InvoicedTotalSQL = QStringLiteral(
    "(select Coalesce(Sum(B.TotalFare), 0) from Booking B join RescardReservation RCR on "
    "RCR.ReservationNo=B.Reservation_LinkNo where RCR.Rescard_LinkNo=R.ResCardNo and B.ClientPayStatus_LinkCode<>'V')");
// Stays null for a card without an invoiced booking outside status 'V'. The resCardInvoiced
// criterion tests exactly this null, so a Coalesce here would make every card count as invoiced.
const QString InvoicedDateSQL = QStringLiteral(
    "(select min(I.IssueDate) from Booking B join RescardReservation RCR on RCR.ReservationNo=B.Reservation_LinkNo "
    "join Invoice I on I.InvoiceNo=B.Invoice_LinkNo where RCR.Rescard_LinkNo=R.ResCardNo and "
    "B.ClientPayStatus_LinkCode<>'V')");

// An entry names either the declared table its column belongs to or, for a name looked up by
// subselect, an explicit type and length. The prefix is more than style: displayNameOf takes the
// display word from it and PrepareQuery decides by it which tables to join, so a column that reads
// RR but is named "rc_..." would be selected without its join.
const QueryColumns::Column Columns[] = {
    {"rc_branch_LinkNo", RescardsTables::Rescard, "R.Branch_LinkNo"},
    {"rc_createDate", RescardsTables::Rescard, "R.CreateDate"},
    {"rc_tripStartDate", RescardsTables::Rescard, "R.TripStartDate"},
    {"rc_tripEndDate", RescardsTables::Rescard, "R.TripEndDate"},
    {"rc_tripTitle", RescardsTables::Rescard, "R.TripTitle"},
    {"rc_tripLocator", RescardsTables::Rescard, "R.TripLocator"},
    {"rc_groupName", RescardsTables::Rescard, "R.GroupName"},
    {"rc_destinationByRegion", RescardsTables::Rescard, "R.DestinationByRegion"},
    {"rc_tripSource", RescardsTables::Rescard, "R.TripSource"},
    {"rc_agentRemarks", RescardsTables::Rescard, "R.AgentRemarks"},
    {"rc_clientFeedback", RescardsTables::Rescard, "R.ClientFeedback"},
    {"rc_status", RescardsTables::Rescard, "R.Status"},
    {"rc_resCycle", RescardsTables::Rescard, "R.ResCycle"},
    {"rc_clientNo", RescardsTables::Rescard, "R.Profile_LinkNo"},
    {"rc_clientName", ftString, 150, "(Select Name From Profile Where ProfileNo=R.Profile_Linkno and Agency_LinkNo=R.Agency_LinkNo)"},
    {"rc_createAgent_LinkNo", RescardsTables::Rescard, "R.CreateAgent_LinkNo"},
    {"rc_createAgent_Name", ftString, 150, "(Select Name From Profile Where ProfileNo=R.CreateAgent_Linkno and Agency_LinkNo=R.Agency_LinkNo)"},
};

// Added after the money totals in CreateVelorFieldDefs. rc_destination is the exception among the
// "rc_" columns: it reads alias RD, which PrepareQuery joins for this column or for a destination
// search.
const QueryColumns::Column LaterColumns[] = {
    {"rc_billToAddress", RescardsTables::Rescard, "R.BillToAddress"},
    {"rc_shipToAddress", RescardsTables::Rescard, "R.ShipToAddress"},
    {"rc_useProfBillTo", RescardsTables::Rescard, "R.UseProfBillTo"},
    {"rc_useProfShipTo", RescardsTables::Rescard, "R.UseProfShipTo"},
    {"rc_destination", RescardsTables::RescardDestination, "RD.Destination"},
};

// Holds two groups, "pr_" columns on alias P and "rsv_" columns on alias RR, whose joins follow
// from the prefix. Agent and vendor names come from subselects with aliases of their own (PA, PV),
// so they neither collide with P nor add another join.
const QueryColumns::Column ProfileColumns[] = {
    {"pr_isActive", ProfilesTables::Profile, "P.IsActive"},
    {"pr_profileNo", ProfilesTables::Profile, "P.ProfileNo"},
    {"pr_profileType_LinkCode", ProfilesTables::Profile, "P.ProfileType_LinkCode"},
    {"pr_name", ProfilesTables::Profile, "P.Name"},
    {"pr_interfaceID", ProfilesTables::Profile, "P.InterfaceID"},
    {"pr_firstName", ProfilesTables::Profile, "P.FirstName"},
    {"pr_middleName", ProfilesTables::Profile, "P.MiddleInit"},
    {"pr_lastName", ProfilesTables::Profile, "P.LastName"},
    {"pr_courtesyTitle", ProfilesTables::Profile, "P.CourtesyTitle"},
    {"pr_creationDate", ProfilesTables::Profile, "P.CreationDate"},
    {"pr_createBy", ProfilesTables::Profile, "P.CreateBy"},
    {"pr_webId", ProfilesTables::Profile, "P.WebID"},
    {"pr_webPassword", ProfilesTables::Profile, "P.Webpassword"},
    {"pr_additionalName", ProfilesTables::Profile, "P.AdditionalName"},
    {"pr_modifyBy", ProfilesTables::Profile, "P.ModifyBy"},
    {"pr_modifyDateTime", ProfilesTables::Profile, "P.ModifyDateTime"},
    {"pr_primaryAgent_Name", ftString, 150, "(select Name from Profile PA where PA.ProfileNo=P.PrimaryAgent_LinkNo and PA.Agency_LinkNo=P.Agency_LinkNo)"},
    {"pr_referredBy", ProfilesTables::Profile, "P.ReferredBy"},
    {"pr_salutation", ProfilesTables::Profile, "P.Salutation"},
    {"rsv_reservationNo", RescardsTables::RescardReservation, "RR.ReservationNo"},
    {"rsv_calcTotalBase", RescardsTables::RescardReservation, "RR.CalcTotalBase"},
    {"rsv_calcTotalComm", RescardsTables::RescardReservation, "RR.CalcTotalComm"},
    {"rsv_calcTotalTax", RescardsTables::RescardReservation, "RR.CalcTotalTax"},
    {"rsv_calcTotalFare", RescardsTables::RescardReservation, "RR.CalcTotalFare"},
    {"rsv_resConfStatus_LinkNo", RescardsTables::RescardReservation, "RR.ResConfStatus_LinkNo"},
    {"rsv_confirmationNumber", RescardsTables::RescardReservation, "RR.ConfirmationNumber"},
    {"rsv_travelCategory_LinkNo", RescardsTables::RescardReservation, "RR.TravelCategory_LinkNo"},
    {"rsv_vendor", ftString, 150, "(select Name from Profile PV where PV.ProfileNo=RR.Vendor_LinkNo and PV.Agency_LinkNo=RR.Agency_LinkNo)"},
    {"rsv_resDate", RescardsTables::RescardReservation, "RR.ResDate"},
    {"rsv_depositDueDate", RescardsTables::RescardReservation, "RR.DepositDueDate"},
    {"rsv_finalPymntDueDate", RescardsTables::RescardReservation, "RR.FinalPymntDueDate"},
};

// rsv_invoicedCommission has no Coalesce and is null, not 0, for a reservation without a countable
// booking. rpa_passname reads the joined travelers and can repeat a card; the two lead names take
// one traveler by subselect, the lowest SortNo with the key deciding between equals, and so add no
// rows.
const QueryColumns::Column ProviderColumns[] = {
    {"rsv_invoicedCommission", MoneyUnit::Cents,
     "(   Select Sum(CommAmt) From Booking B   where B.Reservation_LinkNo=RR.ReservationNo and     "
     "B.ClientPayStatus_LinkCode<>'V' )"},
    {"prv_providerNo", RescardsTables::RescardProvider, "RP.ProviderNo"},
    {"prv_allocatedTotalFare", MoneyUnit::Cents, "(RP.BASE + RP.TAX)"},
    {"prv_startDate", RescardsTables::RescardProvider, "RP.StartDate"},
    {"prv_endDate", RescardsTables::RescardProvider, "RP.EndDate"},
    {"prv_name", RescardsTables::RescardProvider, "RP.ServiceProviderName"},
    {"prv_travelCategory_LinkNo", RescardsTables::RescardProvider, "RP.TravelCategory_LinkNo"},
    {"rpa_passname", RescardsTables::RescardPassengers, "RPA.PassName"},
    {"rc_leadPassname", ftString, 150,
     "(select first 1 RPL.PassName from ResCardPassengers RPL where RPL.ResCard_LinkNo=R.ResCardNo "
     "order by RPL.SortNo, RPL.ResCardPassengerNo)"},
    {"rsv_leadPassname", ftString, 150,
     "(select first 1 RPL.PassName from ResrvtnPassengers RVP join ResCardPassengers RPL on "
     "RPL.ResCardPassengerNo=RVP.ResCardPassenger_LinkNo where RVP.Reservation_LinkNo=RR.ReservationNo "
     "order by RPL.SortNo, RVP.ResrvtnPassengerNo)"},
};

// Answers the name shown to the user for a column. The three traveler names are tested first
// because the prefix rule further down would otherwise name them after their group.
QString displayNameOf(const QString &name)
{
    if (name == QLatin1String("rpa_passname"))
        return QStringLiteral("ResCardPassenger_PassengerName");
    if (name == QLatin1String("rc_leadPassname"))
        return QStringLiteral("ResCardPassenger_LeadPassengerName");
    if (name == QLatin1String("rsv_leadPassname"))
        return QStringLiteral("Reservation_LeadPassengerName");
    // The order of these entries does not matter, since the underscore keeps the prefixes apart:
    // "prv_name" does not start with "pr_", as its third letter is v.
    const struct
    {
        const char *prefix;
        const char *word;
    } words[] = {{"rc_", "ResCard"}, {"pr_", "Profile"}, {"rsv_", "Reservation"}, {"prv_", "Provider"},
                 {"rpa_", "ResCardPassenger"}};
    for (const auto &group : words) {
        if (name.startsWith(QLatin1String(group.prefix)))
            return QueryColumns::displayName(QLatin1String(group.word), name);
    }
    // A name outside the five groups, such as the key "resCardNo", gets an empty display name.
    return {};
}

// Declares the four fields behind a "created or modified" answer: two hidden change-log times
// computed by SQL, and two calculated fields that stay without a value until fillStatusColumns
// derives them from those times. The callers choose the names of the hidden pair, and PrepareQuery
// and fillStatusColumns must use the same ones.
void addStatusColumns(TVelorFieldDefs &defs, const QString &prefix, const QString &created, const QString &updated,
                      const QString &table, const QString &alias, const QString &key, const QString &fromParam,
                      const QString &toParam)
{
    // The leading flag of changeLogStatusSQL picks the creation entry when true and the update
    // entry when false. Both are limited by the from and to parameters given here, so the times
    // belong to the period searched for.
    QueryColumns::add(defs, created, ftDateTime, 0,
                      QueryColumns::changeLogStatusSQL(true, table, alias, key, fromParam, toParam))
        .SetFlags(tffHidden | tffSelectOnly);
    QueryColumns::add(defs, updated, ftDateTime, 0,
                      QueryColumns::changeLogStatusSQL(false, table, alias, key, fromParam, toParam))
        .SetFlags(tffHidden | tffSelectOnly);
    // A calculated field has no SQL of its own; its value is written into the fetched rows.
    defs.Add(prefix + QStringLiteral("StatusDateTime"), ftDateTime, tffCalculated)
        .SetDisplayName(displayNameOf(prefix + QStringLiteral("StatusDateTime")));
    TVelorFieldDef &status = defs.Add(prefix + QStringLiteral("modifyStatus"), ftInteger, tffCalculated);
    status.SetDisplayName(displayNameOf(prefix + QStringLiteral("modifyStatus")));
    status.SetDescription(QStringLiteral("0 = Created, 1 = Modified"));
}

// Pairs of parameter name and column. AddParamDefs declares a text parameter for each pair and
// addReservationConditions compares it, so one new line here makes a complete criterion.
const char *const UpperReservationParams[][2] = {
    {"reservationConfirmationNumber", "RR.ConfirmationNumber"},
    {"reservationLocator", "RR.RecordLocator"},
    {"reservationPromoID", "RR.PromoID"},
    {"reservationGroupRateCode", "RR.GroupRateCode"},
    {"reservationGroupID", "RR.GroupID"},
    {"reservationSourceOfBooking", "RR.SourceOfBooking"},
};

} // namespace

/// What the conditions of one statement need joined.
struct TdmServerResCardQuery::Conditions
{
    // The alias P is read by a condition or column and must be joined.
    bool profile = false;
    // Makes the profile join an inner one. It is looked at only inside the test of `profile`, so
    // both must be set.
    bool profileInner = false;
    bool reservation = false;
    // Makes the reservation join inner and adds the agency to its ON clause. Without `reservation`
    // it has no effect; addReservationConditions can set it alone because its closing count sets
    // the other flag.
    bool reservationInner = false;
    // The provider join reaches the card through RR, so whoever sets this must see that
    // `reservation` is set as well.
    bool provider = false;
};

TdmServerResCardQuery::TdmServerResCardQuery() = default;

TdmServerResCardQuery::~TdmServerResCardQuery() = default;

QString TdmServerResCardQuery::GetTableName() const
{
    return QStringLiteral("ResCard");
}

QString TdmServerResCardQuery::GetTableAlias() const
{
    return Alias;
}

QString TdmServerResCardQuery::GetPrimaryKeyFields() const
{
    return QStringLiteral("resCardNo");
}

// Declares the result columns in a fixed sequence: key, card columns, totals, later card columns,
// card status, invoice date, profile and reservation columns, reservation status, provider
// columns. Statements that look a field up with FindField must come after the one that adds it, as
// the answer is used without a test.
void TdmServerResCardQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetName(QStringLiteral("resCardQuery"));
    defs.SetTableName(QStringLiteral("ResCard"));
    defs.SetTableAlias(Alias);
    QueryColumns::add(defs, QStringLiteral("resCardNo"), RescardsTables::Rescard, QStringLiteral("R.ResCardNo"))
        .SetFlags(tffPKField | tffSelectOnly);
    QueryColumns::addColumns(defs, Columns, displayNameOf);
    // Long text needs a cast to be compared in a SELECT DISTINCT, which PrepareQuery asks for as
    // soon as a joined table can repeat the card.
    defs.FindField(QStringLiteral("rc_agentRemarks"))
        ->SetDistinctSQL(QStringLiteral("%DistinctVarCharCast(R.AgentRemarks)%"));
    defs.FindField(QStringLiteral("rc_clientFeedback"))
        ->SetDistinctSQL(QStringLiteral("%DistinctVarCharCast(R.ClientFeedback)%"));
    // The totals share one unit, hundredths, so that the balance is an exact difference of two
    // whole numbers.
    const auto add = [&defs](const char *name, const QString &sql) {
        QueryColumns::addMoney(defs, QLatin1String(name), MoneyUnit::Cents, sql, displayNameOf(QLatin1String(name)));
    };
    add("rc_confirmedTotal", ConfirmedTotalSQL);
    add("rc_invoicedTotal", InvoicedTotalSQL);
    // Confirmed reservations of 1,200.00 and countable bookings of 450.00 give 120000 - 45000 =
    // 75000 hundredths, a balance of 750.00. More booked than confirmed gives a negative balance;
    // a card with neither gives 0.
    add("rc_balance", u'(' + ConfirmedTotalSQL + QStringLiteral(" - ") + InvoicedTotalSQL + u')');
    // Derives the commission total by swapping the column name in the fare total. The replacement
    // is case-sensitive: if ConfirmedTotalSQL were respelled with capitals, nothing would be
    // replaced and this column would silently show fares.
    add("rc_confirmedTotalComm", QString(ConfirmedTotalSQL).replace(QStringLiteral("calctotalfare"),
                                                                     QStringLiteral("calctotalcomm")));
    QueryColumns::addColumns(defs, LaterColumns, displayNameOf);
    addStatusColumns(defs, QStringLiteral("rc_"), QStringLiteral("rc_statusCreated"), QStringLiteral("rc_statusUpdated"),
                     QStringLiteral("RESCARD"), QStringLiteral("R"), QStringLiteral("ResCardNo"),
                     QStringLiteral("modifyDateFrom"), QStringLiteral("modifyDateTo"));
    // Replaces the name addStatusColumns has just derived from the prefix, so it has to follow
    // that call.
    defs.FindField(QStringLiteral("rc_StatusDateTime"))->SetDisplayName(QStringLiteral("ResCard_StatusDateTime"));
    QueryColumns::add(defs, QStringLiteral("rc_invoicedDate"), ftDate, 0, InvoicedDateSQL,
                      QStringLiteral("ResCard_InvoicedDate"));
    QueryColumns::addColumns(defs, ProfileColumns, displayNameOf);
    // The second hidden name is spelled with a capital S here, unlike its "rc_" counterpart.
    // PrepareQuery and fillStatusColumns repeat this spelling, so change it in the three places
    // together.
    addStatusColumns(defs, QStringLiteral("rsv_"), QStringLiteral("rsv_statusCreated"),
                     QStringLiteral("rsv_StatusUpdated"), QStringLiteral("RESCARDRESERVATION"), QStringLiteral("RR"),
                     QStringLiteral("ReservationNo"), QStringLiteral("reservationModifyDateFrom"),
                     QStringLiteral("reservationModifyDateTo"));
    QueryColumns::addColumns(defs, ProviderColumns, displayNameOf);
}

// Declares the criteria a request may set. `noChildDefs` leaves out the nested profile and
// activity queries, while the two history modules are made either way; prepareLists therefore
// accepts a module pointer that is null.
void TdmServerResCardQuery::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    // Declares a pair of bounds from one stem: "tripStartDate" gives "tripStartDateFrom" and
    // "tripStartDateTo". A type other than ftDateTime or ftInteger becomes a large integer.
    const auto range = [&params](const char *stem, FieldType type) {
        for (const char *end : {"From", "To"}) {
            const QString name = QLatin1String(stem) + QLatin1String(end);
            if (type == ftDateTime)
                params.AddDate(name);
            else if (type == ftInteger)
                params.AddInteger(name);
            else
                params.AddLargeInt(name);
        }
    };
    params.AddLargeInt(QStringLiteral("clientNo"));
    range("tripStartDate", ftDateTime);
    range("tripEndDate", ftDateTime);
    range("depositDueDate", ftDateTime);
    range("finalPayDate", ftDateTime);
    range("resCardNo", ftLargeint);
    params.AddString(QStringLiteral("travelerName"));
    params.AddLargeInt(QStringLiteral("createAgentNo"));
    params.AddString(QStringLiteral("status"));
    // The default of 1 is the same mode addResCardConditions falls back to when the parameter is
    // null; keep the two equal.
    params.AddStringCompare(QStringLiteral("resCycleCombo"), QStringLiteral("1"));
    params.AddString(QStringLiteral("resCycle"), true);
    for (const char *name : {"marketingSource", "tripName", "group"})
        params.AddString(QLatin1String(name));
    params.AddLargeInt(QStringLiteral("region"));
    params.AddString(QStringLiteral("destination"));
    params.AddString(QStringLiteral("locator"));
    params.AddString(QStringLiteral("activities"));
    params.AddLargeInt(QStringLiteral("branch"));
    range("confirmedTotalFare", ftLargeint);
    range("confirmedTotalComm", ftLargeint);
    params.AddString(QStringLiteral("modifyAction"), true, QStringLiteral("Create,Update"));
    range("modifyDate", ftDateTime);
    params.AddString(QStringLiteral("modifyBy"));
    params.AddBoolean(QStringLiteral("profileIsActive"));
    params.AddLargeInt(QStringLiteral("profilePrimaryAgent"));
    // These names are built a second time by MoreFieldParamNames, which also stops at nine. A
    // tenth criterion needs both places changed.
    for (int n = 1; n <= 9; ++n) {
        params.AddInteger(QStringLiteral("resCardMoreFieldNo%1").arg(n));
        params.AddString(QStringLiteral("resCardMoreFieldValue%1").arg(n));
    }
    for (int n = 1; n <= 9; ++n) {
        params.AddInteger(QStringLiteral("reservationMoreFieldNo%1").arg(n));
        params.AddString(QStringLiteral("reservationMoreFieldValue%1").arg(n));
    }
    params.AddBoolean(QStringLiteral("resCardInvoiced"));
    range("reservationInvoiceIssueDate", ftDateTime);
    params.AddBoolean(QStringLiteral("reservationInvoiced"));
    params.AddBoolean(QStringLiteral("reservationPulledFromInventory"));
    params.AddInteger(QStringLiteral("reservationTravelCategory"));
    params.AddLargeInt(QStringLiteral("reservationVendor"));
    range("reservationDate", ftDateTime);
    range("reservationDepositDueDate", ftDateTime);
    range("reservationFinalPymntDueDate", ftDateTime);
    for (const auto &item : UpperReservationParams)
        params.AddString(QLatin1String(item[0]));
    params.AddLargeInt(QStringLiteral("reservationHomeHost_LinkNo"));
    params.AddInteger(QStringLiteral("reservationBookingStatus"));
    params.AddString(QStringLiteral("reservationStatus"));
    params.AddString(QStringLiteral("reservationInvoiceOutOfKSP"));
    range("reservationDuration", ftInteger);
    range("reservationNoOfUnits", ftInteger);
    range("reservationNoOfPax", ftInteger);
    params.AddString(QStringLiteral("reservationInternationalInd"));
    range("reservationTotalFare", ftLargeint);
    range("reservationTotalComm", ftLargeint);
    params.AddString(QStringLiteral("reservationModifyAction"), true, QStringLiteral("Create,Update"));
    range("reservationModifyDate", ftDateTime);
    params.AddString(QStringLiteral("reservationModifyBy"));
    params.AddInteger(QStringLiteral("SPTravelCategory"));
    range("SPStartDate", ftDateTime);
    range("SPEndDate", ftDateTime);
    for (const char *name : {"SPDepartCityCode", "SPDepartCityName", "SPArriveCityCode", "SPArriveCityName",
                             "SPAirlineCode", "SPServiceProviderCode", "SPServiceProviderName", "SPCategory",
                             "SPDescription", "SPDeck", "SPCabinRoom", "SPDining"})
        params.AddString(QLatin1String(name));
    params.AddBoolean(QStringLiteral("SPSmoking"));
    range("SPAllocatedTotalFare", ftLargeint);
    range("SPAllocatedTotalComm", ftLargeint);
    if (!noChildDefs) {
        fdmProfileQuery = std::make_unique<TdmServerKSProfileQuery>();
        // The module is asked for by name and may not be there, in which case the activity
        // criteria are not declared at all. Two instances are needed because "has such activities"
        // and "has no such activities" can be asked in one request with different parameters.
        fdmActivityQuery = NestedQueries::Make(QStringLiteral("TdmServerActivityQuery"));
        fdmActivityQueryExclude = NestedQueries::Make(QStringLiteral("TdmServerActivityQuery"));
        params.AddChild(QStringLiteral("profileQuery"), &QueryColumns::nestedParamDefs(*fdmProfileQuery));
        if (fdmActivityQuery) {
            params.AddChild(QStringLiteral("activityQuery"), &QueryColumns::nestedParamDefs(*fdmActivityQuery));
            params.AddChild(QStringLiteral("activityQueryExclude"),
                            &QueryColumns::nestedParamDefs(*fdmActivityQueryExclude));
        }
    }
    // The modules must outlive this call: the parameter groups added below point into their
    // definitions.
    fdmResCardHistory = std::make_unique<TdmServerHistory>();
    fdmReservationHistory = std::make_unique<TdmServerHistory>();
    // Hidden because clients do not fill this group themselves; prepareLists copies
    // modifyDateFrom, modifyDateTo, modifyBy and modifyAction into it before the history is
    // searched.
    params.AddChild(QStringLiteral("ResCardHistory"), &QueryColumns::nestedParamDefs(*fdmResCardHistory))
        .SetFlags(tpfHidden);
    params.AddChild(QStringLiteral("ReservationHistory"), &QueryColumns::nestedParamDefs(*fdmReservationHistory))
        .SetFlags(tpfHidden);
}

// ---------------------------------------------------------------------------
// Conditions

bool TdmServerResCardQuery::compareUpper(const QString &column, const QString &paramName)
{
    // The trip locator does not go through this helper, as it passes true for the last argument.
    return AddUpperEqualsWhere(column, paramName, false);
}

bool TdmServerResCardQuery::dateRange(const QString &column, const QString &fromName, const QString &toName)
{
    // An unset range yields an empty condition. The reservation and provider criteria compare
    // Where().count() before and after, so an empty condition must not be counted or it would
    // force a join.
    return Where().add(BuildDateRangeCondition(column, GetParams(), fromName, toName, false));
}

bool TdmServerResCardQuery::numberRange(const QString &column, const QString &fromName, const QString &toName)
{
    return Where().add(BuildNumberRangeCondition(column, GetParams(), fromName, toName));
}

// Limits a login that may see only its own res cards to the agents it is allowed. Back-office
// logins and logins without that limit pass unrestricted.
void TdmServerResCardQuery::addOwnResCardsRestriction()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.AppType() == LoginProgram::BackOffice || !session.KSUserPermissions().ViewOwnResCardsOnly())
        return;
    const TKSUserPermissions &permissions = session.KSUserPermissions();
    // The restriction can be left out here because addResCardConditions adds R.CreateAgent_LinkNo
    // = createAgentNo itself, which is narrower. An agent outside the allowed ones does not return
    // here, so both conditions apply and no card can match.
    if (!ParamIsNull(QStringLiteral("createAgentNo"))
        && permissions.IsAgentInAllowedAgents(QueryColumns::number(*this, QStringLiteral("createAgentNo"))))
        return;
    const QString agents = permissions.AgentsAllowedCommaText();
    // The comparison is with the whole list as text. Allowed agents "12,15" and a primary agent of
    // 12 differ, giving In (12,15); allowed agents "12" and a primary agent of 12 are equal, so
    // the already bound parameter serves.
    if (GetParamAsString(QStringLiteral("profilePrimaryAgent")) != agents) {
        // The list holds numbers of the user's own settings only; without any agent nothing matches.
        Where().add(QStringLiteral("R.CreateAgent_LinkNo In (") + (agents.isEmpty() ? QStringLiteral("-1") : agents)
                    + u')');
    } else {
        Where().add(QStringLiteral("R.CreateAgent_LinkNo=:profilePrimaryAgent"));
    }
}

// Adds the criteria on the card itself. Travelers, due dates and sums are tested by subselects, so
// they need no join and cannot repeat a card; the destination is the one criterion that relies on
// a join made by PrepareQuery.
void TdmServerResCardQuery::addResCardConditions()
{
    Where().addIntParam(QStringLiteral("R.ResCardNo"), QStringLiteral("recNo"), 1);
    Where().addIntParam(QStringLiteral("R.Profile_LinkNo"), QStringLiteral("clientNo"), 1);
    dateRange(QStringLiteral("R.TripStartDate"), QStringLiteral("tripStartDateFrom"), QStringLiteral("tripStartDateTo"));
    dateRange(QStringLiteral("R.TripEndDate"), QStringLiteral("tripEndDateFrom"), QStringLiteral("tripEndDateTo"));
    // Both due-date ranges go into a single Exists, so one reservation has to meet both. A card
    // with a deposit due in May on one reservation and a final payment due in June on another is
    // not found by asking for May and June together. The inner RR is local to the subselect and
    // independent of an outer joined RR.
    const QString deposit = BuildDateRangeCondition(QStringLiteral("RR.DepositDueDate"), GetParams(),
                                                    QStringLiteral("depositDueDateFrom"),
                                                    QStringLiteral("depositDueDateTo"), false);
    const QString finalPay = BuildDateRangeCondition(QStringLiteral("RR.FinalPymntDueDate"), GetParams(),
                                                     QStringLiteral("finalPayDateFrom"),
                                                     QStringLiteral("finalPayDateTo"), false);
    const QString dueDates = JoinConditions({deposit, finalPay}, QStringLiteral("and"));
    if (!dueDates.isEmpty()) {
        Where().add(
            QStringLiteral("Exists (select * from ResCardReservation RR where RR.ResCard_LinkNo = R.ResCardNo and ")
            + dueDates + u')');
    }
    // The unqualified names inside the subselect belong to ResCardPassengers; R.ResCardNo ties it
    // to the card. Two matching travelers still give the card once.
    if (QueryColumns::hasValue(*this, QStringLiteral("travelerName"))) {
        Where().add(QStringLiteral("Exists (Select * from ResCardPassengers where ResCard_LinkNo=R.ResCardNo and ")
                    + Where().stringCompareCondition(QStringLiteral("PassName"), QStringLiteral("travelerName"), false,
                                                     true, false, scmEqual)
                    + u')');
    }
    Where().addIntParam(QStringLiteral("R.CreateAgent_LinkNo"), QStringLiteral("createAgentNo"), 1);
    // The status arrives as text. "0" selects the active cards, a negative number such as "-1"
    // adds no condition, and text that is not a whole number raises an error instead of quietly
    // searching without the criterion.
    if (QueryColumns::hasValue(*this, QStringLiteral("status"))) {
        bool ok = false;
        const int status = GetParamAsString(QStringLiteral("status")).trimmed().toInt(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' is not a valid integer value")
                                      .arg(GetParamAsString(QStringLiteral("status"))));
        if (status >= 0)
            Where().add(QStringLiteral("R.Status=:") + Where().values().add(QStringLiteral("status"), status));
    }
    // Searching for a blank or a filled cycle needs no text, so those two modes apply even when
    // resCycle is empty; the other modes are skipped without a text.
    const int cycleMode = ParamIsNull(QStringLiteral("resCycleCombo")) ? 1 : int(QueryColumns::number(*this, QStringLiteral("resCycleCombo")));
    if (QueryColumns::hasValue(*this, QStringLiteral("resCycle")) || cycleMode == scmBlank || cycleMode == scmNotBlank)
        Where().addStringCompare(QStringLiteral("R.ResCycle"), QStringLiteral("resCycle"),
                                 QStringLiteral("resCycleCombo"));
    compareUpper(QStringLiteral("R.TripSource"), QStringLiteral("marketingSource"));
    compareUpper(QStringLiteral("R.TripTitle"), QStringLiteral("tripName"));
    compareUpper(QStringLiteral("R.GroupName"), QStringLiteral("group"));
    Where().addIntParam(QStringLiteral("R.Region_LinkNo"), QStringLiteral("region"), 1);
    // Alias RD exists in the statement because PrepareQuery joins it when this same parameter has
    // a value. The two tests must stay in step, or the condition would name an unknown alias.
    compareUpper(QStringLiteral("RD.Destination"), QStringLiteral("destination"));
    AddUpperEqualsWhere(QStringLiteral("R.TripLocator"), QStringLiteral("locator"), true);
    Where().addIntParam(QStringLiteral("R.Branch_LinkNo"), QStringLiteral("branch"), 0);
    // Unlike the rc_confirmedTotal column this sum has no Coalesce: for a card without
    // reservations it is null, which fails a range comparison, so a lower bound of 0 does not
    // bring such a card in.
    const QString reservationSum =
        QStringLiteral("(select sum(%1) from rescardreservation where rescard_linkno=r.rescardno)");
    numberRange(reservationSum.arg(QStringLiteral("CalcTotalFare")), QStringLiteral("confirmedTotalFareFrom"),
                QStringLiteral("confirmedTotalFareTo"));
    numberRange(reservationSum.arg(QStringLiteral("CalcTotalComm")), QStringLiteral("confirmedTotalCommFrom"),
                QStringLiteral("confirmedTotalCommTo"));
}

// Adds the user-defined field criteria for cards and reservations, then the inventory and invoiced
// switches, and records the joins that the reservation ones need.
void TdmServerResCardQuery::addMoreFieldConditions(Conditions &conditions)
{
    // Every filled pair becomes an Exists of its own, because each value sits in a separate
    // ResCardMoreField row: asking for category 3 and category 7 in one subselect would look for a
    // row that has both. Answers whether a condition was added, which tells the caller if the
    // linked alias is read.
    const auto moreFields = [this](const MoreFieldParamNames &names, const QString &linkCondition) {
        bool added = false;
        for (size_t n = 0; n < names.category.size(); ++n) {
            const qint64 category = QueryColumns::number(*this, names.category[n]);
            // An unset category reads as not above 0, and its value text is then ignored.
            if (category <= 0)
                continue;
            // In the statement below the call to add stands left of `|| added` on purpose: the
            // other way round, the first success would skip the call for the remaining pairs and
            // lose their criteria.
            const QString &valueParam = names.value[n];
            // The category is an integer parameter of the request, written as a bound value.
            added = Where().add(QStringLiteral("Exists (Select * from ResCardMoreField where %1 and "
                                               "ResCardMoreFieldCat_LinkNo=:%2 and %3)")
                                    .arg(linkCondition, Where().values().add(QStringLiteral("MoreFieldCat"), category),
                                         Where().stringCompareCondition(QStringLiteral("FieldValue"), valueParam, false,
                                                                        true, false, scmEqual)))
                || added;
        }
        return added;
    };
    // Built on the first search and kept, since the names are the same for every request.
    static const MoreFieldParamNames resCardNames(QStringLiteral("resCardMoreField"));
    static const MoreFieldParamNames reservationNames(QStringLiteral("reservationMoreField"));
    moreFields(resCardNames, QStringLiteral("ResCard_LinkNo=R.ResCardNo"));
    // The reservation link reads alias RR, so the join is needed; the card link above reads R,
    // which is always there.
    if (moreFields(reservationNames, QStringLiteral("Reservation_LinkNo=RR.ReservationNo")))
        conditions.reservation = true;
    // A switch with three states: null adds nothing, true and false each add a test. As the join
    // is an outer one unless another criterion makes it inner, a card without reservations has a
    // null instance and meets the "is NULL" side.
    if (!ParamIsNull(QStringLiteral("reservationPulledFromInventory"))) {
        Where().add(GetParamAsBoolean(QStringLiteral("reservationPulledFromInventory"))
                        ? QStringLiteral("RR.InventoryInstance_LinkNo is not NULL")
                        : QStringLiteral("RR.InventoryInstance_LinkNo is NULL"));
        conditions.reservation = true;
        conditions.provider = true;
    }
    if (!ParamIsNull(QStringLiteral("resCardInvoiced"))) {
        Where().add(InvoicedDateSQL
                    + (GetParamAsBoolean(QStringLiteral("resCardInvoiced")) ? QStringLiteral(" is not null")
                                                                            : QStringLiteral(" is null")));
    }
}

// Adds the criteria that read alias RR directly, in contrast to the due dates of
// addResCardConditions, which work by subselect. Here the criteria meet on one joined row, so the
// same reservation has to satisfy them together.
void TdmServerResCardQuery::addReservationConditions(Conditions &conditions)
{
    // The need for the join is found by counting: whatever is added up to the closing comparison
    // sets `reservation`. A new RR criterion belongs between the two, or it must set the flag
    // itself.
    const int before = Where().count();
    for (const auto &item : UpperReservationParams)
        compareUpper(QLatin1String(item[1]), QLatin1String(item[0]));
    Where().addIntParam(QStringLiteral("RR.HomeHost_LinkNo"), QStringLiteral("reservationHomeHost_LinkNo"), 1);
    Where().addIntParam(QStringLiteral("RR.ResConfStatus_LinkNo"), QStringLiteral("reservationBookingStatus"), 1);
    compareUpper(QStringLiteral("RR.Status"), QStringLiteral("reservationStatus"));
    compareUpper(QStringLiteral("RR.InvoiceOutOfKSP"), QStringLiteral("reservationInvoiceOutOfKSP"));
    Where().addIntParam(QStringLiteral("RR.TravelCategory_LinkNo"), QStringLiteral("reservationTravelCategory"), 1);
    Where().addIntParam(QStringLiteral("RR.Vendor_LinkNo"), QStringLiteral("reservationVendor"), 1);
    dateRange(QStringLiteral("RR.ResDate"), QStringLiteral("reservationDateFrom"), QStringLiteral("reservationDateTo"));

    // The issue dates count as a criterion when both bounds are given, and then take the place of
    // reservationInvoiced: a booking on an invoice issued in the range implies an invoiced
    // reservation. With one bound or none, reservationInvoiced is looked at instead.
    const bool issueRange = !ParamIsNull(QStringLiteral("reservationInvoiceIssueDateFrom"))
        && !ParamIsNull(QStringLiteral("reservationInvoiceIssueDateTo"));
    if (issueRange) {
        Where().add(
            QStringLiteral("exists (Select * from Booking B Join Invoice I On I.InvoiceNo=B.Invoice_LinkNo Where ")
            + BuildDateRangeCondition(QStringLiteral("I.IssueDate"), GetParams(),
                                      QStringLiteral("reservationInvoiceIssueDateFrom"),
                                      QStringLiteral("reservationInvoiceIssueDateTo"), false)
            + QStringLiteral(" And I.Agency_LinkNo=RR.Agency_LinkNo And B.Reservation_LinkNo=RR.ReservationNo and "
                             "B.ClientPayStatus_LinkCode<>'V' and B.VendorPayStatus_LinkCode<>'V')"));
        conditions.reservationInner = true;
    } else if (!ParamIsNull(QStringLiteral("reservationInvoiced"))) {
        // Bookings voided on the client or the vendor side do not make a reservation invoiced.
        Where().add((GetParamAsBoolean(QStringLiteral("reservationInvoiced")) ? QStringLiteral("exists")
                                                                              : QStringLiteral("not exists"))
                    + QStringLiteral(" (select * from Booking B where B.Reservation_LinkNo=RR.ReservationNo and "
                                     "B.ClientPayStatus_LinkCode<>'V' and B.VendorPayStatus_LinkCode<>'V')"));
        // "Not exists" makes the inner join necessary: with an outer join, a card without
        // reservations would give a row of nulls for RR, no booking would match it, and the card
        // would appear among those with an uninvoiced reservation.
        conditions.reservationInner = true;
    }
    dateRange(QStringLiteral("RR.DepositDueDate"), QStringLiteral("reservationDepositDueDateFrom"),
              QStringLiteral("reservationDepositDueDateTo"));
    dateRange(QStringLiteral("RR.FinalPymntDueDate"), QStringLiteral("reservationFinalPymntDueDateFrom"),
              QStringLiteral("reservationFinalPymntDueDateTo"));
    numberRange(QStringLiteral("RR.Duration"), QStringLiteral("reservationDurationFrom"),
                QStringLiteral("reservationDurationTo"));
    numberRange(QStringLiteral("RR.NoOfUnits"), QStringLiteral("reservationNoOfUnitsFrom"),
                QStringLiteral("reservationNoOfUnitsTo"));
    numberRange(QStringLiteral("RR.NoOfPax"), QStringLiteral("reservationNoOfPaxFrom"), QStringLiteral("reservationNoOfPaxTo"));
    compareUpper(QStringLiteral("RR.Inter_LinkCode"), QStringLiteral("reservationInternationalInd"));
    numberRange(QStringLiteral("RR.CalcTotalFare"), QStringLiteral("reservationTotalFareFrom"),
                QStringLiteral("reservationTotalFareTo"));
    numberRange(QStringLiteral("RR.CalcTotalComm"), QStringLiteral("reservationTotalCommFrom"),
                QStringLiteral("reservationTotalCommTo"));
    if (Where().count() > before)
        conditions.reservation = true;
}

// Adds the criteria on alias RP. They are tested on one joined row, so a single provider has to
// meet them together.
void TdmServerResCardQuery::addProviderConditions(Conditions &conditions)
{
    const int before = Where().count();
    Where().addIntParam(QStringLiteral("RP.TravelCategory_LinkNo"), QStringLiteral("SPTravelCategory"), 1);
    dateRange(QStringLiteral("RP.StartDate"), QStringLiteral("SPStartDateFrom"), QStringLiteral("SPStartDateTo"));
    dateRange(QStringLiteral("RP.EndDate"), QStringLiteral("SPEndDateFrom"), QStringLiteral("SPEndDateTo"));
    // A code identifies the city, so it wins over the name: with both filled the name is not
    // compared. The arrival city and the service provider below follow the same rule.
    if (QueryColumns::hasValue(*this, QStringLiteral("SPDepartCityCode")))
        Where().add(QStringLiteral("RP.DepartCityCode = :SPDepartCityCode"));
    else
        compareUpper(QStringLiteral("RP.DepartCityName"), QStringLiteral("SPDepartCityName"));
    if (QueryColumns::hasValue(*this, QStringLiteral("SPArriveCityCode")))
        Where().add(QStringLiteral("RP.ArriveCityCode = :SPArriveCityCode"));
    else
        compareUpper(QStringLiteral("RP.ArriveCityName"), QStringLiteral("SPArriveCityName"));
    compareUpper(QStringLiteral("RP.AirlineCode"), QStringLiteral("SPAirlineCode"));
    if (QueryColumns::hasValue(*this, QStringLiteral("SPServiceProviderCode"))) {
        compareUpper(QStringLiteral("RP.ServiceProviderCode"), QStringLiteral("SPServiceProviderCode"));
    } else {
        // Without a code the provider name needs to match at its start only, while the other texts
        // here go through compareUpper.
        Where().addStringCompareMode(QStringLiteral("RP.ServiceProviderName"), QStringLiteral("SPServiceProviderName"),
                                     false, true, false, scmStartingWith);
    }
    const struct
    {
        const char *param;
        const char *column;
    } upper[] = {{"SPCategory", "RP.Category"},
                 {"SPDescription", "RP.Description"},
                 {"SPDeck", "RP.ShipDeck"},
                 {"SPCabinRoom", "RP.CabinRoom"},
                 {"SPDining", "RP.Dining"}};
    for (const auto &item : upper)
        compareUpper(QLatin1String(item.column), QLatin1String(item.param));
    // The flag is stored as 'T' or 'F'. A provider with a null flag matches neither answer; a null
    // parameter asks nothing.
    if (!ParamIsNull(QStringLiteral("SPSmoking")))
        Where().add(GetParamAsBoolean(QStringLiteral("SPSmoking")) ? QStringLiteral("RP.Smoking='T'")
                                                                   : QStringLiteral("RP.Smoking='F'"));
    // The same sum as the prv_allocatedTotalFare column, so the range applies to what the user
    // sees: base 100.00 and tax 20.00 are found as 120.00.
    numberRange(QStringLiteral("RP.Base+RP.Tax"), QStringLiteral("SPAllocatedTotalFareFrom"),
                QStringLiteral("SPAllocatedTotalFareTo"));
    numberRange(QStringLiteral("RP.Commission"), QStringLiteral("SPAllocatedTotalCommFrom"),
                QStringLiteral("SPAllocatedTotalCommTo"));
    // The provider join's ON clause reads RR.ReservationNo, so a provider criterion always brings
    // the reservation join with it.
    if (Where().count() > before) {
        conditions.provider = true;
        conditions.reservation = true;
    }
}

// ---------------------------------------------------------------------------
// Statement

QString TdmServerResCardQuery::PrepareQuery()
{
    // The conditions are gathered first and the FROM clause is built afterwards, because the
    // helpers note in `conditions` which tables they read. ExecuteMainQuery has set the chunk
    // indexes before this runs, and they select the keys written below.
    TdmServerBaseQuery::PrepareQuery();
    Conditions conditions;
    // Asking with a bare prefix covers a whole column group; the underscore keeps "pr_" from also
    // covering the "prv_" columns.
    const bool profileColumns = IsColumnRequested(QStringLiteral("pr_"));
    const bool providerColumns = IsColumnRequested(QStringLiteral("prv_"));
    const bool reservationColumns = IsColumnRequested(QStringLiteral("rsv_"));
    const bool destinationColumn = IsColumnRequested(QStringLiteral("rc_destination"));
    const bool passengerColumns = IsColumnRequested(QStringLiteral("rpa_"));

    // The change history restricts through lists only a data request builds; a record-number request
    // (nested criteria of another query) would silently drop the criteria.
    if (!m_listsPrepared && modificationCriteria())
        throw Exception(QStringLiteral("Modification criteria are not supported in nested res card criteria."));
    Where().add(QStringLiteral("R.Agency_LinkNo=:AgencyNo"));
    conditions.profile = Where().addYNParam(QStringLiteral("P.IsActive"), QStringLiteral("profileIsActive"));
    // A primary agent can only be matched on an existing profile, so the join may be inner; the
    // active test alone leaves it outer.
    if (Where().addIntParam(QStringLiteral("P.PrimaryAgent_LinkNo"), QStringLiteral("profilePrimaryAgent"), 1)) {
        conditions.profile = true;
        conditions.profileInner = true;
    }
    addOwnResCardsRestriction();
    addResCardConditions();
    addMoreFieldConditions(conditions);

    // Writes the keys from the index on, as many as one list in SQL may hold, and moves the index
    // past them. ExecuteMainQuery reads the moved index to learn whether another run is due.
    AddInRecNoWhere(m_profileRecNoList, QStringLiteral("R.Profile_LinkNo"), m_profileRecNoIndex);
    // The exclusion stays for every run of the request; AfterGetData removes what a list too long for SQL left in.
    if (!AddNotInRecNoWhere(m_excludeResCardRecNoList, QStringLiteral("R.ResCardNo")))
        AddInRecNoWhere(m_resCardRecNoList, QStringLiteral("R.ResCardNo"), m_resCardRecNoIndex);
    // The keys found in the reservation history name reservations, so cards without a joined
    // reservation can be dropped by an inner join.
    if (AddInRecNoWhere(m_reservationRecNoList, QStringLiteral("RR.ReservationNo"), m_reservationRecNoIndex)) {
        conditions.reservation = true;
        conditions.reservationInner = true;
    }
    addReservationConditions(conditions);
    addProviderConditions(conditions);
    // Applies the login's branch limits on top of the branch the request asked for. Its inputs are
    // part of the key built in AppendStatementInputs, which must follow if the restriction comes
    // to read something else.
    AddBranchRestriction(QStringLiteral("R.Branch_LinkNo"));

    // Provider columns count here too, since RP is reached through RR.
    conditions.reservation = conditions.reservation || reservationColumns || providerColumns;
    conditions.provider = conditions.provider || providerColumns;
    conditions.profile = conditions.profile || profileColumns;
    const bool destination = QueryColumns::hasValue(*this, QStringLiteral("destination"));

    QStringList from{QStringLiteral("ResCard R ")};
    // A destination search joins inner and within the agency, keeping cards with a matching
    // destination. When the column is merely shown, the outer join keeps cards that have no
    // destination.
    if (destination) {
        from << BuildJoinClause(QStringLiteral("ResCardDestination"), QStringLiteral("RD"),
                                QStringLiteral("RD.ResCard_LinkNo=R.ResCardNo and RD.Agency_LinkNo=:AgencyNo"), true);
    } else if (destinationColumn) {
        from << BuildJoinClause(QStringLiteral("ResCardDestination"), QStringLiteral("RD"),
                                QStringLiteral("RD.ResCard_LinkNo=R.ResCardNo"), false);
    }
    if (conditions.reservation) {
        from << BuildJoinClause(QStringLiteral("resCardReservation"), QStringLiteral("RR"),
                                conditions.reservationInner
                                    ? QStringLiteral("RR.ResCard_LinkNo=R.ResCardNo and RR.Agency_LinkNo=:AgencyNo")
                                    : QStringLiteral("RR.ResCard_LinkNo=R.ResCardNo"),
                                conditions.reservationInner);
    }
    if (conditions.profile) {
        from << BuildJoinClause(QStringLiteral("Profile"), QStringLiteral("P"), QStringLiteral("P.ProfileNo=R.Profile_LinkNo"),
                                conditions.profileInner);
    }
    // Has to follow the reservation join in the list, as its ON clause names RR. It is outer, so a
    // reservation without providers stays in the result unless a provider criterion drops it.
    if (conditions.provider) {
        from << BuildJoinClause(QStringLiteral("ResCardProvider"), QStringLiteral("RP"),
                                QStringLiteral("RP.Reservation_LinkNo=RR.ReservationNo"), false);
    }
    // Outer as well: a card without travelers stays with an empty name, while a card with several
    // travelers can appear once per traveler.
    if (passengerColumns) {
        from << BuildJoinClause(QStringLiteral("ResCardPassengers"), QStringLiteral("RPA"),
                                QStringLiteral("RPA.ResCard_LinkNo=R.ResCardNo"), false);
    }

    const auto requested = [this](const char *name) { return IsColumnRequested(QLatin1String(name)); };
    const auto given = [this](const char *name) { return !ParamIsNull(QLatin1String(name)); };
    // The calculated status fields are derived from the hidden change-log times, which the client
    // does not ask for by name. They are added when a status field is requested and the period has
    // at least one bound.
    QStringList extra;
    if ((requested("rc_modifyStatus") || requested("rc_StatusDateTime"))
        && (given("modifyDateFrom") || given("modifyDateTo")))
        extra << QStringLiteral("rc_statusCreated,rc_statusUpdated");
    if ((requested("rsv_modifyStatus") || requested("rsv_StatusDateTime"))
        && (given("reservationModifyDateFrom") || given("reservationModifyDateTo")))
        extra << QStringLiteral("rsv_statusCreated,rsv_StatusUpdated");
    // Must come before BuildSelectSQL, which writes the select list from the requested columns.
    AddIncludeColumns(extra.join(u','));

    // A joined reservation, destination or provider table can repeat the res card.
    if (conditions.reservation || destination || destinationColumn || conditions.provider)
        SetSelectDistinct(true);
    // The finished select is passed on for paging; tripStartPageAfterMark hands it back unchanged
    // unless the page follows a mark in trip-start order.
    return tripStartPageAfterMark(BuildSelectSQL(from.join(QStringLiteral("\r\n")), nullptr, SelectDistinct()));
}

bool TdmServerResCardQuery::AppendStatementInputs(QString &key)
{
    // A list of keys found by nested criteria or the change history is written into the statement, a chunk
    // per run.
    if (!m_profileRecNoList.isEmpty() || !m_resCardRecNoList.isEmpty() || !m_reservationRecNoList.isEmpty()
        || !m_excludeResCardRecNoList.isEmpty())
        return false;
    // The user's rights the restrictions read, each under the same conditions as they read it.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Starts the key with the login program and with whether the lists were prepared, as
    // PrepareQuery refuses modification criteria in the one case and accepts them in the other.
    const int appType = session.AppType();
    key += QString::number(appType) + (m_listsPrepared ? u'L' : u'-');
    if (appType != LoginProgram::BackOffice) {
        const TKSUserPermissions &permissions = session.KSUserPermissions();
        // Follows the branches of addOwnResCardsRestriction. For allowed agents "12,15", a
        // createAgentNo of 12 adds "OA", one of 20 adds "O-", and none adds "O", followed by the
        // list on a new line. If that method comes to depend on anything more, it has to be added
        // here too.
        if (permissions.ViewOwnResCardsOnly()) {
            key += u'O';
            if (!ParamIsNull(QStringLiteral("createAgentNo")))
                key += permissions.IsAgentInAllowedAgents(QueryColumns::number(*this, QStringLiteral("createAgentNo")))
                    ? u'A'
                    : u'-';
            key += u'\n' + permissions.AgentsAllowedCommaText();
        }
    }
    // The line break and letter before each branch list keep it from running into the agent list:
    // agents "12" followed by branches "3" must not give the same key as agents "123" without
    // branches.
    if (appType == 1)
        key += QStringLiteral("\nV") + session.VQZUserPermissions().AllowBranchList();
    else if (appType != LoginProgram::BackOffice && session.KSUserPermissions().UseBranchRestrictions())
        key += QStringLiteral("\nB") + session.KSUserPermissions().AllowedBranchesCommaText();
    return true;
}

QString TdmServerResCardQuery::tripStartPageAfterMark(const QString &sql)
{
    // The agency's trip-start index holds the res cards in this order: the page after a mark is read
    // from it without sorting, if the walk starts right at the mark.
    const QStringList order = SortExpressions();
    // The rewriting below appends text to `sql`, which works only for the plain select just built,
    // with nothing after its conditions. The sort must be exactly these two expressions; another
    // column or direction would not match the index order the seek relies on.
    if (StatementWindow().isEmpty() || sql != LastPlainSelect()
        || order != QStringList{QStringLiteral("R.TripStartDate"), QStringLiteral("R.ResCardNo")})
        return sql;
    const QString orderBy = QStringLiteral("\r\nOrder By ") + order.join(u',');
    // The appended seek is the first condition of the statement or a further one, and needs the
    // matching keyword.
    const QString where = LastPlainSelectHasWhere() ? QStringLiteral(" AND ") : QStringLiteral(" Where ");
    // Remembered so that the values SeekWindow binds can be told from those already there: with 5
    // before and 7 after, the values at 5 and 6 are the mark's start and card number.
    const int bound = Where().values().count();
    QString seek;
    const RowWindow rows = SeekWindow(sql + orderBy, seek);
    // Without a mark the statement is windowed as any other, which asks for the mark again and finds none.
    if (seek.isEmpty())
        return sql;
    // Tells the base class that the rows are limited in the text itself. It must not be reached
    // without a mark, because the unchanged statement returned above still has to be windowed.
    SetWindowInStatement();
    const TQueryParams &values = Where().values().params();
    // The split needs exactly the two mark values, start and card. If SeekWindow bound another
    // number, its own condition is used as it stands.
    if (values.size() != bound + 2)
        return sql + where + seek + orderBy + RowsClause(rows);
    // One condition "after the mark" (a later start, or the mark's start and a later card) bounds the walk
    // by the start alone: every card starting with the mark, up to it, would be read and dropped; so would
    // they for "a later start" alone, as the engine walks from a bound it excludes. Each half below is
    // bounded exactly by the index (the later starts from the next millisecond on, the precision the
    // starts are written and the mark is read with); each keeps no more than the window's rows, and the
    // two are merged in order. The bound comes last: of two lower bounds the engine walks from the last.
    const QString start = u':' + values.at(bound).name;
    const QString card = u':' + values.at(bound + 1).name;
    // The page may come entirely from one half, so each has to supply rows up to the end of the
    // window: for rows 21 to 40 both halves keep their first 40 and the outer clause picks 21 to
    // 40 of the merged order. Without a last row the halves stay unlimited.
    const QString firstRows = rows.last > 0 ? RowsClause(1, rows.last, 0) : QString();
    // With the mark at card 120 starting on 1 May at 00:00, this half gives the cards from 121 on
    // with that same start, and the other half the cards starting from 00:00:00.001 on.
    const QString sameStart = sql + where + QStringLiteral("R.TripStartDate = ") + start
        + QStringLiteral(" AND R.ResCardNo > ") + card + orderBy + firstRows;
    const QString laterStarts = sql + where + QStringLiteral("R.TripStartDate >= dateadd(1 millisecond to cast(")
        + start + QStringLiteral(" as timestamp))") + orderBy + firstRows;
    // Union All is enough, since a card's start is either the mark's or a later one and no row can
    // come from both halves. Each half sits in a select of its own to keep its order and row
    // limit, and the merged rows are sorted again because a union promises no order.
    return QStringLiteral("Select * from (\r\nSelect * from (\r\n") + sameStart
        + QStringLiteral("\r\n) D\r\nUnion All\r\nSelect * from (\r\n") + laterStarts + QStringLiteral("\r\n) L\r\n) M")
        + GetOrderByClause() + RowsClause(rows);
}

// ---------------------------------------------------------------------------
// Running

bool TdmServerResCardQuery::modificationCriteria()
{
    // One bound on either level is enough to count. The modifyAction parameters are left out: they
    // qualify a date or user criterion and ask for nothing by themselves.
    for (const char *name : {"modifyDateFrom", "modifyDateTo", "reservationModifyDateFrom", "reservationModifyDateTo"}) {
        if (!ParamIsNull(QLatin1String(name)))
            return true;
    }
    return QueryColumns::hasValue(*this, QStringLiteral("modifyBy")) || QueryColumns::hasValue(*this, QStringLiteral("reservationModifyBy"));
}

// Answers whether the search has to run. After true the lists stay filled for PrepareQuery and
// ExecuteMainQuery until AfterGetData empties them; after false nothing would empty them, so it is
// done here.
bool TdmServerResCardQuery::BeforeGetData()
{
    const bool run = prepareLists();
    if (!run) {
        // Nothing runs: no list of this request may restrict a later one.
        m_profileRecNoList.clear();
        m_resCardRecNoList.clear();
        m_reservationRecNoList.clear();
        m_excludeResCardRecNoList.clear();
        m_listsPrepared = false;
    }
    return run;
}

// Runs the nested criteria and leaves the keys they found in the lists. False means that a
// criterion found nothing, so no card can match and the main statement is not needed.
bool TdmServerResCardQuery::prepareLists()
{
    // Copies the request's modify parameters into the hidden history groups. This has to come
    // before the subqueries below, which read their criteria from those groups.
    QueryColumns::fillHistoryGroup(*this, QStringLiteral("ResCardHistory"), QStringLiteral("RESCARD"),
                                   QStringLiteral("modifyDateFrom"), QStringLiteral("modifyDateTo"),
                                   QStringLiteral("modifyBy"), QStringLiteral("modifyAction"));
    QueryColumns::fillHistoryGroup(*this, QStringLiteral("ReservationHistory"), QStringLiteral("RESCARDRESERVATION"),
                                   QStringLiteral("reservationModifyDateFrom"),
                                   QStringLiteral("reservationModifyDateTo"), QStringLiteral("reservationModifyBy"),
                                   QStringLiteral("reservationModifyAction"));
    m_profileRecNoList.clear();
    m_resCardRecNoList.clear();
    m_reservationRecNoList.clear();
    m_excludeResCardRecNoList.clear();
    m_profileRecNoIndex = m_resCardRecNoIndex = m_reservationRecNoIndex = 0;
    // Lets PrepareQuery accept modification criteria, which from here on are represented by the
    // lists.
    m_listsPrepared = true;
    if (!TdmServerBaseQuery::BeforeGetData())
        return false;
    // A module that was not created sets no restriction and counts as passed.
    const auto restrict = [this](TdmServerBaseQuery *module, const char *group, RecNoArray &list, const char *column) {
        return !module || ApplySubQuery(*module, QLatin1String(group), list, QLatin1String(column));
    };
    // The first criterion without a result ends the chain, which saves the remaining subqueries.
    // The card history and the activity criteria both work on m_resCardRecNoList; the reservation
    // history yields reservation keys and keeps its own list.
    if (!restrict(fdmResCardHistory.get(), "ResCardHistory", m_resCardRecNoList, "recNo")
        || !restrict(fdmReservationHistory.get(), "ReservationHistory", m_reservationRecNoList, "recNo")
        || !restrict(fdmProfileQuery.get(), "profileQuery", m_profileRecNoList, "profileNo")
        || !restrict(fdmActivityQuery.get(), "activityQuery", m_resCardRecNoList, "rc_resCardNo"))
        return false;
    // The answer is deliberately not tested: an exclusion that finds no activities excludes
    // nothing and is no reason to stop the search.
    if (fdmActivityQueryExclude) {
        ApplySubQuery(*fdmActivityQueryExclude, QStringLiteral("activityQueryExclude"), m_excludeResCardRecNoList,
                      QStringLiteral("rc_resCardNo"));
    }
    // Takes the excluded cards out of those already found; the answer decides whether anything is
    // left to search.
    return QueryColumns::subtractExcluded(m_resCardRecNoList, m_excludeResCardRecNoList);
}

void TdmServerResCardQuery::ExecuteMainQuery()
{
    // Every combination of one chunk of each list: profiles outermost, reservations innermost.
    int profileStart = 0;
    // The loops test at the end, so that a request with empty lists still runs once. If a chunk
    // held 1000 keys, 2500 profiles alone would give three runs, starting at 0, 1000 and 2000;
    // with 1500 reservations besides, each of the three would run twice, six in all.
    do {
        int profileNext = profileStart;
        int resCardStart = 0;
        do {
            int resCardNext = resCardStart;
            int reservationStart = 0;
            int reservationNext = 0;
            do {
                // A run moves all three indexes on, so they are set back to the current starts
                // before it. Otherwise the second reservation chunk would be combined with the
                // next profiles and not with the same ones.
                m_profileRecNoIndex = profileStart;
                m_resCardRecNoIndex = resCardStart;
                m_reservationRecNoIndex = reservationStart;
                TdmServerBaseQuery::ExecuteMainQuery();
                profileNext = m_profileRecNoIndex;
                resCardNext = m_resCardRecNoIndex;
                reservationNext = m_reservationRecNoIndex;
                // An index that did not move means the statement used no chunk of this list, and
                // another run would fetch the same rows again.
                if (reservationNext == reservationStart)
                    break;
                reservationStart = reservationNext;
            } while (reservationStart < m_reservationRecNoList.size());
            // Also ends the loop for a filled list that was not written: PrepareQuery leaves out
            // the card list when it writes the exclusion, and without this test the loop would not
            // end.
            if (resCardNext == resCardStart)
                break;
            resCardStart = resCardNext;
        } while (resCardStart < m_resCardRecNoList.size());
        if (profileNext == profileStart)
            break;
        profileStart = profileNext;
    } while (profileStart < m_profileRecNoList.size());
}

void TdmServerResCardQuery::AfterGetData()
{
    TdmServerBaseQuery::AfterGetData();
    DataSet &rows = MainCDSQuery();
    // A list longer than one SQL list can hold was not written as an exclusion, so the excluded
    // cards are still among the rows and are removed here. This must happen before the lists are
    // cleared below.
    if (m_excludeResCardRecNoList.size() > MaxInListCount)
        QueryColumns::deleteRowsWithKeys(rows, QStringLiteral("resCardNo"), m_excludeResCardRecNoList);
    const auto requested = [this](const char *name) { return IsColumnRequested(QLatin1String(name)); };
    const auto given = [this](const char *name) { return !ParamIsNull(QLatin1String(name)); };
    // The modify status is filled whenever it is requested, the date and time by itself only with
    // a bound on the period, as PrepareQuery fetches the hidden times under that condition.
    const bool rcStatus = requested("rc_modifyStatus");
    const bool rcDateTime = requested("rc_StatusDateTime") && (given("modifyDateFrom") || given("modifyDateTo"));
    const bool rsvStatus = requested("rsv_modifyStatus");
    const bool rsvDateTime = requested("rsv_StatusDateTime")
        && (given("reservationModifyDateFrom") || given("reservationModifyDateTo"));
    if (rcStatus || rcDateTime || rsvStatus || rsvDateTime)
        fillStatusColumns(rcStatus, rcDateTime, rsvStatus, rsvDateTime);
    // The request is over. Keys left here would restrict the next search, and a prepared flag left
    // set would let its modification criteria pass without lists.
    m_profileRecNoList.clear();
    m_resCardRecNoList.clear();
    m_reservationRecNoList.clear();
    m_excludeResCardRecNoList.clear();
    m_listsPrepared = false;
}

void TdmServerResCardQuery::fillStatusColumns(bool rcStatus, bool rcDateTime, bool rsvStatus, bool rsvDateTime)
{
    DataSet &rows = MainCDSQuery();
    const auto requested = [this](const char *name) { return IsColumnRequested(QLatin1String(name)); };
    // Filled in stored order: a row posted under a sort on a status column would move away from the walk.
    const QString order = rows.isActive() ? rows.indexFieldNames() : QString();
    // Taking the sort off and putting it back at the end is done only if there was one; a dataset
    // that is not open counts as unsorted.
    if (!order.isEmpty())
        rows.setIndexFieldNames({});
    if (rcStatus || rcDateTime) {
        // The last argument is the plain request for the column, not rcDateTime, so one walk over
        // the rows serves both fields when the status is what caused the call.
        QueryColumns::fillModifyStatus(rows, QStringLiteral("rc_statusCreated"), QStringLiteral("rc_statusUpdated"),
                                       QStringLiteral("rc_modifyStatus"), QStringLiteral("rc_StatusDateTime"), rcStatus,
                                       requested("rc_StatusDateTime"));
    }
    if (rsvStatus || rsvDateTime) {
        QueryColumns::fillModifyStatus(rows, QStringLiteral("rsv_statusCreated"), QStringLiteral("rsv_StatusUpdated"),
                                       QStringLiteral("rsv_modifyStatus"), QStringLiteral("rsv_StatusDateTime"),
                                       rsvStatus, requested("rsv_StatusDateTime"));
    }
    if (!order.isEmpty())
        rows.setIndexFieldNames(order);
}

// Answers the search as JSON. The dataset path goes through BeforeGetData and AfterGetData, so it
// is chosen for whatever depends on them: change-history criteria, nested criteria and calculated
// status columns. Other requests leave `useDatasetPath` as the caller set it.
QString TdmServerResCardQuery::RunQueryJSON(bool useDatasetPath)
{
    // The lists are emptied here as well, because the direct path does not pass through
    // prepareLists and would otherwise write keys of an earlier request into its statement.
    m_profileRecNoList.clear();
    m_resCardRecNoList.clear();
    m_reservationRecNoList.clear();
    m_excludeResCardRecNoList.clear();
    m_profileRecNoIndex = m_resCardRecNoIndex = m_reservationRecNoIndex = 0;
    bool datasetPath = useDatasetPath || modificationCriteria();
    // A nested group without values restricts nothing and does not need the longer path.
    for (const char *group : {"profileQuery", "activityQuery", "activityQueryExclude"})
        datasetPath = datasetPath || ChildParamsHaveValues(QLatin1String(group));
    if (!datasetPath) {
        // The column lists are read by PrepareQuery; here only to choose the path.
        ResetFilters();
        // The two StatusDateTime columns need no test of their own: AfterGetData fills them by
        // themselves only when the period has a bound, and a bound has already chosen the dataset
        // path through modificationCriteria.
        datasetPath = IsColumnRequested(QStringLiteral("rc_modifyStatus"))
            || IsColumnRequested(QStringLiteral("rsv_modifyStatus"));
    }
    // Kept in a named variable so that it lives until the base call has returned or thrown; an
    // unnamed one would be gone before the query starts.
    const QueryColumns::ListsPreparedReset listsReset(m_listsPrepared);
    return TdmServerBaseQuery::RunQueryJSON(datasetPath);
}
