/*
 * Checks the SQL that the res card filter tab produces, both as text and by running it on a
 * Firebird database. A test sets fields in a ResCardBuffer's tab, build() wraps the tab's joins
 * and criteria in a complete statement for a profile or res card manager, and keys() runs it and
 * returns the sorted keys. One test looks for fragments in many field combinations, one covers the
 * branch limit, and the last compares the keys with those of hand-written SQL. The rows are
 * inserted once for the suite and then just read, so the tests share them without affecting each
 * other.
 */
#include "rescardfilterbuffer.h"

#include "data/schematestfixture.h"
#include "features/query/sql/sqlgenerator.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using rescardfilter::ResCardBuffer;

namespace {

// Selects the builder calls in build(). Plain writes joins and WHERE criteria separately; the
// other two make a single FROM call, so their criteria have to be looked for in the join text.
enum class Form { Plain, OnePerProfile, Partial };

/// The statement a manager builds around the tab: its root, a join form and the criteria.
struct Built
{
    QString from;  // the FROM items as the tab wrote them, " | " between
    QString where; // the WHERE items, " AND " between
    QString sql;   // the evaluated statement
    bool distinct = false;
};

// Plays the part of the manager: it supplies the root table, the agency condition and, for
// exclusion, the null check, while the tab supplies the rest. An exception from the tab's builders
// passes through to the caller.
Built build(ResCardBuffer &b, Form form, const ResCardJoinNeeds &needs = {}, bool grouping = false)
{
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = b.GetMyManagerType();
    g.WillHaveGroupByHavingClause = grouping;
    const ResCardAliases a = ResCardAliases::Managers();
    const bool resCardRoot = b.GetMyManagerType() == omtResCard;
    // With a res card root the tab writes RESCARD RC into the FROM itself. With a profile root,
    // PROFILE P has to be there first, because the tab's joins refer to P.PROFILENO.
    if (resCardRoot) {
        g.Select().Add(u"RC.RESCARDNO"_s);
    } else {
        g.Select().Add(u"P.PROFILENO"_s);
        g.From().Add(u"PROFILE P"_s);
    }
    switch (form) {
    case Form::Plain:
        ResCardTabSql(b.tab).BuildFromJoin1(g, a, needs);
        ResCardTabSql(b.tab).BuildWhere(g, a);
        break;
    case Form::OnePerProfile: ResCardTabSql(b.tab).BuildFromJoin3a(g, a, needs); break;
    case Form::Partial: ResCardTabSql(b.tab).BuildFromJoin3Partial(g, a, needs); break;
    }
    // The parts are copied before the manager's own additions below, so the fragment checks see
    // the tab's text and, for a profile root, PROFILE P.
    Built result{g.From().Items().join(u" | "_s), g.Where().Items().join(u" AND "_s), {}, g.UseSelectDistinct};
    if (resCardRoot)
        g.From().Add(u"JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"_s);
    // The condition is on the profile, which is why a res card root needs the PROFILE join above.
    // The parameter is bound in keys().
    g.Where().Add(u"P.AGENCY_LINKNO=:AGENCY"_s);
    // "Does NOT have" works as an outer join whose criteria sit in the ON part: a profile without
    // a matching card gets a null RC row, and this check keeps just those. The Plain form is left
    // out because its criteria are in the WHERE.
    if (form != Form::Plain && b.tab.HasExcludeFilters())
        g.Where().Add(u"RC.RESCARDNO IS NULL"_s);
    // The text is read after Evaluate, so every part has to be added before this call.
    g.Evaluate();
    result.sql = g.SQLText();
    return result;
}

// Amounts are whole hundredths, as in the fare column: 10000 means 100.00. A zero is written as
// "0", which the fare criterion treats as no bound.
void setAmount(TabValues::Number &n, qint64 hundredths)
{
    n.text = QString::number(hundredths);
}

} // namespace

