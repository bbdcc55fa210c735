/*
 * Rewrites the FROM list of a statement rooted at "PROFILE P" so that the database can start from
 * the table the WHERE clause filters. A LEFT JOIN makes the server read the left table first, so
 * the rewrite puts the filtered table at the root and then turns outer joins into inner ones. One
 * rewrite object, holding the lines, their parameters and the WHERE clause, passes through four
 * steps: marketing preferences, phase 1 (new root), phase 2 (stronger joins, chosen by the shape
 * phase 1 left) and phase 3 (traveler joins to the back). Rules are tried in order and the first
 * that fits ends its phase, so their order is part of the behaviour. Line numbers held in
 * variables are good only until the list changes.
 */
#include "features/profiles/server/profilejoinrules.h"

#include <algorithm>

namespace ProfileJoinRules {

// An open range on ACTDATETIME does not count: "D.ACTDATETIME>" needs a matching "D.ACTDATETIME<"
// among the conditions. For COMPLETIONDATE a lower bound alone is enough.
bool ActivityDateFiltered(JoinRewrite::FromRewrite &f)
{
    return f.whereStartsAny({"D.ACTDATETIME BETWEEN", "D.ACTDATETIME IS NULL", "D.ACTDATETIME=",
                             "D.COMPLETIONDATE BETWEEN ", "D.COMPLETIONDATE>", "D.COMPLETIONDATE=",
                             "D.COMPLETIONDATE IS NULL"})
        || (f.whereStarts(QStringLiteral("D.ACTDATETIME>")) && f.whereStarts(QStringLiteral("D.ACTDATETIME<")));
}

// Line starts of the joins that stay outer when the leading joins are made inner. Phase 2 uses the
// list directly and the registration passes on the same one, so the two cannot drift apart.
const QStringList &KeptLeadingStarts()
{
    // A profile without travelers or marketing codes is still listed.
    static const QStringList starts{ProfileJoinLines::PPStart, ProfileJoinLines::TStart, ProfileJoinLines::TG};
    return starts;
}

} // namespace ProfileJoinRules

