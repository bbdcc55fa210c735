/*
 * Checks that the filter state of a travel history tab becomes the right SQL, summary lines and
 * saved values, first as text and then on a Firebird database with a few seeded rows. One table of
 * cases serves both halves: its joins and criteria are compared with expected strings, and its
 * complete statements are run on the server. Data goes from a tab and its profile types through a
 * builder into an SQL generator, which is read directly or evaluated into a statement. Filter
 * fields must be set before building, and extra criteria added before Evaluate.
 */
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/profiles/server/travelhistorytabsql.h"

#include "features/query/server/managerquery.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/query/server/topkeycopy.h"
#include "features/query/server/stubmanagerbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/schematestfixture.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Tab = TTravelHistoryTabBuffer2;
using GenInfo = TProfGenInfoTabBuffer2;

// Plain extends a query that already selects from PROFILE P, PlainEmpty gives the same plain
// builder a generator with nothing in it, and Level3 goes through a separate builder on the
// PROFILE P query. With PlainEmpty there is no P in the FROM list, so the link to the profile
// becomes a WHERE criterion instead of a join condition.
enum class Form { Plain, PlainEmpty, Level3 };

// Clears the whole array before setting the given types, so a second call replaces the earlier
// roles instead of adding to them. The summary test relies on this when it turns a leisure profile
// into an agent. An empty list leaves no type set.
void setTypes(GenInfo &genInfo, std::initializer_list<GenInfo::ProfileType> types)
{
    genInfo.profileTypes.fill(false);
    for (GenInfo::ProfileType type : types)
        genInfo.profileTypes[type] = true;
}

/// The joins and criteria a form adds to a profile query (or to an empty generator).
struct Built
{
    // Holds what the builder added; the PROFILE P item that build() puts in itself is left out.
    QStringList from;
    QStringList where;
    // Stays 0 unless the builder passed a top-X number on to the generator.
    int topX = 0;
    bool answer = false;
};

// Runs the builder for the chosen form and takes a snapshot of the generator's lists. The
// generator belongs to the caller and stays filled, so statementOf() and the top-X tests can add
// the agency criterion afterwards and evaluate the same object.
Built build(const Tab &tab, const GenInfo &genInfo, Form form, TKSPlusSQLGenerator &g)
{
    Built result;
    if (form != Form::PlainEmpty) {
        g.OriginalManagerType = omtProfile;
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().AddItem(QStringLiteral("PROFILE P"));
    }
    const QString p = QStringLiteral("P"), i = QStringLiteral("I"), b = QStringLiteral("B"),
                  tc = QStringLiteral("TCAT"), tt = QStringLiteral("TTYP"), ab = QStringLiteral("AB"),
                  bv = QStringLiteral("BVEN"), u = QStringLiteral("UDD");
    // The level-3 builder adds joins and criteria in one call, because a criterion may end up
    // inside a join or a sub-select. The plain form needs two calls, one for the joins and one for
    // the criteria.
    if (form == Form::Level3) {
        result.answer = TravelHistoryTabSql(tab).BuildFromJoin3(g, p, i, b, tc, tt, ab, bv, u, false, false, false,
                                                                false, &genInfo);
    } else {
        result.answer = TravelHistoryTabSql(tab).BuildFromJoin1b(g, p, i, b, tc, tt, ab, bv, u, false, false, false,
                                                                 false, &genInfo);
        if (result.answer)
            TravelHistoryTabSql(tab).BuildWhere1b(g, p, i, b, tc, ab, bv, u, &genInfo);
    }
    result.from = g.From().Items();
    // Drops PROFILE P, which was added above as the first item. In the PlainEmpty form the first
    // item already comes from the builder, for example INVOICE I, and must stay.
    if (form != Form::PlainEmpty)
        result.from.removeFirst();
    result.where = g.Where().Items();
    result.topX = g.TopXClientSales;
    return result;
}

/// The statement the manager runs: the plain form on an empty generator becomes an EXISTS sub-select.
QString statementOf(const Tab &tab, const GenInfo &genInfo, Form form)
{
    TKSPlusSQLGenerator g;
    build(tab, genInfo, form, g);
    // The sub-select has no PROFILE of its own: its P.PROFILENO refers to the P of the outer
    // query, which makes it a correlated EXISTS. It must be evaluated before its SQL lines are
    // joined into the outer criterion.
    if (form == Form::PlainEmpty) {
        g.Select().Add(QStringLiteral("1"));
        g.Evaluate();
        TKSPlusSQLGenerator outer;
        outer.OriginalManagerType = omtProfile;
        outer.Select().Add(QStringLiteral("P.PROFILENO"));
        outer.From().AddItem(QStringLiteral("PROFILE P"));
        outer.Where().AddItem(QStringLiteral("EXISTS(") + g.SQL().join(u' ') + u')');
        // The agency stays a named parameter, which keysOf() recognises by its name in the text
        // and binds to 1. It goes on the outer query, since that is where PROFILE P is listed.
        outer.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
        outer.Evaluate();
        return outer.SQLText();
    }
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Evaluate();
    return g.SQLText();
}

// One filter state with the text it must produce. The set function fills a fresh tab and its
// profile types, so cases do not depend on one another.
struct SqlCase
{
    const char *label;
    Form form;
    std::function<void(Tab &, GenInfo &)> set;
    // Compared as ordered lists, so a change in the order of joins or criteria fails a case even
    // when the SQL means the same.
    QStringList from;
    QStringList where;
    int topX = 0;
};

// The total of 1000 appears as 100000 because amounts are stored as whole hundredths. MIN picks
// one invoice per client, so the join cannot multiply the profile's rows, and HAVING without GROUP
// BY leaves the sub-select empty when the sum is too small, in which case no invoice matches.
const QString ClientSalesFrom1000 =
    "I_CT.INVOICENO=(SELECT MIN(SUB_I2.INVOICENO)+0 FROM INVOICE SUB_I2 LEFT JOIN BOOKING SUB_B2 ON "
    "SUB_I2.INVOICENO=SUB_B2.INVOICE_LINKNO WHERE SUB_B2.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
    "P.PROFILENO=SUB_I2.CLIENT_LINKNO HAVING SUM(SUB_B2.TOTALFARE)>=100000)";

