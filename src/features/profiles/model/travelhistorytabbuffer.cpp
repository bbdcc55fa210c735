/*
 * Holds the travel history criteria of a profile query as a set of tagged values and turns them
 * into summary text, control rows and a stream, and back again. The constructor registers the
 * values in m_values, and the named members refer into that set, so code that walks m_values and
 * code that uses a member see the same state. Most criteria pair an operator (fb...) with one or
 * two operands, and the operator decides whether the criterion counts. The client sales total has
 * no operator: it is switched by cbTotalType and its bounds, and the CS values narrow it. Both
 * read paths end by repairing the total type, so later tests can rely on it.
 */
#include "features/profiles/model/travelhistorytabbuffer.h"

#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "util/lookupstring.h"

namespace {

// Gives the summary helpers a plain function to call, so the date texts in this tab are all
// resolved by the same rule.
QDate resolveHistoryDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

// Passes the text as entered together with the resolver, so the helper can work out the date
// behind an expression when the summary is built.
QString thDateText(const TabValues::Date &date)
{
    return TabBufferFuncs::DateValueText(date.text, resolveHistoryDate);
}

// Joins the display text and the record number, so profiles with the same name can be told apart:
// text "ABC" with record 42 gives "ABC [42]".
QString thProfileText(const TabValues::RecordNo &profile)
{
    return profile.text + QStringLiteral(" [") + QString::number(profile.recordNo) + u']';
}

} // namespace

// The position of an item is its index in the check lists built on it, both ccTravCats and
// ccCSTravCats. Reordering the items or inserting one in the middle changes what a check at a
// given index means.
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
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const QStringList items = {QStringLiteral("Adjustment"), QStringLiteral("Spoiled"),
                                      QStringLiteral("Refund"), QStringLiteral("Sale"), QStringLiteral("Voucher")};
    return items;
}

const QStringList &TTravelHistoryTabBuffer2::InvoiceStatusItems()
{
    // The text for "Open" is looked up once, on the first call. A lookup that would give another
    // text later does not change this list.
    static const QStringList items = {LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")),
                                      QStringLiteral("Closed"), QStringLiteral("Voided"),
                                      QStringLiteral("Not Voided")};
    return items;
}

// Each value member is a reference to what m_values.add returns, so m_values must be declared
// before them in the class: members are initialized in declaration order, not in the order written
// here. The number after the name is the tag by which ReadControlsFromDataSet finds the value
// again, so tags must stay unique and keep their meaning for rows already stored. They need not
// follow the order of this list; the main filter type has 38.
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
    // Runs last, once all values are registered, because ResetAll can only reach values already in
    // m_values.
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
    // A tab passed by the caller wins over the buffer's own tabGenInfo. The result is null when
    // neither is there, so callers test it before use.
    return genInfo ? genInfo : tabGenInfo;
}

// True when Agent is ticked and no other profile type is. Agent plus Leisure gives false, and so
// does a form with nothing ticked.
bool TTravelHistoryTabBuffer2::IsAgentOnlyProf(const TProfGenInfoTabBuffer2 *genInfo) const
{
    const TProfGenInfoTabBuffer2 *g = genInfoOr(genInfo);
    // Without general info the role is unknown and the answer is false. AddCriteriaLines then
    // treats the profile as neither agent-only nor vendor-only and keeps the client sales line.
    if (!g)
        return false;
    const auto &t = g->profileTypes;
    using P = TProfGenInfoTabBuffer2;
    return t[P::Agent] && !t[P::Leisure] && !t[P::Corporate] && !t[P::Vendor] && !t[P::ServiceProvider]
        && !t[P::Other];
}

// Vendor and ServiceProvider count as one role here: either or both may be ticked, but no type
// outside the pair.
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

// Leisure and Corporate together form the client role, so ticking both still gives true, while
// adding Vendor gives false.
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

// Needs a chosen total type and at least one bound that is not in its initial state. Type 0 means
// no total; 1 is summarized as commission and other values as sales. The CS limits alone do not
// make a filter.
bool TTravelHistoryTabBuffer2::HasClientSalesFilter() const
{
    // Bounds that are both zero would leave the total with no comparison: no criterion.
    return cbTotalType.value >= 1
        && (!deClientSalesTotalFrom.IsInitialState() || !deClientSalesTotalTo.IsInitialState());
}

// True when the client sales total is the sole criterion among those tested here. The CS dates,
// categories and vendor are not tested, since they narrow the total itself.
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
    // These amounts have no operator, so their text is tested. An entered "0" is text too and
    // makes the answer false.
    for (const TabValues::Number *n :
         {&deInvTotalFareFrom, &deInvTotalFareTo, &deInvTotCommFrom, &deInvTotCommTo, &neTopX})
        if (!n->text.isEmpty())
            return false;
    return true;
}

