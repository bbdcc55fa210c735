/*
 * Holds the criteria of the travel history tab, saves and loads them, describes them in words and
 * writes them as SQL. Each value is registered in m_values with a name and a tag, and the loading,
 * resetting and "is anything set" code work on that registry. For SQL, the profile types decide
 * the way in: agents reach their history through AGENTBKG, vendors through BOOKING and the rest
 * through INVOICE. BuildFromJoin1b and BuildFromJoin3 choose the joins, addCriteria writes the
 * conditions for outer statements and sub-selects alike, and BuildClientSalesTotal adds a total
 * per client.
 */
#include "features/profiles/server/travelhistorytabbuffer.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/profgeninfotabbuffer.h"
#include "features/query/server/rangecriteria.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "util/interbasesqlfuncs.h"
#include "util/lookupstring.h"

#include <algorithm>
#include <cmath>

namespace {

using SQLFuncs::IntLiteral;

// One letter per entry of InvoiceTypeItems, matched by position: the first item, Adjustment, is A
// and the fourth, Sale, is S. A change of order has to be made in both.
const QString InvoiceTypeCodes = QStringLiteral("AORSV");
// Letters for the first three entries of InvoiceStatusItems, by position. The fourth, "Not
// Voided", has no letter and is written as a comparison.
const QString InvoiceStatusCodes = QStringLiteral("OCV");
// Index of the "Not Voided" item, and also the number of status items before it that have a
// letter.
constexpr int NotVoidedItem = 3;

// A plain function, so that it can be handed to the summary helpers as their date resolver.
QDate resolveHistoryDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

QString thDateText(const TabValues::Date &date)
{
    return TabBufferFuncs::DateValueText(date.text, resolveHistoryDate);
}

// An empty bound gives an invalid date and time, which thDateLiteral turns into empty text, so the
// bound drops out of the condition.
QDateTime thEndOfDay(const TabValues::Date &date)
{
    return date.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(date.DateValue());
}

/// Amount in whole hundredths of a bound, read exactly; zero when it is not given.
qint64 thCents(const TabValues::Number &bound)
{
    // 12.50 becomes 1250. A missing bound and an amount of zero both come out as 0, which thBounds
    // treats as not given; thCentsLiteral keeps the two apart.
    return bound.IsInitialState() ? 0 : bound.Money().toCents();
}

QString thProfileText(const TabValues::RecordNo &profile)
{
    // A profile named Smith with record number 123 is shown as "Smith [123]".
    return profile.text + QStringLiteral(" [") + QString::number(profile.recordNo) + u']';
}

/// Positions (from 1) of the checked items, joined by ",".
QString thCheckedNumbers(const TabValues::CheckList &list)
{
    // With the first and third items checked the result is "1,3". For travel categories these
    // positions go straight into the SQL as category numbers.
    QStringList numbers;
    for (int i = 0; i < list.checked.size(); ++i)
        if (list.checked.at(i))
            numbers << QString::number(i + 1);
    return numbers.join(u',');
}

/// The categories' travel types of the booking's own agency (travel type numbers repeat between agencies).
QString thTravelTypeIn(const QString &booking, const QString &travType, const QString &numbers)
{
    // The sub-select is tied to the booking by agency, so a type number that another agency uses
    // for a different category does not match. The aliases are parameters because the text is used
    // both for the booking criteria and inside the client total.
    return booking + QStringLiteral(".TRAVELTYPE_LINKNO IN (SELECT ") + travType + QStringLiteral(".TRAVELTYPENO FROM TRAVELTYPE ")
        + travType + QStringLiteral(" WHERE ") + travType + QStringLiteral(".AGENCY_LINKNO=") + booking
        + QStringLiteral(".AGENCY_LINKNO AND ") + travType + QStringLiteral(".TRAVELCATEGORY_LINKNO IN (") + numbers
        + QStringLiteral("))");
}

/// "F BETWEEN a AND b", "F>=a" or "F<=b" on integers; empty with neither bound.
QString thBounds(const QString &field, qint64 from, qint64 to)
{
    // Zero means "no bound". From 1000 with no upper bound gives "F>=1000"; 1000 and 5000 give "F
    // BETWEEN 1000 AND 5000", with both ends included.
    if (from != 0 && to != 0)
        return field + QStringLiteral(" BETWEEN ") + IntLiteral(from) + QStringLiteral(" AND ") + IntLiteral(to);
    if (from != 0)
        return field + QStringLiteral(">=") + IntLiteral(from);
    if (to != 0)
        return field + QStringLiteral("<=") + IntLiteral(to);
    return {};
}

/// A booking column's range inside a sub-select; Is NOT From gives the outside of the range.
QString thSubRange(const TabValues::Op &op, const QString &field, const QString &from, const QString &to)
{
    // The result begins with " AND ", so it can be appended to a WHERE clause as it is, and no
    // bounds give no text. Here an empty string marks a missing bound, which lets a literal 0
    // count as a real one.
    switch (op.op) {
    case foEqual:
        if (!from.isEmpty() && !to.isEmpty())
            return QStringLiteral(" AND ") + field + QStringLiteral(" BETWEEN ") + from + QStringLiteral(" AND ") + to;
        if (!from.isEmpty())
            return QStringLiteral(" AND ") + field + QStringLiteral(">=") + from;
        if (!to.isEmpty())
            return QStringLiteral(" AND ") + field + QStringLiteral("<=") + to;
        return {};
    case foNotEqual:
        // The outside of 100 to 200 is "(F<100 OR F>200)". The parentheses keep the OR from
        // swallowing the conditions around it. A null column passes neither comparison and is left
        // out.
        if (!from.isEmpty() && !to.isEmpty())
            return QStringLiteral(" AND (") + field + u'<' + from + QStringLiteral(" OR ") + field + u'>' + to + u')';
        if (!from.isEmpty())
            return QStringLiteral(" AND ") + field + u'<' + from;
        if (!to.isEmpty())
            return QStringLiteral(" AND ") + field + u'>' + to;
        return {};
    case foIsBlank: return QStringLiteral(" AND ") + field + QStringLiteral(" IS NULL");
    case foIsNotBlank: return QStringLiteral(" AND ") + field + QStringLiteral(" IS NOT NULL");
    default: return {};
    }
}

QString thCentsLiteral(const TabValues::Number &bound)
{
    // Empty text stands for a missing bound, as thSubRange expects.
    return bound.IsInitialState() ? QString() : IntLiteral(bound.Money().toCents());
}

QString thDateLiteral(const QDateTime &value)
{
    return value.isValid() ? SQLFuncs::DateTimeLiteral(value) : QString();
}

/// 'DD-MON-YYYY': a DATE column (the invoice's issue date) takes no time of day.
QString thDayLiteral(const TabValues::Date &date)
{
    if (date.IsInitialState())
        return {};
    // Takes the literal for midnight and cuts it at the space before the time. The closing quote
    // goes with the cut part and is put back.
    const QString literal = SQLDateTimeLiteral(QDateTime(date.DateValue(), QTime(0, 0)));
    return literal.left(literal.indexOf(u' ')) + u'\'';
}

/// A range on a DATE column, whole days on both ends; Is NOT From is the outside of the range.
QString thDayRange(TFieldOperation op, const QString &field, const TabValues::Date &from, const TabValues::Date &to)
{
    // Like thSubRange, but for whole days and without the leading " AND ", because the result is
    // used as a WHERE item and also inside a join condition. With both bounds missing the text is
    // empty, and callers must test for that before adding it.
    const QString a = thDayLiteral(from);
    const QString b = thDayLiteral(to);
    switch (op) {
    case foEqual:
        if (!a.isEmpty() && !b.isEmpty())
            return field + QStringLiteral(" BETWEEN ") + a + QStringLiteral(" AND ") + b;
        if (!a.isEmpty())
            return field + QStringLiteral(">=") + a;
        if (!b.isEmpty())
            return field + QStringLiteral("<=") + b;
        return {};
    case foNotEqual:
        if (!a.isEmpty() && !b.isEmpty())
            return u'(' + field + u'<' + a + QStringLiteral(" OR ") + field + u'>' + b + u')';
        if (!a.isEmpty())
            return field + u'<' + a;
        if (!b.isEmpty())
            return field + u'>' + b;
        return {};
    case foIsBlank: return field + QStringLiteral(" IS NULL");
    case foIsNotBlank: return field + QStringLiteral(" IS NOT NULL");
    default: return {};
    }
}

} // namespace

// The position of an item, counted from 1, is used as TRAVELCATEGORY_LINKNO in the SQL: Air is 1
// and Hotel is 2. Reordering or inserting items would change which bookings a query finds.
const QStringList &TTravelHistoryTabBuffer2::TravelCategoryItems()
{
    static const QStringList items = {QStringLiteral("Air"),         QStringLiteral("Hotel"),
                                      QStringLiteral("Car"),         QStringLiteral("Cruise"),
                                      QStringLiteral("Tour"),        QStringLiteral("Rail"),
                                      QStringLiteral("Transportation"), QStringLiteral("Insurance"),
                                      QStringLiteral("Service Fee"), QStringLiteral("Miscellaneous")};
    return items;
}

