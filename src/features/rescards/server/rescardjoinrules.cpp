/*
 * Moves the root of a statement that starts at RESCARD RC to another table when certain join lines
 * and criteria are present, and joins the res card behind it. The rewrite looks up known join
 * lines, checks which aliases the WHERE items start with, and rebuilds the chain from the ON
 * conditions of the lines it replaces. Registration ties the rules to the literal root text
 * RESCARD RC.
 */
#include "features/rescards/server/rescardjoinrules.h"

#include "features/profiles/server/profilejoinrules.h"

namespace {

using namespace JoinRewrite;
namespace Line = ProfileJoinLines;

void optimizeResCardJoins(FromRewrite &f)
{
    TKSPlusSQLGenerator &g = f.gen();
    // A new root yields only res cards that have a row in that table. An exclusion or a no-booking
    // query is after the cards without one, so both keep the res card as root.
    if (g.HasExclude || g.ManagerOverride == moResvBookingNone)
        return;
    // An absent line gives a negative index, and a rule requires all its lines before it takes
    // their conditions. The first rule that fits returns, so their order decides between possible
    // roots.
    const int rv = f.starts(Line::RV);
    const int prc = f.starts(Line::PRC);
    const QString RC = QStringLiteral("LEFT JOIN RESCARD RC ON ");
    // 1
    if (const int rp = f.starts(Line::RP); rv >= 0 && rp >= 0 && f.whereStarts(QStringLiteral("RP."))) {
        // Each condition moves to the table that now comes later: the provider line's ON text
        // joins the reservation, and the reservation line's ON text joins the res card.
        f.reroot({rv, rp}, {QStringLiteral("RESCARDPROVIDER RP"), QStringLiteral("JOIN RESCARDRESERVATION RV ON ") + ConditionOf(f.at(rp)),
                            QStringLiteral("JOIN RESCARD RC ON ") + ConditionOf(f.at(rv))});
        return;
    }
    // 2
    if (prc >= 0
        && f.whereStartsAny({"P.INTERFACEID=", "P.INTERFACEID STARTS WITH ", "P.INTERFACEID STARTING WITH ",
                             "P.NAMEUPPER=", "P.NAMEUPPER STARTS WITH ", "P.NAMEUPPER STARTING WITH ",
                             "P.BRANCH_LINKNO=", "P.PROFILENO=", "P.PROFILENO BETWEEN ", "P.PRIMARYAGENT_LINKNO="})) {
        f.reroot({prc}, {QStringLiteral("PROFILE P"), RC + ConditionOf(f.at(prc))});
        return;
    }
    const int rvb = f.starts(Line::RVB);
    if (rv >= 0 && rvb >= 0) {
        // 3: no real booking or reservation filter and a short creation-date span keep the root.
        bool bookingFilter = false;
        bool reservationFilter = false;
        int createDate = -1;
        TWhereClause &where = f.where();
        // Items the res card tab writes just to demand an existing row, such as RVB.BOOKINGNO+0>0,
        // do not count as filters. With no real filter, a creation span of 14 days leaves the list
        // alone, while 15 days moves the root to BOOKING.
        for (int k = 0; k < where.Count(); ++k) {
            const QString item = where.Item(k).toUpper();
            if (item.startsWith(u"RVB.") && !item.startsWith(u"RVB.BOOKINGNO+0>0")
                && !item.startsWith(u"RVB.RESERVATION_LINKNO>0") && !item.startsWith(u"RVB.CLIENTPAYSTATUS_LINKCODE<>")
                && !item.startsWith(u"RVB.VENDORPAYSTATUS_LINKCODE<>"))
                bookingFilter = true;
            if (item.startsWith(u"RV.") && !item.startsWith(u"RV.RESERVATIONNO IS NOT NULL"))
                reservationFilter = true;
            if (createDate < 0 && item.startsWith(u"RC.CREATEDATE BETWEEN "))
                createDate = k;
        }
        if (!bookingFilter && !reservationFilter && createDate >= 0 && where.ExtractNumberOfDays(createDate) < 15)
            return;
        // 4
        f.reroot({rv, rvb}, {QStringLiteral("BOOKING RVB"),
                             QStringLiteral("LEFT JOIN RESCARDRESERVATION RV ON ") + ConditionOf(f.at(rvb)), RC + ConditionOf(f.at(rv))});
        return;
    }
    // 5
    if (const int rca = f.starts(Line::RCA); rv >= 0 && prc >= 0 && rca >= 0) {
        f.reroot({rv, prc, rca}, {QStringLiteral("RESCARDRESERVATION RV"), RC + ConditionOf(f.at(rv)),
                                  QStringLiteral("LEFT JOIN ACTIVITY RCA ON ") + ConditionOf(f.at(rca)),
                                  QStringLiteral("LEFT JOIN PROFILE P ON ") + ConditionOf(f.at(prc))});
        return;
    }
    // 6
    if (rv >= 0 && prc >= 0 && f.whereStarts(QStringLiteral("RV."))) {
        f.reroot({rv, prc}, {QStringLiteral("RESCARDRESERVATION RV"), RC + ConditionOf(f.at(rv)),
                             QStringLiteral("LEFT JOIN PROFILE P ON ") + ConditionOf(f.at(prc))});
        return;
    }
    // 7
    const bool commFilter = f.whereStarts(QStringLiteral("C."));
    if (const int c = f.starts(Line::C); prc >= 0 && c >= 0 && commFilter) {
        f.reroot({prc, c}, {QStringLiteral("COMMUNICATION C"), QStringLiteral("LEFT JOIN PROFILE P ON ") + ConditionOf(f.at(c)),
                            RC + ConditionOf(f.at(prc))});
        return;
    }
    // 8
    const int ppc = f.starts(Line::PPC);
    // In this rule the communication hangs on a passenger, so the way back to the res card runs
    // through passenger and profile.
    const int cppc = f.starts(Line::CPPC);
    if (prc >= 0 && ppc >= 0 && cppc >= 0 && commFilter) {
        f.reroot({prc, ppc, cppc}, {QStringLiteral("COMMUNICATION C"),
                                    QStringLiteral("LEFT JOIN PROFILEPASSENGER PPC ON ") + ConditionOf(f.at(cppc)),
                                    QStringLiteral("LEFT JOIN PROFILE P ON ") + ConditionOf(f.at(ppc)), RC + ConditionOf(f.at(prc))});
    }
}

} // namespace

void RegisterRescardJoinRules()
{
    RegisterRoot(QStringLiteral("RESCARD RC"), optimizeResCardJoins);
}