// Tells whether a criterion on the booking side is in use. The top X number counts as one,
// although it has no operator.
bool TTravelHistoryTabBuffer2::HasBookingCriteria() const
{
    for (const TabValues::Op *op : {&fbVendor, &fbTotalFare, &fbBookCommAmt, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbUDID})
        if (op->IsSet())
            return true;
    // A departure range with the not-equal operator does not count, while with any other operator
    // a set range does. The operators in the loop above have no such exception.
    return ccTravCats.SomethingChecked() || (fbDepart.IsSet() && fbDepart.op != foNotEqual) || !neTopX.text.isEmpty();
}

// The counterpart of HasBookingCriteria for the invoice side. Both can be true at once, for
// example with a ticket number and an invoice number set.
bool TTravelHistoryTabBuffer2::HasInvoiceCriteria() const
{
    if (fbClient.IsSet() || fbInvGroup.IsSet() || fbInvoiceNo.IsSet())
        return true;
    if (ccInvTypes.SomethingChecked() || ccInvStatus.SomethingChecked())
        return true;
    // As with departure dates on the booking side, an issue date with the not-equal operator does
    // not count by itself.
    if (fbIssue.IsSet() && fbIssue.op != foNotEqual)
        return true;
    return !deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState()
        || !deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState();
}

// Fills in the total type for values that were read with a bound but without a type. A lower bound
// of "500" with type 0 becomes type 2, the sales total; a type of 1 is left alone, and without any
// bound the type stays 0.
void TTravelHistoryTabBuffer2::ApplyDefaultTotalType()
{
    if (cbTotalType.value == 0 && (!deClientSalesTotalFrom.text.isEmpty() || !deClientSalesTotalTo.text.isEmpty()))
        cbTotalType.value = 2;
}

// With ignoreMainFilterType set, asks only whether criteria are present, whatever the main choice
// is.
bool TTravelHistoryTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    for (const auto &value : m_values.values()) {
        const TabValues::Value *v = value.get();
        // The total type and its bounds are passed over, so a buffer holding nothing but a client
        // sales amount still reports its initial state; onlyClientSalesAmount detects that case.
        // edUDID is passed over as well, but its operator fbUDID is still tested, as are the CS
        // limits.
        if (v == &cbMainFilterType || v == &cbTotalType || v == &deClientSalesTotalFrom
            || v == &deClientSalesTotalTo || v == &edUDID)
            continue;
        if (!v->IsInitialState())
            return false;
    }
    return true;
}

// Not-equal operators are invalid only for main type 2, "Does NOT Have", where the criterion is
// already negated. For types 0 and 1 the answer is false whatever the operators are.
bool TTravelHistoryTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    // Compares the operator itself and does not ask IsSet, so the operand plays no part in this
    // test.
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
    // Stays -1 when no line is added, so the caller can tell that from a line at position 0.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Travel History Filter Type: Does Have Travel History Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Travel History Type: Does NOT Have Any Travel History Records");
    else
        return false;
    // Taken before the append, when the count equals the position the new line will get: with
    // three lines present, index becomes 3.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Appends one indented line for each criterion in use, bookings first, then invoices, then the