const QStringList &TTravelHistoryTabBuffer2::InvoiceTypeItems()
{
    // The order has to match InvoiceTypeCodes, which is read by the same index.
    static const QStringList items = {QStringLiteral("Adjustment"), QStringLiteral("Spoiled"),
                                      QStringLiteral("Refund"), QStringLiteral("Sale"), QStringLiteral("Voucher")};
    return items;
}

const QStringList &TTravelHistoryTabBuffer2::InvoiceStatusItems()
{
    // The first three entries match InvoiceStatusCodes by position and the last one sits at
    // NotVoidedItem. The list is built on the first call and kept, so the looked-up caption is
    // fetched once.
    static const QStringList items = {LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")),
                                      QStringLiteral("Closed"), QStringLiteral("Voided"),
                                      QStringLiteral("Not Voided")};
    return items;
}

// Registers each value under a name and a tag. ReadControlsFromDataSet finds values by tag, so a
// tag must be unique, and changing one would detach the rows already saved under it. The members
// refer to the objects inside m_values, which is why other methods can recognise a value by its
// address.
TTravelHistoryTabBuffer2::TTravelHistoryTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      cbMainFilterType(m_values.add<TabValues::Index>(QStringLiteral("CBTRAVHISMAINFILTERTYPE"), 38)),
      ccTravCats(m_values.add<TabValues::CheckList>(QStringLiteral("CCTRAVCATS"), 1, TravelCategoryItems())),
      cbTravHisAgent(m_values.add<TabValues::RecordNo>(QStringLiteral("CBTRAVHISAGENT"), 2)),
      edTicketNo(m_values.add<TabValues::Text>(QStringLiteral("EDTICKETNO"), 3)),
      edPassenger(m_values.add<TabValues::Text>(QStringLiteral("EDPASSENGER"), 4)),
      deDepartFrom(m_values.add<TabValues::Date>(QStringLiteral("DEDEPARTFROM"), 6)),
      deDepartTo(m_values.add<TabValues::Date>(QStringLiteral("DEDEPARTTO"), 7)),
      edInvoiceNo(m_values.add<TabValues::Number>(QStringLiteral("EDINVOICENO"), 8, 0)),
      ccInvTypes(m_values.add<TabValues::CheckList>(QStringLiteral("CCINVTYPES"), 9, InvoiceTypeItems())),
      ccInvStatus(m_values.add<TabValues::CheckList>(QStringLiteral("CCINVSTATUS"), 10, InvoiceStatusItems())),
      deIssueFrom(m_values.add<TabValues::Date>(QStringLiteral("DEISSUEFROM"), 11)),
      deIssueTo(m_values.add<TabValues::Date>(QStringLiteral("DEISSUETO"), 12)),
      edVendor(m_values.add<TabValues::RecordNo>(QStringLiteral("EDVENDOR"), 13)),
      edClient(m_values.add<TabValues::RecordNo>(QStringLiteral("EDCLIENT"), 14)),
      deTotalFareFrom(m_values.add<TabValues::Number>(QStringLiteral("DETOTALFAREFROM"), 15, 2)),
      deTotalFareTo(m_values.add<TabValues::Number>(QStringLiteral("DETOTALFARETO"), 16, 2)),
      fbVendor(m_values.add<TabValues::Op>(QStringLiteral("FBVENDOR"), 17)),
      fbTotalFare(m_values.add<TabValues::Op>(QStringLiteral("FBTOTALFARE"), 18)),
      fbTravHisAgent(m_values.add<TabValues::Op>(QStringLiteral("FBTRAVHISAGENT"), 19)),
      fbTicketNo(m_values.add<TabValues::Op>(QStringLiteral("FBTICKETNO"), 20)),
      fbPassenger(m_values.add<TabValues::Op>(QStringLiteral("FBPASSENGER"), 21)),
      fbDepart(m_values.add<TabValues::Op>(QStringLiteral("FBDEPART"), 22)),
      fbClient(m_values.add<TabValues::Op>(QStringLiteral("FBCLIENT"), 23)),
      fbInvoiceNo(m_values.add<TabValues::Op>(QStringLiteral("FBINVOICENO"), 24)),
      fbIssue(m_values.add<TabValues::Op>(QStringLiteral("FBISSUE"), 25)),
      deInvTotalFareFrom(m_values.add<TabValues::Number>(QStringLiteral("DEINVTOTALFAREFROM"), 26, 2)),
      deInvTotalFareTo(m_values.add<TabValues::Number>(QStringLiteral("DEINVTOTALFARETO"), 27, 2)),
      deClientSalesTotalFrom(m_values.add<TabValues::Number>(QStringLiteral("DECLIENTSALESTOTALFROM"), 28, 2)),
      deClientSalesTotalTo(m_values.add<TabValues::Number>(QStringLiteral("DECLIENTSALESTOTALTO"), 29, 2)),
      neTopX(m_values.add<TabValues::Number>(QStringLiteral("NETOPX"), 30, 0)),
      cbInvGroup(m_values.add<TabValues::Text>(QStringLiteral("CBINVGROUP"), 31)),
      fbInvGroup(m_values.add<TabValues::Op>(QStringLiteral("FBINVGROUP"), 32)),
      fbBookCommAmt(m_values.add<TabValues::Op>(QStringLiteral("FBBOOKCOMMAMT"), 33)),
      deBookCommAmtFrom(m_values.add<TabValues::Number>(QStringLiteral("DEBOOKCOMMAMTFROM"), 34, 2)),
      deBookCommAmtTo(m_values.add<TabValues::Number>(QStringLiteral("DEBOOKCOMMAMTTO"), 35, 2)),
      deInvTotCommFrom(m_values.add<TabValues::Number>(QStringLiteral("DEINVTOTCOMMFROM"), 36, 2)),
      deInvTotCommTo(m_values.add<TabValues::Number>(QStringLiteral("DEINVTOTCOMMTO"), 37, 2)),
      deCSIssueFrom(m_values.add<TabValues::Date>(QStringLiteral("DECSISSUEFROM"), 39)),
      deCSIssueTo(m_values.add<TabValues::Date>(QStringLiteral("DECSISSUETO"), 40)),
      deCSDepartFrom(m_values.add<TabValues::Date>(QStringLiteral("DECSDEPARTFROM"), 41)),
      deCSDepartTo(m_values.add<TabValues::Date>(QStringLiteral("DECSDEPARTTO"), 42)),
      edCSVendor(m_values.add<TabValues::RecordNo>(QStringLiteral("EDCSVENDOR"), 43)),
      ccCSTravCats(m_values.add<TabValues::CheckList>(QStringLiteral("CCCSTRAVCATS"), 44, TravelCategoryItems())),
      edBookVendorID(m_values.add<TabValues::Text>(QStringLiteral("EDBOOKVENDORID"), 45)),
      fbUDID(m_values.add<TabValues::Op>(QStringLiteral("FBUDID"), 46)),
      edUDID(m_values.add<TabValues::Text>(QStringLiteral("EDUDID"), 47)),
      cbTotalType(m_values.add<TabValues::Index>(QStringLiteral("CBTOTALTYPE"), 48)),
      fbConfirmNo(m_values.add<TabValues::Op>(QStringLiteral("FBCONFIRMNO"), 49)),
      edConfirmNo(m_values.add<TabValues::Text>(QStringLiteral("EDCONFIRMNO"), 50))
{
    // Comes after the registrations, so the reset reaches each of the values.
    Reset();
}

void TTravelHistoryTabBuffer2::Reset()
{
    // Every value back to its default; the base reset is not run here.
    m_values.ResetAll();
}

// ---- Roles and tests

const TProfGenInfoTabBuffer2 *TTravelHistoryTabBuffer2::genInfoOr(const TProfGenInfoTabBuffer2 *genInfo) const
{
    // An argument passed in takes priority over the tab's own profile information. Both can be
    // null, so callers have to test the result.
    return genInfo ? genInfo : tabGenInfo;
}

// Tells whether the query is about agents and no other profile type. Without profile information
// the answer is false, and the SQL then takes the client route.
bool TTravelHistoryTabBuffer2::IsAgentOnlyProf(const TProfGenInfoTabBuffer2 *genInfo) const
{
    const TProfGenInfoTabBuffer2 *g = genInfoOr(genInfo);
    if (!g)
        return false;
    const auto &t = g->profileTypes;
    using P = TProfGenInfoTabBuffer2;
    return t[P::Agent] && !t[P::Leisure] && !t[P::Corporate] && !t[P::Vendor] && !t[P::ServiceProvider]
        && !t[P::Other];
}

// A service provider counts as a vendor here, so vendor and service provider checked together
// still qualify.
bool TTravelHistoryTabBuffer2::IsVendorOnlyProf(const TProfGenInfoTabBuffer2 *genInfo) const
{
    const TProfGenInfoTabBuffer2 *g = genInfoOr(genInfo);
    if (!g)
        return false;
    const auto &t = g->profileTypes;
    using P = TProfGenInfoTabBuffer2;
    return (t[P::Vendor] || t[P::ServiceProvider]) && !t[P::Leisure] && !t[P::Corporate] && !t[P::Agent]
        && !t[P::Other];
}

