/*
 * Turns the travel history filter values in m_tab into SQL: joins and conditions added to a
 * caller's TKSPlusSQLGenerator, or the text of a correlated sub-select. BuildWhere and
 * BuildWhere1b share addCriteria and differ in its level3 flag. BuildFromJoin1b adds joins and
 * leaves those criteria to a separate call, while BuildFromJoin3 calls BuildWhere itself for
 * included clients and otherwise puts the criteria into BuildHistorySubSelect. Table aliases come
 * in as arguments, so one set of criteria serves both the main query and the sub-select with its
 * z_ names. Joins have to be in the FROM clause before addCriteria runs, because it searches them
 * for the client's invoice join. Amounts are compared as whole hundredths.
 */
#include "features/profiles/server/travelhistorytabsql.h"

#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/server/rangecriteria.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "util/interbasesqlfuncs.h"

#include <algorithm>
#include <cmath>

namespace {

using SQLFuncs::IntLiteral;

// The letter at position k belongs to item k of ccInvTypes, so the order here must follow the
// order of that check list. With items 0 and 2 checked, the codes are A and R.
const QString InvoiceTypeCodes = QStringLiteral("AORSV");
// Letters for items 0 to 2 of ccInvStatus, matched by position. The item after them has no letter
// of its own and is handled through NotVoidedItem.
const QString InvoiceStatusCodes = QStringLiteral("OCV");
// Index of the status item that becomes a "<>'V'" test. It is also the loop limit for reading
// InvoiceStatusCodes, so it must stay equal to the length of that string.
constexpr int NotVoidedItem = 3;

// An empty date text gives an invalid QDateTime, which thDateLiteral turns into an empty string
// and thSubRange then treats as an open end.
QDateTime thEndOfDay(const TabValues::Date &date)
{
    return date.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(date.DateValue());
}

/// Amount in whole hundredths of a bound, read exactly; zero when it is not given.
qint64 thCents(const TabValues::Number &bound)
{
    // 12.34 becomes 1234. An entered 0 also returns 0, so where the two cases must differ,
    // thCentsLiteral is used or the bound's text is passed along.
    return bound.IsInitialState() ? 0 : bound.Money().toCents();
}

/// Positions (from 1) of the checked items, joined by ",".
QString thCheckedNumbers(const TabValues::CheckList &list)
{
    // Items 0 and 2 checked give "1,3". With nothing checked the result is empty, which would make
    // an invalid "IN ()", so callers test SomethingChecked() first.
    QStringList numbers;
    for (int i = 0; i < list.checked.size(); ++i)
        if (list.checked.at(i))
            numbers << QString::number(i + 1);
    return numbers.join(u',');
}

/// The categories' travel types of the booking's own agency (travel type numbers repeat between agencies).
QString thTravelTypeIn(const QString &booking, const QString &travType, const QString &numbers)
{
    // The inner AGENCY_LINKNO comparison ties the sub-select to the booking row outside it. The
    // travType alias must therefore differ from the aliases of the enclosing statement, and
    // numbers must not be empty.
    return booking + QStringLiteral(".TRAVELTYPE_LINKNO IN (SELECT ") + travType + QStringLiteral(".TRAVELTYPENO FROM TRAVELTYPE ")
        + travType + QStringLiteral(" WHERE ") + travType + QStringLiteral(".AGENCY_LINKNO=") + booking
        + QStringLiteral(".AGENCY_LINKNO AND ") + travType + QStringLiteral(".TRAVELCATEGORY_LINKNO IN (") + numbers
        + QStringLiteral("))");
}

/// "F BETWEEN a AND b", "F>=a" or "F<=b" on integers; empty with neither bound.
QString thBounds(const QString &field, qint64 from, qint64 to)
{
    // Zero stands for an open end here, while negative bounds are kept. From 10000 and to 0 gives
    // "F>=10000"; from -500 and to 2000 gives "F BETWEEN -500 AND 2000".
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
    // Each piece starts with " AND ", so it can only be appended to a WHERE that already has a
    // condition. Bounds arrive as finished SQL literals, and an empty string is an open end.
    // Operators without a case add nothing.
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
        // Is NOT From 100 to 200 gives " AND (F<100 OR F>200)". Without the parentheses the OR
        // would split the whole chain of AND conditions around it.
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

// Keeps an entered zero apart from a missing bound: the first gives a literal, the second an empty
// string. thSubRange depends on that difference, which thCents cannot express.
QString thCentsLiteral(const TabValues::Number &bound)
{
    return bound.IsInitialState() ? QString() : IntLiteral(bound.Money().toCents());
}

// An invalid value becomes an empty string, which thSubRange reads as no bound on that side.
QString thDateLiteral(const QDateTime &value)
{
    return value.isValid() ? SQLFuncs::DateTimeLiteral(value) : QString();
}

/// 'DD-MON-YYYY': a DATE column (the invoice's issue date) takes no time of day.
QString thDayLiteral(const TabValues::Date &date)
{
    if (date.IsInitialState())
        return {};
    // The literal is cut at its first blank, the one between date and time, which also removes the
    // closing quote; the quote is then put back. '05-MAR-2020 00:00:00' becomes '05-MAR-2020'.
    const QString literal = SQLDateTimeLiteral(QDateTime(date.DateValue(), QTime(0, 0)));
    return literal.left(literal.indexOf(u' ')) + u'\'';
}

/// A range on a DATE column, whole days on both ends; Is NOT From is the outside of the range.
QString thDayRange(TFieldOperation op, const QString &field, const TabValues::Date &from, const TabValues::Date &to)
{
    // Unlike thSubRange, the text has no leading " AND ", because it is used as a WHERE item of
    // its own and is also appended to join conditions. It is empty when the operator needs a bound
    // and neither is given, so callers check for that before using it.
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
        // The parentheses matter because addCriteria appends this text after " AND " in a join
        // condition, where a bare OR would loosen the join itself.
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

// The level3 form of the criteria. The braces fill Aliases by position and all entries are
// strings, so two swapped arguments would still compile but send conditions to the wrong table.
// Returns false when the main filter is off.
bool TravelHistoryTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                     const QString &invoicePrefix, const QString &bookingPrefix,
                                     const QString &, const QString &agtBkgPrefix, const QString &,
                                     const QString &udidPrefix, const TProfGenInfoTabBuffer2 *genInfo) const
{
    Q_UNUSED(genInfo);
    return addCriteria(g, {profPrefix, invoicePrefix, bookingPrefix, agtBkgPrefix, udidPrefix}, true);
}

// Same criteria with level3 false. That changes where an index is kept out of use on dates and pay
// status, and it makes the invoice totals an EXISTS test instead of a comparison with zero.
bool TravelHistoryTabSql::BuildWhere1b(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                       const QString &invoicePrefix, const QString &bookingPrefix,
                                       const QString &, const QString &agtBkgPrefix, const QString &,
                                       const QString &udidPrefix, const TProfGenInfoTabBuffer2 *genInfo) const
{
    Q_UNUSED(genInfo);
    return addCriteria(g, {profPrefix, invoicePrefix, bookingPrefix, agtBkgPrefix, udidPrefix}, false);
}

// Adds conditions but no joins: the caller must have joined each alias whose criterion is set.
// With the main filter off it adds nothing and returns false; otherwise it returns true, even if
// no single criterion is set.
bool TravelHistoryTabSql::addCriteria(TKSPlusSQLGenerator &g, const Aliases &a, bool level3) const
{
    if (m_tab.cbMainFilterType.value <= 0)
        return false;
    TWhereClause &w = g.Where();
    const QString &b = a.b;
    const QString &i = a.i;
    // A generator whose OriginalManagerType is omtNone counts as a sub-select. Together with
    // level3 this decides whether a date column gets "+0", which keeps InterBase from using an
    // index on that column.
    const bool inSubSelect = g.OriginalManagerType == omtNone;

    // Unlike the invoice types and statuses below, a fully checked category list still adds its
    // condition, so a booking then needs a travel type that belongs to one of the categories.
    if (m_tab.ccTravCats.SomethingChecked())
        w.AddItem(thTravelTypeIn(b, QStringLiteral("TTYP"), thCheckedNumbers(m_tab.ccTravCats)));
    w.BuildExpInt(m_tab.fbTravHisAgent.op, a.ab + QStringLiteral(".AGENT_LINKNO"), m_tab.cbTravHisAgent.recordNo,
                  m_tab.fbTravHisAgent.IsSet());
    w.BuildExpInt(m_tab.fbVendor.op, b + QStringLiteral(".VENDOR_LINKNO"), m_tab.edVendor.recordNo, m_tab.fbVendor.IsSet());
    // The typed name is put in upper case because it is compared with the PASSENGERNAMEUPPER
    // column.
    w.BuildExpStr(m_tab.fbPassenger.op, b + QStringLiteral(".PASSENGERNAMEUPPER"), m_tab.edPassenger.text.toUpper(),
                  m_tab.fbPassenger.IsSet(), true, true);
    w.BuildExpStr(m_tab.fbTicketNo.op, b + QStringLiteral(".STARTINGTICKETNO"), m_tab.edTicketNo.text, m_tab.fbTicketNo.IsSet(), true,
                  true);
    w.BuildExpStr(m_tab.fbConfirmNo.op, b + QStringLiteral(".CONFIRMNO"), m_tab.edConfirmNo.text, m_tab.fbConfirmNo.IsSet(), true,
                  true);
    // The "+0" needs level3 to be false as well. BuildHistorySubSelect passes true and so gets the
    // plain column.
    if (m_tab.fbDepart.IsSet()) {
        // Inside a sub-select the date index is not used.
        const QString field = b + (!level3 && inSubSelect ? QStringLiteral(".DEPARTDATE+0") : QStringLiteral(".DEPARTDATE"));
        // The upper bound is the end of the To day, so a departure later on that day still falls
        // inside the range.
        w.BuildExpDateTimeRange(m_tab.fbDepart.op, field, m_tab.deDepartFrom.StartOfDay(), thEndOfDay(m_tab.deDepartTo),
                                m_tab.deDepartFrom.text, m_tab.deDepartTo.text, true, 0);
    }
    w.BuildExpStr(m_tab.fbUDID.op, a.u + QStringLiteral(".UDID"), m_tab.edUDID.text, m_tab.fbUDID.IsSet(), true, true);
    // 150.00 is compared as 15000. The texts of the bounds are passed too, because thCents returns
    // 0 both for an empty bound and for an entered zero.
    w.BuildExpIntRange(m_tab.fbTotalFare.op, b + QStringLiteral(".TOTALFARE"), thCents(m_tab.deTotalFareFrom),
                       thCents(m_tab.deTotalFareTo), m_tab.deTotalFareFrom.text, m_tab.deTotalFareTo.text, m_tab.fbTotalFare.IsSet());
    w.BuildExpIntRange(m_tab.fbBookCommAmt.op, b + QStringLiteral(".COMMAMT"), thCents(m_tab.deBookCommAmtFrom),
                       thCents(m_tab.deBookCommAmtTo), m_tab.deBookCommAmtFrom.text, m_tab.deBookCommAmtTo.text,
                       m_tab.fbBookCommAmt.IsSet());
    w.BuildExpInt(m_tab.fbClient.op, i + QStringLiteral(".CLIENT_LINKNO"), m_tab.edClient.recordNo, m_tab.fbClient.IsSet());
    // Amount() is rounded to the nearest integer, so a fraction just below a whole number does not
    // select the invoice before it.
    w.BuildExpInt(m_tab.fbInvoiceNo.op, i + QStringLiteral(".INVOICENUMBER"), std::llround(m_tab.edInvoiceNo.Amount()),
                  m_tab.fbInvoiceNo.IsSet());
    w.BuildExpStr(m_tab.fbInvGroup.op, i + QStringLiteral(".INVOICEGROUP"), m_tab.cbInvGroup.text.toUpper(), m_tab.fbInvGroup.IsSet(),
                  false, true);
    // All types checked restricts no more than none checked, so neither adds a condition. The
    // index k also reads InvoiceTypeCodes, so the list must not have more items than that string
    // has letters.
    if (m_tab.ccInvTypes.SomethingChecked() && !m_tab.ccInvTypes.AllChecked()) {
        QStringList codes;
        for (int k = 0; k < m_tab.ccInvTypes.checked.size(); ++k)
            if (m_tab.ccInvTypes.checked.at(k))
                codes << QString(InvoiceTypeCodes.at(k));
        w.AddItem(i + QStringLiteral(".INVOICETYPE_LINKCODE IN (") + SQLFuncs::QuotedList(codes) + u')');
    }
    // Checked letters are combined with the "not voided" item by OR. Item 0 plus that item gives
    // "(status IN ('O') OR status<>'V')"; that item alone gives "(status<>'V')". As with the
    // types, all or none checked adds nothing.
    if (m_tab.ccInvStatus.SomethingChecked() && !m_tab.ccInvStatus.AllChecked()) {
        QStringList codes;
        for (int k = 0; k < NotVoidedItem; ++k)
            if (m_tab.ccInvStatus.checked.at(k))
                codes << QString(InvoiceStatusCodes.at(k));
        const QString status = i + QStringLiteral(".PAYSTATUS_LINKCODE");
        // In the level3 form, ||'' makes the column an expression, so the database does not pick
        // an index on the pay status for this test. The value compared stays the same.
        QString item = codes.isEmpty() ? QString()
                                       : status + (level3 ? QStringLiteral("||''") : QString()) + QStringLiteral(" IN (")
                + SQLFuncs::QuotedList(codes) + u')';
        if (m_tab.ccInvStatus.checked.at(NotVoidedItem))
            item = u'(' + item + (item.isEmpty() ? QString() : QStringLiteral(" OR ")) + status
                + QStringLiteral("<>'V')");
        w.AddItem(item);
    }
    if (m_tab.fbIssue.IsSet()) {
        const QString field = i + (level3 || inSubSelect ? QStringLiteral(".ISSUEDATE+0") : QStringLiteral(".ISSUEDATE"));
        QString item = thDayRange(m_tab.fbIssue.op, field, m_tab.deIssueFrom, m_tab.deIssueTo);
        if (!item.isEmpty()) {
            w.AddItem(item);
            // The client's invoice join itself is limited to the dates as well.
            const QString on = QStringLiteral(" ON ") + a.p + QStringLiteral(".PROFILENO=") + i
                + QStringLiteral(".CLIENT_LINKNO");
            // Finds the join by its exact wording, profile number on the left, as BuildFromJoin1b
            // writes it. BuildFromJoin3 writes the sides the other way round, so there the search
            // finds nothing and the WHERE item alone limits the dates. Item 0 starts the FROM list
            // and has no ON clause to extend, hence the start at 1.
            for (int k = 1; k < g.From().Count(); ++k)
                if (g.From().Item(k).contains(on)) {
                    g.From().SetItem(k, g.From().Item(k) + QStringLiteral(" AND ") + item);
                    // Stops at the first match, so the date condition is appended to one join
                    // only.
                    break;
                }
        }
    }
    if (!m_tab.deInvTotalFareFrom.IsInitialState() || !m_tab.deInvTotalFareTo.IsInitialState()
        || !m_tab.deInvTotCommFrom.IsInitialState() || !m_tab.deInvTotCommTo.IsInitialState()) {
        const QString sub = invoiceTotalsSubSelect(a, level3, nullptr);
        // The "0<(" form compares a single value and is not true when the sub-select returns no
        // row. EXISTS only asks whether a row is there, so it can take several columns.
        w.AddItem(level3 ? QStringLiteral("0<(") + sub + u')' : QStringLiteral("EXISTS(") + sub + u')');
    }
    // Only a query whose booking alias is "B" passes the limit on. BuildHistorySubSelect uses z_B,
    // so its own generator is not given a top X here.
    if (!m_tab.neTopX.IsInitialState() && b == QStringLiteral("B"))
        g.TopXClientSales = int(std::llround(m_tab.neTopX.Amount()));
    return true;
}

// Returns the text without enclosing parentheses, tied to the outer invoice through its INVOICENO.
// The booking criteria are repeated inside, so the sum covers the invoice's matching bookings that
// are not voided, not necessarily the whole invoice.
QString TravelHistoryTabSql::invoiceTotalsSubSelect(const Aliases &a, bool level3,
                                                    const TProfGenInfoTabBuffer2 *genInfo) const
{
    const qint64 fareFrom = thCents(m_tab.deInvTotalFareFrom);
    const qint64 fareTo = thCents(m_tab.deInvTotalFareTo);
    const qint64 commFrom = thCents(m_tab.deInvTotCommFrom);
    const qint64 commTo = thCents(m_tab.deInvTotCommTo);
    const bool byFare = fareFrom != 0 || fareTo != 0;
    const bool byComm = commFrom != 0 || commTo != 0;
    QStringList sums;
    if (byFare)
        sums << QStringLiteral("SUM(SUB_B1.TOTALFARE)");
    if (byComm)
        sums << QStringLiteral("SUM(SUB_B1.COMMAMT)");
    // The level3 form needs one column, so two sums are added:
    // "SUM(SUB_B1.TOTALFARE)+SUM(SUB_B1.COMMAMT)". The bounds are not affected, since HAVING tests
    // each sum separately.
    QString text = QStringLiteral("SELECT ") + sums.join(level3 ? u'+' : u',')
        + QStringLiteral(" FROM BOOKING SUB_B1 WHERE SUB_B1.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
                         "SUB_B1.VENDORPAYSTATUS_LINKCODE<>'V' AND SUB_B1.INVOICE_LINKNO=")
        + a.i + QStringLiteral(".INVOICENO");
    // For a vendor profile only that vendor's own bookings on the invoice count towards the sum.
    if (m_tab.IsVendorOnlyProf(genInfo))
        text += QStringLiteral(" AND SUB_B1.VENDOR_LINKNO=") + a.p + QStringLiteral(".PROFILENO");
    if (m_tab.edVendor.recordNo > 0)
        text += QStringLiteral(" AND SUB_B1.VENDOR_LINKNO=") + IntLiteral(m_tab.edVendor.recordNo);
    // These ranges limit single bookings before they are summed, whereas the invoice total bounds
    // are applied to the sum in HAVING.
    text += thSubRange(m_tab.fbTotalFare, QStringLiteral("SUB_B1.TOTALFARE"), thCentsLiteral(m_tab.deTotalFareFrom),
                       thCentsLiteral(m_tab.deTotalFareTo));
    text += thSubRange(m_tab.fbBookCommAmt, QStringLiteral("SUB_B1.COMMAMT"), thCentsLiteral(m_tab.deBookCommAmtFrom),
                       thCentsLiteral(m_tab.deBookCommAmtTo));
    if (!m_tab.edTicketNo.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.STARTINGTICKETNO STARTING WITH ") + SQLFuncs::QuotedStr(m_tab.edTicketNo.text);
    if (!m_tab.edConfirmNo.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.CONFIRMNO STARTING WITH ")
            + SQLFuncs::QuotedStr(m_tab.edConfirmNo.text.toUpper());
    if (!m_tab.edPassenger.text.isEmpty())
        text += QStringLiteral(" AND SUB_B1.PASSENGERNAME=") + SQLFuncs::QuotedStr(m_tab.edPassenger.text);
    {
        // A separate operator is built so that only Is NOT From is carried over; every other one
        // is read as a plain From/To range. Without dates it then adds nothing.
        TabValues::Op departOp(QStringLiteral("FBDEPART"), 0);
        departOp.op = m_tab.fbDepart.op == foNotEqual ? foNotEqual : foEqual;
        text += thSubRange(departOp, QStringLiteral("SUB_B1.DEPARTDATE"), thDateLiteral(m_tab.deDepartFrom.StartOfDay()),
                           thDateLiteral(thEndOfDay(m_tab.deDepartTo)));
    }
    // EXISTS is used instead of a join because a booking with two matching AGENTBKG rows would
    // otherwise be counted twice in the sums.
    if (m_tab.cbTravHisAgent.recordNo > 0)
        text += QStringLiteral(" AND EXISTS(SELECT SUB_A1.AGENTBKGNO FROM AGENTBKG SUB_A1 WHERE SUB_A1.AGENT_LINKNO=")
            + IntLiteral(m_tab.cbTravHisAgent.recordNo) + QStringLiteral(" AND SUB_A1.BOOKING_LINKNO=SUB_B1.BOOKINGNO)");
    QStringList having;
    if (byFare)
        having << thBounds(QStringLiteral("SUM(SUB_B1.TOTALFARE)"), fareFrom, fareTo);
    if (byComm)
        having << thBounds(QStringLiteral("SUM(SUB_B1.COMMAMT)"), commFrom, commTo);
    // The WHERE holds the sub-select to one invoice, so the grouping yields at most one row, as
    // the "0<(" comparison requires. A fare total from 100.00 becomes "HAVING
    // SUM(SUB_B1.TOTALFARE)>=10000".
    text += QStringLiteral(" GROUP BY SUB_B1.INVOICE_LINKNO HAVING ") + having.join(QStringLiteral(" AND "));
    return text;
}

// ---- Client sales and top X

bool TravelHistoryTabSql::BuildClientSalesTotal(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                                const QString &invoicePrefix, const QString &,
                                                const QString &, const QString &,
                                                const TProfGenInfoTabBuffer2 *genInfo) const
{
    // Sales totals are reached through a client's invoices, so profiles that are only agents or
    // only vendors get no condition here. Nothing has been added to the generator at this point.
    if (m_tab.IsAgentOnlyProf(genInfo) || m_tab.IsVendorOnlyProf(genInfo) || !m_tab.HasClientSalesFilter())
        return false;
    // Value 1 sums the commission; every other value sums the fare.
    const QString column = m_tab.cbTotalType.value == 1 ? QStringLiteral("COMMAMT") : QStringLiteral("TOTALFARE");
    const qint64 from = thCents(m_tab.deClientSalesTotalFrom);
    const qint64 to = thCents(m_tab.deClientSalesTotalTo);
    const QString having = thBounds(QStringLiteral("SUM(SUB_B2.") + column + u')', from, to);
    const QString &p = profPrefix;
    // The total gets an invoice join of its own, for example I_CT beside I, so it does not depend
    // on which invoices the other criteria let through.
    const QString ct = invoicePrefix + QStringLiteral("_CT");

    // With an upper bound only a total of zero qualifies: the booking conditions
    // then go into the booking join, so that an invoice whose bookings are all
    // voided (or none counts) still stands for its client with a total of zero.
    const bool upperOnly = from <= 0 && to >= 0;
    const QString notVoided = QStringLiteral("SUB_B2.CLIENTPAYSTATUS_LINKCODE<>'V'");
    const QString client = p + QStringLiteral(".PROFILENO=SUB_I2.CLIENT_LINKNO");
    QStringList only; // the FOR ONLY conditions, in their order
    // Kept in a variable as well as in the list, because the branch for totals that may be zero
    // must tell this invoice condition apart from the booking conditions.
    const QString issue = thDayRange(foEqual, QStringLiteral("SUB_I2.ISSUEDATE"), m_tab.deCSIssueFrom, m_tab.deCSIssueTo);
    if (!issue.isEmpty())
        only << issue;
    const QString depart = RangeCriteria::DateTimeRangeText(QStringLiteral("SUB_B2.DEPARTDATE"), m_tab.deCSDepartFrom,
                                                            m_tab.deCSDepartTo, false);
    if (!depart.isEmpty())
        only << depart;
    if (m_tab.ccCSTravCats.SomethingChecked())
        only << thTravelTypeIn(QStringLiteral("SUB_B2"), QStringLiteral("SUB_TT2"), thCheckedNumbers(m_tab.ccCSTravCats));
    if (m_tab.edCSVendor.recordNo > 0)
        only << QStringLiteral("SUB_B2.VENDOR_LINKNO=") + IntLiteral(m_tab.edCSVendor.recordNo);
    // MIN picks a single invoice to stand for the client, so the join adds one row per qualifying
    // client rather than one per invoice. There is no GROUP BY: HAVING judges the client's whole
    // sum, and if it fails, the sub-select returns no row and INVOICENO matches nothing.
    QString s = ct + QStringLiteral(".INVOICENO=(SELECT MIN(SUB_I2.INVOICENO)+0 FROM INVOICE SUB_I2 LEFT JOIN "
                                    "BOOKING SUB_B2 ON SUB_I2.INVOICENO=SUB_B2.INVOICE_LINKNO");
    // True whenever zero lies within the bounds. Only To 500.00 gives from 0 and to 50000, so zero
    // qualifies; From 100.00 gives from 10000, so it does not.
    if (upperOnly) {
        QStringList onBooking{notVoided};
        for (const QString &condition : only)
            if (condition != issue)
                onBooking << condition;
        // With the booking conditions in the ON clause, an invoice without a counting booking
        // keeps its row with NULL amounts. SUM is then NULL, COALESCE makes it 0, and a bound of
        // 50000 accepts it. The issue date restricts invoices, so it stays in WHERE.
        s += QStringLiteral(" AND ") + onBooking.join(QStringLiteral(" AND ")) + QStringLiteral(" WHERE ") + client
            + (issue.isEmpty() ? QString() : QStringLiteral(" AND ") + issue) + QStringLiteral(" HAVING ")
            + thBounds(QStringLiteral("COALESCE(SUM(SUB_B2.") + column + QStringLiteral("),0)"), from, to) + u')';
    } else {
        // Here the booking conditions can stand in WHERE, where they drop invoices without a
        // counting booking: a total of zero lies outside the bounds in this branch anyway.
        s += QStringLiteral(" WHERE ") + QStringList({notVoided, client}).join(QStringLiteral(" AND "));
        for (const QString &condition : only)
            s += QStringLiteral(" AND ") + condition;
        s += QStringLiteral(" HAVING ") + having + u')';
    }

    const QString join = QStringLiteral("LEFT OUTER JOIN INVOICE ") + ct + QStringLiteral(" ON ") + ct
        + QStringLiteral(".CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO");
    const bool exclude = m_tab.cbMainFilterType.value == 2;
    if (upperOnly) {
        // An upper bound only: a client without invoices has a total of zero and qualifies.
        if (exclude) {
            g.From().AddItem(join + QStringLiteral(" AND ") + s);
            g.Where().AddItem(ct + QStringLiteral(".INVOICENO IS NULL"));
        } else {
            // The total is tested in WHERE, not in the join. Inside the ON clause a client whose
            // total fails would also end up with a NULL invoice and could not be told from a
            // client without invoices, who qualifies.
            g.From().AddItem(join);
            g.Where().AddItem(u'(' + ct + QStringLiteral(".INVOICENO IS NULL OR ") + s + u')');
        }
    } else {
        // The total is part of the ON clause, so the joined invoice is present exactly for clients
        // who qualify. Including then asks for a number above zero, excluding for NULL.
        g.From().AddItem(join + QStringLiteral(" AND ") + s);
        g.Where().AddItem(ct + (exclude ? QStringLiteral(".INVOICENO IS NULL") : QStringLiteral(".INVOICENO+0>0")));
    }
    return true;
}

// ---- Join forms

bool TravelHistoryTabSql::bookingJoinNeeded(bool forceBooking) const
{
    if (forceBooking || m_tab.ccTravCats.SomethingChecked())
        return true;
    // Has to cover each operator for which addCriteria names the booking alias, plus the agent and
    // UDID filters, whose joins hang on the booking. A criterion missing here could put a
    // condition on a table that is not joined.
    for (const TabValues::Op *op : {&m_tab.fbVendor, &m_tab.fbTotalFare, &m_tab.fbBookCommAmt, &m_tab.fbTravHisAgent, &m_tab.fbTicketNo,
                                    &m_tab.fbConfirmNo, &m_tab.fbPassenger, &m_tab.fbDepart, &m_tab.fbUDID})
        if (op->IsSet())
            return true;
    return false;
}

// Counterpart of bookingJoinNeeded for conditions on the invoice alias; the totals belong here
// because their sub-select refers to INVOICENO. A fully checked type or status list still asks for
// the join, although addCriteria then adds no condition for it.
bool TravelHistoryTabSql::invoiceJoinNeeded() const
{
    if (m_tab.fbClient.IsSet() || m_tab.fbInvGroup.IsSet() || m_tab.fbInvoiceNo.IsSet() || m_tab.fbIssue.IsSet())
        return true;
    if (m_tab.ccInvTypes.SomethingChecked() || m_tab.ccInvStatus.SomethingChecked())
        return true;
    return !m_tab.deInvTotalFareFrom.IsInitialState() || !m_tab.deInvTotalFareTo.IsInitialState()
        || !m_tab.deInvTotCommFrom.IsInitialState() || !m_tab.deInvTotCommTo.IsInitialState();
}

// Handles inclusion only (main filter value 1) and returns false otherwise. If the FROM clause is
// empty, a history table starts it and WHERE ties it to the profile alias, which the surrounding
// statement must supply. If not, the history tables are joined to the profile already there.
bool TravelHistoryTabSql::BuildFromJoin1b(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                          const QString &invoicePrefix, const QString &bookingPrefix,
                                          const QString &travCatPrefix, const QString &, const QString &agtBkgPrefix,
                                          const QString &, const QString &udidPrefix, bool, bool forceBooking,
                                          bool, bool, const TProfGenInfoTabBuffer2 *genInfo) const
{
    if (m_tab.cbMainFilterType.value != 1)
        return false;
    const QString &p = profPrefix;
    const QString &i = invoicePrefix;
    const QString &b = bookingPrefix;
    const QString &ab = agtBkgPrefix;
    TFromClause &f = g.From();
    TWhereClause &w = g.Where();
    // Read before anything is added, because the AddItem calls below change the count and each
    // branch must know the state it started from.
    const bool empty = f.Count() == 0;
    const bool agentOnly = m_tab.IsAgentOnlyProf(genInfo);
    const bool vendorOnly = m_tab.IsVendorOnlyProf(genInfo);
    const bool agentBlank = m_tab.fbTravHisAgent.op == foIsBlank;

    if (!m_tab.HasClientSalesFilterOnly()) {
        if (agentOnly) {
            if (!empty) {
                f.AddItem((agentBlank ? QStringLiteral("LEFT OUTER JOIN AGENTBKG ") : QStringLiteral("LEFT JOIN AGENTBKG "))
                          + ab + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + ab
                          + QStringLiteral(".AGENT_LINKNO"));
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + ab
                          + QStringLiteral(".BOOKING_LINKNO=") + b + QStringLiteral(".BOOKINGNO"));
                if (!agentBlank)
                    w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
                w.AddItem(b + QStringLiteral(".BOOKINGNO+0>0"));
            } else {
                // AGENTBKG holds both the booking and the invoice number, so either table is
                // joined directly from it, and only when a criterion or the caller needs it.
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
                // A row without a booking has NULL here and fails the test, which makes the LEFT
                // JOIN act as an inner join. The "+0" keeps the index on the number from being
                // used for it.
                w.AddItem(b + QStringLiteral(".BOOKINGNO+0>0"));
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
                // addCriteria looks for this ON clause by its text to add the issue dates, so its
                // wording and the order of its two sides must stay in step with the search there.
                f.AddItem(QStringLiteral("LEFT JOIN INVOICE ") + i + QStringLiteral(" ON ") + p
                          + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
                w.AddItem(i + QStringLiteral(".INVOICENO+0>0"));
            } else {
                f.AddItem(QStringLiteral("INVOICE ") + i);
                w.AddItem(p + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
            }
            // One invoice can have several bookings and then yields several rows, so the join is
            // left out when nothing asks for it. When it is made, invoices without a booking are
            // dropped.
            if (bookingJoinNeeded(forceBooking)) {
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + i
                          + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO"));
                w.AddItem(b + QStringLiteral(".BOOKINGNO IS NOT NULL"));
            }
        }
        // The ON clause names the booking alias, so this must follow the booking join. A set UDID
        // filter makes bookingJoinNeeded return true, which brings that join in where it is
        // optional.
        if (m_tab.fbUDID.IsSet())
            f.AddItem(QStringLiteral("LEFT JOIN UDIDS ") + udidPrefix + QStringLiteral(" ON ") + b
                      + QStringLiteral(".BOOKINGNO=") + udidPrefix + QStringLiteral(".BOOKING_LINKNO"));
        if (m_tab.fbTravHisAgent.IsSet() && !agentOnly) {
            const QString kind = agentBlank ? QStringLiteral("LEFT OUTER JOIN AGENTBKG ") : QStringLiteral("LEFT JOIN AGENTBKG ");
            // For a vendor the link goes through the booking alone, because the invoice may not be
            // joined: the agent filter does not count in invoiceJoinNeeded.
            if (vendorOnly)
                f.AddItem(kind + ab + QStringLiteral(" ON ") + ab + QStringLiteral(".BOOKING_LINKNO=") + b
                          + QStringLiteral(".BOOKINGNO"));
            else
                f.AddItem(kind + ab + QStringLiteral(" ON ") + ab + QStringLiteral(".INVOICE_LINKNO=") + i
                          + QStringLiteral(".INVOICENO AND ") + ab + QStringLiteral(".BOOKING_LINKNO=") + b
                          + QStringLiteral(".BOOKINGNO"));
            // This test removes bookings without an agent row. For Is Blank it is left out, since
            // those are the rows that operator is looking for.
            if (!agentBlank)
                w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
        }
    }
    if (m_tab.HasClientSalesFilter()) {
        // Reached with an empty FROM when the client sales filter is the only one. The total is
        // added as an outer join, which needs a table on its left, so the client's invoices start
        // the list.
        if (f.Count() == 0) {
            f.AddItem(QStringLiteral("INVOICE ") + i);
            w.AddItem(p + QStringLiteral(".PROFILENO=") + i + QStringLiteral(".CLIENT_LINKNO"));
        }
        BuildClientSalesTotal(g, p, i, b, travCatPrefix, ab, genInfo);
    }
    return true;
}

// Serves inclusion (1) and exclusion (2). Vendors are decided by a sub-select and agents by a
// sub-select or an outer join; included clients get real joins, with their criteria added here
// through BuildWhere.
bool TravelHistoryTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix,
                                         const QString &invoicePrefix, const QString &bookingPrefix,
                                         const QString &travCatPrefix, const QString &, const QString &agtBkgPrefix,
                                         const QString &bookingVendorPrefix, const QString &udidPrefix, bool,
                                         bool, bool, bool, const TProfGenInfoTabBuffer2 *genInfo) const
{
    const int type = m_tab.cbMainFilterType.value;
    if (type <= 0)
        return false;
    const QString &p = profPrefix;
    const QString &i = invoicePrefix;
    const QString &b = bookingPrefix;
    const QString &ab = agtBkgPrefix;
    TFromClause &f = g.From();
    TWhereClause &w = g.Where();

    if (!m_tab.HasClientSalesFilterOnly() && !m_tab.onlyClientSalesAmount()) {
        const bool agentOnly = m_tab.IsAgentOnlyProf(genInfo);
        const bool vendorOnly = m_tab.IsVendorOnlyProf(genInfo);
        if (vendorOnly) {
            // EXISTS tests the vendor without joining bookings, so a profile with many matching
            // bookings still appears once.
            const QString sub = BuildHistorySubSelect(p, genInfo, false);
            w.AddItem((type == 2 ? QStringLiteral("NOT EXISTS(") : QStringLiteral("EXISTS(")) + sub + u')');
        } else if (!agentOnly) {
            // Must come before notVoided is built, because that text depends on TopXClientSales.
            // The value may also have been set on the generator earlier, which is why the
            // generator is tested and not the field.
            if (!m_tab.neTopX.IsInitialState() && b == QStringLiteral("B"))
                g.TopXClientSales = int(std::llround(m_tab.neTopX.Amount()));
            // The top clients are ranked by the sum of these bookings: a voided one is no sale.
            const QString notVoided = g.TopXClientSales > 0
                ? QStringLiteral(" AND ") + b + QStringLiteral(".CLIENTPAYSTATUS_LINKCODE<>'V'")
                : QString();
            if (type == 2) {
                // When excluding, these joins only supply the bookings for ranking the remaining
                // clients; the NOT EXISTS below decides who remains. Without a top X they are not
                // needed.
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
                // The voided test belongs to the ON clause: an invoice with only voided bookings
                // keeps its row with an empty booking, whereas a WHERE condition would remove it.
                f.AddItem(QStringLiteral("LEFT JOIN BOOKING ") + b + QStringLiteral(" ON ") + i
                          + QStringLiteral(".INVOICENO=") + b + QStringLiteral(".INVOICE_LINKNO") + notVoided);
                w.AddItem(i + QStringLiteral(".INVOICENO+0>0"));
                if (m_tab.fbTravHisAgent.IsSet())
                    f.AddItem(QStringLiteral("LEFT JOIN AGENTBKG ") + ab + QStringLiteral(" ON ") + ab
                              + QStringLiteral(".INVOICE_LINKNO=") + i + QStringLiteral(".INVOICENO AND ") + ab
                              + QStringLiteral(".BOOKING_LINKNO=") + b + QStringLiteral(".BOOKINGNO"));
                BuildWhere(g, p, i, b, travCatPrefix, ab, bookingVendorPrefix, udidPrefix, genInfo);
                // The UDID criterion reads the booking joined just above.
                if (m_tab.fbUDID.IsSet())
                    f.AddItem(QStringLiteral("LEFT JOIN UDIDS ") + udidPrefix + QStringLiteral(" ON ") + b
                              + QStringLiteral(".BOOKINGNO=") + udidPrefix + QStringLiteral(".BOOKING_LINKNO"));
            }
        } else if (type == 1) {
            // The sub-select is asked for its MIN form, so the join matches one AGENTBKG row per
            // agent instead of one per booking. If nothing matches, the value is NULL and no row
            // is joined.
            const QString sub = BuildHistorySubSelect(p, genInfo, true);
            const QString on = QStringLiteral(" ON ") + ab + QStringLiteral(".AGENT_LINKNO=") + p
                + QStringLiteral(".PROFILENO AND ") + ab + QStringLiteral(".AGENTBKGNO+0=(") + sub + u')';
            if (m_tab.fbTravHisAgent.op == foIsBlank) {
                f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG ") + ab + on);
            } else {
                f.AddItem(QStringLiteral("LEFT JOIN AGENTBKG ") + ab + on);
                w.AddItem(ab + QStringLiteral(".AGENTBKGNO+0>0"));
            }
        } else if (m_tab.HasInvoiceCriteria() || m_tab.HasBookingCriteria()) {
            w.AddItem(QStringLiteral("NOT EXISTS(") + BuildHistorySubSelect(p, genInfo, false) + u')');
        } else {
            // Without invoice or booking criteria, excluding means "has no agent booking at all",
            // which an outer join tested for NULL expresses without a sub-select.
            f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG ") + ab + QStringLiteral(" ON ") + ab
                      + QStringLiteral(".AGENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
            w.AddItem(ab + QStringLiteral(".AGENTBKGNO IS NULL"));
        }
    }
    // Added as a further condition beside the history criteria, so with both in use a profile must
    // meet both.
    if (m_tab.HasClientSalesFilter())
        BuildClientSalesTotal(g, p, i, b, travCatPrefix, ab, genInfo);
    return true;
}

// Builds a sub-select tied to the outer query through profPrefix and returns it without
// parentheses. With minForm it yields one number for a comparison; otherwise it yields plain rows
// for EXISTS. The z_ aliases keep its tables apart from those of the outer statement.
QString TravelHistoryTabSql::BuildHistorySubSelect(const QString &profPrefix,
                                                   const TProfGenInfoTabBuffer2 *genInfo, bool minForm) const
{
    enum class Role { Client, Vendor, Agent };
    Role role = Role::Client;
    const TProfGenInfoTabBuffer2 *gi = m_tab.genInfoOr(genInfo);
    if (gi) {
        const auto &t = gi->profileTypes;
        const bool some = std::find(t.begin(), t.end(), true) != t.end();
        const bool all = std::find(t.begin(), t.end(), false) == t.end();
        using P = TProfGenInfoTabBuffer2;
        // With no type or every type checked there is nothing to choose by, and the role stays
        // Client. In a mixed choice client types come first, then vendors, then agents: Corporate
        // with Agent gives Client, Vendor with Agent gives Vendor.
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
    // Refers to z_B, so it may only be added after the booking is in the FROM clause, as each role
    // below does.
    const QString udidJoin = QStringLiteral("LEFT OUTER JOIN UDIDS z_UDD ON z_B.BOOKINGNO=z_UDD.BOOKING_LINKNO");
    switch (role) {
    case Role::Client:
        sub.Select().Add(minForm ? QStringLiteral("MIN(z_I.INVOICENO)+0") : QStringLiteral("z_I.INVOICENO"));
        f.AddItem(QStringLiteral("INVOICE z_I"));
        // The booking is joined only for booking criteria; otherwise the invoice alone answers the
        // question and addCriteria names no z_B.
        if (m_tab.HasBookingCriteria()) {
            f.AddItem(QStringLiteral("LEFT OUTER JOIN BOOKING z_B ON z_B.INVOICE_LINKNO=z_I.INVOICENO"));
            if (m_tab.fbUDID.IsSet())
                f.AddItem(udidJoin);
        }
        sub.Where().AddItem(QStringLiteral("z_I.CLIENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    case Role::Vendor:
        sub.Select().Add(minForm ? QStringLiteral("MIN(z_B.BOOKINGNO)+0") : QStringLiteral("z_B.BOOKINGNO"));
        f.AddItem(QStringLiteral("BOOKING z_B"));
        if (m_tab.fbUDID.IsSet())
            f.AddItem(udidJoin);
        if (m_tab.HasInvoiceCriteria())
            f.AddItem(QStringLiteral("LEFT OUTER JOIN INVOICE z_I ON z_B.INVOICE_LINKNO=z_I.INVOICENO"));
        sub.Where().AddItem(QStringLiteral("z_B.VENDOR_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    case Role::Agent:
        // MIN is used only when a single number is wanted and the filter does not exclude; for an
        // exclusion plain rows are enough.
        sub.Select().Add(m_tab.cbMainFilterType.value == 2 || !minForm ? QStringLiteral("z_AB.AGENTBKGNO")
                                                                 : QStringLiteral("MIN(z_AB.AGENTBKGNO)+0"));
        f.AddItem(QStringLiteral("AGENTBKG z_AB"));
        if (m_tab.HasBookingCriteria()) {
            f.AddItem(QStringLiteral("LEFT OUTER JOIN BOOKING z_B ON z_B.BOOKINGNO=z_AB.BOOKING_LINKNO"));
            if (m_tab.fbUDID.IsSet())
                f.AddItem(udidJoin);
        }
        if (m_tab.HasInvoiceCriteria())
            f.AddItem(QStringLiteral("LEFT JOIN INVOICE z_I ON z_I.INVOICENO=z_AB.INVOICE_LINKNO"));
        sub.Where().AddItem(QStringLiteral("z_AB.AGENT_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        break;
    }
    // In the agent role z_AB is already the main table. In the client role this join needs z_B, so
    // it relies on HasBookingCriteria() being true whenever the agent filter is set.
    if (role != Role::Agent && m_tab.fbTravHisAgent.IsSet())
        f.AddItem(QStringLiteral("LEFT OUTER JOIN AGENTBKG z_AB ON z_AB.BOOKING_LINKNO=z_B.BOOKINGNO"));
    // Runs after the joins, so the z_ aliases it names are in place, and uses the level3 form of
    // the criteria.
    addCriteria(sub, {p, QStringLiteral("z_I"), QStringLiteral("z_B"), QStringLiteral("z_AB"), QStringLiteral("z_UDD")},
                true);
    sub.Evaluate();
    // The lines are joined into one, and simplified() reduces runs of white space to single
    // blanks, so callers can embed the text directly in EXISTS( ) or a comparison.
    return sub.SQL().join(u' ').simplified();
}