// The expected strings are checked without a database in one test, and the statements built from
// the same states are executed in another. A new case is therefore covered by both, and its SQL
// has to be valid on the test schema too.
std::vector<SqlCase> sqlCases()
{
    const auto leisure = [](GenInfo &g) { setTypes(g, {GenInfo::Leisure}); };
    return {
        {"plain, client, empty generator, ticket only", Form::PlainEmpty,
         [&](Tab &t, GenInfo &g) {
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.fbTicketNo.op = foEqual;
             t.edTicketNo.text = "0011";
         },
         {"INVOICE I", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"P.PROFILENO=I.CLIENT_LINKNO", "B.BOOKINGNO IS NOT NULL", "B.STARTINGTICKETNO='0011'"}},
        {"plain, client, main query: depart and issue keep their index, the invoice join takes the issue dates",
         Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // Just one end of each range is filled, so each becomes a single comparison: a From
             // date gives >= and a To date gives <=. The issue bound appears both in the join and
             // in WHERE. I.INVOICENO+0>0 turns the left join into a requirement, since the
             // comparison is not true for a NULL invoice.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.fbDepart.op = foEqual;
             t.deDepartFrom.SetDate(QDate(2024, 2, 1));
             t.fbIssue.op = foEqual;
             t.deIssueTo.SetDate(QDate(2024, 3, 31));
         },
         {"LEFT JOIN INVOICE I ON P.PROFILENO=I.CLIENT_LINKNO AND I.ISSUEDATE<='31-MAR-2024'",
          "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"I.INVOICENO+0>0", "B.BOOKINGNO IS NOT NULL", "B.DEPARTDATE>='01-FEB-2024 0:00:00'",
          "I.ISSUEDATE<='31-MAR-2024'"}},
        {"plain, sub-select: dates without their index; categories of the booking's agency; types and statuses",
         Form::PlainEmpty,
         [&](Tab &t, GenInfo &g) {
             // Category numbers are the checkbox index plus one, so boxes 0 and 3 give IN (1,4).
             // Box 3 of the invoice status stands for "not voided" and becomes <>'V' instead of a
             // code in a list. Adding 0 to DEPARTDATE keeps Firebird from using an index on that
             // column.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.ccTravCats.checked[0] = true;
             t.ccTravCats.checked[3] = true;
             t.fbDepart.op = foEqual;
             t.deDepartFrom.SetDate(QDate(2024, 2, 1));
             t.ccInvTypes.checked[3] = true;
             t.ccInvTypes.checked[4] = true;
             t.ccInvStatus.checked[3] = true;
         },
         {"INVOICE I", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"P.PROFILENO=I.CLIENT_LINKNO", "B.BOOKINGNO IS NOT NULL",
          "B.TRAVELTYPE_LINKNO IN (SELECT TTYP.TRAVELTYPENO FROM TRAVELTYPE TTYP WHERE "
          "TTYP.AGENCY_LINKNO=B.AGENCY_LINKNO AND TTYP.TRAVELCATEGORY_LINKNO IN (1,4))",
          "B.DEPARTDATE+0>='01-FEB-2024 0:00:00'", "I.INVOICETYPE_LINKCODE IN ('S','V')",
          "(I.PAYSTATUS_LINKCODE<>'V')"}},
        {"plain, amounts as whole hundredths; open or closed or not voided", Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // Amounts are multiplied by 100: "100.5" becomes 10050 and "2000" becomes 200000. The
             // commission has only a From value, so "not equal" reverses >=5000 into <5000. Status
             // boxes 0 and 1 share one IN list, and box 3 is joined to it with OR inside brackets,
             // so the AND with the other criteria still holds.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.fbTotalFare.op = foEqual;
             t.deTotalFareFrom.text = "100.5";
             t.deTotalFareTo.text = "2000";
             t.fbBookCommAmt.op = foNotEqual;
             t.deBookCommAmtFrom.text = "50";
             t.ccInvStatus.checked[0] = true;
             t.ccInvStatus.checked[1] = true;
             t.ccInvStatus.checked[3] = true;
         },
         {"LEFT JOIN INVOICE I ON P.PROFILENO=I.CLIENT_LINKNO", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"I.INVOICENO+0>0", "B.BOOKINGNO IS NOT NULL", "B.TOTALFARE BETWEEN 10050 AND 200000", "B.COMMAMT<5000",
          "(I.PAYSTATUS_LINKCODE IN ('O','C') OR I.PAYSTATUS_LINKCODE<>'V')"}},
        {"plain, invoice totals as EXISTS with both sums; NOT From on the fare is the outside of the range",
         Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // The invoice sums take in just the bookings that meet the booking criteria, so the
             // fare range and the ticket prefix are repeated inside the sub-select. Fares 5 to 9
             // are excluded as 500 to 900. The outer criterion also admits a NULL fare, while the
             // inner one leaves it out. The quote in O'1 is doubled so that it stays inside the
             // SQL string.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.deInvTotalFareFrom.text = "100";
             t.deInvTotCommFrom.text = "10";
             t.deInvTotCommTo.text = "20";
             t.fbTotalFare.op = foNotEqual;
             t.deTotalFareFrom.text = "5";
             t.deTotalFareTo.text = "9";
             t.fbTicketNo.op = foStartsWith;
             t.edTicketNo.text = "O'1";
         },
         {"LEFT JOIN INVOICE I ON P.PROFILENO=I.CLIENT_LINKNO", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"I.INVOICENO+0>0", "B.BOOKINGNO IS NOT NULL", "UPPER(B.STARTINGTICKETNO) STARTING WITH 'O''1'",
          "(NOT B.TOTALFARE BETWEEN 500 AND 900 OR B.TOTALFARE IS NULL)",
          "EXISTS(SELECT SUM(SUB_B1.TOTALFARE),SUM(SUB_B1.COMMAMT) FROM BOOKING SUB_B1 WHERE "
          "SUB_B1.CLIENTPAYSTATUS_LINKCODE<>'V' AND SUB_B1.VENDORPAYSTATUS_LINKCODE<>'V' AND "
          "SUB_B1.INVOICE_LINKNO=I.INVOICENO AND (SUB_B1.TOTALFARE<500 OR SUB_B1.TOTALFARE>900) AND "
          "SUB_B1.STARTINGTICKETNO STARTING WITH 'O''1' GROUP BY SUB_B1.INVOICE_LINKNO HAVING "
          "SUM(SUB_B1.TOTALFARE)>=10000 AND SUM(SUB_B1.COMMAMT) BETWEEN 1000 AND 2000)"}},
        {"plain, vendor, main query, agent given", Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // For a vendor the path starts at BOOKING through VENDOR_LINKNO and reaches the
             // invoice from there, the reverse of the client path. AGENTBKG is joined because an
             // agent is given, and the client is compared through the invoice's CLIENT_LINKNO.
             setTypes(g, {GenInfo::Vendor});
             t.cbMainFilterType.value = 1;
             t.fbTravHisAgent.op = foEqual;
             t.cbTravHisAgent.recordNo = 3001;
             t.fbClient.op = foEqual;
             t.edClient.recordNo = 1001;
         },
         {"LEFT JOIN BOOKING B ON P.PROFILENO=B.VENDOR_LINKNO", "LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO",
          "LEFT JOIN AGENTBKG AB ON AB.BOOKING_LINKNO=B.BOOKINGNO"},
         {"B.BOOKINGNO+0>0", "AB.AGENTBKGNO+0>0", "AB.AGENT_LINKNO=3001", "I.CLIENT_LINKNO=1001"}},
        {"plain, agent, empty generator with a UDID", Form::PlainEmpty,
         [&](Tab &t, GenInfo &g) {
             // An agent's history starts at AGENTBKG and goes on to the booking. The UDIDS join
             // appears because a UDID criterion is set, and the typed text is compared in upper
             // case, so dept9 matches DEPT9.
             setTypes(g, {GenInfo::Agent});
             t.cbMainFilterType.value = 1;
             t.fbUDID.op = foEqual;
             t.edUDID.text = "dept9";
         },
         {"AGENTBKG AB", "LEFT JOIN BOOKING B ON AB.BOOKING_LINKNO=B.BOOKINGNO",
          "LEFT JOIN UDIDS UDD ON B.BOOKINGNO=UDD.BOOKING_LINKNO"},
         {"P.PROFILENO=AB.AGENT_LINKNO", "UPPER(UDD.UDID)='DEPT9'"}},
        {"plain with does NOT have: nothing", Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // The plain form handles filter type 1. With type 2 it adds neither joins nor
             // criteria, even though a ticket number is filled in; the exclusion is written by the
             // level-3 form in the cases further down.
             leisure(g);
             t.cbMainFilterType.value = 2;
             t.fbTicketNo.op = foEqual;
             t.edTicketNo.text = "1";
         },
         {},
         {}},
        {"level 3, client, does have: main joins and level-3 criteria", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Leisure and corporate together still take the client role. The excluded period ends
             // at 23:59:59.9999, so a departure late on 29 February counts as inside it. The
             // invoice total is a scalar sub-select: if HAVING rejects the sum it yields NULL, and
             // 0<NULL is not true, so the invoice drops out.
             setTypes(g, {GenInfo::Leisure, GenInfo::Corporate});
             t.cbMainFilterType.value = 1;
             t.fbDepart.op = foNotEqual;
             t.deDepartFrom.SetDate(QDate(2024, 2, 1));
             t.deDepartTo.SetDate(QDate(2024, 2, 29));
             t.ccInvStatus.checked[0] = true;
             t.deInvTotalFareFrom.text = "100";
             t.fbUDID.op = foIsNotBlank;
         },
         {"LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO",
          "LEFT JOIN UDIDS UDD ON B.BOOKINGNO=UDD.BOOKING_LINKNO"},
         {"I.INVOICENO+0>0",
          "(B.DEPARTDATE<'01-FEB-2024 0:00:00' OR B.DEPARTDATE>'29-FEB-2024 23:59:59.9999' OR B.DEPARTDATE IS NULL)",
          "(UDD.UDID<>'') AND (UDD.UDID IS NOT NULL)", "I.PAYSTATUS_LINKCODE||'' IN ('O')",
          "0<(SELECT SUM(SUB_B1.TOTALFARE) FROM BOOKING SUB_B1 WHERE SUB_B1.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
          "SUB_B1.VENDORPAYSTATUS_LINKCODE<>'V' AND SUB_B1.INVOICE_LINKNO=I.INVOICENO AND "
          "(SUB_B1.DEPARTDATE<'01-FEB-2024 0:00:00' OR SUB_B1.DEPARTDATE>'29-FEB-2024 23:59:59.9999') GROUP BY "
          "SUB_B1.INVOICE_LINKNO HAVING SUM(SUB_B1.TOTALFARE)>=10000)"}},
        {"level 3, client, does NOT have with top X 10", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // The exclusion is made by NOT EXISTS, while the outer joins bring in the bookings
             // that a sales ranking needs. The voided test sits in the ON clause: in WHERE it
             // would drop the profiles without a booking, which are the ones this filter looks
             // for.
             leisure(g);
             t.cbMainFilterType.value = 2;
             t.neTopX.text = "10";
         },
         {"LEFT OUTER JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO",
          "LEFT OUTER JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO AND B.CLIENTPAYSTATUS_LINKCODE<>'V'"},
         {"NOT EXISTS (SELECT z_I.INVOICENO FROM INVOICE z_I LEFT OUTER JOIN BOOKING z_B ON "
          "z_B.INVOICE_LINKNO=z_I.INVOICENO WHERE z_I.CLIENT_LINKNO=P.PROFILENO)"},
         10},
        {"level 3, vendor, does NOT have with a vendor", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Sub-select tables carry a z_ prefix to keep them apart from the main query's
             // aliases. VENDOR_LINKNO is compared twice, with the profile and with 2001, so the
             // sub-select can find rows for profile 2001 alone and other vendors pass the NOT
             // EXISTS.
             setTypes(g, {GenInfo::Vendor});
             t.cbMainFilterType.value = 2;
             t.fbVendor.op = foEqual;
             t.edVendor.recordNo = 2001;
             t.fbUDID.op = foEqual;
             t.edUDID.text = "X";
         },
         {},
         {"NOT EXISTS(SELECT z_B.BOOKINGNO FROM BOOKING z_B LEFT OUTER JOIN UDIDS z_UDD ON "
          "z_B.BOOKINGNO=z_UDD.BOOKING_LINKNO WHERE z_B.VENDOR_LINKNO=P.PROFILENO AND z_B.VENDOR_LINKNO=2001 AND "
          "UPPER(z_UDD.UDID)='X')"}},
        {"level 3, service providers take the vendor role", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // "Is not blank" needs two tests, because an empty string and NULL are different
             // values in Firebird. The match is made in an EXISTS, so the FROM list gains nothing
             // and a provider with several matching bookings still gives one row.
             setTypes(g, {GenInfo::ServiceProvider});
             t.cbMainFilterType.value = 1;
             t.fbUDID.op = foIsNotBlank;
         },
         {},
         {"EXISTS(SELECT z_B.BOOKINGNO FROM BOOKING z_B LEFT OUTER JOIN UDIDS z_UDD ON "
          "z_B.BOOKINGNO=z_UDD.BOOKING_LINKNO WHERE z_B.VENDOR_LINKNO=P.PROFILENO AND "
          "(z_UDD.UDID<>'') AND (z_UDD.UDID IS NOT NULL))"}},
        {"level 3, agent, does have: the lowest matching agent booking", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // MIN over the matching agent bookings ties AB to a single row per agent, so the join
             // does not repeat the profile. The invoice is reached directly from AGENTBKG, without
             // going through BOOKING. AB.AGENTBKGNO+0>0 then removes the agents for which no row
             // was found.
             setTypes(g, {GenInfo::Agent});
             t.cbMainFilterType.value = 1;
             t.fbInvoiceNo.op = foGreaterEqual;
             t.edInvoiceNo.text = "700";
         },
         {"LEFT JOIN AGENTBKG AB ON AB.AGENT_LINKNO=P.PROFILENO AND AB.AGENTBKGNO+0=(SELECT MIN(z_AB.AGENTBKGNO)+0 "
          "FROM AGENTBKG z_AB LEFT JOIN INVOICE z_I ON z_I.INVOICENO=z_AB.INVOICE_LINKNO WHERE "
          "z_AB.AGENT_LINKNO=P.PROFILENO AND z_I.INVOICENUMBER>=700)"},
         {"AB.AGENTBKGNO+0>0"}},
        {"level 3, agent, does NOT have without criteria: the anti-join", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // With no further criterion, an outer join that finds nothing is enough:
             // AB.AGENTBKGNO is NULL exactly for agents without an agent booking.
             setTypes(g, {GenInfo::Agent});
             t.cbMainFilterType.value = 2;
         },
         {"LEFT OUTER JOIN AGENTBKG AB ON AB.AGENT_LINKNO=P.PROFILENO"},
         {"AB.AGENTBKGNO IS NULL"}},
        {"level 3, agent, does NOT have with criteria", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Once there is a criterion the simple anti-join no longer fits, since an agent may
             // have bookings, just none that match. The test moves into NOT EXISTS with the
             // criterion inside; box 1 gives category 2.
             setTypes(g, {GenInfo::Agent});
             t.cbMainFilterType.value = 2;
             t.ccTravCats.checked[1] = true;
         },
         {},
         {"NOT EXISTS(SELECT z_AB.AGENTBKGNO FROM AGENTBKG z_AB LEFT OUTER JOIN BOOKING z_B ON "
          "z_B.BOOKINGNO=z_AB.BOOKING_LINKNO WHERE z_AB.AGENT_LINKNO=P.PROFILENO AND z_B.TRAVELTYPE_LINKNO IN "
          "(SELECT TTYP.TRAVELTYPENO FROM TRAVELTYPE TTYP WHERE TTYP.AGENCY_LINKNO=z_B.AGENCY_LINKNO AND "
          "TTYP.TRAVELCATEGORY_LINKNO IN (2)))"}},
        {"level 3, only a client sales total: no history join", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalFrom.text = "1000";
         },
         {"LEFT OUTER JOIN INVOICE I_CT ON I_CT.CLIENT_LINKNO=P.PROFILENO AND " + ClientSalesFrom1000},
         {"I_CT.INVOICENO+0>0"}},
        {"plain, client sales only with a to bound: clients without invoices qualify", Form::Plain,
         [&](Tab &t, GenInfo &g) {
             // A client without invoices has sales of 0, which is below the bound of 50000, so a
             // NULL invoice is accepted and the sum is wrapped in COALESCE. The voided test moves
             // from WHERE to ON, so an invoice whose bookings are all voided also counts as 0
             // instead of vanishing from the sub-select.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalTo.text = "500";
         },
         {"LEFT OUTER JOIN INVOICE I_CT ON I_CT.CLIENT_LINKNO=P.PROFILENO"},
         {"(I_CT.INVOICENO IS NULL OR I_CT.INVOICENO=(SELECT MIN(SUB_I2.INVOICENO)+0 FROM INVOICE SUB_I2 LEFT JOIN "
          "BOOKING SUB_B2 ON SUB_I2.INVOICENO=SUB_B2.INVOICE_LINKNO AND SUB_B2.CLIENTPAYSTATUS_LINKCODE<>'V' WHERE "
          "P.PROFILENO=SUB_I2.CLIENT_LINKNO HAVING COALESCE(SUM(SUB_B2.TOTALFARE),0)<=50000))"}},
        {"level 3, commission 50 to 200 counted for some issue dates, categories and a vendor", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Total type 1 sums COMMAMT, where type 2 sums TOTALFARE. The date, category and
             // vendor restrictions are placed inside the sub-select, so they decide which bookings
             // are counted and not which history the client must have. The bounds 50 and 200
             // become 5000 and 20000.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 1;
             t.deClientSalesTotalFrom.text = "50";
             t.deClientSalesTotalTo.text = "200";
             t.deCSIssueFrom.SetDate(QDate(2024, 1, 1));
             t.ccCSTravCats.checked[0] = true;
             t.ccCSTravCats.checked[3] = true;
             t.edCSVendor.recordNo = 2001;
         },
         {"LEFT OUTER JOIN INVOICE I_CT ON I_CT.CLIENT_LINKNO=P.PROFILENO AND I_CT.INVOICENO=(SELECT "
          "MIN(SUB_I2.INVOICENO)+0 FROM INVOICE SUB_I2 LEFT JOIN BOOKING SUB_B2 ON "
          "SUB_I2.INVOICENO=SUB_B2.INVOICE_LINKNO WHERE SUB_B2.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
          "P.PROFILENO=SUB_I2.CLIENT_LINKNO AND SUB_I2.ISSUEDATE>='01-JAN-2024' AND "
          "SUB_B2.TRAVELTYPE_LINKNO IN (SELECT SUB_TT2.TRAVELTYPENO FROM TRAVELTYPE SUB_TT2 WHERE "
          "SUB_TT2.AGENCY_LINKNO=SUB_B2.AGENCY_LINKNO AND SUB_TT2.TRAVELCATEGORY_LINKNO IN (1,4)) AND "
          "SUB_B2.VENDOR_LINKNO=2001 HAVING SUM(SUB_B2.COMMAMT) BETWEEN 5000 AND 20000)"},
         {"I_CT.INVOICENO+0>0"}},
        {"both client-sales bounds zero are no criterion", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Both "0" and "0.00" are read as zero, so the comparison is on the amount and not on
             // the text. With the total out of play the ordinary history joins come back, unlike
             // in the cases where the total is the sole criterion.
             leisure(g);
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalFrom.text = "0";
             t.deClientSalesTotalTo.text = "0.00";
         },
         {"LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO", "LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO"},
         {"I.INVOICENO+0>0"}},
        {"agent-only types take no client sales total", Form::Level3,
         [&](Tab &t, GenInfo &g) {
             // Compare the agent case without criteria above: filter type 2 gave the anti-join
             // there. Here a client sales total is filled in as well, and neither that join nor a
             // criterion is added.
             setTypes(g, {GenInfo::Agent});
             t.cbMainFilterType.value = 2;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalFrom.text = "1000";
         },
         {},
         {}},
    };
}

} // namespace