// Leisure and corporate are both clients; either or both may be checked as long as no other type
// is.
bool TTravelHistoryTabBuffer2::IsClientOnlyProf(const TProfGenInfoTabBuffer2 *genInfo) const
{
    const TProfGenInfoTabBuffer2 *g = genInfoOr(genInfo);
    if (!g)
        return false;
    const auto &t = g->profileTypes;
    using P = TProfGenInfoTabBuffer2;
    return (t[P::Leisure] || t[P::Corporate]) && !t[P::Vendor] && !t[P::ServiceProvider] && !t[P::Agent]
        && !t[P::Other];
}

// Both parts are needed: the total type, which chooses the summed column, and at least one bound
// to compare the sum with.
bool TTravelHistoryTabBuffer2::HasClientSalesFilter() const
{
    // Bounds that are both zero would leave the total with no comparison: no criterion.
    return cbTotalType.value >= 1
        && (!deClientSalesTotalFrom.IsInitialState() || !deClientSalesTotalTo.IsInitialState());
}

// True when the client total is the one thing asked for. The join methods then leave out the
// ordinary invoice and booking joins, which would add rows without testing anything. A set
// operator, a checked list or a filled total field makes it false.
bool TTravelHistoryTabBuffer2::HasClientSalesFilterOnly() const
{
    if (!HasClientSalesFilter())
        return false;
    for (const TabValues::Op *op : {&fbVendor, &fbTotalFare, &fbBookCommAmt, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbDepart, &fbUDID, &fbClient, &fbInvGroup,
                                    &fbInvoiceNo, &fbIssue})
        if (op->IsSet())
            return false;
    if (ccTravCats.SomethingChecked() || ccInvTypes.SomethingChecked() || ccInvStatus.SomethingChecked())
        return false;
    for (const TabValues::Number *n :
         {&deInvTotalFareFrom, &deInvTotalFareTo, &deInvTotCommFrom, &deInvTotCommTo, &neTopX})
        if (!n->text.isEmpty())
            return false;
    return true;
}

// Decides whether BuildHistorySubSelect joins BOOKING in its client and agent forms. A number of
// top clients counts as well, even though it is not a condition on a single booking.
bool TTravelHistoryTabBuffer2::HasBookingCriteria() const
{
    for (const TabValues::Op *op : {&fbVendor, &fbTotalFare, &fbBookCommAmt, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbUDID})
        if (op->IsSet())
            return true;
    return ccTravCats.SomethingChecked() || (fbDepart.IsSet() && fbDepart.op != foNotEqual) || !neTopX.text.isEmpty();
}

// Decides whether BuildHistorySubSelect joins INVOICE in its vendor and agent forms. The fare and
// commission totals have no operator, so their bounds are looked at directly.
bool TTravelHistoryTabBuffer2::HasInvoiceCriteria() const
{
    if (fbClient.IsSet() || fbInvGroup.IsSet() || fbInvoiceNo.IsSet())
        return true;
    if (ccInvTypes.SomethingChecked() || ccInvStatus.SomethingChecked())
        return true;
    if (fbIssue.IsSet() && fbIssue.op != foNotEqual)
        return true;
    return !deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState()
        || !deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState();
}

// Loaded data can hold client total amounts without a total type. Type 2, the sales total, is then
// assumed, because HasClientSalesFilter would otherwise ignore the amounts. Both load methods call
// this after reading.
void TTravelHistoryTabBuffer2::ApplyDefaultTotalType()
{
    if (cbTotalType.value == 0 && (!deClientSalesTotalFrom.text.isEmpty() || !deClientSalesTotalTo.text.isEmpty()))
        cbTotalType.value = 2;
}

// Walks the registry, so a newly registered value is covered without a change here.
bool TTravelHistoryTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    for (const auto &value : m_values.values()) {
        const TabValues::Value *v = value.get();
        // Values are recognised by address. The main filter type was handled above, and the client
        // total, its type and the UDID text do not count as changes on their own.
        if (v == &cbMainFilterType || v == &cbTotalType || v == &deClientSalesTotalFrom
            || v == &deClientSalesTotalTo || v == &edUDID)
            continue;
        if (!v->IsInitialState())
            return false;
    }
    return true;
}

// Just filter type 2 is checked: "does not have" combined with "is not" would be a double
// negation, so one such operator is enough to report the tab as invalid.
bool TTravelHistoryTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    for (const TabValues::Op *op : {&fbInvGroup, &fbVendor, &fbTotalFare, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbDepart, &fbUDID, &fbClient, &fbInvoiceNo,
                                    &fbIssue, &fbBookCommAmt})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// ---- Summary

bool TTravelHistoryTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // -1 tells the caller that no line was added, as happens with a filter type other than 1 or 2.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Travel History Filter Type: Does Have Travel History Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Travel History Type: Does NOT Have Any Travel History Records");
    else
        return false;
    // Taken before the append, so it is the position the new line will have.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Describes the criteria in words, booking fields first, then invoice fields, then the client
// total and the top clients. A criterion with an operator is listed when that operator is set; the
// others are listed when a value is present.
void TTravelHistoryTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString to = QStringLiteral("to");
    const auto opLine = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            lines.append(indent + op.Summarize(caption, value));
    };
    const auto rangeLine = [&](const TabValues::Op &op, const QString &caption, const QString &from,
                               const QString &upTo) {
        if (op.IsSet())
            lines.append(indent + op.SummarizeRange(caption, from, to, upTo));
    };
    // A fully checked list uses its slash text; a partly checked one lists the items by name, for
    // example "Invoice Types [Refund,Sale]".
    const auto listLine = [&](const TabValues::CheckList &list, const QString &caption) {
        if (!list.SomethingChecked())
            return;
        if (list.AllChecked()) {
            lines.append(indent + caption + u' ' + list.SlashText());
            return;
        }
        QStringList texts;
        for (int i = 0; i < list.checked.size(); ++i)
            if (list.checked.at(i))
                texts << list.Items().value(i);
        lines.append(indent + caption + QStringLiteral(" [") + texts.join(u',') + u']');
    };

    opLine(fbVendor, QStringLiteral("Booking Vendor"), thProfileText(edVendor));
    if (ccTravCats.SomethingChecked())
        lines.append(indent + QStringLiteral("Booking Travel Category ") + ccTravCats.SlashText());
    rangeLine(fbTotalFare, QStringLiteral("Booking Total Fare"), deTotalFareFrom.text, deTotalFareTo.text);
    rangeLine(fbBookCommAmt, QStringLiteral("Booking Commission Amount"), deBookCommAmtFrom.text,
              deBookCommAmtTo.text);
    opLine(fbTravHisAgent, QStringLiteral("Booking Agent"), thProfileText(cbTravHisAgent));
    opLine(fbTicketNo, QStringLiteral("Booking Ticket Number"), edTicketNo.text);
    opLine(fbConfirmNo, QStringLiteral("Confirmation #"), edConfirmNo.text);
    opLine(fbPassenger, LookupString(QStringLiteral("BOOKINGTRAVELERNAME"), QStringLiteral("Booking Traveler Name")),
           edPassenger.text);
    rangeLine(fbDepart, QStringLiteral("Booking Depart Dates"), thDateText(deDepartFrom), thDateText(deDepartTo));
    opLine(fbUDID, QStringLiteral("UDID"), edUDID.text);
    opLine(fbClient, QStringLiteral("Invoice Client"), thProfileText(edClient));
    opLine(fbInvGroup, QStringLiteral("Invoice Group"), cbInvGroup.text.toUpper());
    opLine(fbInvoiceNo, QStringLiteral("Invoice Number"), edInvoiceNo.text);
    listLine(ccInvTypes, QStringLiteral("Invoice Types"));
    listLine(ccInvStatus, QStringLiteral("Invoice Status"));
    rangeLine(fbIssue, QStringLiteral("Invoice Issue Date"), thDateText(deIssueFrom), thDateText(deIssueTo));
    // These totals have no operator of their own, so one given bound is enough to show the line.
    if (!deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState())
        lines.append(indent
                     + TabBufferFuncs::RangeSummary(QStringLiteral("Invoice Total Fare"), deInvTotalFareFrom.text,
                                                    deInvTotalFareTo.text));
    if (!deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState())
        lines.append(indent
                     + TabBufferFuncs::RangeSummary(QStringLiteral("Invoice Total Commission"),
                                                    deInvTotCommFrom.text, deInvTotCommTo.text));
    // The same three conditions guard BuildClientSalesTotal, so the line appears when the SQL is
    // limited too. Here they use the tab's own profile information, as no other is passed in.
    if (!IsAgentOnlyProf() && !IsVendorOnlyProf() && HasClientSalesFilter()) {
        const QString caption =
            cbTotalType.value == 1 ? QStringLiteral("Client Commission Total") : QStringLiteral("Client Sales Total");
        QString line = TabBufferFuncs::RangeSummary(caption, deClientSalesTotalFrom.text, deClientSalesTotalTo.text);
        // The limits belong to the client total and not to the query as a whole, so they are
        // appended to the same line instead of getting lines of their own.
        const auto forOnly = [&](const QString &text) { line += QStringLiteral(" FOR ONLY (") + text + u')'; };
        if (!deCSIssueFrom.text.isEmpty() || !deCSIssueTo.text.isEmpty())
            forOnly(TabBufferFuncs::DateRangeSummary(caption + QStringLiteral(" Invoice Issue Date"),
                                                     deCSIssueFrom.text, deCSIssueTo.text, resolveHistoryDate));
        if (!deCSDepartFrom.text.isEmpty() || !deCSDepartTo.text.isEmpty())
            forOnly(TabBufferFuncs::DateRangeSummary(caption + QStringLiteral(" Booking Depart Dates"),
                                                     deCSDepartFrom.text, deCSDepartTo.text, resolveHistoryDate));
        if (ccCSTravCats.SomethingChecked())
            forOnly(TabBufferFuncs::EqualToSummaryNoQuotes(caption + QStringLiteral(" Booking Travel Category"),
                                                           ccCSTravCats.SlashText()));
        if (edCSVendor.recordNo > 0)
            forOnly(TabBufferFuncs::EqualToSummary(caption + QStringLiteral(" Booking Vendor"),
                                                   thProfileText(edCSVendor)));
        lines.append(indent + line);
    }
    if (!neTopX.IsInitialState())
        lines.append(indent + QStringLiteral("Top X Client Sales (X=") + neTopX.text + u')');
}

