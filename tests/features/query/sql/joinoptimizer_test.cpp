/*
 * Feeds hand-written join lists to JoinOptimizer::OptimizeJoins and compares the FROM list it
 * leaves behind with the exact lines expected. A generator is filled with FROM lines and, where a
 * case needs them, WHERE items and flags; the optimizer then changes it in place, so results are
 * read back from the same object. Two tables of cases drive most checks, and single tests cover
 * line weights, a NOT EXISTS condition and the registry that ties a root to its rules. The root is
 * the first FROM line, and much of the work is picking a better one and turning the join chain
 * round to suit it.
 */
#include "features/query/sql/joinoptimizer.h"
#include "features/query/sql/joinrewrite.h"
#include "features/query/sql/sqlgenerator.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

#include "testjoinlines.h"

using namespace TestJoinLines;

namespace {

using Setup = std::function<void(TKSPlusSQLGenerator &)>;

// One row of the case tables: from, where and setup describe the input, and expected is the whole
// FROM list afterwards. Rows are filled by position in brace lists, so the field order is part of
// each row. Swapping from and where would still compile, since both are string lists.
struct OptimizerCase
{
    // Printed through SCOPED_TRACE when a check fails. The rows of a table share one assertion, so
    // this text is what tells them apart.
    const char *name;
    // The first element is the root and carries no ON; the others follow in join order. An ON in
    // SQL can refer only to aliases joined by that point, which is why a new root also forces a
    // new order and new ON texts for the lines between it and the old root.
    QStringList from;
    // Each element becomes a WHERE item of its own and can decide the root. With ACTIVITY AC and
    // ACTDATETIME D joined to P, a BETWEEN on D.ACTDATETIME makes ACTDATETIME D the root, while a
    // lone lower bound makes ACTIVITY AC the root and only turns the ACTDATETIME join into an
    // inner one. An empty list does not mean that nothing changes: a single LEFT JOIN of ACTIVITY
    // AC2 is re-rooted without a filter.
    QStringList where;
    // Sets flags or adds select items once the lists are loaded. The same lists can end
    // differently through it: with RVB.TOTALFARE>0 over RC, RV and RVB, moResvBookingExists starts
    // the result at BOOKING RVB, while moResvBookingNone starts it at RESCARD RC.
    Setup setup;
    QStringList expected;
};

// Gives the inner-join form of a line by cutting its first five characters, the length of LEFT and
// its blank, so "LEFT JOIN X" becomes "JOIN X". The cut is blind: "LEFT OUTER JOIN X" would become
// "OUTER JOIN X", so the helper fits only lines that begin with LEFT JOIN. An inner join drops
// rows without a match, so wrapping a line in this helper claims that the optimizer was allowed to
// lose them.
QString strong(const QString &line)
{
    // A line shorter than five characters gives an empty string rather than an error, so a wrong
    // argument shows up only as a mismatch in the final comparison.
    return line.mid(5);
}

} // namespace