// Each case gets a new tab, new profile types and a new generator, because the builder adds to the
// lists it is given and leftovers would show up in the next comparison.
TEST(TravelHistoryTabBufferTest, filter_state_becomes_the_joins_and_criteria_of_each_form)
{
    for (const SqlCase &c : sqlCases()) {
        SCOPED_TRACE(c.label);
        Tab tab(nullptr);
        GenInfo genInfo(nullptr);
        c.set(tab, genInfo);
        TKSPlusSQLGenerator g;
        const Built built = build(tab, genInfo, c.form, g);
        EXPECT_EQ(built.from, c.from);
        EXPECT_EQ(built.where, c.where);
        EXPECT_EQ(built.topX, c.topX);
    }
}

// The same WHERE builder is used for main queries and for sub-selects, told apart by the aliases
// passed in. With the z_ aliases the generator's top-X number stays 0; with the main ones it
// becomes 25. If a sub-select set it too, the ranking would be applied inside the sub-select.
TEST(TravelHistoryTabBufferTest, top_x_belongs_to_the_main_booking_alias_only)
{
    Tab tab(nullptr);
    GenInfo genInfo(nullptr);
    setTypes(genInfo, {GenInfo::Leisure});
    tab.cbMainFilterType.value = 1;
    tab.neTopX.text = "25";
    TKSPlusSQLGenerator sub;
    TravelHistoryTabSql(tab).BuildWhere(sub, "P", "z_I", "z_B", "z_TC", "z_AB", "z_BVEN", "z_UDD", &genInfo);
    EXPECT_EQ(sub.TopXClientSales, 0);
    TKSPlusSQLGenerator main;
    TravelHistoryTabSql(tab).BuildWhere(main, "P", "I", "B", "TCAT", "AB", "BVEN", "UDD", &genInfo);
    EXPECT_EQ(main.TopXClientSales, 25);
    // Filter type 0 means the tab takes no part: BuildWhere answers false and leaves the generator
    // without criteria, even though the top-X number is still filled in.
    TKSPlusSQLGenerator none;
    tab.cbMainFilterType.value = 0;
    EXPECT_FALSE(TravelHistoryTabSql(tab).BuildWhere(none, "P", "I", "B", "TCAT", "AB", "BVEN", "UDD", &genInfo));
    EXPECT_EQ(none.Where().Count(), 0);
}