// client sales total and top X. The main filter type is not written here; AddFilterTypeLine does
// that.
void TTravelHistoryTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString to = QStringLiteral("to");
    // An unset operator drops its line, so callers can pass operand text without checking it
    // first.
    const auto opLine = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            lines.append(indent + op.Summarize(caption, value));
    };
    const auto rangeLine = [&](const TabValues::Op &op, const QString &caption, const QString &from,
                               const QString &upTo) {
        if (op.IsSet())
            lines.append(indent + op.SummarizeRange(caption, from, to, upTo));
    };
    // Nothing checked gives no line, and everything checked gives the list's own SlashText. A
    // partial choice is spelled out in brackets: Refund and Sale checked gives "Invoice Types
    // [Refund,Sale]".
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
    // Unlike the invoice lists, categories use SlashText for a partial choice as well, without
    // brackets.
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
    // Upper case applies to the summary only; the stored text keeps its case.
    opLine(fbInvGroup, QStringLiteral("Invoice Group"), cbInvGroup.text.toUpper());
    opLine(fbInvoiceNo, QStringLiteral("Invoice Number"), edInvoiceNo.text);
    listLine(ccInvTypes, QStringLiteral("Invoice Types"));
    listLine(ccInvStatus, QStringLiteral("Invoice Status"));
    rangeLine(fbIssue, QStringLiteral("Invoice Issue Date"), thDateText(deIssueFrom), thDateText(deIssueTo));
    // The invoice totals have no operator, so a bound that has left its initial state is what
    // brings the line in.
    if (!deInvTotalFareFrom.IsInitialState() || !deInvTotalFareTo.IsInitialState())
        lines.append(indent
                     + TabBufferFuncs::RangeSummary(QStringLiteral("Invoice Total Fare"), deInvTotalFareFrom.text,
                                                    deInvTotalFareTo.text));
    if (!deInvTotCommFrom.IsInitialState() || !deInvTotCommTo.IsInitialState())
        lines.append(indent
                     + TabBufferFuncs::RangeSummary(QStringLiteral("Invoice Total Commission"),
                                                    deInvTotCommFrom.text, deInvTotCommTo.text));
    // Client totals are left out for profiles that are only agents or only vendors. No tab is
    // passed, so both tests use tabGenInfo.
    if (!IsAgentOnlyProf() && !IsVendorOnlyProf() && HasClientSalesFilter()) {
        const QString caption =
            cbTotalType.value == 1 ? QStringLiteral("Client Commission Total") : QStringLiteral("Client Sales Total");
        QString line = TabBufferFuncs::RangeSummary(caption, deClientSalesTotalFrom.text, deClientSalesTotalTo.text);
        // Each limit adds its own clause to the same line, in the order issue dates, departure
        // dates, categories, vendor. The caption is repeated inside, so for type 1 a clause begins
        // " FOR ONLY (Client Commission Total Invoice Issue Date".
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
        // The record number decides, not the text, so a vendor name without a positive record
        // number adds no clause.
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
    // The main type is saved even when it is 0, so that the choice itself is on record. With 0 the
    // tab is off and no other row is written, even if criteria are still filled in.
    save(cbMainFilterType);
    if (cbMainFilterType.value == 0)
        return;
    save(ccTravCats);
    // From here on an operand is saved only when its operator is set, so operands left over from
    // an unused criterion do not reach the rows.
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
    // With no operator to consult, each bound is saved on its own merit; a range with only an
    // upper bound writes just that one.
    saveIfSet(deInvTotCommFrom);
    saveIfSet(deInvTotCommTo);
    saveIfSet(deInvTotalFareFrom);
    saveIfSet(deInvTotalFareTo);
    // A bound without a total type is not saved, so the type and its bounds go into the rows
    // together.
    if (cbTotalType.value > 0) {
        save(cbTotalType);
        saveIfSet(deClientSalesTotalFrom);
        saveIfSet(deClientSalesTotalTo);
    }
    saveIfSet(neTopX);
    if (fbInvGroup.IsSet())
        save(cbInvGroup);
    // The operators are saved whether set or not, unlike their operands. A new operator must be
    // added to this list, or it will be lost from the rows.
    for (const TabValues::Op *op : {&fbInvGroup, &fbVendor, &fbTotalFare, &fbTravHisAgent, &fbTicketNo,
                                    &fbConfirmNo, &fbPassenger, &fbDepart, &fbUDID, &fbClient, &fbInvoiceNo,
                                    &fbIssue, &fbBookCommAmt})
        save(*op);
    // The CS limits have meaning only beside a total, so they are written only when
    // HasClientSalesFilter holds, and then all of them, empty ones included.
    if (HasClientSalesFilter()) {
        save(deCSIssueFrom);
        save(deCSIssueTo);
        save(deCSDepartFrom);
        save(deCSDepartTo);
        save(ccCSTravCats);
        save(edCSVendor);
    }
}

// Finds each value by its tag, so the order of the rows does not matter, then fills in what the
// rows may leave open.
void TTravelHistoryTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // Tags that are zero or negative, or that no value here carries, are skipped without an
        // error.
        if (TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    ApplyDefaultTotalType();
    // Rows that hold criteria but leave the main type at 0 would otherwise load as a tab that is
    // off. A ticket number without a main type thus gives type 1, "Does Have". A client sales
    // amount alone does not trigger this, because IsInitialState passes over it.
    if (cbMainFilterType.value == 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

namespace {

// One list serves both writing and reading, which keeps the two in step. The order is the stream
// layout: moving, inserting or removing an entry makes streams already saved read into the wrong
// values. It differs from both the tag order and the constructor order.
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
    // The list is const so that the const save method can use it too, and the cast lets the read
    // path fill the values. The cast is valid because the values themselves are not const objects;
    // a caller that saves must not change them.
    for (const TabValues::Value *value : order)
        f(const_cast<TabValues::Value &>(*value));
}

} // namespace

void TTravelHistoryTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    // Writes every listed value, set or not and whatever the main type is, since the reader
    // expects the full sequence. The control rows, by contrast, leave out unused values.
    thInStreamOrder(*this, [&](TabValues::Value &value) { value.Write(writer); });
}

void TTravelHistoryTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    thInStreamOrder(*this, [&](TabValues::Value &value) { value.Read(reader); });
    // Only the total type is repaired here. The main type is the first value in the stream and is
    // taken as read, not derived from the criteria as it is for control rows.
    ApplyDefaultTotalType();
}

// True when a client sales bound is set and nothing else is, apart from the values skipped below.
// Unlike HasClientSalesFilterOnly it does not need a total type, and it walks all values in
// m_values, so a leftover operand counts even when its operator is unset.
bool TTravelHistoryTabBuffer2::onlyClientSalesAmount() const
{
    if (deClientSalesTotalFrom.IsInitialState() && deClientSalesTotalTo.IsInitialState())
        return false;
    for (const auto &value : m_values.values()) {
        const TabValues::Value *v = value.get();
        // The CS limits belong to the total and do not spoil the answer: a lower bound of 1000
        // with a CS vendor is still true, while adding a ticket number makes it false. A value
        // newly registered in m_values counts as another criterion unless it is added here.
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