// Three kinds of outcome are covered. A rule can make a joined table the root and lead the chain
// back to P. A gate or flag can forbid that and still let LEFT joins become inner ones, as in the
// top clients row, where P stays first and three joins are strengthened. Or only the order
// changes: a RIGHT OUTER JOIN moves ahead of the other joins, joins marked EXCLUDE move to the
// end, and outer traveler joins move behind an inner JOIN BRANCH.
TEST(JoinOptimizerTest, rules_gates_and_cases_rewrite_the_from_list)
{
    // Shared by rows that re-root on it and rows that do not, so the difference comes from the
    // flags or the other joins. With no flag set it makes COMMUNICATION C the root; with
    // HasCommExclude, or with ManagerOverride at moProfile, P stays first and the communication
    // join is only strengthened.
    const QString commStarts = "C.COMMVALUEUPPER STARTING WITH 'SMITH'";
    // Near-miss rows carry the number of a row that re-roots and show what holds that rule back.
    // For 41, a filter on RC.TRIPSTARTDATE makes RESCARD RC the root and P.PROFILENO>10 joins the
    // ON of PROFILE P, while RC.RESCARDNO+0>0 alone leaves P first. When a rule changes, check
    // both rows of such a pair. The last row starts at BOOKING B and expects its list back
    // untouched, with the outer join still outer.
    const OptimizerCase cases[] = {
        {"1 communication value", {P, C, A}, {commStarts}, {},
         {"COMMUNICATION C", "JOIN PROFILE P ON P.PROFILENO=C.PROFILE_LINKNO", strong(A)}},
        {"1 near miss: communication exclude", {P, C}, {commStarts},
         [](TKSPlusSQLGenerator &g) { g.HasCommExclude = true; }, {P, strong(C)}},
        {"2 traveler communication", {P, PPC + " AND PPC.ISPRIMARY='Y'", CPPC}, {commStarts}, {},
         {"COMMUNICATION C", "JOIN PROFILEPASSENGER PPC ON PPC.PASSENGER_LINKNO=C.PASSENGER_LINKNO AND PPC.ISPRIMARY='Y'",
          "JOIN PROFILE P ON P.PROFILENO=PPC.PROFILE_LINKNO"}},
        {"3 address line", {P, A}, {"A.ADDRESS1UPPER STARTING WITH 'MAIN'"}, {},
         {"ADDRESS A", "JOIN PROFILE P ON A.PROFILE_LINKNO=P.PROFILENO"}},
        {"gate: last invoice", {P, ICT, C}, {"C.COMMVALUE STARTING WITH '5'"}, {}, {P, strong(ICT), strong(C)}},
        {"4 communication start", {P, C}, {"C.COMMVALUE STARTING WITH '5'"}, {},
         {"COMMUNICATION C", "JOIN PROFILE P ON P.PROFILENO=C.PROFILE_LINKNO"}},
        {"6 res card activity", {P, RC, RCA}, {"RCA.ACTIVITYNO>0"}, {},
         {"ACTIVITY RCA", "JOIN RESCARD RC ON RCA.RESCARD_LINKNO=RC.RESCARDNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"7 activity with a date span", {P, "LEFT JOIN ACTIVITY AC ON AC.PROFILE_LINKNO=P.PROFILENO",
                                          "LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO"},
         {"D.ACTDATETIME BETWEEN '01-JAN-2021 0:00:00' AND '02-JAN-2021 0:00:00'"}, {},
         {"ACTDATETIME D", "JOIN ACTIVITY AC ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO",
          "LEFT JOIN PROFILE P ON AC.PROFILE_LINKNO=P.PROFILENO"}},
        {"7 activity without a span", {P, "LEFT JOIN ACTIVITY AC ON AC.PROFILE_LINKNO=P.PROFILENO",
                                        "LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO"},
         {"D.ACTDATETIME>'01-JAN-2021 0:00:00'"}, {},
         {"ACTIVITY AC", "JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO",
          "JOIN PROFILE P ON AC.PROFILE_LINKNO=P.PROFILENO"}},
        {"9 activity root", {P, "LEFT JOIN ACTIVITY AC2 ON AC2.PROFILE_LINKNO=P.PROFILENO"}, {}, {},
         {"ACTIVITY AC2", "JOIN PROFILE P ON AC2.PROFILE_LINKNO=P.PROFILENO"}},
        {"gate: right outer joins first", {P, C, "RIGHT OUTER JOIN X X ON X.P=P.PROFILENO"}, {}, {},
         {P, "RIGHT OUTER JOIN X X ON X.P=P.PROFILENO", C}},
        {"10 more field", {P, "LEFT JOIN PROFMOREFIELD MF1 ON MF1.PROFILE_LINKNO=P.PROFILENO"}, {"MF1.FIELDVALUE='X'"},
         {}, {"PROFMOREFIELD MF1", "JOIN PROFILE P ON MF1.PROFILE_LINKNO=P.PROFILENO"}},
        // A blank test also finds the profiles without a more-field row: the join stays outer.
        {"10 near miss: blank more field", {P, "LEFT JOIN PROFMOREFIELD MF1 ON MF1.PROFILE_LINKNO=P.PROFILENO"},
         {"MF1.FIELDVALUE IS NULL"}, {}, {P, "LEFT JOIN PROFMOREFIELD MF1 ON MF1.PROFILE_LINKNO=P.PROFILENO"}},
        {"12 marketing", {P, "LEFT JOIN MARKETING TG ON TG.PROFILE_LINKNO=P.PROFILENO"}, {"TG.CODE=1"}, {},
         {"MARKETING TG", "JOIN PROFILE P ON TG.PROFILE_LINKNO=P.PROFILENO"}},
        {"13 traveler", {P, PP, T}, {"T.PASSENGER_TYPE=1"}, {},
         {"PASSENGER T", "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"}},
        {"14 special date", {P, SD}, {"SD.SPECIALDATETYPE_LINKNO=2"}, {},
         {"SPECIALDATE SD", "JOIN PROFILE P ON P.PROFILENO=SD.PROFILE_LINKNO"}},
        {"15 card", {P, CC}, {}, {}, {"CC CC", "JOIN PROFILE P ON P.PROFILENO=CC.PROFILE_LINKNO"}},
        {"15 near miss: card exclude", {P, CC}, {}, [](TKSPlusSQLGenerator &g) { g.HasCCExclude = true; },
         {P, strong(CC)}},
        {"16 traveler card", {P, CCPP, CCC}, {}, {},
         {"CC CC", "JOIN PROFILEPASSENGER CCPP ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=CCPP.PROFILE_LINKNO"}},
        {"17 traveler communication", {P, PP, T, TC}, {}, {},
         {"COMMUNICATION T_C", "LEFT JOIN PASSENGER T ON T.PASSENGERNO=T_C.PASSENGER_LINKNO",
          "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"}},
        {"20 agent bookings", {P, AB}, {"AB.AGENT_LINKNO=5"}, {},
         {"AGENTBKG AB", "JOIN PROFILE P ON P.PROFILENO=AB.AGENT_LINKNO"}},
        {"21 udids", {P, I, B, UDD}, {}, {},
         {"UDIDS UDD", "JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO", "JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO"}},
        {"24 bookings", {P, I, B}, {"B.TOTALFARE>100"}, {},
         {"BOOKING B", "JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO", "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO"}},
        {"28 invoices", {P, I}, {}, {}, {"INVOICE I", "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO"}},
        {"28 near miss: travel history exclude", {P, I}, {},
         [](TKSPlusSQLGenerator &g) { g.HasTravelHistoryExclude = true; }, {P, strong(I)}},
        {"31 reservation bookings", {P, RC, RV, RVB}, {"RVB.TOTALFARE>0"},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moResvBookingExists; },
         {"BOOKING RVB", "JOIN RESCARDRESERVATION RV  ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO",
          "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO", "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"32 no reservation bookings", {P, RC, RV, RVB}, {"RVB.TOTALFARE>0"},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moResvBookingNone; },
         {"RESCARD RC", "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", strong(RV), strong(RVB)}},
        {"33 res card manager", {P, RC, RV}, {"RV.VENDOR_LINKNO=3"},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moResCard; },
         {"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"35 provider", {P, RC, RV, RP}, {}, {},
         {"RESCARDPROVIDER RP", "JOIN RESCARDRESERVATION RV ON RV.RESERVATIONNO=RP.RESERVATION_LINKNO",
          "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO", "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"36 reservation status and address", {P, RC, RV, RCNF, A}, {}, {},
         {"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", strong(RCNF), strong(A)}},
        {"40 reservations", {P, RC, RV}, {}, {},
         {"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"41 a res card filter", {P, RC}, {"RC.TRIPSTARTDATE>'01-JAN-2021 0:00:00'", "P.PROFILENO>10"}, {},
         {"RESCARD RC", "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO AND P.PROFILENO>10"}},
        {"41 near miss: key window only", {P, RC}, {"RC.RESCARDNO+0>0"}, {}, {P, strong(RC)}},
        {"42 address by word", {P, AP}, {"A.CITY='X'"}, {},
         {"ADDRESS A", "JOIN PROFILE P ON P.PROFILENO=A.PROFILE_LINKNO"}},
        {"43 address instance", {P, AD, AAD}, {}, {},
         {"ADDRESS A", "JOIN ADDRINSTANCE AD ON AD.ADDRESS_LINKNO=A.ADDRESSNO",
          "JOIN PROFILE P ON P.PROFILENO=AD.PROFILE_LINKNO"}},
        {"44 state", {P, A}, {"A.STATE='NY'"}, {}, {"ADDRESS A", "LEFT JOIN PROFILE P ON A.PROFILE_LINKNO=P.PROFILENO"}},
        {"47 traveler address", {P, ADPP, ADPAS, AADP}, {"A.CITY='X'"}, {},
         {"ADDRESS A", "JOIN PASSENGER ADPAS ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO",
          "JOIN PROFILEPASSENGER ADPP ON ADPAS.PASSENGERNO=ADPP.PASSENGER_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=ADPP.PROFILE_LINKNO"}},
        {"49 issue dates", {P, I + " AND I.INVOICETYPE='S'"}, {"I.ISSUEDATE BETWEEN '01-JAN-2021 0:00:00' AND '02-JAN-2021 0:00:00'"},
         {}, {"INVOICE I", "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO AND I.INVOICETYPE='S'"}},
        {"moProfile keeps phase 1 off", {P, C}, {commStarts}, [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moProfile; },
         {P, strong(C)}},
        {"top clients: no re-root, leading joins strengthened", {P, C, I, B}, {commStarts},
         [](TKSPlusSQLGenerator &g) { g.Select().AddItem("SUM(B.TOTALFARE)"); g.TopXClientSales = 5; },
         {P, strong(C), strong(I), strong(B)}},
        {"phase 2 j: res card travelers", {P, RC, RCP}, {}, {},
         {"RESCARD RC", "LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", RCP}},
        {"phase 2 r: exclude joins move behind", {P, "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ CC CCX ON CCX.PROFILE_LINKNO=P.PROFILENO", SD + " AND SD.X=1"},
         {}, {},
         {P, strong(SD + " AND SD.X=1"), "LEFT /*OUTER*/ JOIN /*EXCLUDE*/ CC CCX ON CCX.PROFILE_LINKNO=P.PROFILENO"}},
        {"phase 3: travelers after the inner joins", {P, PP, T, "JOIN BRANCH BR ON BR.BRANCHNO=P.BRANCH_LINKNO"}, {}, {},
         {P, "JOIN BRANCH BR ON BR.BRANCHNO=P.BRANCH_LINKNO", PP, T}},
        {"exclude: marketing root only", {P, "LEFT JOIN PROFILEMARKETING PMK1 ON PMK1.PROFILE_LINKNO=P.PROFILENO", C},
         {commStarts}, [](TKSPlusSQLGenerator &g) { g.HasExclude = true; g.ManagerOverride = moProfile; },
         {"PROFILEMARKETING PMK1", "LEFT JOIN PROFILE P ON PMK1.PROFILE_LINKNO=P.PROFILENO", C}},
        {"5 traveler communication start", {P, PPC, CPPC}, {"C.COMMVALUE STARTING WITH '5'"}, {},
         {"COMMUNICATION C", "JOIN PROFILEPASSENGER PPC ON PPC.PASSENGER_LINKNO=C.PASSENGER_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=PPC.PROFILE_LINKNO"}},
        {"8 activity manager with state and special date",
         {P, "LEFT JOIN ACTIVITY AC ON AC.PROFILE_LINKNO=P.PROFILENO", A, SD}, {"A.STATE='NY'", "SD.SPECIALDATETYPE_LINKNO=2"},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moActivity; },
         {P, strong(SD), strong(A), "LEFT JOIN ACTIVITY AC ON AC.PROFILE_LINKNO=P.PROFILENO"}},
        {"18 traveler communication, outer form", {P, PP, "LEFT OUTER JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO", TC},
         {}, {},
         {"COMMUNICATION T_C", "LEFT JOIN PASSENGER T ON T.PASSENGERNO=T_C.PASSENGER_LINKNO",
          "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "LEFT OUTER JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"}},
        {"22 vendor udids", {P, "LEFT JOIN BOOKING B ON P.PROFILENO=B.VENDOR_LINKNO", UDD}, {}, {},
         {"UDIDS UDD", "JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO", "JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO"}},
        {"23 agent invoice bookings",
         {P, I, B, "LEFT JOIN AGENTBKG AB ON AB.INVOICE_LINKNO=I.INVOICENO AND AB.BOOKING_LINKNO=B.BOOKINGNO"},
         {"AB.AGENT_LINKNO=5"}, {},
         {"AGENTBKG AB", "JOIN INVOICE I ON AB.INVOICE_LINKNO=I.INVOICENO",
          "JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO AND AB.BOOKING_LINKNO=B.BOOKINGNO",
          "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO"}},
        {"25 segment code",
         {P, "LEFT JOIN PRIVLABELSEGCODES VS1 ON P.PRIVLABEL_LINKNO1=VS1.PRIVLABELNO AND P.SEG_LINKNO1=VS1.SEGNUMBER"},
         {"VS1.SEGNUMBER=3"}, {},
         {"PRIVLABELSEGCODES VS1", "JOIN PROFILE P ON P.PRIVLABEL_LINKNO1=VS1.PRIVLABELNO AND P.SEG_LINKNO1=VS1.SEGNUMBER"}},
        {"27 vendor bookings", {P, "LEFT JOIN BOOKING B ON P.PROFILENO=B.VENDOR_LINKNO", "LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"},
         {}, {},
         {"BOOKING B", "JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO", "JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO"}},
        {"29 invoices, other form", {P, "LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO"}, {}, {},
         {"INVOICE I", "JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO"}},
        {"30 first invoice",
         {P, "LEFT JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO AND I.INVOICENO=(SELECT MIN(X.INVOICENO) FROM INVOICE X "
             "WHERE X.CLIENT_LINKNO=P.PROFILENO)"},
         {}, {},
         {"INVOICE I", "JOIN PROFILE P ON I.CLIENT_LINKNO=P.PROFILENO AND I.INVOICENO=(SELECT MIN(X.INVOICENO) FROM INVOICE X "
                       "WHERE X.CLIENT_LINKNO=P.PROFILENO)"}},
        {"37 reservations and address", {P, RC, RV, A}, {}, {},
         {"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", strong(A)}},
        {"38 reservations and traveler address", {P, RC, RV, RCNF, ADPP, ADPAS, AADP}, {}, {},
         {"RESCARDRESERVATION RV", "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO", strong(RCNF), strong(ADPP), strong(ADPAS), strong(AADP)}},
        {"45 address and traveler communication", {P, A, PPC, CPPC}, {"UPPER(A.CITY)='X'"}, {},
         {"ADDRESS A", "JOIN PROFILE P ON A.PROFILE_LINKNO=P.PROFILENO", strong(PPC), strong(CPPC)}},
        {"48 traveler address", {P, PP, T, "LEFT JOIN ADDRESS T_ADDR ON T_ADDR.ADDRESSNO=T.ADDRESS_LINKNO"}, {}, {},
         {"PASSENGER T", "JOIN ADDRESS T_ADDR ON T_ADDR.ADDRESSNO=T.ADDRESS_LINKNO",
          "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"}},
        {"50 communication value", {P, C + " AND C.COMMTYPE_LINKNO=2"}, {"C.COMMVALUEUPPER LIKE 'A%'"}, {},
         {"COMMUNICATION C", "JOIN PROFILE P ON P.PROFILENO=C.PROFILE_LINKNO AND C.COMMTYPE_LINKNO=2"}},
        {"phase 2 c: state keeps the traveler join outer", {P, ADPP, ADPAS, AADP}, {"A.STATE='NY'"}, {},
         {"ADDRESS A", "LEFT JOIN PASSENGER ADPAS ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO",
          "JOIN PROFILEPASSENGER ADPP ON ADPAS.PASSENGERNO=ADPP.PASSENGER_LINKNO",
          "JOIN PROFILE P ON P.PROFILENO=ADPP.PROFILE_LINKNO"}},
        {"phase 2 g: traveler communication", {P, PPC, CPPC}, {}, {}, {P, strong(PPC), strong(CPPC)}},
        {"phase 2 i: traveler address", {P, ADPP, ADPAS, "LEFT JOIN ADDRESS A ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO"}, {}, {},
         {P, strong(ADPP), strong(ADPAS), "JOIN ADDRESS A ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO"}},
        {"phase 2 k: traveler despite the exclude flag", {P, PP, T}, {"T.PASSENGER_TYPE=1"},
         [](TKSPlusSQLGenerator &g) { g.HasPassengerExclude = true; },
         {"PASSENGER T", "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"}},
        {"phase 2 n: traveler name", {P, "LEFT OUTER JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO"},
         {"T.LASTNAMEUPPER STARTING WITH 'S'"}, {},
         {"PASSENGER T", "LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO",
          "LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"}},
        {"phase 2 o: activity manager", {P, "LEFT JOIN ACTIVITY AC ON AC.PROFILE_LINKNO=P.PROFILENO",
                                         "LEFT JOIN BRANCH BR ON BR.BRANCHNO=P.BRANCH_LINKNO"},
         {}, [](TKSPlusSQLGenerator &g) { g.OriginalManagerType = omtActivity; },
         {"ACTIVITY AC", "JOIN BRANCH BR ON BR.BRANCHNO=P.BRANCH_LINKNO", "JOIN PROFILE P ON AC.PROFILE_LINKNO=P.PROFILENO"}},
        {"unknown root", {"BOOKING B", I}, {}, {}, {"BOOKING B", I}},
    };
    // Taken by reference, so the string lists and the std::function of a row are not copied on
    // each pass.
    for (const OptimizerCase &c : cases) {
        // Lives until the end of the loop body, so the row name is attached to a failure in this
        // pass only.
        SCOPED_TRACE(c.name);
        // A new generator per row keeps flags such as HasExclude or ManagerOverride, and the lists
        // rewritten by the optimizer, from leaking into the next row. The order of the rows
        // therefore does not matter.
        TKSPlusSQLGenerator generator;
        // Gives the rows the same plain select list to start from. The top clients row adds
        // SUM(B.TOTALFARE) beside it in its setup and sets TopXClientSales to 5.
        generator.Select().AddItem("P.PROFILENO");
        // One call is enough for the whole list, because AddItem splits its text at line breaks
        // and stores one item per line. No element of from may therefore contain a line break
        // itself.
        generator.From().AddItem(c.from.join('\n'));
        for (const QString &item : c.where)
            generator.Where().AddItem(item);
        // Rows that need no flags give {} here, which makes an empty std::function. Calling one
        // throws std::bad_function_call, so it is tested first.
        if (c.setup)
            c.setup(generator);
        // Has to come last, after the lists and the flags, since its choices depend on all of them
        // and it works on the generator as it stands at this moment.
        JoinOptimizer::OptimizeJoins(generator);
        // The comparison is exact in order, count and text, blanks included: the row for
        // reservation bookings expects two blanks before ON in its RESCARDRESERVATION line. A
        // change in how a join line is worded breaks rows even when the SQL means the same. EXPECT
        // rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(generator.From().Items(), c.expected);
    }
}

// Two marketing joins compete for the root, and the lower weight wins whatever the order of
// adding: PMK1 comes first with weight 5, PMK2 second with weight 2, and PMK2 ends on top. The
// loser keeps its LEFT JOIN and its ON unchanged and moves behind P, on which that ON depends.
TEST(JoinOptimizerTest, the_lightest_marketing_line_becomes_the_root)
{
    TKSPlusSQLGenerator generator;
    generator.From().AddItem(P);
    // The third argument is the weight stored with the item. This line is added first and made the
    // heavier one on purpose, so that a choice by position would fail the test.
    generator.From().AddItem("LEFT JOIN PROFILEMARKETING PMK1 ON PMK1.PROFILE_LINKNO=P.PROFILENO", false, 5);
    generator.From().AddItem("LEFT JOIN PROFILEMARKETING PMK2 ON PMK2.PROFILE_LINKNO=P.PROFILENO", false, 2);
    // Puts the optimizer in the mode where a marketing join may lead. The table above has a row
    // with this flag as well, where a communication filter that could otherwise re-root the list
    // leaves its join outer and in place.
    generator.HasExclude = true;
    JoinOptimizer::OptimizeJoins(generator);
    // P is joined back with LEFT JOIN, not JOIN, so marketing rows without a profile are still
    // kept by the join itself.
    EXPECT_EQ(generator.From().Items(),
              (QStringList{"PROFILEMARKETING PMK2", "LEFT JOIN PROFILE P ON PMK2.PROFILE_LINKNO=P.PROFILENO",
                           "LEFT JOIN PROFILEMARKETING PMK1 ON PMK1.PROFILE_LINKNO=P.PROFILENO"}));
}

// A NOT EXISTS subquery can be written as an outer join plus a null test: the LEFT OUTER JOIN
// keeps a res card that has no activity and fills RCA with nulls, and RCA.ACTIVITYNO IS NULL then
// picks just those rows. The two halves belong together, because an inner join here would leave no
// row for the null test to find.
TEST(JoinOptimizerTest, a_missing_activity_becomes_an_outer_join)
{
    TKSPlusSQLGenerator generator;
    generator.From().AddItem(P + "\n" + RC);
    // The subquery ties RCA.RESCARD_LINKNO to RC.RESCARDNO. That same condition comes back below
    // as the ON of the new join.
    generator.Where().AddItem("NOT EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA WHERE RCA.RESCARD_LINKNO=RC.RESCARDNO)");
    generator.HasResCardExclude = false;
    JoinOptimizer::OptimizeJoins(generator);
    // The whole list is compared, which proves that the subquery was replaced and not merely
    // joined by the null test. Keeping both would make the database do the same work twice.
    EXPECT_EQ(generator.Where().Items(), QStringList{"RCA.ACTIVITYNO IS NULL"});
    // Shows that the list is re-rooted as well: it began at P and now begins at the res card, the
    // table the new join hangs on.
    EXPECT_EQ(generator.From().Items().first(), "RESCARD RC");
    // Read by position because the join must follow RESCARD RC directly. The place of the profile
    // line after it is not checked here.
    EXPECT_EQ(generator.From().Items().at(1), "LEFT OUTER JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO");
}

// Covers lists that start at RESCARD RC, ACTIVITY AC or INVENTORY IG. In the res card rows that
// re-root on a booking, a client name or a communication, the turned joins stay LEFT, unlike many
// of the profile rows, so the two sets of expectations cannot be copied from one another.
TEST(JoinOptimizerTest, res_card_activity_and_inventory_rules)
{
    // Present both where the root stays and where it moves, so this condition alone does not
    // settle the outcome. Together with the reservation condition and a span of fourteen days the
    // order is kept.
    const QString rvbStandard = "RVB.BOOKINGNO+0>0";
    const QString reservation = "RV.RESERVATIONNO IS NOT NULL";
    // Both end days count, so 1 to 14 March is fourteen days, the longest span shown here to keep
    // RESCARD RC as the root.
    const QString days14 = "RC.CREATEDATE BETWEEN '01-MAR-2021 0:00:00' AND '14-MAR-2021 23:59:59.9999'";
    // One day longer than the span above and otherwise the same text. The pair pins the limit:
    // fourteen days keep the order, fifteen make BOOKING RVB the root.
    const QString days15 = "RC.CREATEDATE BETWEEN '01-MAR-2021 0:00:00' AND '15-MAR-2021 23:59:59.9999'";
    // Expected by three rows: the one with fifteen days, the one where a fare filter stands in for
    // the reservation condition, and the one without any WHERE item. Each alias is used only after
    // the line that joins it: RVB, then RV, then RC.
    const QStringList bookingRoot{"BOOKING RVB", "LEFT JOIN RESCARDRESERVATION RV ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO",
                                  "LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"};
    const QString rcRoot = "RESCARD RC";
    // HasExclude and moResvBookingNone each keep the booking list as it was, although the same
    // list re-roots without them. In the activity rows, two separate items, one with > and one
    // with <, count as a closed span and make ACTDATETIME D the root; one bound only strengthens
    // its join. The inventory marketing join turns inner only when a filter on IGRP is present,
    // while the itinerary join becomes the root without a filter.
    const OptimizerCase cases[] = {
        {"1 provider", {rcRoot, RCRV, RP}, {"RP.PROVIDER_LINKNO=4"}, {},
         {"RESCARDPROVIDER RP", "JOIN RESCARDRESERVATION RV ON RV.RESERVATIONNO=RP.RESERVATION_LINKNO",
          "JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"}},
        {"2 client name", {rcRoot, PRC}, {"P.NAMEUPPER STARTING WITH 'S'"}, {},
         {"PROFILE P", "LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"3 fourteen days keep the root", {rcRoot, RCRV, RVB}, {rvbStandard, reservation, days14}, {},
         {rcRoot, RCRV, RVB}},
        {"3 near miss: fifteen days", {rcRoot, RCRV, RVB}, {rvbStandard, reservation, days15}, {}, bookingRoot},
        {"3 near miss: a fare filter", {rcRoot, RCRV, RVB}, {rvbStandard, "RVB.TOTALFARE>0", days14}, {}, bookingRoot},
        {"4 bookings", {rcRoot, RCRV, RVB}, {}, {}, bookingRoot},
        {"5 reservations and activities", {rcRoot, RCRV, PRC, RCA}, {}, {},
         {"RESCARDRESERVATION RV", "LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO", RCA, PRC}},
        {"6 reservation filter", {rcRoot, RCRV, PRC}, {"RV.VENDOR_LINKNO=2"}, {},
         {"RESCARDRESERVATION RV", "LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO", PRC}},
        {"7 communication", {rcRoot, PRC, C}, {"C.COMMVALUE='1'"}, {},
         {"COMMUNICATION C", "LEFT JOIN PROFILE P ON P.PROFILENO=C.PROFILE_LINKNO",
          "LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"8 traveler communication", {rcRoot, PRC, PPC, CPPC}, {"C.COMMVALUE='1'"}, {},
         {"COMMUNICATION C", "LEFT JOIN PROFILEPASSENGER PPC ON PPC.PASSENGER_LINKNO=C.PASSENGER_LINKNO",
          "LEFT JOIN PROFILE P ON P.PROFILENO=PPC.PROFILE_LINKNO", "LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO"}},
        {"exclude keeps the order", {rcRoot, RCRV, RVB}, {}, [](TKSPlusSQLGenerator &g) { g.HasExclude = true; },
         {rcRoot, RCRV, RVB}},
        {"moResvBookingNone keeps the order", {rcRoot, RCRV, RVB}, {},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moResvBookingNone; }, {rcRoot, RCRV, RVB}},
        {"activity: one bound keeps the root", {"ACTIVITY AC", "LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO", PP},
         {"D.ACTDATETIME>'01-JAN-2021 0:00:00'"}, {},
         {"ACTIVITY AC", "JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO", PP}},
        {"activity: both bounds re-root", {"ACTIVITY AC", "LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO"},
         {"D.ACTDATETIME>'01-JAN-2021 0:00:00'", "D.ACTDATETIME<'02-JAN-2021 0:00:00'"}, {},
         {"ACTDATETIME D", "JOIN ACTIVITY AC ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO"}},
        {"inventory itinerary", {"INVENTORY IG", "LEFT JOIN INVENTORYITIN IGI ON IGI.INVENTORY_LINKNO=IG.INVENTORYNO"}, {}, {},
         {"INVENTORYITIN IGI", "LEFT JOIN INVENTORY IG ON IGI.INVENTORY_LINKNO=IG.INVENTORYNO"}},
        {"inventory marketing strengthened", {"INVENTORY IG", "LEFT JOIN INVENTORYMARKETING IGRP ON IGRP.INVENTORY_LINKNO=IG.INVENTORYNO"},
         {"IGRP.INVMARKETINGNO>0"}, {},
         {"INVENTORY IG", "JOIN INVENTORYMARKETING IGRP ON IGRP.INVENTORY_LINKNO=IG.INVENTORYNO"}},
        {"inventory marketing near miss", {"INVENTORY IG", "LEFT JOIN INVENTORYMARKETING IGRP ON IGRP.INVENTORY_LINKNO=IG.INVENTORYNO"},
         {}, {}, {"INVENTORY IG", "LEFT JOIN INVENTORYMARKETING IGRP ON IGRP.INVENTORY_LINKNO=IG.INVENTORYNO"}},
    };
    for (const OptimizerCase &c : cases) {
        SCOPED_TRACE(c.name);
        TKSPlusSQLGenerator generator;
        // No select item is added in this loop, so these rules are exercised with an empty select
        // list.
        generator.From().AddItem(c.from.join('\n'));
        for (const QString &item : c.where)
            generator.Where().AddItem(item);
        if (c.setup)
            c.setup(generator);
        // The same entry point serves each kind of root; nothing in the call says which rules to
        // use, so the FROM list has to carry that.
        JoinOptimizer::OptimizeJoins(generator);
        EXPECT_EQ(generator.From().Items(), c.expected);
    }
}

// Guards the registry behind the rewrites. Registering the same rules again is harmless, but a
// different set for a root already taken must throw, otherwise the result would depend on which
// feature registered last.
TEST(JoinOptimizerTest, a_root_takes_the_rules_of_one_feature_only)
{
    // Asks in lower case while later calls use other spellings of the same text, so the lookup has
    // to ignore case.
    const JoinRewrite::Rules profileRules = JoinRewrite::RulesOf(QStringLiteral("profile p"));
    // Stops the test here if nothing is registered, since the later comparisons would prove
    // nothing with a null value.
    ASSERT_NE(profileRules, nullptr);
    // A registration that runs twice (server and client in one process) keeps its rules.
    EXPECT_NO_THROW(JoinRewrite::RegisterRoot(QStringLiteral("PROFILE P"), profileRules));
    // The rules of RESCARD RC serve as the foreign set. The mixed-case spelling makes sure that a
    // root cannot be claimed twice by changing its case.
    EXPECT_THROW(JoinRewrite::RegisterRoot(QStringLiteral("Profile P"), JoinRewrite::RulesOf(QStringLiteral("RESCARD RC"))),
                 Exception);
    // The refused call must leave the old entry in place, not overwrite it before throwing.
    EXPECT_EQ(JoinRewrite::RulesOf(QStringLiteral("PROFILE P")), profileRules);
}