namespace {

using namespace JoinRewrite;
using ProfileJoinRules::KeptLeadingStarts;
namespace Line = ProfileJoinLines;

// Tests on the stored upper-case value; they let rules 1 and 2 act even before the gate for the
// last-invoice join.
bool commValueUpperTest(FromRewrite &f)
{
    return f.whereStartsAny({"C.COMMVALUEUPPER STARTING WITH", "C.COMMVALUEUPPER=", "C.COMMVALUEUPPER<",
                             "C.COMMVALUEUPPER>"});
}

// Prefix tests on the value as typed, used by rules 4 and 5 behind that gate.
bool commValueStartTest(FromRewrite &f)
{
    return f.whereStartsAny({"C.COMMVALUE STARTING WITH", "UPPER(C.COMMVALUE) STARTING WITH"});
}

// True for a condition on alias A, plain or within UPPER. "A.ADDRESSNO+0>0" is passed over: it
// looks at the key alone, and the +0 keeps an index from being used, so it gives no reason to
// start at ADDRESS.
bool addressFilterTest(FromRewrite &f)
{
    TWhereClause &where = f.where();
    for (int i = 0; i < where.Count(); ++i) {
        const QString item = where.Item(i).toUpper();
        if ((item.startsWith(u"A.") || item.startsWith(u"UPPER(A.")) && !item.startsWith(u"A.ADDRESSNO+0>0"))
            return true;
    }
    return false;
}

// "A.ZIP<" is tested apart from the list because it is also the start of "A.ZIP<>", and an
// inequality does not narrow the addresses.
bool stateZipTest(FromRewrite &f)
{
    TWhereClause &where = f.where();
    for (int i = 0; i < where.Count(); ++i) {
        const QString item = where.Item(i).toUpper();
        for (const char *start : {"A.STATE STARTING", "A.STATE=", "A.STATE<", "A.STATE>", "A.ZIP STARTING", "A.ZIP=",
                                  "A.ZIP>"}) {
            if (item.startsWith(QLatin1String(start)))
                return true;
        }
        if (item.startsWith(u"A.ZIP<") && !item.startsWith(u"A.ZIP<>"))
            return true;
    }
    return false;
}

// The first line from 1 on naming PROFILENO as a word before any SELECT word.
int profileNoLine(FromRewrite &f)
{
    for (int i = 1; i < f.count(); ++i) {
        const QString upper = f.upperAt(i);
        qsizetype at = -1;
        // Steps through the hits until one stands alone as a word; 9 is the length of PROFILENO.
        // In "P.PROFILENO=X" the dot and the equals sign bound the word, so it counts, while a
        // longer name that contains it is skipped. Without a hit the loop ends with -1.
        for (qsizetype from = 0; (at = upper.indexOf(u"PROFILENO", from)) >= 0; from = at + 1) {
            const bool before = at == 0 || !IsWordChar(upper.at(at - 1));
            const bool after = at + 9 >= upper.size() || !IsWordChar(upper.at(at + 9));
            if (before && after)
                break;
        }
        if (at < 0)
            continue;
        // A PROFILENO behind a SELECT belongs to a subquery and says nothing about the line's need
        // for P.
        const qsizetype select = upper.indexOf(u"SELECT");
        if (select < 0 || at < select)
            return i;
    }
    return -1;
}

// Of several PMK joins the one with the smallest weight leads, and on equal weights the first.
// Callers must have found such a join already, because the line number is used without a further
// test.
void marketingRoot(FromRewrite &f)
{
    int best = -1;
    for (int i = 0; i < f.count(); ++i) {
        if (!f.upperAt(i).contains(u"JOIN PROFILEMARKETING PMK"))
            continue;
        if (best < 0 || f.paramAt(i).Weight < f.paramAt(best).Weight)
            best = i;
    }
    const QString line = f.at(best);
    f.reroot({best, f.has(Line::P)}, {TableAndAlias(line), QStringLiteral("LEFT JOIN PROFILE P ON ") + ConditionOf(line)});
}

// Walks from the traveler over the link to the profile. Rule 13 and case k of phase 2 share it, so
// both give the same lines.
void rerootPassengerOfRule13(FromRewrite &f)
{
    f.reroot({f.hasEither(Line::T, Line::TOuter), f.starts(Line::PPStart)},
             {QStringLiteral("PASSENGER T"),
              QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"),
              QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO")});
}

// Shared by rules 17 and 18 and by case l. The caller supplies the profile line because its join
// word and condition differ between them.
void rerootTravelerCommunication(FromRewrite &f, int t, const QString &lastLine)
{
    f.reroot({f.has(Line::PP), t, f.has(Line::TC)},
             {QStringLiteral("COMMUNICATION T_C"),
              QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO=T_C.PASSENGER_LINKNO"),
              QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"), lastLine});
}

// Both tests look for profiles without a res card. A list that starts at RESCARD could not return
// those, so the res card rules stand back.
bool rcTests(FromRewrite &f)
{
    return !f.whereStarts(QStringLiteral("RC.RESCARDNO IS NULL")) && !f.gen().HasResCardExclude;
}

// Phase 1: the first rule that holds re-roots the list. False when a gate ended the phase.
void profilePhase1(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    const bool p = f.has(Line::P) >= 0;
    // Without the line "PROFILE P" there is no root to exchange.
    if (!p)
        return;
    // The moved join's own ON condition is reused for the profile, as an equality reads the same
    // from either side.
    const QString P = QStringLiteral("LEFT JOIN PROFILE P ON ");
    const int c = f.has(Line::C);
    // 1
    if (c >= 0 && commValueUpperTest(f) && !g.HasCommExclude) {
        // For example "LEFT JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO" becomes the root
        // "COMMUNICATION C", followed by "LEFT JOIN PROFILE P ON C.PROFILE_LINKNO=P.PROFILENO".
        f.reroot({c}, {QStringLiteral("COMMUNICATION C"), P + ConditionOf(f.at(c))});
        return;
    }
    // 2
    const int ppc = f.starts(Line::PPC);
    const int cppc = f.has(Line::CPPC);
    if (ppc >= 0 && cppc >= 0 && commValueUpperTest(f) && !g.HasCommExclude) {
        // The primary test concerns PPC, not P. As PPC is now joined before P, the test is cut
        // from the condition that goes to P and put behind the condition PPC gets from the
        // communication line.
        const QString primary = QStringLiteral(" AND PPC.ISPRIMARY='Y'");
        QString ppcCond = ConditionOf(f.at(ppc));
        const bool hasPrimary = ppcCond.contains(primary, Qt::CaseInsensitive);
        ppcCond.remove(primary, Qt::CaseInsensitive);
        f.reroot({ppc, cppc}, {QStringLiteral("COMMUNICATION C"),
                               QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + ConditionOf(f.at(cppc))
                                   + (hasPrimary ? primary : QString()),
                               P + ppcCond});
        return;
    }
    // 3
    const int a = f.starts(Line::A);
    if (a >= 0 && f.compares(QStringLiteral("A.ADDRESS1UPPER"))) {
        // Rules 1 to 3 stand before the gate below, so they act even when the last-invoice join is
        // present.
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + ConditionOf(f.at(a))});
        return;
    }
    // Gate: the last-invoice join keeps the written order.
    if (f.starts(Line::ICT) >= 0)
        return;
    // 4
    if (c >= 0 && commValueStartTest(f) && !g.HasCommExclude) {
        f.reroot({c}, {QStringLiteral("COMMUNICATION C"), P + ConditionOf(f.at(c))});
        return;
    }
    // 5
    const int ppcExact = f.has(Line::PPC);
    // Takes the PPC line by its full text, not by its start as rule 2 does. A line with an added
    // primary test does not fit here, so no such test has to be moved.
    if (ppcExact >= 0 && cppc >= 0 && commValueStartTest(f) && !g.HasCommExclude) {
        f.reroot({ppcExact, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + ConditionOf(f.at(cppc)),
                                    P + ConditionOf(f.at(ppcExact))});
        return;
    }
    // 6
    const int rcStart = f.starts(Line::RC);
    const int rca = f.starts(Line::RCA);
    if (rcStart >= 0 && rca >= 0 && rcTests(f)) {
        // Turns the chain P, RC, RCA round. Each condition moves one table along: RC gets the one
        // that joined RCA, and P the one that joined RC.
        f.reroot({rcStart, rca}, {QStringLiteral("ACTIVITY RCA"),
                                  QStringLiteral("LEFT JOIN RESCARD RC ON ") + ConditionOf(f.at(rca)),
                                  P + ConditionOf(f.at(rcStart))});
        return;
    }
    // 7: activities with dates.
    const bool pAtRoot = f.isAt(0, Line::P);
    const int ac = f.starts(Line::AC);
    const int d = f.starts(Line::D);
    if (pAtRoot && ac >= 0 && d >= 0 && !g.HasActivityExclude) {
        const QString acLine = f.at(ac);
        // Built now, while the activity line is still in the list, and inserted after the new root
        // is in place.
        const QString profileLine = P + ConditionOf(acLine);
        if (ProfileJoinRules::ActivityDateFiltered(f)) {
            const QString dLine = f.at(d);
            // With a bounded date the dates lead and the activity follows on the date line's
            // condition. Otherwise the activity leads and the date line keeps its place among the
            // joins.
            f.reroot({ac, d}, {TableAndAlias(dLine), QStringLiteral("LEFT JOIN ACTIVITY AC ON ") + ConditionOf(dLine)});
        } else {
            f.reroot({ac}, {TableAndAlias(acLine)});
        }
        // The profile has to stand before the first line that uses its number. If no line does, it
        // goes to index 2, behind the date and activity lines, or to the end of a shorter list.
        const int at = profileNoLine(f);
        f.insert(at >= 0 ? at : std::min(2, f.count()), profileLine);
        return;
    }
    // 8
    if (g.ManagerOverride == moActivity && pAtRoot && f.starts(QStringLiteral("LEFT JOIN ACTIVITY ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN ADDRESS A ")) >= 0
        && (f.compares(QStringLiteral("A.STATE")) || f.compares(QStringLiteral("A.ZIP")))
        && f.compares(QStringLiteral("SD.SPECIALDATETYPE_LINKNO")) && !g.HasActivityExclude) {
        // The profile stays the root here. The special date moves to index 1, and the activity and
        // its dates go to the end, dates last because their condition names the activity. Each
        // line is looked up anew, since every move shifts the numbers.
        f.put(1, f.take(f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD "))));
        const int acLine = f.starts(Line::AC);
        if (acLine >= 0)
            f.append(f.take(acLine).text);
        const int dLine = f.containing(QStringLiteral("JOIN ACTDATETIME D ON"));
        if (dLine >= 0)
            f.append(f.take(dLine).text);
        return;
    }
    // 9
    const int activity = f.starts(QStringLiteral("LEFT JOIN ACTIVITY "));
    // Holds only when the activity line is the first one with an ON condition, so no earlier join
    // depends on the old order.
    if (pAtRoot && activity >= 0 && f.containing(QStringLiteral(" ON ")) == activity && !g.HasActivityExclude) {
        const QString line = f.at(activity);
        f.reroot({activity}, {TableAndAlias(line)});
        // When a remaining line uses the profile number, P is put before it as an inner join. When
        // none does, P can go last and stays outer.
        const int at = f.count() > 1 ? profileNoLine(f) : -1;
        if (at >= 0)
            f.insert(at, QStringLiteral("JOIN PROFILE P ON ") + ConditionOf(line));
        else
            f.append(P + ConditionOf(line));
        return;
    }
    // Gate: right outer joins follow the root.
    if (f.starts(QStringLiteral("RIGHT OUTER JOIN")) >= 0) {
        // Keeps the right joins in their order: "P, L, R1, R2" becomes "P, R1, L, R2" and then "P,
        // R1, R2, L". The target never passes the line being read, so no line is skipped.
        int to = 1;
        for (int i = 1; i < f.count(); ++i) {
            if (f.upperAt(i).startsWith(u"RIGHT OUTER JOIN"))
                f.put(to++, f.take(i));
        }
        return;
    }
    // 10
    const int mf = f.starts(Line::MF);
    if (mf >= 0) {
        // The alias is the second word of the table text, since each user-defined field join has
        // an alias of its own.
        const QString head = TableAndAlias(f.at(mf));
        const QString alias = head.section(u' ', 1, 1, QString::SectionSkipEmpty);
        // The field must be named in WHERE. A test for a null value also finds profiles with no
        // field row, which a list rooted at the field table would lose.
        if (!alias.isEmpty() && f.whereWord(alias) && !f.whereWord(alias + QStringLiteral(".FIELDVALUE IS NULL"))) {
            f.reroot({mf}, {head, P + ConditionOf(f.at(mf))});
            return;
        }
    }
    // 11
    if (f.containing(QStringLiteral("JOIN PROFILEMARKETING PMK")) >= 0) {
        marketingRoot(f);
        return;
    }
    // 12
    const int tg = f.starts(Line::TG, 1);
    // "TG.MARKETINGNO IS NULL" asks for profiles without a marketing row, so MARKETING must not
    // lead then.
    if (pAtRoot && tg >= 0 && !f.whereStarts(QStringLiteral("TG.MARKETINGNO IS NULL"))) {
        f.reroot({tg}, {QStringLiteral("MARKETING TG"), P + ConditionOf(f.at(tg))});
        return;
    }
    // 13
    const int tEither = f.hasEither(Line::T, Line::TOuter);
    if (tEither >= 0 && f.whereWord(QStringLiteral("T.PASSENGER")) && !g.HasPassengerExclude) {
        rerootPassengerOfRule13(f);
        return;
    }
    // 14
    if (const int sd = f.has(Line::SD); sd >= 0) {
        // The join alone decides here; no condition on SD is asked for. With this line in the
        // list, the rules below are not reached.
        f.reroot({sd}, {QStringLiteral("SPECIALDATE SD"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=SD.PROFILE_LINKNO")});
        return;
    }
    // 15
    if (const int cc = f.has(Line::CC); cc >= 0 && !g.HasCCExclude) {
        f.reroot({cc}, {QStringLiteral("CC CC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CC.PROFILE_LINKNO")});
        return;
    }
    // 16
    const int ccpp = f.has(Line::CCPP);
    const int ccc = f.has(Line::CCC);
    if (ccpp >= 0 && ccc >= 0 && !g.HasCCExclude) {
        // Cards linked to a traveler reach the profile over the traveler link. Case b of phase 2
        // recognises these lines by their exact text.
        f.reroot({ccpp, ccc}, {QStringLiteral("CC CC"),
                               QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CCPP.PROFILE_LINKNO")});
        return;
    }
    // 17, 18
    const int pp = f.has(Line::PP);
    const int tc = f.has(Line::TC);
    if (pp >= 0 && tc >= 0 && !g.HasPassengerExclude) {
        // The spelling of the passenger join decides the spelling of the profile line. "LEFT OUTER
        // JOIN" does not match the "LEFT JOIN " tests of phase 2, so a join written that way is
        // kept outer there.
        if (const int t = f.has(Line::T); t >= 0) {
            rerootTravelerCommunication(f, t, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"));
            return;
        }
        if (const int t = f.has(Line::TOuter); t >= 0) {
            rerootTravelerCommunication(f, t, QStringLiteral("LEFT OUTER JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO"));
            return;
        }
    }
    // 19
    if (const int t = f.has(Line::T); pp >= 0 && t >= 0 && f.whereWord(QStringLiteral("T.BIRTHMDYMONTH"))) {
        f.reroot({pp, t}, {QStringLiteral("PASSENGER T"),
                           QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PASSENGER_LINKNO=T.PASSENGERNO"),
                           QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO")});
        return;
    }
    // Statements that look for missing travel history must start at the profile, so this switches
    // off rules 20 to 24, 27 to 30 and 49.
    const bool travel = !g.HasTravelHistoryExclude;
    const bool agentTest = f.whereStarts(QStringLiteral("AB.AGENT_LINKNO="));
    // 20
    if (const int ab = f.has(Line::AB); ab >= 0 && agentTest && travel) {
        f.reroot({ab}, {QStringLiteral("AGENTBKG AB"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=AB.AGENT_LINKNO")});
        return;
    }
    const int i = f.has(Line::I);
    const int b = f.has(Line::B);
    const int udd = f.has(Line::UDD);
    const int bv = f.has(Line::BV);
    // 21
    if (i >= 0 && b >= 0 && udd >= 0 && travel) {
        // The lines are written out instead of reusing conditions: remark, booking, invoice, then
        // the invoice's client. Each names a table already joined above it.
        f.reroot({i, b, udd}, {QStringLiteral("UDIDS UDD"), QStringLiteral("LEFT JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO"),
                               QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 22
    if (bv >= 0 && udd >= 0 && travel) {
        // Here the profile is the booking's vendor, so the path needs no invoice.
        f.reroot({bv, udd}, {QStringLiteral("UDIDS UDD"), QStringLiteral("LEFT JOIN BOOKING B ON UDD.BOOKING_LINKNO=B.BOOKINGNO"),
                             QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO")});
        return;
    }
    // 23
    if (const int abi = f.has(Line::ABI); i >= 0 && b >= 0 && abi >= 0 && agentTest && travel) {
        // The booking's condition names both the invoice and the agent line, so the invoice must
        // be joined before it.
        f.reroot({i, b, abi}, {QStringLiteral("AGENTBKG AB"), QStringLiteral("LEFT JOIN INVOICE I ON AB.INVOICE_LINKNO=I.INVOICENO"),
                               QStringLiteral("LEFT JOIN BOOKING B ON I.INVOICENO=B.INVOICE_LINKNO AND AB.BOOKING_LINKNO=B.BOOKINGNO"),
                               QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 24
    if (i >= 0 && b >= 0 && travel
        && !f.whereStartsAny({"I.CLIENT_LINKNO<", "I.CLIENT_LINKNO>", "I.CLIENT_LINKNO=", "I.CLIENT_LINKNO IS NULL",
                              "I.INVOICENUMBER<", "I.INVOICENUMBER>", "I.INVOICENUMBER=", "I.INVOICENUMBER IS NULL",
                              "I.ISSUEDATE", "B.VENDOR_LINKNO IS NULL", "B.TOTALFARE IS NULL", "B.COMMAMT IS NULL",
                              "B.STARTINGTICKETNO IS NULL", "B.PASSENGERNAME IS NULL", "B.DEPARTDATE IS NULL"})) {
        // Bookings lead unless WHERE tests the client, invoice number or issue date, or looks for
        // a null booking field. Those statements fall through, as a rule to rule 28, where INVOICE
        // leads.
        f.reroot({i, b}, {QStringLiteral("BOOKING B"), QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                          QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 25, 26
    if (const int vs1 = f.starts(Line::VS1); vs1 >= 0 && f.whereStarts(QStringLiteral("VS1.SEGNUMBER="))) {
        // Only an equality on the segment number makes this table worth starting from; the same
        // holds for VS2 below.
        f.reroot({vs1}, {QStringLiteral("PRIVLABELSEGCODES VS1"), P + ConditionOf(f.at(vs1))});
        return;
    }
    if (const int vs2 = f.starts(Line::VS2); vs2 >= 0 && f.whereStarts(QStringLiteral("VS2.SEGNUMBER="))) {
        f.reroot({vs2}, {QStringLiteral("PRIVLABELSEGCODES VS2"), P + ConditionOf(f.at(vs2))});
        return;
    }
    // 27
    if (const int ib = f.has(Line::IB); bv >= 0 && ib >= 0 && !f.whereStarts(QStringLiteral("I.ISSUEDATE")) && travel) {
        // An issue date test stands on the invoice, so with one present bookings do not lead.
        f.reroot({bv, ib}, {QStringLiteral("BOOKING B"), QStringLiteral("LEFT JOIN INVOICE I ON I.INVOICENO=B.INVOICE_LINKNO"),
                            QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=B.VENDOR_LINKNO")});
        return;
    }
    // 28, 29
    const int i2 = f.has(Line::I2);
    if ((i >= 0 || i2 >= 0) && travel) {
        f.reroot({i >= 0 ? i : i2}, {QStringLiteral("INVOICE I"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=I.CLIENT_LINKNO")});
        return;
    }
    // 30
    for (int k = 0; k < f.count() && travel; ++k) {
        // This invoice join picks one invoice with a MIN subquery in its condition, so the
        // condition is carried over whole instead of being written anew.
        if (f.upperAt(k).startsWith(Line::I2) && f.upperAt(k).contains(u"INVOICENO=(SELECT MIN(")) {
            f.reroot({k}, {QStringLiteral("INVOICE I"), P + ConditionOf(f.at(k))});
            return;
        }
    }
    // 31, 32
    const int rc = f.has(Line::RC);
    const int rv = f.has(Line::RV);
    const int rvb = f.has(Line::RVB);
    if (rc >= 0 && rv >= 0 && rvb >= 0 && f.whereStarts(QStringLiteral("RVB.")) && rcTests(f)) {
        // Other managers get past both tests with the list unchanged, and rule 33 is tried next.
        if (g.ManagerOverride == moResvBookingExists) {
            f.reroot({rc, rv, rvb}, {QStringLiteral("BOOKING RVB"),
                                     QStringLiteral("LEFT JOIN RESCARDRESERVATION RV  ON RVB.RESERVATION_LINKNO=RV.RESERVATIONNO"),
                                     QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
                                     QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
        // The reservation and booking lines are left as joins, so that a res card with no booking
        // still has a row to be found by.
        if (g.ManagerOverride == moResvBookingNone) {
            f.reroot({rc}, {QStringLiteral("RESCARD RC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
    }
    // 33
    if (g.ManagerOverride == moResCard && rc >= 0 && rv >= 0 && rcTests(f)) {
        // Counts the conditions on RV. A single one on the travel category is too weak to start
        // from: it gives one item with the category flag still true, hence no filter. One
        // condition on another field, or two of any kind, is enough.
        int rvItems = 0;
        bool onlyTravelCategory = true;
        for (int k = 0; k < f.where().Count(); ++k) {
            const QString item = f.where().Item(k).toUpper();
            if (!item.startsWith(u"RV."))
                continue;
            ++rvItems;
            onlyTravelCategory = onlyTravelCategory && item.startsWith(u"RV.TRAVELCATEGORY_LINKNO");
        }
        const bool rvFilter = rvItems > 1 || (rvItems == 1 && !onlyTravelCategory);
        if (f.whereWord(QStringLiteral("EXISTS (SELECT RVB.BOOKINGNO FROM BOOKING RVB WHERE RVB.RESERVATION_LINKNO=RV.RESERVATIONNO)"))
            || f.whereWord(QStringLiteral("EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA")) || rvFilter) {
            f.reroot({rc, rv}, {QStringLiteral("RESCARDRESERVATION RV"),
                                QStringLiteral("LEFT JOIN RESCARD RC ON RC.RESCARDNO=RV.RESCARD_LINKNO"),
                                QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
            return;
        }
    }
    // 34
    if (rcStart >= 0 && f.whereWord(QStringLiteral("EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY ")) && rcTests(f)) {
        f.reroot({rcStart}, {QStringLiteral("RESCARD RC"), P + ConditionOf(f.at(rcStart))});
        // The EXISTS text above also occurs inside NOT EXISTS, so both forms arrive here, and only
        // the negated one is rewritten as a join.
        const int notExists = f.where().IndexOfStartsWith(
            0, QStringLiteral("NOT EXISTS (SELECT RCA.ACTIVITYNO FROM ACTIVITY RCA WHERE RCA.RESCARD_LINKNO=RC.RESCARDNO)"));
        if (notExists >= 0) {
            // The outer join and the null test belong together: rows without an activity are what
            // NOT EXISTS asked for, and without the null test a res card would appear once per
            // activity. The join can stand directly behind the root because it names nothing but
            // RC.
            f.insert(1, QStringLiteral("LEFT OUTER JOIN ACTIVITY RCA ON RCA.RESCARD_LINKNO=RC.RESCARDNO"));
            f.where().SetItem(notExists, QStringLiteral("RCA.ACTIVITYNO IS NULL"));
        }
        return;
    }
    // 35 .. 40
    const int rvStart = f.starts(Line::RV);
    if (rcStart >= 0 && rvStart >= 0 && rcTests(f)) {
        // Both conditions are copied before the list changes, since the line numbers are void
        // after that.
        const QString rvCond = ConditionOf(f.at(rvStart));
        const QString rcCond = ConditionOf(f.at(rcStart));
        if (const int rp = f.starts(Line::RP); rp >= 0) {
            // The longest chain of these rules: provider, reservation, res card, profile, each
            // joined on the condition that linked it the other way before.
            f.reroot({rcStart, rvStart, rp}, {QStringLiteral("RESCARDPROVIDER RP"),
                                              QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON ") + ConditionOf(f.at(rp)),
                                              QStringLiteral("LEFT JOIN RESCARD RC ON ") + rvCond, P + rcCond});
            return;
        }
        // These joins are inner from the start, so phase 2 has no need to strengthen them.
        const QStringList head{QStringLiteral("RESCARDRESERVATION RV"), QStringLiteral("JOIN RESCARD RC ON ") + rvCond,
                               QStringLiteral("JOIN PROFILE P ON ") + rcCond};
        const bool rcnf = f.starts(Line::RCNF) >= 0;
        const bool aLine = f.starts(Line::A) >= 0;
        // The address reached through a traveler takes three joins, and the block counts only if
        // all three are present. A direct address line takes precedence over it.
        const bool adBlock = f.starts(Line::ADPP) >= 0 && f.starts(Line::ADPAS) >= 0 && f.starts(Line::AADP) >= 0;
        f.reroot({rcStart, rvStart}, head);
        if (aLine) { // 36, 37
            // The confirmation line is made inner only together with an address, ahead of it in
            // both branches.
            if (rcnf)
                f.strengthenLine(Line::RCNF);
            f.strengthenLine(Line::A);
        } else if (adBlock) { // 38, 39
            if (rcnf)
                f.strengthenLine(Line::RCNF);
            f.strengthenLine(Line::ADPP);
            f.strengthenLine(Line::ADPAS);
            f.strengthenLine(Line::AADP);
        }
        return;
    }
    // 41: a real res card filter.
    if (rcStart >= 0 && rvStart < 0 && rcTests(f)) {
        // A comparison on "RC.RESCARDNO+0>" is no real filter; with nothing else on RC the profile
        // keeps the lead.
        bool realFilter = false;
        for (int k = 0; k < f.where().Count(); ++k) {
            const QString item = f.where().Item(k).toUpper();
            realFilter = realFilter || (item.startsWith(u"RC.") && !item.contains(u"RC.RESCARDNO+0>"));
        }
        if (realFilter) {
            // A limit on the profile number is repeated in the ON condition, so it already applies
            // while P is joined; it stays in WHERE as well. "P.PROFILENO>100" adds " AND
            // P.PROFILENO>100". The first form found is taken and the rest are left.
            QString range;
            for (const char *start : {"P.PROFILENO>", "P.PROFILENO<", "P.PROFILENO=", "P.PROFILENO BETWEEN "}) {
                const int k = f.where().IndexOfStartsWith(0, QString::fromLatin1(start));
                if (k >= 0) {
                    range = QStringLiteral(" AND ") + f.where().Item(k);
                    break;
                }
            }
            f.reroot({rcStart}, {QStringLiteral("RESCARD RC"), P + ConditionOf(f.at(rcStart)) + range});
            return;
        }
    }
    // 42
    if (const int ap = f.starts(Line::AP); ap >= 0 && f.whereWord(QStringLiteral("A."))) {
        f.reroot({ap}, {QStringLiteral("ADDRESS A"), P + ConditionOf(f.at(ap))});
        return;
    }
    // 43
    const int ad = f.startsEither(Line::AD1, Line::AD2);
    const int aad = f.startsEither(Line::AAD1, Line::AAD2);
    if (ad >= 0 && aad >= 0) {
        // The address instance takes the address line's condition and the profile takes the
        // instance's.
        f.reroot({ad, aad}, {QStringLiteral("ADDRESS A"), QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON ") + ConditionOf(f.at(aad)),
                             P + ConditionOf(f.at(ad))});
        return;
    }
    // 44
    if (a >= 0 && f.compares(QStringLiteral("A.STATE"))) {
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + ConditionOf(f.at(a))});
        return;
    }
    const bool addressFilter = addressFilterTest(f);
    // 45, 46
    if (a >= 0 && addressFilter) {
        // Checked before the list changes, and then both lines are strengthened by their text, not
        // by number. A test on A.STATE has already left through rule 44, so its communication
        // joins are not touched here.
        const bool commBlock = ppc >= 0 && f.starts(Line::CPPC) >= 0;
        f.reroot({a}, {QStringLiteral("ADDRESS A"), P + ConditionOf(f.at(a))});
        if (commBlock) {
            f.strengthenLine(Line::PPC);
            f.strengthenLine(Line::CPPC);
        }
        return;
    }
    // 47
    const int adpp = f.has(Line::ADPP);
    const int adpas = f.has(Line::ADPAS);
    const int aadp = f.starts(Line::AADP);
    if (adpp >= 0 && adpas >= 0 && aadp >= 0 && addressFilter) {
        // The same reversal over four tables: address, traveler, link, profile. Each condition
        // moves one table along.
        f.reroot({adpp, adpas, aadp}, {QStringLiteral("ADDRESS A"), QStringLiteral("LEFT JOIN PASSENGER ADPAS ON ") + ConditionOf(f.at(aadp)),
                                       QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON ") + ConditionOf(f.at(adpas)),
                                       P + ConditionOf(f.at(adpp))});
        return;
    }
    // 48
    if (pAtRoot && f.startsAt(1, Line::PPStart) && f.startsAt(2, Line::TStart)
        && f.startsAt(3, QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON "))) {
        // Fits only when the first three joins stand in exactly this order. The address stays next
        // to the traveler, ahead of the link, so that case h of phase 2 finds it at index 1.
        const QString l1 = f.at(1);
        const QString l2 = f.at(2);
        const QString l3 = f.at(3);
        f.reroot({1, 2, 3}, {QStringLiteral("PASSENGER T"), QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON ") + ConditionOf(l3),
                             QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ") + ConditionOf(l2), P + ConditionOf(l1)});
        return;
    }
    // 49
    if (const int iStart = f.starts(Line::I); iStart >= 0 && f.whereStarts(QStringLiteral("I.ISSUEDATE BETWEEN ")) && travel) {
        // Invoice lines with the known full text have left through rule 28, so this one takes
        // lines that merely begin the same way. The profile is joined inner at once.
        f.reroot({iStart}, {QStringLiteral("INVOICE I"), QStringLiteral("JOIN PROFILE P ON ") + ConditionOf(f.at(iStart))});
        return;
    }
    // 50
    if (const int cStart = f.starts(Line::C); cStart >= 0 && f.whereStarts(QStringLiteral("C.COMMVALUEUPPER")) && !g.HasCommExclude) {
        f.reroot({cStart}, {QStringLiteral("COMMUNICATION C"), QStringLiteral("JOIN PROFILE P ON ") + ConditionOf(f.at(cStart))});
        return;
    }
    // 51
    if (ppcExact >= 0 && cppc >= 0 && f.whereStarts(QStringLiteral("C.COMMVALUE")) && !g.HasCommExclude) {
        // The last fallback for communications reached through a traveler: it accepts tests on the
        // value that rules 2 and 5 did not, and writes inner joins.
        f.reroot({ppcExact, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("JOIN PROFILEPASSENGER PPC ON ") + ConditionOf(f.at(cppc)),
                                    QStringLiteral("JOIN PROFILE P ON ") + ConditionOf(f.at(ppcExact))});
        return;
    }
}

// "Does not have" joins move behind the ordinary joins, where strengthening stops.
void gatherExcludeJoins(FromRewrite &f)
{
    // Finds where the closing run of outer and "does not have" joins begins; the root at index 0
    // is never part of it.
    int trailing = f.count();
    while (trailing > 1
           && (f.upperAt(trailing - 1).startsWith(u"LEFT OUTER JOIN ")
               || f.upperAt(trailing - 1).startsWith(Line::ExcludeJoin)))
        --trailing;
    int first = -1;
    // Despite its name this is the last ordinary join before that run. Without one there is
    // nothing to strengthen and no reason to move lines.
    for (int i = trailing - 1; i >= 1; --i) {
        if (f.upperAt(i).startsWith(u"LEFT JOIN ") || f.upperAt(i).startsWith(u"JOIN ")) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return;
    // Lines are taken from back to front and each is put at the front of the vector, which keeps
    // their order; the target moves down by one per line taken. With X a "does not have" join and
    // O an outer one, "P, X, L, O" becomes "P, L, X, O".
    std::vector<RewriteLine> moved;
    for (int i = first - 1; i >= 1; --i) {
        if (f.upperAt(i).startsWith(Line::ExcludeJoin)) {
            moved.insert(moved.begin(), f.take(i));
            --trailing;
        }
    }
    for (RewriteLine &line : moved)
        f.put(trailing++, std::move(line));
}

// Picks joins to make inner by the exact shape of the first lines. Many texts compared here are
// the ones phase 1 writes, so a change of spelling there makes a case here stop matching.
void profilePhase2(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    // Joins that look for missing rows must stay outer, so such a statement is not strengthened;
    // at most its marketing join takes the lead.
    if (g.HasExclude) {
        if (f.has(Line::P) >= 0 && f.containing(QStringLiteral("JOIN PROFILEMARKETING PMK")) >= 0)
            marketingRoot(f);
        return;
    }
    if (g.TopXClientSales > 0) {
        // Stops at the first line that is not a plain LEFT JOIN, so an outer join written in full
        // protects itself and all that follows.
        for (int i = 1; i < f.count() && f.upperAt(i).startsWith(u"LEFT JOIN "); ++i)
            f.strengthen(i);
        return;
    }
    const bool pAtRoot = f.isAt(0, Line::P);
    // a, b
    if (f.isAt(0, QStringLiteral("CC CC")) && f.isAt(1, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CC.PROFILE_LINKNO"))) {
        f.strengthen(1);
        return;
    }
    if (f.isAt(0, QStringLiteral("CC CC"))
        && f.isAt(1, QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO"))
        && f.isAt(2, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=CCPP.PROFILE_LINKNO"))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    const bool addressRoot = f.isAt(0, QStringLiteral("ADDRESS A"));
    // c
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PASSENGER ADPAS ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN PROFILEPASSENGER ADPP ON "))
        && f.startsAt(3, QStringLiteral("LEFT JOIN PROFILE P ON "))
        && f.starts(QStringLiteral("LEFT JOIN PROFILEMARKETING ")) < 0) {
        // With a state or ZIP test the first join stays outer, which holds the server to reading
        // ADDRESS first.
        if (!stateZipTest(f))
            f.strengthen(1);
        f.strengthen(2);
        f.strengthen(3);
        return;
    }
    // d, e
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN ADDRINSTANCE AD ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN PROFILE P ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    if (addressRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PROFILE P ON "))) {
        // The same choice as in case c: the outer join pins ADDRESS as the first table when a
        // state or ZIP narrows it.
        if (!stateZipTest(f))
            f.strengthen(1);
        return;
    }
    // f, g
    if (pAtRoot && f.startsAt(1, QStringLiteral("LEFT JOIN COMMUNICATION C ON "))) {
        f.strengthen(1);
        return;
    }
    if (pAtRoot && f.startsAt(1, QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON "))
        && f.startsAt(2, QStringLiteral("LEFT JOIN COMMUNICATION C ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        return;
    }
    // h
    if (f.isAt(0, QStringLiteral("PASSENGER T")) && f.startsAt(1, QStringLiteral("LEFT JOIN ADDRESS T_ADDR ON "))) {
        // The head that rule 48 writes. The link and profile lines behind it stay as they are.
        f.strengthen(1);
        return;
    }
    // i
    if (pAtRoot && f.startsAt(1, Line::ADPP) && f.startsAt(2, Line::ADPAS)
        && f.startsAt(3, QStringLiteral("LEFT JOIN ADDRESS A ON "))) {
        f.strengthen(1);
        f.strengthen(2);
        f.strengthen(3);
        return;
    }
    const bool p = f.has(Line::P) >= 0;
    // j
    const int rc = f.has(Line::RC);
    // Res cards lead unless WHERE already narrows the profile by name, number, agent or branch, or
    // asks for profiles without a res card.
    if (p && rc >= 0 && f.has(Line::RCP) >= 0
        && !f.whereStartsAny({"P.NAMEUPPER", "P.INTERFACEID", "P.PRIMARYAGENT_LINKNO", "P.BRANCH_LINKNO",
                              "P.PROFILENO=", "P.PROFILENO<", "P.PROFILENO>", "P.PROFILENO BETWEEN",
                              "RC.RESCARDNO IS NULL"})) {
        f.reroot({rc}, {QStringLiteral("RESCARD RC"), QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO")});
        return;
    }
    // k
    if (p && f.hasEither(Line::T, Line::TOuter) >= 0 && f.whereWord(QStringLiteral("T.PASSENGER"))) {
        // Repeats rule 13 for statements that still have the profile as root, such as those that
        // skip phase 1.
        rerootPassengerOfRule13(f);
        return;
    }
    // l
    if (const int t = f.starts(QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGER"));
        p && f.has(Line::PP) >= 0 && t >= 0 && f.has(Line::TC) >= 0) {
        rerootTravelerCommunication(f, t, QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=PP.PROFILE_LINKNO"));
        return;
    }
    // m, n
    const int tJoin = f.starts(Line::TStart, 1);
    const int tAny = tJoin >= 0 ? tJoin : f.starts(QStringLiteral("LEFT OUTER JOIN PASSENGER T ON "), 1);
    // A test on the passenger's key or name makes the traveler lead. The first case needs the
    // "LEFT JOIN" spelling, the second also takes "LEFT OUTER JOIN", hence the two line numbers.
    const bool caseM = pAtRoot && tJoin >= 0 && f.whereWord(QStringLiteral("T.PASSENGER"));
    const bool caseN = pAtRoot && tAny >= 0
        && f.whereStartsAny({"T.NAMEUPPER>", "T.NAMEUPPER=", "T.NAMEUPPER<", "T.NAMEUPPER STARTS WITH",
                             "T.NAMEUPPER STARTING WITH", "T.LASTNAMEUPPER>", "T.LASTNAMEUPPER=", "T.LASTNAMEUPPER<",
                             "T.LASTNAMEUPPER STARTS WITH", "T.LASTNAMEUPPER STARTING WITH"});
    if (caseM || caseN) {
        const int t = caseM ? tJoin : tAny;
        f.reroot({t, f.starts(Line::PPStart)},
                 {QStringLiteral("PASSENGER T"), QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON ") + ConditionOf(f.at(t)),
                  QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO")});
        return;
    }
    // o: Firebird 3 is above server version 9.
    if (f.isAt(0, QStringLiteral("ACTIVITY AC")) && g.OriginalManagerType == omtActivity) {
        // Without an upper limit on the date, each plain LEFT JOIN becomes inner. With one, just
        // the leading joins do, and the traveler lines named in the list stay outer.
        if (!f.whereStarts(QStringLiteral("D.ACTDATETIME<="))) {
            for (int i = 1; i < f.count(); ++i) {
                if (f.upperAt(i).startsWith(u"LEFT JOIN "))
                    f.strengthen(i);
            }
        } else if (f.starts(QStringLiteral("LEFT JOIN "), 1) >= 0) {
            StrengthenLeading(f, {Line::PPStart, Line::TStart});
        }
        return;
    }
    // p
    if (f.isAt(0, QStringLiteral("ACTDATETIME D")) && f.startsAt(1, QStringLiteral("LEFT JOIN ACTIVITY AC ON "))) {
        // The head that rule 7 writes for dated activities; of its joins, the activity alone is
        // made inner.
        f.strengthen(1);
        return;
    }
    // q
    if (g.ManagerOverride == moActivity && pAtRoot && f.containing(QStringLiteral("JOIN ACTIVITY ")) >= 0
        && f.starts(QStringLiteral("LEFT JOIN SPECIALDATE SD ")) >= 0 && f.starts(QStringLiteral("LEFT JOIN ADDRESS A ")) >= 0
        && (f.compares(QStringLiteral("A.STATE")) || f.compares(QStringLiteral("A.ZIP")))
        && f.compares(QStringLiteral("SD.SPECIALDATETYPE_LINKNO")) && !g.HasActivityExclude) {
        // The conditions are those of rule 8, which leaves the profile as root, so its result can
        // arrive here. The activity join stays outer, the other plain left joins become inner.
        for (int i = 1; i < f.count(); ++i) {
            if (f.upperAt(i).startsWith(u"LEFT JOIN ") && !f.upperAt(i).contains(u"JOIN ACTIVITY "))
                f.strengthen(i);
        }
        return;
    }
    // r
    if (f.starts(QStringLiteral("LEFT JOIN "), 1) >= 0) {
        // The general case. Strengthening stops at a "does not have" join, so those are moved out
        // of the way first.
        gatherExcludeJoins(f);
        StrengthenLeading(f, KeptLeadingStarts());
    }
}

// The traveler joins follow the inner joins that do not depend on them.
void profilePhase3(FromRewrite &f)
{
    if (f.gen().TopXClientSales > 0)
        return;
    const int k = f.has(Line::PP);
    if (k < 0)
        return;
    // The space or equals sign before the alias keeps longer aliases ending in PP or T from
    // matching.
    auto mentionsTraveler = [&](int i) {
        const QString upper = f.upperAt(i);
        return upper.contains(u" PP.") || upper.contains(u"=PP.") || upper.contains(u" T.") || upper.contains(u"=T.");
    };
    // The first line behind the traveler link that is neither a plain LEFT JOIN nor dependent on
    // the traveler. It can go ahead of the traveler joins, so fewer rows reach them.
    int stop = -1;
    for (int i = k + 1; i < f.count(); ++i) {
        if (!f.upperAt(i).trimmed().startsWith(u"LEFT JOIN ") && !mentionsTraveler(i)) {
            stop = i;
            break;
        }
    }
    if (stop < 0)
        return;
    // If any line from there on uses the traveler, it would end up before the joins it needs, so
    // the order is left alone.
    for (int i = stop; i < f.count(); ++i) {
        if (mentionsTraveler(i))
            return;
    }
    // Index k is taken each time because the next line slides into it. With k 1 and stop 3, "P,
    // PP, T, X, Y" becomes "P, T, X, Y, PP" and then "P, X, Y, PP, T".
    for (int n = stop - k; n > 0; --n)
        f.put(f.count(), f.take(k));
}

const QString &optimizerMarketingJoin(int index)
{
    // Compared as whole lines, including the spaces around the equals signs, so the text must
    // match what the report writes. The index runs from 0 to 2, in the order the joins depend on
    // each other.
    static const QString lines[3] = {
        QStringLiteral("JOIN PROFILEMARKETING REPPMPREF ON REPPMPREF.PROFILE_LINKNO = P.PROFILENO"),
        QStringLiteral("JOIN MARKETINGCODE REPMCODEPREF ON REPPMPREF.CODE_LINKNO = REPMCODEPREF.CODENO"),
        QStringLiteral("JOIN MARKETINGCATEGORY REPMCATPREF ON REPMCODEPREF.CATEGORY_LINKNO = REPMCATPREF.CATEGORYNO"),
    };
    return lines[index];
}

// The report's marketing preference joins go right after the root.
void moveMarketingPreferences(FromRewrite &f)
{
    if (f.has(Line::P) < 0)
        return;
    // All three must be there before the first is moved, as a partial move could part a join from
    // the one it names.
    for (int i = 0; i < 3; ++i) {
        if (f.has(optimizerMarketingJoin(i)) < 0)
            return;
    }
    // The line number is looked up again for each join, because the move before it has shifted the
    // list.
    for (int i = 0; i < 3; ++i)
        f.put(1 + i, f.take(f.has(optimizerMarketingJoin(i))));
}

void optimizeProfileJoins(FromRewrite &f)
{
    moveMarketingPreferences(f);
    TKSPlusSQLGenerator &g = f.gen();
    // Profile lists and sums keep their root: phase 1 is skipped for them, and phase 2 then works
    // on the order as written.
    if (g.ManagerOverride != moProfile && g.Select().IndexOfStartsWith(0, QStringLiteral("SUM(")) < 0)
        profilePhase1(f);
    profilePhase2(f);
    profilePhase3(f);
}

} // namespace

// Hooks the rewrite up for statements whose root is "PROFILE P", together with the joins that must
// stay outer.
void RegisterProfileJoinRules()
{
    RegisterKeptOuterStarts(KeptLeadingStarts());
    RegisterRoot(Line::P, optimizeProfileJoins);
}