// A role holds when the chosen types agree on it. Leisure with vendor, or agent with other, gives
// no role at all, and neither does an empty choice. A service provider counts as a vendor.
TEST(TravelHistoryTabBufferTest, roles_follow_the_profile_types)
{
    const struct
    {
        const char *label;
        std::initializer_list<GenInfo::ProfileType> types;
        bool client, vendor, agent;
    } cases[] = {
        {"leisure", {GenInfo::Leisure}, true, false, false},
        {"leisure and vendor", {GenInfo::Leisure, GenInfo::Vendor}, false, false, false},
        {"service provider only", {GenInfo::ServiceProvider}, false, true, false},
        {"agent only", {GenInfo::Agent}, false, false, true},
        {"agent and other", {GenInfo::Agent, GenInfo::Other}, false, false, false},
        {"none", {}, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Tab tab(nullptr);
        GenInfo genInfo(nullptr);
        setTypes(genInfo, c.types);
        // The role methods take no argument and read the profile types through this pointer, so it
        // has to be set first. The SQL builders receive the types as a parameter instead.
        tab.tabGenInfo = &genInfo;
        EXPECT_EQ(tab.IsClientOnlyProf(), c.client);
        EXPECT_EQ(tab.IsVendorOnlyProf(), c.vendor);
        EXPECT_EQ(tab.IsAgentOnlyProf(), c.agent);
    }
}

TEST(TravelHistoryTabBufferTest, summary_lines)
{
    Tab tab(nullptr);
    GenInfo genInfo(nullptr);
    setTypes(genInfo, {GenInfo::Leisure});
    tab.tabGenInfo = &genInfo;

    // A client sales total alone: initial apart from the filter type.
    tab.cbMainFilterType.value = 1;
    tab.cbTotalType.value = 2;
    tab.deClientSalesTotalFrom.text = "1000";
    // With true the filter type is left out of the check, with false it counts. A client sales
    // total does not make the tab leave its initial state in the first sense, which is how a tab
    // with a total alone can be recognised.
    EXPECT_TRUE(tab.IsInitialState(true));
    EXPECT_FALSE(tab.IsInitialState(false));
    EXPECT_TRUE(tab.HasClientSalesFilterOnly());
    SummaryLines lines;
    tab.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(),
              (QStringList{"Travel History Filter Type: Does Have Travel History Records with the following criteria",
                           "        Client Sales Total Greater than or Equal to 1000"}));

    tab.deCSIssueTo.text = "2024-12-31";
    // Day 0 is 30 December 1899, the zero day of Delphi's date type, so 31 December 2024 is day
    // 45657. Text and day number are separate fields, and the test fills both.
    tab.deCSIssueTo.dayNumber = QDate(1899, 12, 30).daysTo(QDate(2024, 12, 31));
    tab.ccInvTypes.checked[3] = true;
    tab.ccInvTypes.checked[4] = true;
    tab.fbVendor.op = foEqual;
    tab.edVendor.recordNo = 2001;
    tab.edVendor.text = "Blue Air";
    tab.neTopX.text = "10";
    SummaryLines more;
    // AddCriteriaLines leaves out the line for the filter type, so the four lines are the vendor,
    // the invoice types, the client sales total and the top-X number. The date restriction gets no
    // line of its own; it is appended to the sales total it limits.
    tab.AddCriteriaLines(more);
    ASSERT_EQ(more.count(), 4);
    EXPECT_EQ(more.text(0), "        Booking Vendor Is Equal to \"Blue Air [2001]\"");
    EXPECT_EQ(more.text(1), "        Invoice Types [Sale,Voucher]");
    EXPECT_TRUE(more.text(2).startsWith("        Client Sales Total Greater than or Equal to 1000 FOR ONLY (Client "
                                        "Sales Total Invoice Issue Date Less than or Equal to "))
        << more.text(2).toStdString();
    EXPECT_EQ(more.text(3), "        Top X Client Sales (X=10)");

    // With filter type 2 and no criteria the line says that there are no records at all. A "not
    // equal" operator together with "does NOT have" is reported as an invalid combination.
    SummaryLines notHave;
    Tab excluded(nullptr);
    excluded.cbMainFilterType.value = 2;
    int index = -1;
    EXPECT_TRUE(excluded.AddFilterTypeLine(notHave, index));
    EXPECT_EQ(notHave.text(0), "Travel History Type: Does NOT Have Any Travel History Records");
    excluded.fbDepart.op = foNotEqual;
    EXPECT_TRUE(excluded.GetHasInvalidFieldOp());

    // Both bounds zero: no client-sales line; agent-only types: none either.
    Tab zero(nullptr);
    zero.cbTotalType.value = 2;
    zero.deClientSalesTotalFrom.text = "0";
    SummaryLines none;
    zero.AddCriteriaLines(none);
    EXPECT_TRUE(none.isEmpty());
    // The tab still points at this object, so changing the types here changes its role at once.
    // The count drops from four lines to three because the client sales total is left out for an
    // agent.
    setTypes(genInfo, {GenInfo::Agent});
    SummaryLines agent;
    tab.AddCriteriaLines(agent);
    EXPECT_EQ(agent.count(), 3);
}