// Res cards of two agencies; every statement the tab builds runs here.
class ResCardFilterFirebirdTest : public SchemaTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up comes first because the next line already uses database().
        SchemaTestFixture::SetUpTestSuite();
        // One transaction covers all the inserts. It has to be committed at the end, since keys()
        // reads in transactions of its own.
        FbTransaction t(database());
        const auto run = [&](const QString &sql) {
            FbStatement s(database(), t, sql);
            s.execute(t);
        };
        // Profiles 1..4 of agency 1, 9 of agency 2; vendor 50 with VENDORID 'V-50'.
        for (const char *row : {"1,'I',1", "2,'I',1", "3,'I',1", "4,'I',1", "9,'I',2", "50,'V',1"})
            run(u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values ("_s
                + QString::fromLatin1(row) + u')');
        run(u"update PROFILE set VENDORID='V-50' where PROFILENO=50"_s);
        // Res cards: key, profile, agency, status, branch, agent, trip start.
        const char *cards[] = {"101,1,1,0,1,12,'2024-05-01'", "102,1,1,2,3,14,'2024-07-01'",
                               "201,2,1,0,2,12,'2024-05-10'", "301,3,1,1,1,13,NULL",
                               "901,9,2,0,1,12,'2024-05-01'"};
        // Profile 1 has two cards, and profiles 4 and 50 have none. Card 201 is the one in branch
        // 2, outside the branches 1 and 3 used for the res card manager, and 301 has no trip
        // start. Card 901 belongs to the other agency and must not turn up in a result.
        for (const char *c : cards)
            run(u"insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO, STATUS, BRANCH_LINKNO, "
                "CREATEAGENT_LINKNO, TRIPSTARTDATE) values ("_s
                + QString::fromLatin1(c) + u')');
        // Reservations: key, res card, status, fare, duration, vendor, indicator.
        const char *reservations[] = {"1001,101,2,15000,5,50,'D'", "1002,101,2,2000,2,NULL,NULL",
                                      "1003,102,1,50000,9,NULL,'I'", "2001,201,2,30000,3,50,NULL",
                                      "9001,901,2,15000,5,50,'D'"};
        // Status 2 is the one the amount criteria count as confirmed. Card 101 therefore totals
        // 15000 + 2000 = 17000 and card 201 totals 30000, while the 50000 on card 102 has status 1
        // and doesn't count. Card 301 has no reservation at all.
        for (const char *r : reservations)
            run(u"insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, "
                "CALCTOTALFARE, DURATION, VENDOR_LINKNO, INTER_LINKCODE, AGENCY_LINKNO) values ("_s
                + QString::fromLatin1(r) + u",1)"_s);
        // Provider 5001 and the segment below hang on reservation 1001, so a city criterion can
        // reach card 101 alone. The passenger belongs to card 201 and the activity to card 102,
        // which gives these criteria different answers.
        run(u"insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, STARTDATE, AGENCY_LINKNO) "
            "values (5001, 1001, '2024-05-02', 1)"_s);
        run(u"insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, AGENCY_LINKNO) "
            "values (6001, 5001, 'OSL', 1)"_s);
        run(u"insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
            "values (7001, 201, 'SMITH/ANNA', 1)"_s);
        run(u"insert into ACTIVITY (ACTIVITYNO, RESCARD_LINKNO, ACTTYPE_LINKNO, AGENCY_LINKNO) "
            "values (8001, 102, 1, 1)"_s);
        t.commit();
    }

    // Returns the first column of the result as distinct, ascending keys. SQL that the database
    // rejects throws here, which the fragment test relies on.
    static QList<qint64> keys(const QString &sql)
    {
        FbTransaction t(database(), {.readOnly = true});
        FbStatement s(database(), t, sql);
        // Generated statements carry the parameter, while the hand-written ones name agency 1
        // directly and have nothing to bind.
        if (sql.contains(u":AGENCY"_s))
            s.bindValue("AGENCY", qint64(1));
        s.execute(t);
        // Joins to reservations or passengers can repeat a key, and the comparison is about which
        // keys are found, not how often. The set has no fixed order, hence the sort below.
        QSet<qint64> found;
        while (s.next())
            found.insert(s.value(0).toLongLong());
        QList<qint64> sorted(found.begin(), found.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};

// Each case sets fields, looks for fragments of the tab's text and then runs the whole statement.
// The keys found aren't compared here, so a case may well match no row.
TEST_F(ResCardFilterFirebirdTest, join_forms_write_the_criteria_and_every_statement_runs)
{
    struct Case
    {
        const char *label;
        TOriginalManagerType type;
        Form form;
        std::function<void(TResCardTabBuffer2 &)> set;
        QStringList fromHas;
        QStringList whereHas;
        // Sought in the whole evaluated statement, whereas fromHas and whereHas are sought in the
        // tab's own parts.
        QStringList absent = {};
        ResCardJoinNeeds needs = {};
    };
    // foEqual with two amounts means "from ... to", not equality; foNotEqual negates that range.
    const auto fare = [](TResCardTabBuffer2 &t, TFieldOperation op, qint64 from, qint64 to) {
        t.fbResCardFare.op = op;
        setAmount(t.edResCardFareFrom, from);
        setAmount(t.edResCardFareTo, to);
    };
    // The common start of the amount sub-select, cut off after HAVING so that a case can add its
    // own bounds. It sums per res card and refers to P.PROFILENO, so P has to exist in the outer
    // statement; for the res card manager that is the join build() adds.
    const QString amountSelect = u"SELECT zRC.RESCARDNO FROM RESCARD zRC LEFT JOIN RESCARDRESERVATION zRV ON "
                                 u"zRV.RESCARD_LINKNO=zRC.RESCARDNO WHERE zRV.RESCONFSTATUS_LINKNO=2 AND "
                                 u"zRC.PROFILE_LINKNO=P.PROFILENO GROUP BY zRC.RESCARDNO HAVING "_s;
    // In the profile manager the main filter value decides whether the tab takes part: 1 is "has",
    // 2 is "does NOT have", and left unset it adds nothing even when fields are filled. The res
    // card manager cases leave it unset and still get their criteria.
    const Case cases[] = {
        {"taking part with no criterion still needs a res card", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; },
         {u"LEFT JOIN RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO"_s}, {u"RC.RESCARDNO+0>0"_s}},
        {"filter type none adds nothing", omtProfile, Form::Plain,
         [](auto &t) { t.fbTripName.op = foEqual; t.edTripName.text = u"X"_s; }, {u"PROFILE P"_s}, {},
         {u"RESCARD"_s, u"TRIPTITLE"_s}},
        {"confirmed fare 100.00 to 200.00 in the profile manager", omtProfile, Form::Plain,
         [&](auto &t) { t.cbMainFilterType.value = 1; fare(t, foEqual, 10000, 20000); }, {},
         {u"EXISTS ("_s + amountSelect + u"SUM(zRV.CALCTOTALFARE) BETWEEN 10000 AND 20000)"_s}},
        {"and in the res card manager", omtResCard, Form::Plain, [&](auto &t) { fare(t, foEqual, 10000, 20000); },
         {u"RESCARD RC"_s}, {u"RC.RESCARDNO IN  ("_s + amountSelect + u"SUM(zRV.CALCTOTALFARE) BETWEEN 10000 AND 20000)"_s}},
        {"fare and commission, no fare bounds", omtProfile, Form::Plain,
         [&](auto &t) {
             t.cbMainFilterType.value = 1;
             // Two zero bounds with foEqual ask for a blank amount, so the sum has to be null or
             // 0. The commission has just a lower bound and becomes >=500. Both stand in one
             // HAVING, so the same card has to meet both.
             fare(t, foEqual, 0, 0);
             t.fbResCardComm.op = foEqual;
             setAmount(t.edResCardCommFrom, 500);
         },
         {}, {u"HAVING (SUM(zRV.CALCTOTALFARE) IS NULL OR SUM(zRV.CALCTOTALFARE)=0) AND SUM(zRV.CALCTOTALCOMM)>=500)"_s}},
        {"fare NOT From is the range's complement", omtProfile, Form::Plain,
         [&](auto &t) { t.cbMainFilterType.value = 1; fare(t, foNotEqual, 10000, 20000); }, {},
         {u"HAVING NOT (SUM(zRV.CALCTOTALFARE) BETWEEN 10000 AND 20000))"_s}},
        {"one status with only a trip start date keeps off the status index", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // Adding 0 turns the column into an expression, which Firebird can't look up in an
             // index on STATUS. The date has to stay a bare column, so that an index on it remains
             // usable.
             t.cbStatus.checked[0] = true;
             t.fbTripStartDt.op = foEqual;
             t.deFromTripStartDt.SetDate(QDate(2024, 5, 1));
         },
         {}, {u"RC.STATUS+0=0"_s}, {u"TRIPSTARTDATE+0"_s}},
        {"with both trip dates it may use it", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.cbStatus.checked[0] = true;
             t.fbTripStartDt.op = foEqual;
             // The second date field is what sets this case apart from the one before: the status
             // is now compared without the +0.
             t.fbTripEndDt.op = foEqual;
             t.deFromTripStartDt.SetDate(QDate(2024, 5, 1));
             t.deToTripEndDt.SetDate(QDate(2024, 9, 1));
         },
         {}, {u"RC.STATUS=0"_s}},
        {"allowed branches in the res card manager", omtResCard, Form::Plain, [](auto &) {}, {},
         {u"RC.BRANCH_LINKNO IN (1,3)"_s}},
        {"own res cards with agent Is BLANK", omtResCard, Form::Plain, [](auto &t) { t.fbAgent.op = foIsBlank; }, {},
         {u"RC.CREATEAGENT_LINKNO IS NULL AND RC.CREATEAGENT_LINKNO IN (12,14)"_s}},
        {"duration NOT From 3 to 7", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // The negation applies to the profile, not to single reservations. Profile 1 has
             // durations 5, 2 and 9: the 5 lies in 3 to 7, so the profile is dropped although 2
             // and 9 lie outside. A simple NOT BETWEEN on the joined row would keep it.
             t.fbResDuration.op = foNotEqual;
             t.edFromResDuration.text = u"3"_s;
             t.edToResDuration.text = u"7"_s;
         },
         {u"LEFT JOIN RESCARDRESERVATION RV"_s},
         {u"P.PROFILENO NOT IN (SELECT xR1.PROFILE_LINKNO FROM RESCARDRESERVATION xRR1 LEFT JOIN RESCARD xR1 ON "
          u"xR1.RESCARDNO=xRR1.RESCARD_LINKNO WHERE xRR1.DURATION BETWEEN 3 AND 7)"_s}},
        {"indicator <none> and Domestic", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.cbIndicator.Add(u"<none>"_s);
             t.cbIndicator.Add(u"Domestic"_s);
         },
         {}, {u"(RV.INTER_LINKCODE IN ('','D') OR RV.INTER_LINKCODE IS NULL)"_s}},
        {"traveler name contains, and NOT contains takes the outer join", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.fbResCardPassName.op = foContains;
             t.edResCardPassName.text = u"smith"_s;
         },
         {u"LEFT JOIN RESCARDPASSENGERS RCP ON RC.RESCARDNO=RCP.RESCARD_LINKNO"_s},
         {u"RCP.PASSNAME"_s, u"RCP.RESCARDPASSENGERNO IS NOT NULL"_s}},
        {"NOT contains", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // Here the passenger key must not be required: a card without passengers has a null
             // row from the outer join, and IS NOT NULL would remove it.
             t.fbResCardPassName.op = foNotContains;
             t.edResCardPassName.text = u"smith"_s;
         },
         {u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDPASSENGERS RCP"_s}, {}, {u"RESCARDPASSENGERNO IS NOT NULL"_s}},
        {"no activities", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.cbCheckActivities.value = 2; }, {},
         {u"NOT EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA WHERE RCA.RESCARD_LINKNO=RC.RESCARDNO)"_s}},
        {"open reminders joined", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.cbCheckActivities.value = 3; },
         {u"LEFT JOIN ACTDATETIME RCADT ON RCADT.ACTIVITY_LINKNO=RCA.ACTIVITYNO"_s},
         {u"RCADT.ACTDATETIMENO+0>0"_s, u"RCADT.COMPLETIONDATE IS NULL"_s}},
        {"inventory detail 0 Is Equal to", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.cbPulledFromInv.value = 1;
             // No detail number is entered, so it is enough that an inventory link exists. The
             // link can be on the reservation or on its passenger row, hence the OR over RV and
             // RVP.
             t.fbInvenDtlNo.op = foEqual;
         },
         {u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ INVENTORYINSTANCE IYI1"_s},
         {u"((RV.INVENTORYINSTANCE_LINKNO IS NOT NULL) OR (RVP.INVENTORYINSTANCE_LINKNO IS NOT NULL))"_s}},
        {"inventory ID", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.cbPulledFromInv.value = 1;
             t.fbInventoryID.op = foEqual;
             // The ID is a column of INVENTORY, so the joins have to go one table further than for
             // the detail number.
             t.edInventoryID.text = u"grp1"_s;
         },
         {u"INVENTORY IY ON IYD.INVENTORY_LINKNO=IY.INVENTORYNO"_s}, {u"IY.INVENTORYID"_s}},
        {"not pulled", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.cbPulledFromInv.value = 2; },
         {u"RESRVTNPASSENGERS RVP"_s}, {u"RVP.INVENTORYINSTANCE_LINKNO IS NULL"_s}, {u"JOIN /*EXCLUDE/FORCE*/ INVENTORYINSTANCE"_s}},
        {"every travel category", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // With all categories ticked the list collapses to IS NOT NULL, which still drops
             // reservations without a category.
             t.ccRsvnTravCats.checked.fill(true);
             // Positions in the check list aren't category numbers: 4 and 9 come out as IN (8,7).
             t.ccSPTravCats.checked[4] = true;
             t.ccSPTravCats.checked[9] = true;
         },
         {}, {u"RV.TRAVELCATEGORY_LINKNO IS NOT NULL"_s, u"RP.TRAVELCATEGORY_LINKNO IN (8,7)"_s}},
        {"a city alone joins reservation, provider and segment", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.fbDepartCityCode.op = foEqual; t.edDepartCityCode.text = u"osl"_s; },
         {u"LEFT JOIN RESCARDRESERVATION RV"_s, u"LEFT JOIN RESCARDPROVIDER RP"_s, u"LEFT JOIN RESCARDSEGMENT RSG"_s},
         {u"RSG.STARTCITY"_s}},
        {"and inner joins in the sub-select", omtProfile, Form::OnePerProfile,
         [](auto &t) { t.cbMainFilterType.value = 1; t.fbDepartCityCode.op = foEqual; t.edDepartCityCode.text = u"osl"_s; },
         {u"JOIN RESCARDRESERVATION z1_RV ON"_s, u"JOIN RESCARDPROVIDER z1_RP ON"_s, u"JOIN RESCARDSEGMENT z1_RSG ON"_s,
          u"z1_RSG.STARTCITY"_s}, {}},
        {"a provider date outside its range joins the provider", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // A negated criterion needs its join as much as a positive one; without it
             // RP.STARTDATE would name a table that isn't in the FROM.
             t.fbSPStartDate.op = foNotEqual;
             t.dpSPStartDateFrom.SetDate(QDate(2024, 5, 1));
         },
         {u"LEFT JOIN RESCARDPROVIDER RP"_s}, {u"RP.STARTDATE"_s}},
        {"allocated commission honours NOT Equal", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // For a null commission BETWEEN is unknown, and so is its negation, so the row would
             // be lost. The added IS NULL keeps it among those outside 100 to 200.
             t.fbServComm.op = foNotEqual;
             t.edServCommFrom.text = u"100"_s;
             t.edServCommTo.text = u"200"_s;
         },
         {u"LEFT JOIN RESCARDPROVIDER RP"_s}, {u"(NOT RP.COMMISSION BETWEEN 100 AND 200 OR RP.COMMISSION IS NULL)"_s}},
        {"not invoiced needs no reservation join", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.cbCheckBookings.value = 2; }, {},
         {u"EXISTS (SELECT xNoBkRes.RESERVATIONNO"_s}, {u"RESCARDRESERVATION RV"_s}},
        {"invoiced joins bookings and invoices", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             t.cbCheckBookings.value = 1;
             // The number has just a lower bound and the date just an upper one, giving >=10 and
             // <=. Both columns are in INVOICE, which is reached through BOOKING.
             t.neInvNumFrom.text = u"10"_s;
             t.deInvDateTo.SetDate(QDate(2024, 6, 30));
         },
         {u"LEFT JOIN BOOKING RVB ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO"_s,
          u"LEFT JOIN INVOICE RVI ON RVB.INVOICE_LINKNO=RVI.INVOICENO"_s},
         {u"RVB.BOOKINGNO+0>0"_s, u"RVI.INVOICENUMBER>=10"_s, u"RVI.ISSUEDATE<="_s}},
        {"does NOT have with a trip start date only: the partial form", omtProfile, Form::OnePerProfile,
         [](auto &t) {
             t.cbMainFilterType.value = 2;
             // The date has to stand in the ON part. In the WHERE it would remove the null rows by
             // which build() recognises profiles that have no such card.
             t.fbTripStartDt.op = foEqual;
             t.deFromTripStartDt.SetDate(QDate(2024, 5, 1));
         },
         {u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARD RC ON P.PROFILENO=RC.PROFILE_LINKNO AND RC.RESCARDNO+0>0 AND "
          u"RC.TRIPSTARTDATE+0>="_s},
         {}},
        {"the partial form takes the activity's EXISTS form", omtProfile, Form::OnePerProfile,
         [](auto &t) { t.cbMainFilterType.value = 2; t.cbCheckActivities.value = 1; },
         {u"AND EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA WHERE RCA.RESCARD_LINKNO=RC.RESCARDNO)"_s}, {},
         {u"RCA.RESCARD_LINKNO>0"_s}},
        {"does NOT have a confirmed fare: the sub-select with the amount inside", omtProfile, Form::OnePerProfile,
         [&](auto &t) { t.cbMainFilterType.value = 2; fare(t, foEqual, 10000, 20000); },
         {u"RC.RESCARDNO=(SELECT MIN(z1_RC.RESCARDNO)+0"_s, u"z1_RC.RESCARDNO IN (SELECT z_RC.RESCARDNO"_s}, {}},
        {"the sub-select joins the vendor for its ID", omtProfile, Form::OnePerProfile,
         [](auto &t) { t.cbMainFilterType.value = 1; t.fbVendorID.op = foEqual; t.edVendorID.text = u"v-50"_s; },
         {u"LEFT JOIN PROFILE z1_RV_V ON z1_RV_V.PROFILENO=z1_RV.VENDOR_LINKNO"_s}, {}},
        {"a forced more-field row used with Is Equal to", omtProfile, Form::Plain,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // The row index goes into the alias and the category is one higher: row 1 gives RCMF1
             // and category 2, row 2 gives RVMF2 and category 3. The value is compared in upper
             // case.
             t.ResCardMoreFieldItems.rows[1].op = foEqual;
             t.ResCardMoreFieldItems.rows[1].text = u"L"_s;
             // Blank covers both a missing more-field row, null after the outer join, and a stored
             // empty value.
             t.ResMoreFieldItems.rows[2].op = foIsBlank;
         },
         {u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD RCMF1 ON RCMF1.RESCARDMOREFIELDCAT_LINKNO+0 =2 AND "
          u"RC.RESCARDNO=RCMF1.RESCARD_LINKNO"_s,
          u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD RVMF2 ON RVMF2.RESCARDMOREFIELDCAT_LINKNO+0 =3"_s},
         {u"UPPER(RCMF1.FIELDVALUE)='L'"_s, u"((RVMF2.FIELDVALUE IS NULL) OR (RVMF2.FIELDVALUE=''))"_s}, {},
         {.rcMoreFieldIncludes = u"1"_s}},
        {"and in the sub-select", omtProfile, Form::OnePerProfile,
         [](auto &t) {
             t.cbMainFilterType.value = 1;
             // The same row as above, now with the sub-select's z1_ aliases. Fragments are
             // compared to the character: this form writes "+0=2", the plain one "+0 =2".
             t.ResCardMoreFieldItems.rows[1].op = foEqual;
             t.ResCardMoreFieldItems.rows[1].text = u"L"_s;
         },
         {u"LEFT JOIN RESCARDMOREFIELD z1_RCMF1 ON z1_RCMF1.RESCARDMOREFIELDCAT_LINKNO+0=2 AND "
          u"z1_RC.RESCARDNO=z1_RCMF1.RESCARD_LINKNO"_s},
         {}, {}, {.rcMoreFieldIncludes = u"1"_s}},
        {"booking status by name", omtProfile, Form::Plain,
         [](auto &t) { t.cbMainFilterType.value = 1; t.cbConfStatus.Add(u"Confirmed"_s, 2); },
         {u"LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=RV.RESCONFSTATUS_LINKNO"_s}, {u"RCNF.RESCONFSTATUS"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const bool resCardManager = c.type == omtResCard;
        // The label is part of the set-up: one that contains "own" switches on the limit to the
        // agents 12 and 14. Renaming a case can therefore change what it tests. Branch limits are
        // passed for the res card manager alone.
        ResCardBuffer b(c.type, resCardManager ? QStringList{u"1"_s, u"3"_s} : QStringList{},
                        QByteArray(c.label).contains("own"), {12, 14});
        c.set(b.tab);
        const Built built = build(b, c.form, c.needs);
        for (const QString &text : c.fromHas)
            EXPECT_TRUE(built.from.contains(text)) << built.from.toStdString() << "\n  lacks " << text.toStdString();
        for (const QString &text : c.whereHas)
            EXPECT_TRUE(built.where.contains(text)) << built.where.toStdString() << "\n  lacks " << text.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(built.sql.contains(text)) << built.sql.toStdString();
        // Fragments can all be present in a statement that doesn't parse or names an unknown
        // column, so the database has the last word.
        EXPECT_NO_THROW(keys(built.sql)) << built.sql.toStdString();
    }
}