// ---- CONTROL rows and stream

void TTravelHistoryTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    const auto saveIfSet = [&](const TabValues::Value &value) {
        if (!value.IsInitialState())
            save(value);
    };
    // The filter type is written even when it is 0; the criteria follow just for an active tab.
    save(cbMainFilterType);
    if (cbMainFilterType.value == 0)
        return;
    save(ccTravCats);
    // A value is written when its operator is set, so text left behind a cleared operator is not
    // stored.
    if (fbTravHisAgent.IsSet())
        save(cbTravHisAgent);
    if (fbTicketNo.IsSet())
        save(edTicketNo);
    if (fbConfirmNo.IsSet())
        save(edConfirmNo);
    if (fbPassenger.IsSet())
        save(edPassenger);
    if (fbDepart.IsSet()) {
        save(deDepartFrom);
        save(deDepartTo);
    }
    if (fbUDID.IsSet())
        save(edUDID);
    if (fbInvoiceNo.IsSet())
        save(edInvoiceNo);
    save(ccInvTypes);
    save(ccInvStatus);
    if (fbIssue.IsSet()) {
        save(deIssueFrom);
        save(deIssueTo);
    }
    if (fbVendor.IsSet())
        save(edVendor);
    if (fbClient.IsSet())
        save(edClient);
    if (fbTotalFare.IsSet()) {
        save(deTotalFareFrom);
        save(deTotalFareTo);
    }
    if (fbBookCommAmt.IsSet()) {
        save(deBookCommAmtFrom);
        save(deBookCommAmtTo);
    }
    // Without an operator to go by, the total bounds are stored when they differ from their
    // default.
    saveIfSet(deInvTotCommFrom);
    saveIfSet(deInvTotCommTo);
    saveIfSet(deInvTotalFareFrom);
    saveIfSet(deInvTotalFareTo);
    // The amounts mean nothing without the total type, so they are stored under it. Type 0 with
    // amounts present is what ApplyDefaultTotalType repairs on load.
    if (cbTotalType.value > 0) {
        save(cbTotalType);
        saveIfSet(deClientSalesTotalFrom);
        saveIfSet(deClientSalesTotalTo);
    }
    saveIfSet(neTopX);
    if (fbInvGroup.IsSet())
        save(cbInvGroup);
    // The operators are saved whether set or not, unlike the values they govern.
    for (const TabValues::Op *op : {&fbInvGroup, &fbVendor, &fbTotalFare, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbDepart, &fbUDID, &fbClient, &fbInvoiceNo,
                                    &fbIssue, &fbBookCommAmt})
        save(*op);
    // The limits on dates, categories and vendor affect the client total alone, so they are stored
    // with an active total and dropped otherwise.
    if (HasClientSalesFilter()) {
        save(deCSIssueFrom);
        save(deCSIssueTo);
        save(deCSDepartFrom);
        save(deCSDepartTo);
        save(ccCSTravCats);
        save(edCSVendor);
    }
}

void TTravelHistoryTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    // Called for the rows of this tab's group. A tag of 0 or less, or one without a registered
    // value, is passed over, so unknown rows do no harm to the load.
    ReadGroupRows(controls, [&](int tag) {
        if (TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    ApplyDefaultTotalType();
    // Saved criteria with filter type 0 would be ignored by the SQL methods, so they are taken as
    // "does have". This runs after all rows are read, as it depends on the other values.
    if (cbMainFilterType.value == 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

namespace {

// The one list of the stream layout, used for both writing and reading so that the two cannot
// drift apart. The stream is read by position, and the order differs from that of the tags:
// moving, adding or removing an entry changes the layout, and streams written before would be read
// into the wrong values.
template<typename F>
void thInStreamOrder(const TTravelHistoryTabBuffer2 &t, F f)
{
    const TabValues::Value *order[] = {
        &t.cbMainFilterType,   &t.ccTravCats,        &t.cbTravHisAgent,   &t.edTicketNo,
        &t.edConfirmNo,        &t.edPassenger,       &t.deDepartFrom,     &t.deDepartTo,
        &t.edInvoiceNo,        &t.ccInvTypes,        &t.ccInvStatus,      &t.deIssueFrom,
        &t.deIssueTo,          &t.edVendor,          &t.edBookVendorID,   &t.edClient,
        &t.deTotalFareFrom,    &t.deTotalFareTo,     &t.deInvTotalFareFrom, &t.deInvTotalFareTo,
        &t.cbTotalType,        &t.deClientSalesTotalFrom, &t.deClientSalesTotalTo, &t.neTopX,
        &t.cbInvGroup,         &t.fbInvGroup,        &t.fbVendor,         &t.fbTotalFare,
        &t.fbTravHisAgent,     &t.fbTicketNo,        &t.fbConfirmNo,      &t.fbPassenger,
        &t.fbDepart,           &t.fbUDID,            &t.edUDID,           &t.fbClient,
        &t.fbInvoiceNo,        &t.fbIssue,           &t.fbBookCommAmt,    &t.deBookCommAmtFrom,
        &t.deBookCommAmtTo,    &t.deInvTotCommFrom,  &t.deInvTotCommTo,   &t.deCSIssueFrom,
        &t.deCSIssueTo,        &t.deCSDepartFrom,    &t.deCSDepartTo,     &t.edCSVendor,
        &t.ccCSTravCats};
    // The cast lets one list serve the const writer and the reader. The reader passes a tab that
    // is not const, so changing its values through f is allowed.
    for (const TabValues::Value *value : order)
        f(const_cast<TabValues::Value &>(*value));
}

} // namespace

void TTravelHistoryTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    thInStreamOrder(*this, [&](TabValues::Value &value) { value.Write(writer); });
}

void TTravelHistoryTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    thInStreamOrder(*this, [&](TabValues::Value &value) { value.Read(reader); });
    // Needed here as in the row load; the filter type, by contrast, is taken from the stream as it
    // stands.
    ApplyDefaultTotalType();
}

// ---- Criteria

bool TTravelHistoryTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                          const QString &invoicePrefix, const QString &bookingPrefix,
                                          const QString &, const QString &agtBkgPrefix, const QString &,
                                          const QString &udidPrefix, const TProfGenInfoTabBuffer2 *genInfo) const
{
    // The profile types play no part in these conditions; they matter in the join methods, which
    // choose the tables.
    Q_UNUSED(genInfo);
    // The aliases go in by position: profile, invoice, booking, agent booking, UDID. The last
    // argument selects the level-3 spelling of some conditions.
    return addCriteria(g, {profPrefix, invoicePrefix, bookingPrefix, agtBkgPrefix, udidPrefix}, true);
}

bool TTravelHistoryTabBuffer2::BuildWhere1b(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                            const QString &invoicePrefix, const QString &bookingPrefix,
                                            const QString &, const QString &agtBkgPrefix, const QString &,
                                            const QString &udidPrefix, const TProfGenInfoTabBuffer2 *genInfo) const
{
    Q_UNUSED(genInfo);
    // Same criteria as BuildWhere, with false for level3: the date, status and invoice total
    // conditions are then spelled for the plain join form.
    return addCriteria(g, {profPrefix, invoicePrefix, bookingPrefix, agtBkgPrefix, udidPrefix}, false);
}

// Writes the conditions on the aliases it is given and adds no joins, so the caller has to join
// each table that a set criterion names. It serves the outer statement and the sub-select of
// BuildHistorySubSelect. True means that the tab is active, even if no condition was added.
bool TTravelHistoryTabBuffer2::addCriteria(TKSPlusSQLGenerator &g, const Aliases &a, bool level3) const
{
    if (cbMainFilterType.value <= 0)
        return false;
    TWhereClause &w = g.Where();
    const QString &b = a.b;
    const QString &i = a.i;
    // A generator without a manager type of its own is treated as building a sub-select.
    const bool inSubSelect = g.OriginalManagerType == omtNone;

    // Unlike the invoice lists below, a fully checked category list still gives a condition, so
    // bookings without a known travel type are left out.
    if (ccTravCats.SomethingChecked())
        w.AddItem(thTravelTypeIn(b, QStringLiteral("TTYP"), thCheckedNumbers(ccTravCats)));
    w.BuildExpInt(fbTravHisAgent.op, a.ab + QStringLiteral(".AGENT_LINKNO"), cbTravHisAgent.recordNo,
                  fbTravHisAgent.IsSet());
    w.BuildExpInt(fbVendor.op, b + QStringLiteral(".VENDOR_LINKNO"), edVendor.recordNo, fbVendor.IsSet());
    w.BuildExpStr(fbPassenger.op, b + QStringLiteral(".PASSENGERNAMEUPPER"), edPassenger.text.toUpper(),
                  fbPassenger.IsSet(), true, true);
    w.BuildExpStr(fbTicketNo.op, b + QStringLiteral(".STARTINGTICKETNO"), edTicketNo.text, fbTicketNo.IsSet(), true,
                  true);
    w.BuildExpStr(fbConfirmNo.op, b + QStringLiteral(".CONFIRMNO"), edConfirmNo.text, fbConfirmNo.IsSet(), true,
                  true);
    if (fbDepart.IsSet()) {
        // Inside a sub-select the date index is not used.
        const QString field = b + (!level3 && inSubSelect ? QStringLiteral(".DEPARTDATE+0") : QStringLiteral(".DEPARTDATE"));
        // The upper bound is the end of its day, because DEPARTDATE can carry a time: a departure
        // at 14:00 on the last day still counts.
        w.BuildExpDateTimeRange(fbDepart.op, field, deDepartFrom.StartOfDay(), thEndOfDay(deDepartTo),
                                deDepartFrom.text, deDepartTo.text, true, 0);
    }
    w.BuildExpStr(fbUDID.op, a.u + QStringLiteral(".UDID"), edUDID.text, fbUDID.IsSet(), true, true);
    // The typed texts go along with the amounts, since thCents gives 0 both for a missing bound
    // and for zero.
    w.BuildExpIntRange(fbTotalFare.op, b + QStringLiteral(".TOTALFARE"), thCents(deTotalFareFrom),
                       thCents(deTotalFareTo), deTotalFareFrom.text, deTotalFareTo.text, fbTotalFare.IsSet());
    w.BuildExpIntRange(fbBookCommAmt.op, b + QStringLiteral(".COMMAMT"), thCents(deBookCommAmtFrom),
                       thCents(deBookCommAmtTo), deBookCommAmtFrom.text, deBookCommAmtTo.text,
                       fbBookCommAmt.IsSet());
    w.BuildExpInt(fbClient.op, i + QStringLiteral(".CLIENT_LINKNO"), edClient.recordNo, fbClient.IsSet());
    // The number field yields a floating-point amount, so it is rounded to the nearest whole
    // number before the comparison.
    w.BuildExpInt(fbInvoiceNo.op, i + QStringLiteral(".INVOICENUMBER"), std::llround(edInvoiceNo.Amount()),
                  fbInvoiceNo.IsSet());
    w.BuildExpStr(fbInvGroup.op, i + QStringLiteral(".INVOICEGROUP"), cbInvGroup.text.toUpper(), fbInvGroup.IsSet(),
                  false, true);
    // All types checked is the same as no restriction, so no condition is written.
    if (ccInvTypes.SomethingChecked() && !ccInvTypes.AllChecked()) {
        QStringList codes;
        // With Refund and Sale checked, the codes at positions 2 and 3 give IN ('R','S').
        for (int k = 0; k < ccInvTypes.checked.size(); ++k)
            if (ccInvTypes.checked.at(k))
                codes << QString(InvoiceTypeCodes.at(k));
        w.AddItem(i + QStringLiteral(".INVOICETYPE_LINKCODE IN (") + SQLFuncs::QuotedList(codes) + u')');
    }
    if (ccInvStatus.SomethingChecked() && !ccInvStatus.AllChecked()) {
        QStringList codes;
        // Stops before "Not Voided", which has no letter in InvoiceStatusCodes.
        for (int k = 0; k < NotVoidedItem; ++k)
            if (ccInvStatus.checked.at(k))
                codes << QString(InvoiceStatusCodes.at(k));
        const QString status = i + QStringLiteral(".PAYSTATUS_LINKCODE");
        // Appending an empty string turns the column into an expression, which keeps its index out
        // of the plan at level 3, as +0 does for numbers and dates.
        QString item = codes.isEmpty() ? QString()
                                       : status + (level3 ? QStringLiteral("||''") : QString()) + QStringLiteral(" IN (")
                + SQLFuncs::QuotedList(codes) + u')';
        // "Not Voided" is a comparison joined by OR to the checked codes. Closed and Not Voided
        // give (status IN ('C') OR status<>'V'); Not Voided alone gives (status<>'V').
        if (ccInvStatus.checked.at(NotVoidedItem))
            item = u'(' + item + (item.isEmpty() ? QString() : QStringLiteral(" OR ")) + status
                + QStringLiteral("<>'V')");
        w.AddItem(item);
    }
    if (fbIssue.IsSet()) {
        const QString field = i + (level3 || inSubSelect ? QStringLiteral(".ISSUEDATE+0") : QStringLiteral(".ISSUEDATE"));
        QString item = thDayRange(fbIssue.op, field, deIssueFrom, deIssueTo);
        // An operator that is set but has no dates produces no text, and an empty item must not
        // reach the WHERE clause.
        if (!item.isEmpty()) {
            w.AddItem(item);
            // The client's invoice join itself is limited to the dates as well.
            const QString on = QStringLiteral(" ON ") + a.p + QStringLiteral(".PROFILENO=") + i
                + QStringLiteral(".CLIENT_LINKNO");
            // Looks for the join by its text, which BuildFromJoin1b writes with the profile column
            // first. The join therefore has to be in the FROM list before this runs. Item 0 is the
            // main table and has no ON clause, so the search starts at 1, and it ends at the first
            // match.
            for (int k = 1; k < g.From().Count(); ++k)
                if (g.From().Item(k).contains(on)) {
                    g.From().SetItem(k, g.From().Item(k) + QStringLiteral(" AND ") + item);
                    break;
                }
        }
    }
    if (!deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState()
        || !deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState()) {
        const QString sub = invoiceTotalsSubSelect(a, level3, nullptr);
        // At level 3 the sub-select returns a single number that is compared with 0; if HAVING
        // rejects the invoice it returns no row, which counts as null and fails. The plain form
        // just asks whether a row exists.
        w.AddItem(level3 ? QStringLiteral("0<(") + sub + u')' : QStringLiteral("EXISTS(") + sub + u')');
    }
    // Just the outer statement uses the alias B. A sub-select comes here with z_B and must not set
    // the limit.
    if (!neTopX.IsInitialState() && b == QStringLiteral("B"))
        g.TopXClientSales = int(std::llround(neTopX.Amount()));
    return true;
}

// Sums the bookings of one outer invoice and lets HAVING compare the sums with the bounds. Voided
// bookings are left out, and the booking criteria are repeated so that the sums cover the bookings
// the user asked for and not the whole invoice.
QString TTravelHistoryTabBuffer2::invoiceTotalsSubSelect(const Aliases &a, bool level3,
                                                         const TProfGenInfoTabBuffer2 *genInfo) const
{
    const qint64 fareFrom = thCents(deInvTotalFareFrom);
    const qint64 fareTo = thCents(deInvTotalFareTo);
    const qint64 commFrom = thCents(deInvTotCommFrom);
    const qint64 commTo = thCents(deInvTotCommTo);
    const bool byFare = fareFrom != 0 || fareTo != 0;
    const bool byComm = commFrom != 0 || commTo != 0;
    QStringList sums;
    if (byFare)
        sums << QStringLiteral("SUM(SUB_B1.TOTALFARE)");
    if (byComm)
        sums << QStringLiteral("SUM(SUB_B1.COMMAMT)");
    // As the text is compared with 0 at level 3, it must return one column there, so two sums are
    // added together. Under EXISTS the columns may stay separate.
    QString text = QStringLiteral("SELECT ") + sums.join(level3 ? u'+' : u',')
        + QStringLiteral(" FROM BOOKING SUB_B1 WHERE SUB_B1.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
                         "SUB_B1.VENDORPAYSTATUS_LINKCODE<>'V' AND SUB_B1.INVOICE_LINKNO=")
        + a.i + QStringLiteral(".INVOICENO");
    // For a vendor the totals cover that vendor's own bookings, not those of other vendors on the
    // same invoice.
    if (IsVendorOnlyProf(genInfo))
        text += QStringLiteral(" AND SUB_B1.VENDOR_LINKNO=") + a.p + QStringLiteral(".PROFILENO");
    if (edVendor.recordNo > 0)
        text += QStringLiteral(" AND SUB_B1.VENDOR_LINKNO=") + IntLiteral(edVendor.recordNo);
    // The amounts are stored in hundredths, so the literals are too: a fare from 100.00 becomes
    // TOTALFARE>=10000.
    text += thSubRange(fbTotalFare, QStringLiteral("SUB_B1.TOTALFARE"), thCentsLiteral(deTotalFareFrom),
                       thCentsLiteral(deTotalFareTo));
    text += thSubRange(fbBookCommAmt, QStringLiteral("SUB_B1.COMMAMT"), thCentsLiteral(deBookCommAmtFrom),
                       thCentsLiteral(deBookCommAmtTo));
    if (!edTicketNo.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.STARTINGTICKETNO STARTING WITH ") + SQLFuncs::QuotedStr(edTicketNo.text);
    if (!edConfirmNo.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.CONFIRMNO STARTING WITH ")
            + SQLFuncs::QuotedStr(edConfirmNo.text.toUpper());
    if (!edPassenger.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.PASSENGERNAME=") + SQLFuncs::QuotedStr(edPassenger.text);
    {
        // A local operator that knows two cases: "is not" stays, and anything else is read as a
        // plain range. With no dates entered, either case adds no text.
        TabValues::Op departOp(QStringLiteral("FBDEPART"), 0);
        departOp.op = fbDepart.op == foNotEqual ? foNotEqual : foEqual;
        text += thSubRange(departOp, QStringLiteral("SUB_B1.DEPARTDATE"), thDateLiteral(deDepartFrom.StartOfDay()),
                           thDateLiteral(thEndOfDay(deDepartTo)));
    }
    // EXISTS is used instead of a join, because a booking shared by two agents would otherwise
    // appear twice and be added to the sums twice.
    if (cbTravHisAgent.recordNo > 0)
        text += QStringLiteral(" AND EXISTS(SELECT SUB_A1.AGENTBKGNO FROM AGENTBKG SUB_A1 WHERE SUB_A1.AGENT_LINKNO=")
            + IntLiteral(cbTravHisAgent.recordNo) + QStringLiteral(" AND SUB_A1.BOOKING_LINKNO=SUB_B1.BOOKINGNO)");
    QStringList having;
    // With both totals given, both must hold. An invoice fare from 100.00 to 500.00 gives
    // SUM(SUB_B1.TOTALFARE) BETWEEN 10000 AND 50000.
    if (byFare)
        having << thBounds(QStringLiteral("SUM(SUB_B1.TOTALFARE)"), fareFrom, fareTo);
    if (byComm)
        having << thBounds(QStringLiteral("SUM(SUB_B1.COMMAMT)"), commFrom, commTo);
    text += QStringLiteral(" GROUP BY SUB_B1.INVOICE_LINKNO HAVING ") + having.join(QStringLiteral(" AND "));
    return text;
}

// ---- Client sales and top X

bool TTravelHistoryTabBuffer2::BuildClientSalesTotal(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                                     const QString &invoicePrefix, const QString &,
                                                     const QString &, const QString &,
                                                     const TProfGenInfoTabBuffer2 *genInfo) const
{
    // The total is a matter of clients, so a query for agents or vendors alone is left untouched;
    // false tells that nothing was added.
    if (IsAgentOnlyProf(genInfo) || IsVendorOnlyProf(genInfo) || !HasClientSalesFilter())
        return false;
    // Total type 1 sums commissions; any other active type sums fares.
    const QString column = cbTotalType.value == 1 ? QStringLiteral("COMMAMT") : QStringLiteral("TOTALFARE");
    const qint64 from = thCents(deClientSalesTotalFrom);
    const qint64 to = thCents(deClientSalesTotalTo);
    const QString having = thBounds(QStringLiteral("SUM(SUB_B2.") + column + u')', from, to);
    const QString &p = profPrefix;
    // An alias of its own, for example I_CT, keeps this invoice join apart from the one that
    // carries the ordinary invoice criteria.
    const QString ct = invoicePrefix + QStringLiteral("_CT");

    // With an upper bound only a total of zero qualifies: the booking conditions
    // then go into the booking join, so that an invoice whose bookings are all
    // voided (or none counts) still stands for its client with a total of zero.
    const bool upperOnly = from <= 0 && to >= 0;
    const QString notVoided = QStringLiteral("SUB_B2.CLIENTPAYSTATUS_LINKCODE<>'V'");
    const QString client = p + QStringLiteral(".PROFILENO=SUB_I2.CLIENT_LINKNO");
    QStringList only; // the FOR ONLY conditions, in their order
    const QString issue = thDayRange(foEqual, QStringLiteral("SUB_I2.ISSUEDATE"), deCSIssueFrom, deCSIssueTo);
    if (!issue.isEmpty())
        only << issue;
    const QString depart = RangeCriteria::DateTimeRangeText(QStringLiteral("SUB_B2.DEPARTDATE"), deCSDepartFrom,
                                                            deCSDepartTo, false);
    if (!depart.isEmpty())
        only << depart;
    if (ccCSTravCats.SomethingChecked())
        only << thTravelTypeIn(QStringLiteral("SUB_B2"), QStringLiteral("SUB_TT2"), thCheckedNumbers(ccCSTravCats));
    if (edCSVendor.recordNo > 0)
        only << QStringLiteral("SUB_B2.VENDOR_LINKNO=") + IntLiteral(edCSVendor.recordNo);
    // Picks one invoice to stand for the client: the lowest number among those counted. The extra
    // join then adds at most one row per client. If HAVING rejects the total, the sub-select
    // returns no row, so the comparison with INVOICENO fails and no invoice is joined.
    QString s = ct + QStringLiteral(".INVOICENO=(SELECT MIN(SUB_I2.INVOICENO)+0 FROM INVOICE SUB_I2 LEFT JOIN "
                                    "BOOKING SUB_B2 ON SUB_I2.INVOICENO=SUB_B2.INVOICE_LINKNO");
    if (upperOnly) {
        QStringList onBooking{notVoided};
        // The issue date condition concerns the invoice and stays in WHERE. The others concern the
        // booking and go into the join, where a failed condition leaves the invoice in place with
        // null booking columns.
        for (const QString &condition : only)
            if (condition != issue)
                onBooking << condition;
        // The sum over no counted booking is null, which would fail any comparison, so COALESCE
        // makes it 0. A client whose bookings are all voided then has a total of 0 and passes "up
        // to 500.00".
        s += QStringLiteral(" AND ") + onBooking.join(QStringLiteral(" AND ")) + QStringLiteral(" WHERE ") + client
            + (issue.isEmpty() ? QString() : QStringLiteral(" AND ") + issue) + QStringLiteral(" HAVING ")
            + thBounds(QStringLiteral("COALESCE(SUM(SUB_B2.") + column + QStringLiteral("),0)"), from, to) + u')';
    } else {
        // A total of zero cannot qualify here, so the booking conditions may sit in WHERE, where
        // they also remove invoices without a counted booking.
        s += QStringLiteral(" WHERE ") + QStringList({notVoided, client}).join(QStringLiteral(" AND "));
        for (const QString &condition : only)
            s += QStringLiteral(" AND ") + condition;
        s += QStringLiteral(" HAVING ") + having + u')';
    }

    const QString join = QStringLiteral("LEFT OUTER JOIN INVOICE ") + ct + QStringLiteral(" ON ") + ct
        + QStringLiteral(".CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO");
    const bool exclude = cbMainFilterType.value == 2;
    if (upperOnly) {
        // An upper bound only: a client without invoices has a total of zero and qualifies.
        if (exclude) {
            g.From().AddItem(join + QStringLiteral(" AND ") + s);
            g.Where().AddItem(ct + QStringLiteral(".INVOICENO IS NULL"));
        } else {
            g.From().AddItem(join);
            // The join is left unrestricted so that a null INVOICENO can mean just one thing: the
            // client has no invoice. For the other clients the sub-select keeps the row of the one
            // chosen invoice.
            g.Where().AddItem(u'(' + ct + QStringLiteral(".INVOICENO IS NULL OR ") + s + u')');
        }
    } else {
        g.From().AddItem(join + QStringLiteral(" AND ") + s);
        // The total is part of the join condition, so a null invoice means that the total was not
        // met. Filter type 2 keeps those clients and type 1 keeps the rest.
        g.Where().AddItem(ct + (exclude ? QStringLiteral(".INVOICENO IS NULL") : QStringLiteral(".INVOICENO+0>0")));
    }
    return true;
}

// ---- Join forms

bool TTravelHistoryTabBuffer2::bookingJoinNeeded(bool forceBooking) const
{
    // Used by BuildFromJoin1b to leave out the BOOKING join when no criterion reads it. A depart
    // operator counts here whichever one it is.
    if (forceBooking || ccTravCats.SomethingChecked())
        return true;
    for (const TabValues::Op *op : {&fbVendor, &fbTotalFare, &fbBookCommAmt, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbDepart, &fbUDID})
        if (op->IsSet())
            return true;
    return false;
}

bool TTravelHistoryTabBuffer2::invoiceJoinNeeded() const
{
    // The same question for INVOICE, asked in the agent and vendor branches; in the client branch
    // INVOICE is part of the route anyway.
    if (fbClient.IsSet() || fbInvGroup.IsSet() || fbInvoiceNo.IsSet() || fbIssue.IsSet())
        return true;
    if (ccInvTypes.SomethingChecked() || ccInvStatus.SomethingChecked())
        return true;
    return !deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState()
        || !deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState();
}

// Joins the history tables straight into the statement and adds no ordinary criteria; those come
// from BuildWhere1b, which expects the same aliases. Just filter type 1 is handled, as a plain
// join cannot express "does not have".
bool TTravelHistoryTabBuffer2::BuildFromJoin1b(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                               const QString &invoicePrefix, const QString &bookingPrefix,
                                               const QString &travCatPrefix, const QString &, const QString &agtBkgPrefix,
                                               const QString &, const QString &udidPrefix, bool, bool forceBooking,
                                               bool, bool, const TProfGenInfoTabBuffer2 *genInfo) const
{
    if (cbMainFilterType.value != 1)
        return false;
    const QString &p = profPrefix;
    const QString &i = invoicePrefix;
    const QString &b = bookingPrefix;
    const QString &ab = agtBkgPrefix;
    TFromClause &f = g.From();
    TWhereClause &w = g.Where();
    // With an empty FROM list the history table becomes the main table and is tied to the profile
    // in WHERE. Otherwise it is joined to what is there, and a test on its key drops profiles
    // without a match.
    const bool empty = f.Count() == 0;
    const bool agentOnly = IsAgentOnlyProf(genInfo);
    const bool vendorOnly = IsVendorOnlyProf(genInfo);
    // When the agent must be blank, a booking without an AGENTBKG row is a match. The join is then
    // written as an outer one and no test demands that the row exists.
    const bool agentBlank = fbTravHisAgent.op == foIsBlank;

    if (!HasClientSalesFilterOnly()) {
        if (agentOnly) {
            if (!empty) {
                f.AddItem((agentBlank ? QStringLiteral("LEFT OUTER JOIN AGENTBKG ") : QStringLiteral("LEFT JOIN AGENTBKG "))
                          + ab + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + ab
                          + QStringLiteral(".AGENT_LINKNO"));
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + ab
                          + QStringLiteral(".BOOKING_LINKNO=") + b + QStringLiteral(".BOOKINGNO"));
                if (!agentBlank)
                    w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
                // Needed even for a blank agent: the booking itself still has to exist.
                w.AddItem(b + QStringLiteral(".BOOKINGNO+0>0"));
            } else {
                f.AddItem(QStringLiteral("AGENTBKG ") + ab);
                if (bookingJoinNeeded(forceBooking))
                    f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + ab
                              + QStringLiteral(".BOOKING_LINKNO=") + b + QStringLiteral(".BOOKINGNO"));
                if (invoiceJoinNeeded())
                    f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + ab
                              + QStringLiteral(".INVOICE_LINKNO=") + i + QStringLiteral(".INVOICENO"));
                w.AddItem(p + QStringLiteral(".PROFILENO=") + ab + QStringLiteral(".AGENT_LINKNO"));
            }
        } else if (vendorOnly) {
            if (!empty) {
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + p
                          + QStringLiteral(".PROFILENO=") + b + QStringLiteral(".VENDOR_LINKNO"));
                w.AddItem(b + QStringLiteral(".BOOKINGNO+0>0"));
                // Added after BOOKING, because for a vendor the invoice is found through the
                // booking's INVOICE_LINKNO.
                if (invoiceJoinNeeded())
                    f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + i
                              + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO"));
            } else {
                f.AddItem(QStringLiteral("BOOKING ") + b);
                if (invoiceJoinNeeded())
                    f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + b
                              + QStringLiteral(".INVOICE_LINKNO=") + i + QStringLiteral(".INVOICENO"));
                w.AddItem(p + QStringLiteral(".PROFILENO=") + b + QStringLiteral(".VENDOR_LINKNO"));
            }
        } else {
            if (!empty) {
                // addCriteria searches for this ON text, profile column first, to add the issue
                // dates to the join. Turning the comparison round would stop it from finding the
                // join.
                f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + p
                          + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
                w.AddItem(i + QStringLiteral(".INVOICENO+0>0"));
            } else {
                f.AddItem(QStringLiteral("INVOICE ") + i);
                w.AddItem(p + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
            }
            if (bookingJoinNeeded(forceBooking)) {
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + i
                          + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO"));
                // Drops invoices without a booking, which the left join would otherwise keep with
                // null columns.
                w.AddItem(b + QStringLiteral(".BOOKINGNO IS NOT NULL"));
            }
        }
        // A set UDID operator also makes bookingJoinNeeded true, so the booking alias named here
        // is already joined.
        if (fbUDID.IsSet())
            f.AddItem(QStringLiteral("LEFT JOIN UDIDS ") + udidPrefix + QStringLiteral(" ON ") + b
                      + QStringLiteral(".BOOKINGNO=") + udidPrefix + QStringLiteral(".BOOKING_LINKNO"));
        // In the agent branch AGENTBKG is the way in and is joined already; a second join under
        // the same alias would be an error.
        if (fbTravHisAgent.IsSet() && !agentOnly) {
            const QString kind = agentBlank ? QStringLiteral("LEFT OUTER JOIN AGENTBKG ") : QStringLiteral("LEFT JOIN AGENTBKG ");
            // A vendor query may have no INVOICE join, so the agent row is found by booking alone.
            // The client form matches invoice and booking both, and both are joined by then.
            if (vendorOnly)
                f.AddItem(kind + ab + QStringLiteral(" ON ") + ab + QStringLiteral(".BOOKING_LINKNO=") + b
                          + QStringLiteral(".BOOKINGNO"));
            else
                f.AddItem(kind + ab + QStringLiteral(" ON ") + ab + QStringLiteral(".INVOICE_LINKNO=") + i
                          + QStringLiteral(".INVOICENO AND ") + ab + QStringLiteral(".BOOKING_LINKNO=") + b
                          + QStringLiteral(".BOOKINGNO"));
            if (!agentBlank)
                w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
        }
    }
    if (HasClientSalesFilter()) {
        // Reached when the client total is the sole criterion and the statement was empty: the
        // branches above were skipped, so INVOICE is added as a main table tied to the profile.
        if (f.Count() == 0) {
            f.AddItem(QStringLiteral("INVOICE ") + i);
            w.AddItem(p + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
        }
        // Comes last, so that its join follows a main table that is sure to be there.
        BuildClientSalesTotal(g, p, i, b, travCatPrefix, ab, genInfo);
    }
    return true;
}

// Looks at the whole registry, so a total amount counts even if its total type is not set, which
// HasClientSalesFilterOnly would not accept. The limits that belong to the total are passed over,
// as they do not ask for history on their own.
bool TTravelHistoryTabBuffer2::onlyClientSalesAmount() const
{
    if (deClientSalesTotalFrom.IsInitialState() && deClientSalesTotalTo.IsInitialState())
        return false;
    for (const auto &value : m_values.values()) {
        const TabValues::Value *v = value.get();
        if (v == &cbMainFilterType || v == &cbTotalType || v == &deClientSalesTotalFrom
            || v == &deClientSalesTotalTo || v == &edBookVendorID || v == &edUDID || v == &deCSIssueFrom
            || v == &deCSIssueTo || v == &deCSDepartFrom || v == &deCSDepartTo || v == &edCSVendor
            || v == &ccCSTravCats)
            continue;
        if (!v->IsInitialState())
            return false;
    }
    return true;
}

// The level-3 form. Vendors get an EXISTS test, clients get joins for "does have" and NOT EXISTS
// for "does not have", and agents a join to one chosen row or an exclusion. The client total is
// added at the end in each case.
bool TTravelHistoryTabBuffer2::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                              const QString &invoicePrefix, const QString &bookingPrefix,
                                              const QString &travCatPrefix, const QString &, const QString &agtBkgPrefix,
                                              const QString &bookingVendorPrefix, const QString &udidPrefix, bool,
                                              bool, bool, bool, const TProfGenInfoTabBuffer2 *genInfo) const
{
    const int type = cbMainFilterType.value;
    if (type <= 0)
        return false;
    const QString &p = profPrefix;
    const QString &i = invoicePrefix;
    const QString &b = bookingPrefix;
    const QString &ab = agtBkgPrefix;
    TFromClause &f = g.From();
    TWhereClause &w = g.Where();

    // With the client total alone, an ordinary history test would wrongly demand or forbid
    // invoices, so this whole part is skipped.
    if (!HasClientSalesFilterOnly() && !onlyClientSalesAmount()) {
        const bool agentOnly = IsAgentOnlyProf(genInfo);
        const bool vendorOnly = IsVendorOnlyProf(genInfo);
        // No table is joined for vendors, so the number of rows per profile stays as it was.
        if (vendorOnly) {
            const QString sub = BuildHistorySubSelect(p, genInfo, false);
            w.AddItem((type == 2 ? QStringLiteral("NOT EXISTS(") : QStringLiteral("EXISTS(")) + sub + u')');
        } else if (!agentOnly) {
            // Set before the joins are written, because the voided condition and the joins for
            // filter type 2 both depend on it.
            if (!neTopX.IsInitialState() && b == QStringLiteral("B"))
                g.TopXClientSales = int(std::llround(neTopX.Amount()));
            // The top clients are ranked by the sum of these bookings: a voided one is no sale.
            const QString notVoided = g.TopXClientSales > 0
                ? QStringLiteral(" AND ") + b + QStringLiteral(".CLIENTPAYSTATUS_LINKCODE<>'V'")
                : QString();
            if (type == 2) {
                // The sub-select decides who qualifies; these outer joins just bring in the
                // amounts for the ranking. The voided condition sits in the ON clause, so a client
                // without a counted booking is not lost.
                if (g.TopXClientSales > 0) {
                    f.AddItem(QStringLiteral("LEFT OUTER JOIN INVOICE ") + i + QStringLiteral(" ON ") + i
                              + QStringLiteral(".CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
                    f.AddItem(QStringLiteral("LEFT OUTER JOIN BOOKING ") + b + QStringLiteral(" ON ") + i
                              + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO") + notVoided);
                }
                w.AddItem(QStringLiteral("NOT EXISTS (") + BuildHistorySubSelect(p, genInfo, false) + u')');
            } else {
                f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + i
                          + QStringLiteral(".CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + i
                          + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO") + notVoided);
                w.AddItem(i + QStringLiteral(".INVOICENO+0>0"));
                // Joined before BuildWhere adds the agent condition, which reads this alias.
                if (fbTravHisAgent.IsSet())
                    f.AddItem(QStringLiteral("LEFT JOIN AGENTBKG ") + ab + QStringLiteral(" ON ") + ab
                              + QStringLiteral(".INVOICE_LINKNO=") + i + QStringLiteral(".INVOICENO AND ") + ab
                              + QStringLiteral(".BOOKING_LINKNO=") + b + QStringLiteral(".BOOKINGNO"));
                BuildWhere(g, p, i, b, travCatPrefix, ab, bookingVendorPrefix, udidPrefix, genInfo);
                // The UDID criterion reads the booking joined just above.
                if (fbUDID.IsSet())
                    f.AddItem(QStringLiteral("LEFT JOIN UDIDS ") + udidPrefix + QStringLiteral(" ON ") + b
                              + QStringLiteral(".BOOKINGNO=") + udidPrefix + QStringLiteral(".BOOKING_LINKNO"));
            }
        } else if (type == 1) {
            // Asks for the minimum form, as the text is compared with "=" and may return one value
            // at most. An agent with 50 bookings is then joined to the one with the lowest
            // AGENTBKGNO and appears once.
            const QString sub = BuildHistorySubSelect(p, genInfo, true);
            const QString on = QStringLiteral(" ON ") + ab + QStringLiteral(".AGENT_LINKNO=") + p
                + QStringLiteral(".PROFILENO AND ") + ab + QStringLiteral(".AGENTBKGNO+0=(") + sub + u')';
            // For a blank agent the join may stay without a match, so no test on AGENTBKGNO is
            // added.
            if (fbTravHisAgent.op == foIsBlank) {
                f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG ") + ab + on);
            } else {
                f.AddItem(QStringLiteral("LEFT JOIN AGENTBKG ") + ab + on);
                w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
            }
        } else if (HasInvoiceCriteria() || HasBookingCriteria()) {
            w.AddItem(QStringLiteral("NOT EXISTS(") + BuildHistorySubSelect(p, genInfo, false) + u')');
        } else {
            f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG ") + ab + QStringLiteral(" ON ") + ab
                      + QStringLiteral(".AGENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
            w.AddItem(ab + QStringLiteral(".AGENTBKGNO IS NULL"));
        }
    }
    if (HasClientSalesFilter())
        BuildClientSalesTotal(g, p, i, b, travCatPrefix, ab, genInfo);
    return true;
}

// Builds the history of one profile as a single line of SQL, tied to the outer statement by
// profPrefix. minForm returns one lowest key, for a comparison with "="; otherwise the keys
// themselves are selected, for use in EXISTS.
QString TTravelHistoryTabBuffer2::BuildHistorySubSelect(const QString &profPrefix,
                                                        const TProfGenInfoTabBuffer2 *genInfo, bool minForm) const
{
    enum class Role { Client, Vendor, Agent };
    Role role = Role::Client;
    const TProfGenInfoTabBuffer2 *gi = genInfoOr(genInfo);
    if (gi) {
        const auto &t = gi->profileTypes;
        const bool some = std::find(t.begin(), t.end(), true) != t.end();
        const bool all = std::find(t.begin(), t.end(), false) == t.end();
        using P = TProfGenInfoTabBuffer2;
        // None checked and all checked both mean no preference, and the client role stays. In a
        // mixed choice clients come before vendors and vendors before agents, so vendor with agent
        // gives the vendor role.
        if (some && !all) {
            // Service providers take the vendor role, as they do in the plain form.
            if (t[P::Leisure] || t[P::Corporate])
                role = Role::Client;
            else if (t[P::Vendor] || t[P::ServiceProvider])
                role = Role::Vendor;
            else if (t[P::Agent])
                role = Role::Agent;
        }
    }
    const QString &p = profPrefix;
    TKSPlusSQLGenerator sub;
    TFromClause &f = sub.From();
    const QString udidJoin = QStringLiteral("LEFT OUTER JOIN UDIDS z_UDD ON z_B.BOOKINGNO=z_UDD.BOOKING_LINKNO");
    switch (role) {
    case Role::Client:
        // The first table is the one that carries the link to the profile; further tables are
        // joined just when a criterion reads them.
        sub.Select().Add(minForm ? QStringLiteral("MIN(z_I.INVOICENO)+0") : QStringLiteral("z_I.INVOICENO"));
        f.AddItem(QStringLiteral("INVOICE z_I"));
        if (HasBookingCriteria()) {
            // An outer join, so that a criterion such as "is blank" can still see invoices without
            // a booking; the conditions themselves decide what stays.
            f.AddItem(QStringLiteral("LEFT OUTER JOIN BOOKING z_B ON z_B.INVOICE_LINKNO=z_I.INVOICENO"));
            // Inside the booking branch because the UDID join refers to z_B. A set UDID operator
            // makes HasBookingCriteria true, so the join is not missed.
            if (fbUDID.IsSet())
                f.AddItem(udidJoin);
        }
        sub.Where().AddItem(QStringLiteral("z_I.CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    case Role::Vendor:
        sub.Select().Add(minForm ? QStringLiteral("MIN(z_B.BOOKINGNO)+0") : QStringLiteral("z_B.BOOKINGNO"));
        f.AddItem(QStringLiteral("BOOKING z_B"));
        if (fbUDID.IsSet())
            f.AddItem(udidJoin);
        if (HasInvoiceCriteria())
            f.AddItem(QStringLiteral("LEFT OUTER JOIN INVOICE z_I ON z_B.INVOICE_LINKNO=z_I.INVOICENO"));
        sub.Where().AddItem(QStringLiteral("z_B.VENDOR_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    case Role::Agent:
        // An aggregate without GROUP BY returns a row even when nothing matches, so under NOT
        // EXISTS it would turn away each agent. Filter type 2 therefore selects the plain key
        // whatever minForm says.
        sub.Select().Add(cbMainFilterType.value == 2 || !minForm ? QStringLiteral("z_AB.AGENTBKGNO")
                                                                 : QStringLiteral("MIN(z_AB.AGENTBKGNO)+0"));
        f.AddItem(QStringLiteral("AGENTBKG z_AB"));
        if (HasBookingCriteria()) {
            f.AddItem(QStringLiteral("LEFT OUTER JOIN BOOKING z_B ON z_B.BOOKINGNO=z_AB.BOOKING_LINKNO"));
            if (fbUDID.IsSet())
                f.AddItem(udidJoin);
        }
        if (HasInvoiceCriteria())
            f.AddItem(QStringLiteral("LEFT JOIN INVOICE z_I ON z_I.INVOICENO=z_AB.INVOICE_LINKNO"));
        sub.Where().AddItem(QStringLiteral("z_AB.AGENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    }
    // The agent role has z_AB as its main table already. In the other roles z_B is present by now:
    // it leads the vendor form, and a set agent operator counts as a booking criterion in the
    // client form.
    if (role != Role::Agent && fbTravHisAgent.IsSet())
        f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG z_AB ON z_AB.BOOKING_LINKNO=z_B.BOOKINGNO"));
    // The same conditions as in the outer statement, on the z_ aliases. Because the booking alias
    // is z_B and not B, the limit on top clients is not set on this generator.
    addCriteria(sub, {p, QStringLiteral("z_I"), QStringLiteral("z_B"), QStringLiteral("z_AB"), QStringLiteral("z_UDD")},
                true);
    sub.Evaluate();
    // Joined into one line so that the text can be placed between the parentheses of an outer
    // condition.
    return sub.SQL().join(u' ').simplified();
}