// Covers the two ways of storing a tab, as control rows in a data set and as a byte stream. They
// do not keep the same fields: the vendor ID in edBookVendorID survives in the stream but not in
// the rows.
TEST(TravelHistoryTabBufferTest, saved_view_rows_and_stream_read_back)
{
    Tab tab(nullptr);
    tab.cbMainFilterType.value = 1;
    tab.ccTravCats.checked[0] = true;
    tab.fbTicketNo.op = foStartsWith;
    tab.edTicketNo.text = "001";
    tab.fbTotalFare.op = foEqual;
    tab.deTotalFareFrom.text = "100";
    tab.fbVendor.op = foEqual;
    tab.edVendor.recordNo = 2001;
    tab.edVendor.text = "Blue Air";
    tab.edBookVendorID.text = "BA";
    tab.deInvTotalFareFrom.text = "250";
    tab.deClientSalesTotalFrom.text = "1000";
    tab.cbTotalType.value = 2;
    tab.ccCSTravCats.checked[3] = true;
    tab.neTopX.text = "3";

    DataSet controls;
    stubmanager::CreateControls(controls);
    tab.SaveControlsToDataSet(controls, 7);
    QStringList names;
    for (controls.first(); !controls.eof(); controls.next()) {
        names << controls.fieldByName("CONTROLNAME").asString();
        // Integer division shows that the control ids lie in the range 18000 to 18999, the block
        // used for this tab.
        EXPECT_EQ(controls.fieldByName("CONTROLID").asInteger() / 1000, 18);
    }
    // The order is part of the expectation: values come first, then the operators as FB rows, then
    // the client sales restrictions. A checked box is stored as the list name plus its index, such
    // as CCTRAVCATS.0. EDCSVENDOR has a row although the test never fills that field.
    EXPECT_EQ(names, (QStringList{"CBTRAVHISMAINFILTERTYPE", "CCTRAVCATS.0", "EDTICKETNO", "EDVENDOR",
                                  "DETOTALFAREFROM", "DEINVTOTALFAREFROM", "CBTOTALTYPE",
                                  "DECLIENTSALESTOTALFROM", "NETOPX", "FBVENDOR", "FBTOTALFARE", "FBTICKETNO",
                                  "CCCSTRAVCATS.3", "EDCSVENDOR"}));

    Tab fromRows(nullptr);
    // The loop above left the data set at its end, so it is moved back to the first row before
    // reading. Afterwards eof shows that the reader has consumed the rows up to the last one.
    controls.first();
    fromRows.ReadControlsFromDataSet(controls);
    EXPECT_TRUE(controls.eof());
    EXPECT_EQ(fromRows.edVendor.recordNo, 2001);
    EXPECT_EQ(fromRows.edTicketNo.text, "001");
    // Amount() gives the value as typed, 100; the conversion to hundredths happens when SQL is
    // built.
    EXPECT_EQ(fromRows.deTotalFareFrom.Amount(), 100);
    EXPECT_EQ(fromRows.cbTotalType.value, 2);
    EXPECT_TRUE(fromRows.ccCSTravCats.checked[3]);
    EXPECT_EQ(fromRows.neTopX.Amount(), 3);
    EXPECT_TRUE(fromRows.edBookVendorID.text.isEmpty()) << "a saved view does not keep the vendor ID";

    // Client-sales amounts without a type read as sales; without a filter-type row the tab stays out.
    DataSet loose;
    stubmanager::CreateControls(loose);
    stubmanager::AddControl(loose, "DECLIENTSALESTOTALFROM", 18028, {}, 1000);
    Tab salesOnly(nullptr);
    loose.first();
    salesOnly.ReadControlsFromDataSet(loose);
    EXPECT_EQ(salesOnly.cbTotalType.value, 2);
    EXPECT_EQ(salesOnly.cbMainFilterType.value, 0);

    QByteArray bytes;
    TFilerWriter writer(bytes);
    tab.SaveControlsToStream(writer);
    Tab fromStream(nullptr);
    TFilerReader reader(bytes);
    fromStream.ReadControlsFromStream(reader);
    // A stream has no names to search by, so reading must follow the order of writing exactly.
    // Reaching the end shows that both sides agree on the total length, and a field added to one
    // side alone would fail here.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(fromStream.edBookVendorID.text, "BA") << "the stream keeps the vendor ID";
    EXPECT_EQ(fromStream.edVendor.text, "Blue Air");
    EXPECT_EQ(fromStream.deInvTotalFareFrom.Amount(), 250);
    EXPECT_EQ(fromStream.fbTicketNo.op, foStartsWith);
    EXPECT_TRUE(fromStream.ccCSTravCats.checked[3]);
}