TEST_F(ResCardFilterFirebirdTest, a_branch_outside_the_login_is_refused_in_the_res_card_manager)
{
    ResCardBuffer b(omtResCard, {u"1"_s, u"3"_s});
    b.tab.fbResBranch.Set(foEqual);
    b.tab.cbResBranch.recordNo = 2;
    // The refusal comes while the statement is being built, so no SQL runs. If nothing is thrown,
    // FAIL leaves the test at once and the profile half below isn't reached.
    try {
        build(b, Form::Plain);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), u"Access denied to Branch number 2"_s);
    }
    // The same branches and the same choice in the profile manager aren't refused: branch 2 is an
    // ordinary criterion there and finds card 201, hence profile 2.
    ResCardBuffer profile(omtProfile, {u"1"_s, u"3"_s});
    profile.tab.cbMainFilterType.value = 1;
    profile.tab.fbResBranch.Set(foEqual);
    profile.tab.cbResBranch.recordNo = 2;
    EXPECT_EQ(keys(build(profile, Form::Plain).sql), QList<qint64>{2});
}

// Fragments can't show that a statement selects the right rows, so here independent SQL gives the
// expected keys from the same data.
TEST_F(ResCardFilterFirebirdTest, both_managers_find_the_keys_hand_written_sql_finds)
{
    struct Case
    {
        const char *label;
        // Applied to the buffers of both managers. The main filter isn't set here, because the
        // loop sets it for the profile manager.
        std::function<void(TResCardTabBuffer2 &)> set;
        const char *profilesSql; // the profiles of agency 1 that hand-written SQL finds
        // Limited to branches 1 and 3, like the buffer it is compared with.
        const char *resCardsSql;
    };
    const Case cases[] = {
        {"confirmed fare 100.00 to 200.00",
         [](auto &t) {
             // Card 101 with its total of 17000 is the one match, so the keys are profile 1 and
             // card 101. Card 901 also lies in the range but belongs to agency 2.
             t.fbResCardFare.op = foEqual;
             setAmount(t.edResCardFareFrom, 10000);
             setAmount(t.edResCardFareTo, 20000);
         },
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=1 and exists (select R.RESCARDNO from RESCARD R "
         "join RESCARDRESERVATION V on V.RESCARD_LINKNO=R.RESCARDNO and V.RESCONFSTATUS_LINKNO=2 where "
         "R.PROFILE_LINKNO=P.PROFILENO group by R.RESCARDNO having sum(V.CALCTOTALFARE) between 10000 and 20000)",
         "select R.RESCARDNO from RESCARD R where R.AGENCY_LINKNO=1 and R.BRANCH_LINKNO in (1,3) and (select "
         "sum(V.CALCTOTALFARE) from RESCARDRESERVATION V where V.RESCARD_LINKNO=R.RESCARDNO and "
         "V.RESCONFSTATUS_LINKNO=2) between 10000 and 20000"},
        {"trip start in May, active",
         [](auto &t) {
             // Cards 101 and 201 qualify, giving profiles 1 and 2. The res card manager finds just
             // 101, because 201 is in branch 2.
             t.fbTripStartDt.op = foEqual;
             t.deFromTripStartDt.SetDate(QDate(2024, 5, 1));
             t.deToTripStartDt.SetDate(QDate(2024, 5, 31));
             t.cbStatus.checked[0] = true;
         },
         "select distinct R.PROFILE_LINKNO from RESCARD R where R.AGENCY_LINKNO=1 and R.STATUS=0 and "
         "R.TRIPSTARTDATE between '2024-05-01' and '2024-05-31 23:59:59.99'",
         "select R.RESCARDNO from RESCARD R where R.AGENCY_LINKNO=1 and R.STATUS=0 and R.BRANCH_LINKNO in (1,3) and "
         "R.TRIPSTARTDATE between '2024-05-01' and '2024-05-31 23:59:59.99'"},
        {"vendor ID and domestic",
         [](auto &t) {
             // Reservation 2001 has the vendor but no indicator, so 1001 alone meets both
             // conditions: profile 1 and card 101.
             t.fbVendorID.op = foEqual;
             t.edVendorID.text = u"V-50"_s;
             t.cbIndicator.Add(u"Domestic"_s);
         },
         "select distinct R.PROFILE_LINKNO from RESCARD R join RESCARDRESERVATION V on V.RESCARD_LINKNO=R.RESCARDNO "
         "join PROFILE VP on VP.PROFILENO=V.VENDOR_LINKNO where R.AGENCY_LINKNO=1 and VP.VENDORID='V-50' and "
         "V.INTER_LINKCODE='D'",
         "select distinct R.RESCARDNO from RESCARD R join RESCARDRESERVATION V on V.RESCARD_LINKNO=R.RESCARDNO "
         "join PROFILE VP on VP.PROFILENO=V.VENDOR_LINKNO where R.AGENCY_LINKNO=1 and R.BRANCH_LINKNO in (1,3) and "
         "VP.VENDORID='V-50' and V.INTER_LINKCODE='D'"},
        {"depart city",
         [](auto &t) {
             t.fbDepartCityCode.op = foEqual;
             t.edDepartCityCode.text = u"OSL"_s;
         },
         "select distinct R.PROFILE_LINKNO from RESCARD R join RESCARDRESERVATION V on V.RESCARD_LINKNO=R.RESCARDNO "
         "join RESCARDPROVIDER SP on SP.RESERVATION_LINKNO=V.RESERVATIONNO join RESCARDSEGMENT S on "
         "S.PROVIDER_LINKNO=SP.PROVIDERNO where R.AGENCY_LINKNO=1 and S.STARTCITY='OSL'",
         "select distinct R.RESCARDNO from RESCARD R join RESCARDRESERVATION V on V.RESCARD_LINKNO=R.RESCARDNO "
         "join RESCARDPROVIDER SP on SP.RESERVATION_LINKNO=V.RESERVATIONNO join RESCARDSEGMENT S on "
         "S.PROVIDER_LINKNO=SP.PROVIDERNO where R.AGENCY_LINKNO=1 and R.BRANCH_LINKNO in (1,3) and S.STARTCITY='OSL'"},
        {"has activities",
         [](auto &t) { t.cbCheckActivities.value = 1; },
         "select distinct R.PROFILE_LINKNO from RESCARD R join ACTIVITY A on A.RESCARD_LINKNO=R.RESCARDNO "
         "where R.AGENCY_LINKNO=1",
         "select distinct R.RESCARDNO from RESCARD R join ACTIVITY A on A.RESCARD_LINKNO=R.RESCARDNO "
         "where R.AGENCY_LINKNO=1 and R.BRANCH_LINKNO in (1,3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The plain joins and the one-per-profile sub-select are two ways to the same answer, so
        // both have to match the same hand-written SQL. A new buffer for each form keeps one build
        // from influencing the next.
        for (const Form form : {Form::Plain, Form::OnePerProfile}) {
            ResCardBuffer profile(omtProfile);
            profile.tab.cbMainFilterType.value = 1;
            c.set(profile.tab);
            const Built built = build(profile, form);
            EXPECT_EQ(keys(built.sql), keys(QString::fromLatin1(c.profilesSql))) << built.sql.toStdString();
        }
        ResCardBuffer manager(omtResCard, {u"1"_s, u"3"_s});
        c.set(manager.tab);
        const Built built = build(manager, Form::Plain);
        EXPECT_EQ(keys(built.sql), keys(QString::fromLatin1(c.resCardsSql))) << built.sql.toStdString();
    }
    // Does NOT have: the profiles without an active May trip.
    ResCardBuffer exclude(omtProfile);
    // Cards 101 and 201 are active May trips, which rules out profiles 1 and 2. Profile 3 stays
    // because card 301 has another status and no date; 4 and 50 stay because they have no card.
    // The vendor profile 50 counts since build() doesn't restrict the profile type, and 9 is in
    // the other agency.
    exclude.tab.cbMainFilterType.value = 2;
    exclude.tab.cbStatus.checked[0] = true;
    exclude.tab.fbTripStartDt.op = foEqual;
    exclude.tab.deFromTripStartDt.SetDate(QDate(2024, 5, 1));
    exclude.tab.deToTripStartDt.SetDate(QDate(2024, 5, 31));
    EXPECT_EQ(keys(build(exclude, Form::OnePerProfile).sql), (QList<qint64>{3, 4, 50}));
}