// ---- On the agency database

// Clients 1001-1006 with invoices and bookings (amounts in hundredths), vendors 2001-2002, agents 3001-3002,
// and agency 2's client 9001 with a bigger sale. Sales: 1006 1,500.00; 1001 1,100.00; 1002 and 1004
// 1,000.00; 1003's only booking is voided; 1005 has no invoice.
class TravelHistoryFirebirdTest : public SchemaTestFixture
{
protected:
    // Runs once for the whole suite, after the base class has prepared the database. The rows go
    // in within one transaction, parents before the rows that link to them. The tests compare
    // against these exact figures, so a changed amount, status or category may alter several
    // expected results.
    static void SetUpTestSuite()
    {
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction t(database());
        for (const auto &[key, type, agency] : std::initializer_list<std::tuple<qint64, const char *, qint64>>{
                 {1001, "I", 1}, {1002, "C", 1}, {1003, "I", 1}, {1004, "I", 1}, {1005, "I", 1}, {1006, "I", 1},
                 {2001, "V", 1}, {2002, "V", 1}, {3001, "A", 1}, {3002, "A", 1}, {9001, "I", 2}})
            execute(t, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "values (%1, '%2', 'N%1', %3)")
                           .arg(key)
                           .arg(QString::fromLatin1(type))
                           .arg(agency));
        // Travel type 1 is Air in agency 1 and Cruise in agency 2.
        execute(t, "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (1, 1, 1)");
        execute(t, "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (2, 2, 1)");
        // Type number 1 exists in both agencies, so a category lookup has to match the agency as
        // well. Without that, a type 1 booking of agency 1 would also be found under category 4.
        execute(t, "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (1, 4, 2)");
        // Client 1001 has two invoices, 5001 and 5005, which separates a total per client from a
        // total per invoice. Invoice number 701 occurs in both agencies.
        for (const auto &[key, client, number, type, status, issued, agency] :
             std::initializer_list<std::tuple<qint64, qint64, int, const char *, const char *, const char *, qint64>>{
                 {5001, 1001, 701, "S", "O", "2024-01-10", 1}, {5002, 1002, 702, "S", "C", "2024-02-10", 1},
                 {5003, 1003, 703, "S", "V", "2024-03-10", 1}, {5004, 1004, 704, "R", "O", "2024-04-10", 1},
                 {5005, 1001, 705, "S", "O", "2024-05-10", 1}, {5006, 1006, 706, "S", "O", "2024-06-10", 1},
                 {9501, 9001, 701, "S", "O", "2024-01-10", 2}})
            execute(t, QStringLiteral("insert into INVOICE (INVOICENO, CLIENT_LINKNO, INVOICENUMBER, "
                                      "INVOICETYPE_LINKCODE, PAYSTATUS_LINKCODE, ISSUEDATE, BRANCH_LINKNO, "
                                      "AGENCY_LINKNO) values (%1, %2, %3, '%4', '%5', '%6', 1, %7)")
                           .arg(key)
                           .arg(client)
                           .arg(number)
                           .arg(QString::fromLatin1(type), QString::fromLatin1(status), QString::fromLatin1(issued))
                           .arg(agency));
        // Client 1001 reaches 110000 from 60000 and 50000. The voided booking 6004 is the largest
        // of agency 1 at 200000, so counting it by mistake would put client 1003 at the top of a
        // ranking.
        for (const auto &[key, invoice, vendor, fare, comm, travelType, payStatus, ticket, agency] :
             std::initializer_list<
                 std::tuple<qint64, qint64, qint64, qint64, qint64, int, const char *, const char *, qint64>>{
                 {6001, 5001, 2001, 60000, 6000, 1, "O", "0011", 1}, {6002, 5005, 2002, 50000, 3000, 2, "O", "0022", 1},
                 {6003, 5002, 2001, 100000, 25000, 1, "O", "0033", 1}, {6004, 5003, 2002, 200000, 10000, 1, "V", "0044", 1},
                 {6005, 5004, 2001, 100000, 5000, 2, "O", "0055", 1}, {6006, 5006, 2002, 150000, 15000, 2, "O", "0066", 1},
                 {9601, 9501, 2001, 9999900, 10000, 1, "O", "0099", 2}})
            execute(t, QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, "
                                      "COMMAMT, TRAVELTYPE_LINKNO, CLIENTPAYSTATUS_LINKCODE, STARTINGTICKETNO, "
                                      "DEPARTDATE, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, %6, '%7', '%8', "
                                      "'2024-07-01', %9)")
                           .arg(key)
                           .arg(invoice)
                           .arg(vendor)
                           .arg(fare)
                           .arg(comm)
                           .arg(travelType)
                           .arg(QString::fromLatin1(payStatus), QString::fromLatin1(ticket))
                           .arg(agency));
        // Agent 3001 gets two agent bookings, on 6001 and 6003, and 3002 gets none, so 3002 is the
        // one to be found by "does NOT have".
        execute(t, "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, "
                   "BOOKING_LINKNO, AGENCY_LINKNO) values (7001, 3001, 'I', 5001, 6001, 1)");
        execute(t, "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, "
                   "BOOKING_LINKNO, AGENCY_LINKNO) values (7002, 3001, 'I', 5002, 6003, 1)");
        execute(t, "insert into UDIDS (UDIDNO, BOOKING_LINKNO, INVOICE_LINKNO, UDID, AGENCY_LINKNO) "
                   "values (1, 6003, 5002, 'DEPT9', 1)");
        // Later tests read in transactions of their own, which see these rows only once they are
        // committed.
        t.commit();
    }

    // Returns the first column in the order the server delivers it, duplicates included, so the
    // ranking test can check the order. Hand-written statements contain the agency number itself,
    // so the parameter is bound only when its name occurs in the text.
    static QList<qint64> keysOf(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, sql);
        if (sql.contains(QStringLiteral(":AGENCY")))
            statement.bindValue("AGENCY", qint64(1));
        statement.execute(transaction);
        QList<qint64> keys;
        while (statement.next())
            keys << statement.value(0).toLongLong();
        return keys;
    }

    // For comparing results as sets. A plain join returns a profile once per matching booking, so
    // duplicates are expected. Sorting has to come first, because std::unique removes only
    // neighbouring equal values.
    static QList<qint64> sortedKeys(const QString &sql)
    {
        QList<qint64> keys = keysOf(sql);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
};

// Checks that the server accepts the names, aliases and types in each statement. The keys are not
// compared here, and a case may well return none.
TEST_F(TravelHistoryFirebirdTest, every_statement_of_the_forms_prepares_and_runs)
{
    for (const SqlCase &c : sqlCases()) {
        SCOPED_TRACE(c.label);
        Tab tab(nullptr);
        GenInfo genInfo(nullptr);
        c.set(tab, genInfo);
        const QString sql = statementOf(tab, genInfo, c.form);
        EXPECT_NO_THROW(keysOf(sql)) << sql.toStdString();
    }
}

TEST_F(TravelHistoryFirebirdTest, clients_found_are_those_hand_written_sql_finds)
{
    const QString clients = QStringLiteral("P.PROFILETYPE_LINKCODE IN ('I','C') AND P.AGENCY_LINKNO=1");
    // COALESCE turns a missing sum into 0, so clients without invoices or with voided bookings
    // alone can satisfy an upper bound.
    const QString sales = QStringLiteral(
        "(SELECT COALESCE(SUM(B.TOTALFARE),0) FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO "
        "WHERE I.CLIENT_LINKNO=P.PROFILENO AND B.CLIENTPAYSTATUS_LINKCODE<>'V')");
    // Works on a copy, since QString::replace changes the string it is called on and the sales
    // expression is still needed below.
    const QString commission = QString(sales).replace("B.TOTALFARE", "B.COMMAMT");
    const struct
    {
        const char *label;
        Form form;
        std::function<void(Tab &)> set;
        QString handWritten;
    } cases[] = {
        {"does have an Air booking", Form::Plain,
         [](Tab &t) {
             // Finds 1001, 1002 and 1003. The booking of 1003 is voided, but neither statement
             // tests for that here: a voided booking is left out of sales totals, not out of the
             // history.
             t.cbMainFilterType.value = 1;
             t.ccTravCats.checked[0] = true;
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND EXISTS(SELECT 1 FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO JOIN TRAVELTYPE TT "
               "ON TT.TRAVELTYPENO=B.TRAVELTYPE_LINKNO AND TT.AGENCY_LINKNO=B.AGENCY_LINKNO WHERE "
               "I.CLIENT_LINKNO=P.PROFILENO AND TT.TRAVELCATEGORY_LINKNO=1)"},
        {"does have an Air booking, as EXISTS", Form::PlainEmpty,
         [](Tab &t) {
             // Same filter and same expected clients as the case before, so the join form and the
             // EXISTS form are held to one result.
             t.cbMainFilterType.value = 1;
             t.ccTravCats.checked[0] = true;
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND EXISTS(SELECT 1 FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO JOIN TRAVELTYPE TT "
               "ON TT.TRAVELTYPENO=B.TRAVELTYPE_LINKNO AND TT.AGENCY_LINKNO=B.AGENCY_LINKNO WHERE "
               "I.CLIENT_LINKNO=P.PROFILENO AND TT.TRAVELCATEGORY_LINKNO=1)"},
        {"does NOT have an Air booking", Form::Level3,
         [](Tab &t) {
             // The rest of agency 1's clients: 1004 and 1006 have bookings of type 2 only, and
             // 1005 has none.
             t.cbMainFilterType.value = 2;
             t.ccTravCats.checked[0] = true;
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND NOT EXISTS(SELECT 1 FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO JOIN "
               "TRAVELTYPE TT ON TT.TRAVELTYPENO=B.TRAVELTYPE_LINKNO AND TT.AGENCY_LINKNO=B.AGENCY_LINKNO WHERE "
               "I.CLIENT_LINKNO=P.PROFILENO AND TT.TRAVELCATEGORY_LINKNO=1)"},
        {"does NOT have any invoice", Form::Level3, [](Tab &t) { t.cbMainFilterType.value = 2; },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND NOT EXISTS(SELECT 1 FROM INVOICE I WHERE I.CLIENT_LINKNO=P.PROFILENO)"},
        {"sales from 1,000.00", Form::Level3,
         [](Tab &t) {
             // Finds 1001, 1002, 1004 and 1006. Those at exactly 100000 count, as the bound is
             // inclusive.
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalFrom.text = "1000";
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients + " AND " + sales + ">=100000"},
        {"commission 50 to 200", Form::Plain,
         [](Tab &t) {
             // Client 1001 has 6000 plus 3000, 1006 has 15000, and 1004 lies exactly on the lower
             // bound with 5000. Client 1002 is out with 25000.
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 1;
             t.deClientSalesTotalFrom.text = "50";
             t.deClientSalesTotalTo.text = "200";
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients + " AND " + commission + " BETWEEN 5000 AND 20000"},
        {"sales up to 1,000.00 keeps clients without invoices", Form::Level3,
         [](Tab &t) {
             // Finds 1002 and 1004, which lie on the bound, and also 1003 and 1005, whose sales
             // count as 0.
             t.cbMainFilterType.value = 1;
             t.cbTotalType.value = 2;
             t.deClientSalesTotalTo.text = "1000";
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients + " AND " + sales + "<=100000"},
        {"an invoice whose bookings total 1,000.00 or more", Form::Level3,
         [](Tab &t) {
             // The total is taken per invoice here. Client 1001 has 110000 overall but just 60000
             // and 50000 on the single invoices, so it stays out, although the client sales case
             // above includes it.
             t.cbMainFilterType.value = 1;
             t.deInvTotalFareFrom.text = "1000";
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND EXISTS(SELECT 1 FROM INVOICE I WHERE I.CLIENT_LINKNO=P.PROFILENO AND (SELECT SUM(B.TOTALFARE) "
               "FROM BOOKING B WHERE B.INVOICE_LINKNO=I.INVOICENO AND B.CLIENTPAYSTATUS_LINKCODE<>'V' AND "
               "B.VENDORPAYSTATUS_LINKCODE<>'V')>=100000)"},
        {"a booking outside 500.00 to 1,000.00", Form::Level3,
         [](Tab &t) {
             // The bounds belong to the excluded range, so the fares of exactly 50000 and 100000
             // do not match. What remains is 150000 of client 1006 and the voided 200000 of 1003.
             t.cbMainFilterType.value = 1;
             t.fbTotalFare.op = foNotEqual;
             t.deTotalFareFrom.text = "500";
             t.deTotalFareTo.text = "1000";
         },
         "SELECT P.PROFILENO FROM PROFILE P WHERE " + clients
             + " AND EXISTS(SELECT 1 FROM INVOICE I JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO WHERE "
               "I.CLIENT_LINKNO=P.PROFILENO AND (B.TOTALFARE<50000 OR B.TOTALFARE>100000))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Tab tab(nullptr);
        GenInfo genInfo(nullptr);
        setTypes(genInfo, {GenInfo::Leisure, GenInfo::Corporate});
        c.set(tab);
        const QString ours = statementOf(tab, genInfo, c.form);
        // The builder's statement does not restrict the profile type, so vendors and agents would
        // also pass a "does NOT have" filter. The replacement reaches the WHERE of each sub-select
        // too; that does no harm, because P is visible there and the outer WHERE already demands
        // the same types.
        const QString withTypes = QString(ours).replace(
            "WHERE", "WHERE P.PROFILETYPE_LINKCODE IN ('I','C') AND ");
        const QList<qint64> expected = sortedKeys(c.handWritten);
        // Two empty lists would be equal and prove nothing, so each case must find at least one
        // client.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(sortedKeys(withTypes), expected) << ours.toStdString();
    }
}

TEST_F(TravelHistoryFirebirdTest, vendors_and_agents_are_found_by_their_own_bookings)
{
    const struct
    {
        const char *label;
        std::initializer_list<GenInfo::ProfileType> types;
        Form form;
        std::function<void(Tab &)> set;
        QList<qint64> expected;
    } cases[] = {
        {"vendors with a Hotel booking", {GenInfo::Vendor}, Form::Level3,
         [](Tab &t) {
             // Category 2 is reached through travel type 2, used by booking 6005 of vendor 2001
             // and by 6002 and 6006 of vendor 2002.
             t.cbMainFilterType.value = 1;
             t.ccTravCats.checked[1] = true;
         },
         {2001, 2002}},
        {"vendors without a ticket 0011", {GenInfo::Vendor}, Form::Level3,
         [](Tab &t) {
             // Ticket 0011 is on booking 6001, sold for vendor 2001, which leaves 2002.
             t.cbMainFilterType.value = 2;
             t.fbTicketNo.op = foEqual;
             t.edTicketNo.text = "0011";
         },
         {2002}},
        {"agents with an agent booking of UDID DEPT9", {GenInfo::Agent}, Form::Level3,
         [](Tab &t) {
             // The UDID hangs on booking 6003, which agent booking 7002 links to agent 3001. The
             // typed text is in lower case and the stored one in upper case.
             t.cbMainFilterType.value = 1;
             t.fbUDID.op = foEqual;
             t.edUDID.text = "dept9";
         },
         {3001}},
        {"agents without any agent booking", {GenInfo::Agent}, Form::Level3,
         [](Tab &t) { t.cbMainFilterType.value = 2; }, {3002}},
        {"agents with a booking, plain form", {GenInfo::Agent}, Form::Plain,
         [](Tab &t) {
             t.cbMainFilterType.value = 1;
             t.fbTicketNo.op = foEqual;
             t.edTicketNo.text = "0033";
         },
         {3001}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Tab tab(nullptr);
        GenInfo genInfo(nullptr);
        setTypes(genInfo, c.types);
        c.set(tab);
        QString sql = statementOf(tab, genInfo, c.form);
        // Adds the one-letter profile type, A for agents and V otherwise, judged by the first type
        // of the case. As in the client test, the condition lands in the sub-selects as well.
        sql.replace("WHERE", QStringLiteral("WHERE P.PROFILETYPE_LINKCODE='%1' AND ")
                                 .arg(c.types.begin()[0] == GenInfo::Agent ? 'A' : 'V'));
        EXPECT_EQ(sortedKeys(sql), c.expected) << sql.toStdString();
    }
}

TEST_F(TravelHistoryFirebirdTest, top_clients_by_sales_come_first)
{
    Tab tab(nullptr);
    GenInfo genInfo(nullptr);
    setTypes(genInfo, {GenInfo::Leisure, GenInfo::Corporate});
    tab.cbMainFilterType.value = 1;
    tab.neTopX.text = "3";
    TKSPlusSQLGenerator g;
    build(tab, genInfo, Form::Level3, g);
    EXPECT_EQ(g.TopXClientSales, 3);
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Evaluate();
    const QString sql = g.SQLText();
    EXPECT_TRUE(sql.contains("SUM(B.TOTALFARE)")) << sql.toStdString();
    // Uses keysOf() and not sortedKeys(), since the order of the rows is what is being tested.
    const QList<qint64> keys = keysOf(sql);
    // Asking for three does not cut the statement's result: at least four rows come back, and the
    // cut is made later from TopXClientSales. The check must also stop the test, because elements
    // 2 and 3 are accessed below.
    ASSERT_GE(keys.size(), 4);
    EXPECT_EQ(keys.mid(0, 2), (QList<qint64>{1006, 1001})) << "a voided booking is no sale";
    // Clients 1002 and 1004 both have 100000, so their order is open and they are compared as a
    // set.
    EXPECT_EQ((QSet<qint64>{keys.at(2), keys.at(3)}), (QSet<qint64>{1002, 1004}));
}

TEST_F(TravelHistoryFirebirdTest, top_three_by_sales_keeps_the_clients_tied_with_the_third)
{
    Tab tab(nullptr);
    GenInfo genInfo(nullptr);
    setTypes(genInfo, {GenInfo::Leisure, GenInfo::Corporate});
    tab.cbMainFilterType.value = 1;
    tab.neTopX.text = "3";
    TKSPlusSQLGenerator g;
    build(tab, genInfo, Form::Level3, g);
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Evaluate();
    // As the manager reads a top-X result: the rows of the first keys, then their copy.
    ManagerFetch fetch(database(), g.SQLText(), {{QStringLiteral("AGENCY"), qint64(1)}},
                       {.keyColumn = QStringLiteral("PROFILENO"), .keyLimit = g.TopXClientSales,
                        .tieColumn = QStringLiteral("SUM"), .centsColumns = {}});
    // Runs the query and keeps rows up to the key limit, with SUM as the column that decides ties.
    // The failure and the missing result have to be ruled out before the rows are taken, because
    // dereferencing an empty optional is undefined.
    fetch.runHere();
    ASSERT_FALSE(fetch.failure());
    ASSERT_TRUE(fetch.rows().has_value());
    DataSet read;
    read.adoptStructureAndRows(std::move(*fetch.rows()));
    DataSet copy;
    ManagerResults::CopyTopKeys(read, copy, QStringLiteral("PROFILENO"), g.TopXClientSales, {},
                                QStringLiteral("SUM"));
    QList<qint64> keys;
    for (copy.first(); !copy.eof(); copy.next())
        keys << copy.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    // Four clients for a limit of three: the third and fourth both have sales of 100000, and
    // cutting between them would pick one at random.
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys.mid(0, 2), (QList<qint64>{1006, 1001}));
    EXPECT_EQ((QSet<qint64>{keys.at(2), keys.at(3)}), (QSet<qint64>{1002, 1004}));
}

