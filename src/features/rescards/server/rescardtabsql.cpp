/*
 * Turns the criteria of the res card filter tab into FROM and WHERE items of a generator. One path
 * joins the res card and its detail tables directly; the other joins at most one res card per
 * profile, chosen by criteria in the ON clause or by a MIN sub-select. Both paths share the
 * criteria builder, and a set of aliases ties joins to criteria, so the same set must go to both.
 * Joins come first, because criteria name the joined aliases and may append further joins that
 * refer to the reservation.
 */
#include "features/rescards/server/rescardtabsql.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/server/rangecriteria.h"
#include "features/query/sql/sqlfuncs.h"

#include "data/userpermissions.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Rounds by the current floating-point mode, which by default sends halves to the even neighbour:
// 2.5 becomes 2 and 3.5 becomes 4. Amount criteria therefore compare against whole numbers.
qint64 rounded(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

qint64 roundedOf(const TabValues::Number &n)
{
    return rounded(n.Amount());
}

QString zeroBlank(const TabValues::Number &n)
{
    return TabValues::ZeroToBlank(n.text);
}

// Reads zero-based row indexes, one per line. Blanks around a number are trimmed, lines that are
// not numbers are skipped and duplicates collapse, so the lines "0", " 3" and "x" give the set 0
// and 3.
QSet<int> forcedRows(const QString &lines)
{
    QSet<int> rows;
    for (const QString &line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = line.trimmed().toInt(&ok);
        if (ok)
            rows.insert(i);
    }
    return rows;
}

// Gives the record numbers as a comma list in entry order, and an empty text when there are no
// entries. A single entry with record number -1 gives "-1", which the host criterion tests for.
QString recNoList(const TabValues::OpCombo &list)
{
    QStringList numbers;
    for (const auto &entry : list.entries)
        numbers << QString::number(entry.recNo);
    return numbers.join(u',');
}

// Evaluates the generator before reading its SQL, then returns the statement as one text that can
// be placed in brackets inside another statement.
QString flattened(TKSPlusSQLGenerator &g)
{
    g.Evaluate();
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

/// A date range's to-value: the to-date one hundredth of a second before the next day.
QDateTime endOfToDay(const TabValues::Date &d)
{
    const QDate date = d.DateValue();
    // Without a valid date the result is a null QDateTime, so an open upper end does not turn into
    // a real point in time.
    return date.isValid() ? QDateTime(date, QTime(23, 59, 59, 990)) : QDateTime();
}

} // namespace

// The values are matched by position, so their order has to follow the members of ResCardAliases.
// The join rules for res card statements look for several of these aliases as literal text, among
// them RC, RV, RP and RVB, so renaming one here would stop those rules from matching.
ResCardAliases ResCardAliases::Managers()
{
    return {u"P"_s,  u"RC"_s, u"RDST"_s, u"RCP"_s, u"RCMF"_s, u"RV"_s, u"RVMF"_s, u"RVP"_s,
            u"RP"_s, u"RSG"_s, u"RCA"_s, u"RVB"_s, u"RVI"_s,  u"IY"_s, u"IYD"_s,  u"IYI"_s};
}

// The profile alias is left out on purpose of the list: sub-selects built with prefixed aliases
// still refer to the profile of the enclosing statement. With the prefix z1_, RC becomes z1_RC
// while P stays P. An empty prefix returns the same names.
ResCardAliases ResCardAliases::Prefixed(const QString &prefix) const
{
    ResCardAliases a = *this;
    for (QString *alias : {&a.rc, &a.rdst, &a.rcp, &a.rcmf, &a.rv, &a.rvmf, &a.rvp, &a.rp, &a.rsg, &a.rca, &a.rvb,
                           &a.rvi, &a.iy, &a.iyd, &a.iyi})
        *alias = prefix + *alias;
    return a;
}

// The limit applies in the res card manager only, and without a login object it is off. Profile
// statements therefore get no own-cards condition from this class.
bool ResCardTabSql::ownResCardsOnly() const
{
    return m_tab.managerType() == omtResCard && m_tab.MyLogin && m_tab.MyLogin->ViewOwnResCardsOnly();
}

QString ResCardTabSql::agentsAllowed() const
{
    return m_tab.MyLogin ? m_tab.MyLogin->AgentsAllowedCommaText() : QString();
}

// Joins one RESCARDMOREFIELD row set per criterion in use or forced by the caller. Row i gets the
// alias prefix plus i and the category i + 1, so row 0 is RCMF0 with category 1. The criteria
// rebuild the same alias from the same index, so both must count alike. Adding +0 to the category
// column keeps its index out of the plan, leaving the link to the res card to drive the lookup.
void ResCardTabSql::addResCardMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                                  const QString &forced, bool subSelect) const
{
    const QSet<int> forcedSet = forcedRows(forced);
    const auto &rows = m_tab.ResCardMoreFieldItems.rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool isForced = forcedSet.contains(int(i));
        if (!m_tab.ResCardMoreFieldItems.RowInUse(i) && !isForced)
            continue;
        const QString m = a.rcmf + QString::number(i);
        const QString n = QString::number(i + 1);
        // A blank criterion has to find cards that have no field row at all, which is why it
        // depends on an outer join. To the database the marked text is still an ordinary LEFT
        // JOIN, since the marks are SQL comments.
        const bool blank = rows.at(i).op == foIsBlank;
        if (!subSelect && (blank || isForced))
            g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0 =%2 "
                             u"AND %3.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(m, n, a.rc));
        else if (!subSelect)
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %3.RESCARDNO=%1.RESCARD_LINKNO AND "
                             u"%1.RESCARDMOREFIELDCAT_LINKNO+0=%2"_s.arg(m, n, a.rc));
        else
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0%4=%2 AND "
                             u"%3.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(m, n, a.rc, blank ? u" "_s : QString()));
    }
}

// Works like the res card version but links through the reservation, so the reservation alias must
// already be joined. A row that is forced but not tested for blank gets the ordinary join here,
// while the res card version gives it the marked one.
void ResCardTabSql::addReservationMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                                      const QString &forced, bool subSelect) const
{
    const QSet<int> forcedSet = forcedRows(forced);
    const auto &rows = m_tab.ResMoreFieldItems.rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool isForced = forcedSet.contains(int(i));
        if (!m_tab.ResMoreFieldItems.RowInUse(i) && !isForced)
            continue;
        const QString m = a.rvmf + QString::number(i);
        const QString n = QString::number(i + 1);
        const bool blank = rows.at(i).op == foIsBlank;
        if (!subSelect && blank)
            g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0 =%2 "
                             u"AND %3.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(m, n, a.rv));
        else if (!subSelect)
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %3.RESERVATIONNO=%1.RESERVATION_LINKNO AND "
                             u"%1.RESCARDMOREFIELDCAT_LINKNO+0=%2"_s.arg(m, n, a.rv));
        else
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0%4=%2 AND "
                             u"%3.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(m, n, a.rv, blank ? u" "_s : QString()));
    }
}

// A reservation can be tied to inventory itself or through one of its passengers, so both ways are
// joined. The instance reached from the reservation ends in 1 and the one reached from the
// passenger in 2, as in IYI1 and IYI2, and the criteria rely on that numbering.
void ResCardTabSql::addInventoryJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool subSelect) const
{
    const bool pulledChoice = m_tab.cbPulledFromInv.value == 1 || m_tab.cbPulledFromInv.value == 2;
    const QString head = u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ "_s;
    if (pulledChoice)
        g.From().AddItem(head + u"RESRVTNPASSENGERS %1 ON %1.RESERVATION_LINKNO=%2.RESERVATIONNO"_s.arg(a.rvp, a.rv));
    if (m_tab.cbPulledFromInv.value == 1) {
        const QString iyi1 = a.iyi + u'1';
        const QString iyi2 = a.iyi + u'2';
        if (m_tab.fbInventoryID.IsSet() || m_tab.fbInvenNo.IsSet() || m_tab.fbInvenDtlNo.IsSet()) {
            g.From().AddItem(head + u"INVENTORYINSTANCE %1 ON %2.INVENTORYINSTANCE_LINKNO=%1.INVENTORYINSTANCENO"_s
                                        .arg(iyi1, a.rv));
            g.From().AddItem(head + u"INVENTORYINSTANCE %1 ON %2.INVENTORYINSTANCE_LINKNO=%1.INVENTORYINSTANCENO"_s
                                        .arg(iyi2, a.rvp));
        }
        // The detail row may come from either instance, hence the OR. Its condition names both
        // instance aliases, which is possible because the two settings tested here are also among
        // those that add the instance joins above.
        if (m_tab.fbInvenNo.IsSet() || m_tab.fbInventoryID.IsSet())
            g.From().AddItem(head + u"INVENTORYDETAIL %3 ON (%1.INVENTORYDETAIL_LINKNO=%3.INVENTORYDETAILNO OR "
                                    u"%2.INVENTORYDETAIL_LINKNO=%3.INVENTORYDETAILNO)"_s.arg(iyi1, iyi2, a.iyd));
        if (m_tab.fbInventoryID.IsSet())
            g.From().AddItem(head + u"INVENTORY %1 ON %2.INVENTORY_LINKNO=%1.INVENTORYNO"_s.arg(a.iy, a.iyd));
    }
    // Several passengers multiply the rows of one reservation, so the statement must be made
    // distinct. A sub-select that takes a MIN returns one value anyway and is left as it is.
    if (pulledChoice && !subSelect)
        g.UseSelectDistinct = true;
}

// Adds the direct joins, in an order where each ON clause names only aliases joined before it: res
// card, destination, passengers, reservation, provider, segments, then the additional fields and
// inventory. Nothing is added when the caller needs no columns, the filter type is zero or less
// and the tab is not always included.
void ResCardTabSql::BuildFromJoin1(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                        const ResCardJoinNeeds &needs) const
{
    if (!needs.resCard && !needs.resDestination && !needs.reservation && !needs.provider
        && m_tab.cbMainFilterType.value <= 0 && !m_tab.AlwaysInclude())
        return;
    if (m_tab.CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider)
        || m_tab.AlwaysInclude()) {
        // An empty FROM list means the statement is a sub-select being started: the res card
        // becomes its root and the link to the enclosing profile goes into the WHERE clause. In
        // any other case the profile is already present and the res card is joined to it.
        if (g.From().Count() == 0) {
            g.From().AddItem(u"RESCARD "_s + a.rc);
            g.Where().AddItem(a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO"_s);
        } else {
            g.From().AddItem(u"LEFT JOIN RESCARD %1 ON %2.PROFILENO=%1.PROFILE_LINKNO"_s.arg(a.rc, a.p));
        }
    }
    if (m_tab.fbRegionOfTrip.op == foIsBlank)
        g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s
                             .arg(a.rdst, a.rc));
    else if (needs.resDestination || m_tab.fbRegionOfTrip.IsSet())
        g.From().AddItem(u"LEFT JOIN RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rdst, a.rc));
    if (m_tab.fbResCardPassName.IsSet()) {
        // These operators get the marked form of the outer join; the remaining ones get a plain
        // LEFT JOIN.
        static const QList<TFieldOperation> outerOps{foLessEqual, foGreaterEqual, foLess,        foGreater, foNotEqual,
                                                     foIsBlank,   foNotContains,  foNotInAny, foNotInRange};
        const QString head = outerOps.contains(m_tab.fbResCardPassName.op) ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ "_s
                                                                     : u"LEFT JOIN "_s;
        g.From().AddItem(head + u"RESCARDPASSENGERS %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rcp, a.rc));
        // A res card with three passengers would otherwise come back up to three times.
        g.UseSelectDistinct = true;
    }
    if (m_tab.CheckIncludeReservation(needs.reservation, needs.provider)) {
        const bool pulledChoice = m_tab.cbPulledFromInv.value == 1 || m_tab.cbPulledFromInv.value == 2;
        g.From().AddItem((pulledChoice ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ "_s : u"LEFT JOIN "_s)
                         + u"RESCARDRESERVATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rv, a.rc));
        if (!m_tab.cbConfStatus.Text().isEmpty())
            g.From().AddItem(u"LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=%1.RESCONFSTATUS_LINKNO"_s.arg(a.rv));
        // The vendor's profile can be joined twice, under RV_V for the vendor ID criterion and
        // under RV_R for the vendor column. The two needs are independent, so either join may
        // appear without the other.
        if (m_tab.fbVendorID.IsSet())
            g.From().AddItem(u"LEFT JOIN PROFILE %1_V ON %1_V.PROFILENO=%1.VENDOR_LINKNO"_s.arg(a.rv));
        if (needs.incVendor)
            g.From().AddItem(u"LEFT JOIN PROFILE %1_R ON %1_R.PROFILENO=%1.VENDOR_LINKNO"_s.arg(a.rv));
        if (needs.incTravCat)
            g.From().AddItem(u"LEFT JOIN TRAVELCATEGORY TCAT_R ON %1.TRAVELCATEGORY_LINKNO=TCAT_R.TRAVELCATEGORYNO"_s
                                 .arg(a.rv));
    }
    if (m_tab.CheckIncludeProvider(needs.provider)) {
        g.From().AddItem(u"LEFT JOIN RESCARDPROVIDER %1 ON %2.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(a.rp, a.rv));
        if (needs.incProTravCat)
            g.From().AddItem(u"LEFT JOIN TRAVELCATEGORY TCAT_P ON %1.TRAVELCATEGORY_LINKNO=TCAT_P.TRAVELCATEGORYNO"_s
                                 .arg(a.rp));
        // Cities are stored on segments, which are linked to a provider and not to the
        // reservation, so this join can only follow the provider's.
        if (m_tab.anyCityOp())
            g.From().AddItem(u"LEFT JOIN RESCARDSEGMENT %1 ON %2.PROVIDERNO=%1.PROVIDER_LINKNO"_s.arg(a.rsg, a.rp));
    }
    addResCardMoreFieldJoins(g, a, needs.rcMoreFieldIncludes, false);
    addInventoryJoins(g, a, false);
    addReservationMoreFieldJoins(g, a, needs.resMoreFieldIncludes, false);
}

// Joins the res card with all criteria inside the ON clause. A profile without a matching card
// stays in the result with an empty RC, and a caller looking for profiles that do NOT have such
// cards then keeps exactly those rows by testing RC.RESCARDNO for NULL. In the WHERE clause the
// same criteria would drop these profiles.
void ResCardTabSql::BuildFromJoin3Partial(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                               const ResCardJoinNeeds &needs) const
{
    if (!m_tab.CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider))
        return;
    // The criteria are first collected in a separate generator and then copied as text. Its own
    // FROM list is discarded, as are its other clauses.
    TKSPlusSQLGenerator t;
    QString extra;
    // Only the WHERE items reach the join condition, so every criterion takes a form
    // that needs no join of its own.
    if (buildWhere(t, a, true))
        for (int i = 0; i < t.Where().Count(); ++i)
            extra += u" AND "_s + t.Where().ProcessItem(i);
    const QString head = m_tab.HasExcludeFilters() ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARD "_s : u"LEFT JOIN RESCARD "_s;
    g.From().AddItem(head + a.rc + u" ON "_s + a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO"_s + extra);
}

// Joins at most one res card to each profile, so that the profile does not repeat once per
// matching card. If cards 12 and 40 match, the MIN sub-select gives 12 and only that card is
// joined. If none matches, the sub-select gives NULL, the comparison fails and RC stays empty,
// which is what the "does NOT have" form looks for.
void ResCardTabSql::BuildFromJoin3a(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                         const ResCardJoinNeeds &needs) const
{
    if (!m_tab.CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider))
        return;
    // Criteria on the res card's own columns fit into the ON clause. These need further tables,
    // which an ON clause cannot join, so they go through the sub-select.
    const bool needsSubSelect = m_tab.CheckIncludeProvider(needs.provider)
        || m_tab.CheckIncludeReservation(needs.reservation, needs.provider) || !m_tab.ResCardMoreFieldItems.IsInitialState()
        || m_tab.fbResCardPassName.IsSet() || m_tab.fbResCardFare.IsSet() || m_tab.fbResCardComm.IsSet() || m_tab.fbRegionOfTrip.IsSet();
    if (!needsSubSelect) {
        BuildFromJoin3Partial(g, a, needs);
        return;
    }
    // The sub-select needs names of its own, since RC is also the alias of the card being joined
    // outside. The nested amount sub-select takes z_RC, and the one added with the criteria takes
    // zz1_RC, so no two levels share a name.
    const ResCardAliases z = a.Prefixed(u"z1_"_s);
    TKSPlusSQLGenerator t;
    t.Select().Add(u"MIN("_s + z.rc + u".RESCARDNO)+0"_s);
    t.From().AddItem(u"RESCARD "_s + z.rc);
    t.Where().AddItem(z.rc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
    if (amountCriterionOn()) {
        const QString zRc = u"z_"_s + a.rc;
        const QString s = amountSubSelect(zRc, u"z_"_s + a.rv, zRc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
        t.Where().AddItem(z.rc + u".RESCARDNO IN ("_s + s + u')');
    }
    if (m_tab.fbResCardPassName.IsSet()) {
        t.From().AddItem(u"LEFT JOIN RESCARDPASSENGERS %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rcp, z.rc));
        t.UseSelectDistinct = true;
    }
    if (m_tab.fbRegionOfTrip.op == foIsBlank)
        t.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s
                             .arg(z.rdst, z.rc));
    else if (needs.resDestination || m_tab.fbRegionOfTrip.IsSet())
        t.From().AddItem(u"LEFT JOIN RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rdst, z.rc));
    if (m_tab.CheckIncludeReservation(needs.reservation, needs.provider)) {
        // Inner joins are used from here for reservations, providers and segments, so a card that
        // lacks such a row cannot be the chosen one. The profile itself is kept by the outer LEFT
        // JOIN.
        t.From().AddItem(u"JOIN RESCARDRESERVATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rv, z.rc));
        if (!m_tab.cbConfStatus.Text().isEmpty())
            t.From().AddItem(u"LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=%1.RESCONFSTATUS_LINKNO"_s.arg(z.rv));
        // The vendor ID criterion reads the vendor's profile row.
        if (m_tab.fbVendorID.IsSet())
            t.From().AddItem(u"LEFT JOIN PROFILE %1_V ON %1_V.PROFILENO=%1.VENDOR_LINKNO"_s.arg(z.rv));
    }
    if (m_tab.CheckIncludeProvider(needs.provider)) {
        t.From().AddItem(u"JOIN RESCARDPROVIDER %1 ON %2.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(z.rp, z.rv));
        if (m_tab.anyCityOp())
            t.From().AddItem(u"JOIN RESCARDSEGMENT %1 ON %2.PROVIDERNO=%1.PROVIDER_LINKNO"_s.arg(z.rsg, z.rp));
    }
    addResCardMoreFieldJoins(t, z, needs.rcMoreFieldIncludes, true);
    addInventoryJoins(t, z, true);
    addReservationMoreFieldJoins(t, z, needs.resMoreFieldIncludes, true);
    // Activity criteria may add joins of their own here, because the sub-select has a FROM list to
    // hold them. If the tab takes no part, no criteria are added and the profile's lowest res card
    // number is chosen.
    buildWhere(t, z, false);
    const QString s2 = flattened(t);
    const QString head = m_tab.HasExcludeFilters() ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARD "_s : u"LEFT JOIN RESCARD "_s;
    g.From().AddItem(head + a.rc + u" ON "_s + a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO AND "_s + a.rc
                     + u".RESCARDNO=("_s + s2 + u')');
}

bool ResCardTabSql::amountCriterionOn() const
{
    return m_tab.fbResCardFare.IsSet() || m_tab.fbResCardComm.IsSet();
}

// Builds the HAVING tests on the summed fare and commission, joined by AND. A bound that rounds to
// zero counts as not given, so 0.4 is the same as an empty field. Only "not equal" is treated
// apart; any other operator is read as a range. From 100 to 500 gives BETWEEN 100 AND 500, from
// 100 alone gives >=100, and no bound asks for a sum that is zero or NULL.
QString ResCardTabSql::amountHaving(const QString &zRc, const QString &zRv) const
{
    Q_UNUSED(zRc);
    const auto test = [](const TabValues::Op &op, const QString &f, const TabValues::Number &fromValue,
                         const TabValues::Number &toValue) {
        const QString from = SQLFuncs::IntLiteral(roundedOf(fromValue));
        const QString to = SQLFuncs::IntLiteral(roundedOf(toValue));
        const bool hasFrom = roundedOf(fromValue) != 0;
        const bool hasTo = roundedOf(toValue) != 0;
        // NOT Equal is the range's complement, as its summary words it.
        if (op.op == foNotEqual) {
            // With 100 and 500 this gives NOT (SUM BETWEEN 100 AND 500). With one bound it gives
            // the open side, so from 100 alone becomes <100 and to 500 alone becomes >500.
            if (hasFrom && hasTo)
                return u"NOT ("_s + f + u" BETWEEN "_s + from + u" AND "_s + to + u')';
            if (hasFrom)
                return f + u'<' + from;
            if (hasTo)
                return f + u'>' + to;
            return f + u"<>0"_s;
        }
        if (hasFrom && hasTo)
            return f + u" BETWEEN "_s + from + u" AND "_s + to;
        if (hasFrom)
            return f + u">="_s + from;
        if (hasTo)
            return f + u"<="_s + to;
        return u'(' + f + u" IS NULL OR "_s + f + u"=0)"_s;
    };
    QStringList tests;
    if (m_tab.fbResCardFare.IsSet())
        tests << test(m_tab.fbResCardFare, u"SUM("_s + zRv + u".CALCTOTALFARE)"_s, m_tab.edResCardFareFrom, m_tab.edResCardFareTo);
    if (m_tab.fbResCardComm.IsSet())
        tests << test(m_tab.fbResCardComm, u"SUM("_s + zRv + u".CALCTOTALCOMM)"_s, m_tab.edResCardCommFrom, m_tab.edResCardCommTo);
    return tests.join(u" AND "_s);
}

// Returns the numbers of the res cards whose confirmed reservations add up to the wanted amounts.
// The sums are tested in HAVING because they exist only after grouping by card, whereas the status
// test in WHERE takes unconfirmed reservations out before they are added up. The link condition
// comes from the caller and ties the cards to the profile of the enclosing statement.
QString ResCardTabSql::amountSubSelect(const QString &zRc, const QString &zRv, const QString &link) const
{
    TKSPlusSQLGenerator s;
    s.Select().Add(zRc + u".RESCARDNO"_s);
    s.From().Add(u"RESCARD "_s + zRc);
    s.From().Add(u"LEFT JOIN RESCARDRESERVATION %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO"_s.arg(zRv, zRc));
    // Booking status 2: the confirmed reservations.
    s.Where().Add(zRv + u".RESCONFSTATUS_LINKNO=2"_s);
    s.Where().Add(link);
    s.GroupBy().Add(zRc + u".RESCARDNO"_s);
    s.Having().Add(amountHaving(zRc, zRv));
    return flattened(s);
}

// A profile statement asks whether the profile has some card with such a total. Any other
// statement, scratch generators included, ties the total to the very card it has joined, through
// its number.
void ResCardTabSql::addAmountCriterion(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString zRc = u"z"_s + a.rc;
    const QString s = amountSubSelect(zRc, u"z"_s + a.rv, zRc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
    if (g.OriginalManagerType == omtProfile)
        g.Where().AddItem(u"EXISTS ("_s + s + u')');
    else
        g.Where().AddItem(a.rc + u".RESCARDNO IN  ("_s + s + u')');
}

// In other managers the branch is an ordinary criterion. In the res card manager a chosen branch
// outside the login's list stops the building of the statement with an exception, and when no
// branch operator is set the allowed branches themselves become the criterion.
void ResCardTabSql::addBranch(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString field = a.rc + u".BRANCH_LINKNO"_s;
    if (m_tab.managerType() != omtResCard) {
        if (m_tab.fbResBranch.IsSet())
            g.Where().BuildExpInt(m_tab.fbResBranch.op, field, m_tab.cbResBranch.recordNo, true);
        return;
    }
    // Record number -1 skips the check. The comparison is by text after trimming, so a line " 7"
    // allows branch 7, and it runs whether or not an operator is set.
    if (m_tab.cbResBranch.recordNo != -1 && m_tab.hasBranchList()) {
        bool allowed = false;
        for (const QString &line : *m_tab.BranchesAllowed)
            allowed = allowed || line.trimmed() == QString::number(m_tab.cbResBranch.recordNo);
        if (!allowed)
            throw Exception(m_tab.AccessDeniedToBranch + QString::number(m_tab.cbResBranch.recordNo));
    }
    if (m_tab.fbResBranch.IsSet())
        g.Where().BuildExpInt(m_tab.fbResBranch.op, field, m_tab.cbResBranch.recordNo, true);
    else if (m_tab.hasBranchList() && m_tab.CheckIncludeResCard(false, false, false, false))
        g.Where().FieldIn(field, m_tab.BranchesAllowed->join(u','), true);
}

// Handles three cases. Without an operator, a login limited to its own cards still gets the list
// of allowed agents. Without that limit, the chosen agent is tested as given. With both, the
// chosen test and the allowed list are combined, so picking another agent cannot replace the
// limit.
void ResCardTabSql::addAgent(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString field = a.rc + u".CREATEAGENT_LINKNO"_s;
    const bool ownOnly = ownResCardsOnly();
    if (!m_tab.fbAgent.IsSet()) {
        if (ownOnly)
            g.Where().FieldIn(field, agentsAllowed(), true);
        return;
    }
    if (!ownOnly) {
        g.Where().BuildExpInt(m_tab.fbAgent.op, field, m_tab.cbAgent.recordNo, true);
        return;
    }
    QString test;
    // Operators other than equal, not equal and blank end up as IS NOT NULL in this combined form.
    switch (m_tab.fbAgent.op) {
    case foEqual: test = u" ="_s + SQLFuncs::IntLiteral(m_tab.cbAgent.recordNo); break;
    case foNotEqual: test = u" <>"_s + SQLFuncs::IntLiteral(m_tab.cbAgent.recordNo); break;
    case foIsBlank: test = u" IS NULL"_s; break;
    default: test = u" IS NOT NULL"_s; break;
    }
    // The scratch clause serves only to obtain the text FieldIn writes for the agent list. For
    // agent 12 the final item reads RC.CREATEAGENT_LINKNO =12 AND, followed by that list
    // condition, so both parts travel as a single WHERE item.
    TWhereClause scratch;
    scratch.FieldIn(field, agentsAllowed(), true);
    g.Where().AddItem(field + test + u" AND "_s + scratch.Item(0));
}

// Both ends count as whole days: the lower bound is the start of its day and the upper one lies
// just before midnight. A range from 1 to 3 March thus includes a value stamped on the afternoon
// of the 3rd. The typed texts are handed over beside the converted dates.
void ResCardTabSql::addDateRange(TWhereClause &w, const QString &field, const TabValues::Op &op,
                                      const TabValues::Date &from, const TabValues::Date &to) const
{
    w.BuildExpDateTimeRange(op.op, field, from.StartOfDay(), endOfToDay(to), from.text, to.text, op.IsSet(), 0);
}

// The position of a box in the list is the status code, so the order of the list entries must not
// change. Several checked boxes give one IN list. A single one, say the third, gives STATUS=2 or
// STATUS+0=2, depending on the trip dates.
void ResCardTabSql::addStatus(TWhereClause &w, const ResCardAliases &a) const
{
    QStringList codes;
    for (int i = 0; i < m_tab.cbStatus.checked.size(); ++i)
        if (m_tab.cbStatus.checked.at(i))
            codes << QString::number(i);
    if (codes.size() > 1) {
        w.FieldIn(a.rc + u".STATUS"_s, codes.join(u','), true);
    } else if (codes.size() == 1) {
        const auto plain = [](const TabValues::Op &op) {
            return op.IsSet() && op.op != foNotEqual && op.op != foNotInAny;
        };
        // With both trip dates in play the status may use its index; otherwise the dates lead.
        const bool keepIndex = plain(m_tab.fbTripEndDt) && plain(m_tab.fbTripStartDt);
        w.AddItem(a.rc + (keepIndex ? u".STATUS="_s : u".STATUS+0="_s) + codes.first());
    }
}

// With every box checked, the test becomes "has a category", which also accepts categories that
// are not in the list. Otherwise box i stands for the id at position i: boxes 0 and 2 over the ids
// 4, 7 and 9 give IN (4,9). The loop stops at the shorter of the two lists.
void ResCardTabSql::addTravelCategory(TWhereClause &w, const TabValues::CheckList &list,
                                           const QString &column) const
{
    if (list.AllChecked()) {
        w.AddItem(column + u" IS NOT NULL"_s);
        return;
    }
    QStringList ids;
    for (int i = 0; i < list.checked.size() && i < m_tab.TravelCategoryIds().size(); ++i)
        if (list.checked.at(i))
            ids << QString::number(m_tab.TravelCategoryIds().at(i));
    if (ids.size() > 1)
        w.AddItem(column + u" IN ("_s + ids.join(u',') + u')');
    else if (ids.size() == 1)
        w.AddItem(column + u'=' + ids.first());
}

// The alias is rebuilt from prefix and row index, so row 2 of the res card fields reads
// RCMF2.FIELDVALUE, matching the join made for that row. Rows without an operator are passed over
// but still count in the numbering.
void ResCardTabSql::addMoreFieldCriteria(TWhereClause &w, const TabValues::MoreFieldRows &rows,
                                              const QString &prefix) const
{
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        const auto &row = rows.rows.at(i);
        if (row.op == foNoOp)
            continue;
        const QString m = prefix + QString::number(i) + u".FIELDVALUE"_s;
        // A field is blank when its row is missing, which the outer join shows as NULL, or when it
        // holds an empty text. "Not blank" has to rule out both.
        if (row.op == foIsBlank)
            w.AddItem(u"(("_s + m + u" IS NULL) OR ("_s + m + u"=''))"_s);
        else if (row.op == foIsNotBlank)
            w.AddItem(u'(' + m + u" IS NOT NULL) AND ("_s + m + u"<>'')"_s);
        else
            w.BuildExpStr(row.op, m, row.text, true, true, true);
    }
}

// Choice 2 wants reservations with no inventory link, neither their own nor a passenger's. Choice
// 1 wants at least one of the two. The criteria on the inventory's number, detail and ID apply to
// choice 1 only, because their tables are joined only then.
void ResCardTabSql::addInventory(TWhereClause &w, const ResCardAliases &a) const
{
    if (m_tab.cbPulledFromInv.value == 2) {
        w.AddItem(a.rv + u".INVENTORYINSTANCE_LINKNO IS NULL"_s);
        w.AddItem(a.rvp + u".INVENTORYINSTANCE_LINKNO IS NULL"_s);
        return;
    }
    if (m_tab.cbPulledFromInv.value != 1)
        return;
    if (m_tab.fbInvenDtlNo.IsSet()) {
        // Each link is paired with the detail test on its own instance alias: the reservation's
        // with IYI1 and the passenger's with IYI2. Joining the pairs by OR keeps a link on one
        // side from being combined with a detail number found on the other. An empty range text
        // leaves the bare link test.
        QString t[2] = {a.rv + u".INVENTORYINSTANCE_LINKNO IS NOT NULL"_s,
                        a.rvp + u".INVENTORYINSTANCE_LINKNO IS NOT NULL"_s};
        for (int k = 0; k < 2; ++k) {
            const QString c = FieldOpSQLFuncs::IntRangeCriterionStr(
                m_tab.fbInvenDtlNo.op, a.iyi + QString::number(k + 1) + u".INVENTORYDETAIL_LINKNO"_s, m_tab.edInvenDtlNo.value, 0,
                m_tab.edInvenDtlNo.Text(), m_tab.edInvenDtlNo.Text(), true);
            if (!c.isEmpty())
                t[k] = u'(' + t[k] + u") AND ("_s + c + u')';
        }
        w.AddItem(u"(("_s + t[0] + u") OR ("_s + t[1] + u"))"_s);
    } else {
        w.AddItem(u'(' + a.rv + u".INVENTORYINSTANCE_LINKNO IS NOT NULL OR "_s + a.rvp
                  + u".INVENTORYINSTANCE_LINKNO IS NOT NULL)"_s);
    }
    w.BuildExpStr(m_tab.fbInventoryID.op, a.iy + u".INVENTORYID"_s, m_tab.edInventoryID.text, m_tab.fbInventoryID.IsSet(), false, true);
    w.BuildExpInt(m_tab.fbInvenNo.op, a.iyd + u".INVENTORY_LINKNO"_s, m_tab.edInvenNo.value, m_tab.fbInvenNo.IsSet());
}

// Most operators compare the joined reservation's column directly. "Not equal" works on the whole
// profile instead: with the range 5 to 7, a profile that has a reservation of 6 is left out even
// if it has another of 10. A zero bound counts as open there, so 5 alone rules out profiles with
// any value of 5 or more. The table text passed in has to supply the alias xR1.
void ResCardTabSql::addReservationNumber(TWhereClause &w, const ResCardAliases &a, const QString &column,
                                              const TabValues::Op &op, const TabValues::Number &from,
                                              const TabValues::Number &to, const QString &subTable,
                                              const QString &subColumn) const
{
    const qint64 f = roundedOf(from);
    const qint64 t = roundedOf(to);
    if (op.op == foNotEqual) {
        // Profiles with any reservation inside the range are left out.
        QString cond;
        if (f != 0 && t != 0)
            cond = subColumn + u" BETWEEN "_s + SQLFuncs::IntLiteral(f) + u" AND "_s + SQLFuncs::IntLiteral(t);
        else if (f != 0)
            cond = subColumn + u">="_s + SQLFuncs::IntLiteral(f);
        else if (t != 0)
            cond = subColumn + u"<="_s + SQLFuncs::IntLiteral(t);
        else
            cond = subColumn + u" IS NULL"_s;
        w.AddItem(a.p + u".PROFILENO NOT IN (SELECT xR1.PROFILE_LINKNO FROM "_s + subTable + u" WHERE "_s + cond
                  + u')');
        return;
    }
    w.BuildExpIntRange(op.op, a.rv + u'.' + column, f, t, from.text, to.text, op.IsSet());
}

void ResCardTabSql::addIndicator(TWhereClause &w, const ResCardAliases &a) const
{
    const QString text = m_tab.cbIndicator.Text();
    static const struct
    {
        const char16_t *entry;
        const char16_t *code;
    } indicators[] = {{u"<none>", u"''"}, {u"Domestic", u"'D'"}, {u"International", u"'I'"},
                      {u"Transborder", u"'T'"}};
    QStringList codes;
    for (const auto &indicator : indicators)
        if (text.contains(QString::fromUtf16(indicator.entry)))
            codes << QString::fromUtf16(indicator.code);
    if (codes.isEmpty())
        return;
    const QString field = a.rv + u".INTER_LINKCODE"_s;
    if (text.contains(u"<none>"_s))
        w.AddItem(u'(' + field + u" IN ("_s + codes.join(u',') + u") OR "_s + field + u" IS NULL)"_s);
    else
        w.AddItem(field + u" IN ("_s + codes.join(u',') + u')');
}

// The choices come in pairs, an odd one for "has" and the following even one for "has not": 1 and
// 2 any activity, 3 and 4 an open reminder, 5 and 6 a completed one. Values outside 1 to 6 add
// nothing.
void ResCardTabSql::addActivities(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                       bool activityExistsOnly) const
{
    const int item = m_tab.cbCheckActivities.value;
    if (item < 1 || item > 6)
        return;
    const QString rca = a.rca;
    const QString activityExists = u"EXISTS (SELECT %1.ACTIVITYNO FROM ACTIVITY %1 WHERE %1.RESCARD_LINKNO=%2.RESCARDNO)"_s
                                       .arg(rca, a.rc);
    const auto reminderExists = [&](bool open) {
        return u"EXISTS (SELECT %1.ACTIVITYNO FROM ACTIVITY %1 LEFT JOIN ACTDATETIME RCADT ON RCADT.ACTIVITY_LINKNO=%1.ACTIVITYNO "
               u"WHERE %1.RESCARD_LINKNO=%2.RESCARDNO AND %1.ACTTYPE_LINKNO=0 AND "_s.arg(rca, a.rc)
            + (open ? u"RCADT.COMPLETIONDATE IS NULL)"_s : u"RCADT.COMPLETIONDATE>='1-JAN-0001')"_s);
    };
    // Joining activities repeats a card once per activity and cannot express "has not". EXISTS is
    // therefore used for the even choices, for grouped and one-card-per-profile statements, and
    // when only the WHERE texts will be kept.
    if (g.WillHaveGroupByHavingClause || m_tab.cbMainFilterType.value == 2 || item % 2 == 0 || activityExistsOnly) {
        const QString text[] = {activityExists,
                                u"NOT "_s + activityExists,
                                reminderExists(true),
                                u"NOT "_s + reminderExists(true),
                                reminderExists(false),
                                u"NOT "_s + reminderExists(false)};
        // The array follows the order of the choices, so choice 4 takes the fourth text, no open
        // reminder.
        g.Where().AddItem(text[item - 1]);
        return;
    }
    if (item == 1) {
        g.From().AddItem(u"LEFT JOIN ACTIVITY %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO"_s.arg(rca, a.rc));
        // This item discards the rows the LEFT JOIN keeps for cards without an activity.
        g.Where().AddItem(rca + u".RESCARD_LINKNO>0"_s);
        return;
    }
    g.From().AddItem(u"LEFT JOIN ACTIVITY %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO AND %1.ACTTYPE_LINKNO=0"_s.arg(rca, a.rc));
    g.From().AddItem(u"LEFT JOIN ACTDATETIME RCADT ON RCADT.ACTIVITY_LINKNO=%1.ACTIVITYNO"_s.arg(rca));
    if (item == 3) {
        // A reminder without a date row also shows a NULL completion date after the LEFT JOIN, so
        // this item first demands that the row exists.
        g.Where().AddItem(u"RCADT.ACTDATETIMENO+0>0"_s);
        g.Where().AddItem(u"RCADT.COMPLETIONDATE IS NULL"_s);
    } else {
        // No Firebird date lies before 1 January 0001, so this is true for any completion date
        // that is set and not for NULL.
        g.Where().AddItem(u"RCADT.COMPLETIONDATE>='1-JAN-0001'"_s);
    }
}

// Choice 2 finds cards with at least one reservation that has no booking row at all; a voided
// booking still counts as a booking there. Choice 1 finds reservations with a booking that is void
// on neither the client's nor the vendor's side, and can narrow it by invoice date and number.
void ResCardTabSql::addInvoiced(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    if (m_tab.cbCheckBookings.value == 2) {
        g.Where().AddItem(u"EXISTS (SELECT xNoBkRes.RESERVATIONNO FROM RESCARDRESERVATION xNoBkRes WHERE NOT EXISTS "
                          u"(SELECT %1.BOOKINGNO FROM BOOKING %1 WHERE %1.RESERVATION_LINKNO=xNoBkRes.RESERVATIONNO) "
                          u"AND xNoBkRes.RESCARD_LINKNO=%2.RESCARDNO)"_s.arg(a.rvb, a.rc));
        return;
    }
    if (m_tab.cbCheckBookings.value != 1)
        return;
    const QString rvb = a.rvb;
    g.From().AddItem(u"LEFT JOIN BOOKING %1 ON %1.RESERVATION_LINKNO=%2.RESERVATIONNO"_s.arg(rvb, a.rv));
    // The join rules for res card statements recognise the beginnings of these four items and do
    // not take them for real booking filters. A change to their wording has to be made in both
    // places, or the choice of the root table shifts.
    g.Where().AddItem(rvb + u".BOOKINGNO+0>0"_s);
    g.Where().AddItem(rvb + u".RESERVATION_LINKNO>0"_s);
    g.Where().AddItem(rvb + u".CLIENTPAYSTATUS_LINKCODE<>'V'"_s);
    g.Where().AddItem(rvb + u".VENDORPAYSTATUS_LINKCODE<>'V'"_s);
    const bool dates = !m_tab.deInvDateFrom.IsInitialState() || !m_tab.deInvDateTo.IsInitialState();
    const bool numbers = !m_tab.neInvNumFrom.IsInitialState() || !m_tab.neInvNumTo.IsInitialState();
    if (!dates && !numbers)
        return;
    // The invoice is joined only when a date or number bound asks for it, so bookings without an
    // invoice row are otherwise still found.
    g.From().AddItem(u"LEFT JOIN INVOICE %1 ON %2.INVOICE_LINKNO=%1.INVOICENO"_s.arg(a.rvi, rvb));
    if (dates)
        RangeCriteria::AddDateTimeRange(g.Where(), a.rvi + u".ISSUEDATE"_s, m_tab.deInvDateFrom, m_tab.deInvDateTo, false);
    if (numbers)
        RangeCriteria::AddWholeNumberRange(g.Where(), a.rvi + u".INVOICENUMBER"_s, m_tab.neInvNumFrom, m_tab.neInvNumTo);
}

bool ResCardTabSql::BuildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    return buildWhere(g, a, false);
}

// Adds all criteria of the tab and returns false only when the tab takes no part. True does not
// mean that the user set a criterion, since the test for an existing res card is added in any
// case. The aliases must be the ones the joins were made with. With activityExistsOnly the
// activity criteria need no join, for a caller that keeps only the WHERE items.
bool ResCardTabSql::buildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool activityExistsOnly) const
{
    if (!m_tab.takesPart())
        return false;
    TWhereClause &w = g.Where();
    const auto str = [&](const TabValues::Op &op, const QString &field, const QString &value, bool caseSensitive) {
        w.BuildExpStr(op.op, field, value, op.IsSet(), caseSensitive, true);
    };
    const auto dotted = [](const QString &alias, const char16_t *column) { return alias + u'.' + QString::fromUtf16(column); };

    if (amountCriterionOn())
        addAmountCriterion(g, a);
    // Without a number criterion the test RESCARDNO+0>0 still demands a res card row, which a LEFT
    // JOIN alone would not. The +0 keeps this broad test from using the key's index.
    if (m_tab.fbResCardNo.IsSet())
        w.BuildExpIntRange(m_tab.fbResCardNo.op, a.rc + u".RESCARDNO"_s, roundedOf(m_tab.neResCardNoFrom), roundedOf(m_tab.neResCardNoTo),
                           zeroBlank(m_tab.neResCardNoFrom), zeroBlank(m_tab.neResCardNoTo), true);
    else
        w.AddItem(a.rc + u".RESCARDNO+0>0"_s);
    addBranch(g, a);
    if (m_tab.fbResCreateDate.IsSet())
        addDateRange(w, a.rc + u".CREATEDATE"_s, m_tab.fbResCreateDate, m_tab.deFromResCreateDate, m_tab.deToResCreateDate);
    // A scratch generator's trip dates keep off their index.
    const QString plus = g.OriginalManagerType == omtNone ? u"+0"_s : QString();
    if (m_tab.fbTripStartDt.IsSet())
        addDateRange(w, a.rc + u".TRIPSTARTDATE"_s + plus, m_tab.fbTripStartDt, m_tab.deFromTripStartDt, m_tab.deToTripStartDt);
    if (m_tab.fbTripEndDt.IsSet())
        addDateRange(w, a.rc + u".TRIPENDDATE"_s + plus, m_tab.fbTripEndDt, m_tab.deFromTripEndDt, m_tab.deToTripEndDt);
    w.BuildExpStr(m_tab.fbGroup.op, a.rc + u".GROUPNAME"_s, m_tab.cbGroup.Text().toUpper(), m_tab.fbGroup.IsSet(), false, true);
    if (!m_tab.cbRegion.Text().isEmpty())
        w.BuildExpIntSeries(foInAny, a.rc + u".REGION_LINKNO"_s, recNoList(m_tab.cbRegion), true);
    str(m_tab.fbRegionOfTrip, dotted(a.rdst, u"DESTINATION"), m_tab.cbRegionOfTrip.Text(), true);
    str(m_tab.fbTripName, dotted(a.rc, u"TRIPTITLE"), m_tab.edTripName.text, true);
    str(m_tab.fbTripLocator, dotted(a.rc, u"TRIPLOCATOR"), m_tab.edTripLocator.text, true);
    str(m_tab.fbSource, dotted(a.rc, u"TRIPSOURCE"), m_tab.cbSource.Text(), true);
    if (m_tab.cbStatus.SomethingChecked())
        addStatus(w, a);
    addAgent(g, a);
    str(m_tab.fbResCycle, dotted(a.rc, u"RESCYCLE"), m_tab.cbResCycle.Text(), true);
    // Once a filter type is chosen and the reservation is joined, cards without one are dropped
    // here. The join rules know this item and do not count it as a reservation filter.
    if (m_tab.cbMainFilterType.value > 0 && m_tab.CheckIncludeReservation(false, false))
        w.AddItem(a.rv + u".RESERVATIONNO IS NOT NULL"_s);
    if (m_tab.fbResCardPassName.IsSet()) {
        if (w.BuildExpStr(m_tab.fbResCardPassName.op, a.rcp + u".PASSNAME"_s, m_tab.edResCardPassName.text, true, true, true) >= 0)
            g.UseSelectDistinct = true;
        // With these operators a card without any passenger row may be a rightful match, so the
        // row is not demanded. The other operators require it, except in the one-card-per-profile
        // form.
        static const QList<TFieldOperation> negated{foIsBlank, foNotEqual, foNotContains, foNotInAny, foNotInRange,
                                                    foLessEqual, foLess};
        if (m_tab.cbMainFilterType.value != 2 && !negated.contains(m_tab.fbResCardPassName.op)) {
            w.AddItem(a.rcp + u".RESCARDPASSENGERNO IS NOT NULL"_s);
            g.UseSelectDistinct = true;
        }
    }
    addMoreFieldCriteria(w, m_tab.ResCardMoreFieldItems, a.rcmf);
    if (m_tab.ccRsvnTravCats.SomethingChecked())
        addTravelCategory(w, m_tab.ccRsvnTravCats, a.rv + u".TRAVELCATEGORY_LINKNO"_s);
    if (m_tab.vlVendor.recordNo > 0)
        w.FieldEqualInt(a.rv + u".VENDOR_LINKNO"_s, m_tab.vlVendor.recordNo, true);
    str(m_tab.fbVendorID, a.rv + u"_V.VENDORID"_s, m_tab.edVendorID.text, false);
    if (m_tab.fbResDate.IsSet())
        addDateRange(w, a.rv + u".RESDATE"_s, m_tab.fbResDate, m_tab.deFromResDate, m_tab.deToResDate);
    if (m_tab.fbDepDueDate.IsSet())
        addDateRange(w, a.rv + u".DEPOSITDUEDATE"_s, m_tab.fbDepDueDate, m_tab.dpDepDueDateFrom, m_tab.dpDepDueDateTo);
    if (m_tab.fbFinPayDate.IsSet())
        addDateRange(w, a.rv + u".FINALPYMNTDUEDATE"_s, m_tab.fbFinPayDate, m_tab.dpFinPayDateFrom, m_tab.dpFinPayDateTo);
    addInventory(w, a);
    str(m_tab.fbConfirmationNo, dotted(a.rv, u"CONFIRMATIONNUMBER"), m_tab.edConfirmationNo.text, true);
    str(m_tab.fbRecordLocator, dotted(a.rv, u"RECORDLOCATOR"), m_tab.edRecordLocator.text, true);
    str(m_tab.fbPromoID, dotted(a.rv, u"PROMOID"), m_tab.edPromoID.text, false);
    str(m_tab.fbGroupID, dotted(a.rv, u"GROUPID"), m_tab.edGroupID.text, true);
    str(m_tab.fbRateCode, dotted(a.rv, u"GROUPRATECODE"), m_tab.edRateCode.text, true);
    str(m_tab.fbSourceOfBooking, dotted(a.rv, u"SOURCEOFBOOKING"), m_tab.cbSourceOfBooking.Text(), true);
    // Blank and not blank become plain NULL tests, since there is no host number to compare with.
    // For other operators the list "-1", from a single entry without a real record, switches the
    // criterion off.
    if (m_tab.fbHost.op == foIsBlank) {
        w.AddItem(a.rv + u".HOMEHOST_LINKNO IS NULL"_s);
    } else if (m_tab.fbHost.op == foIsNotBlank) {
        w.AddItem(a.rv + u".HOMEHOST_LINKNO IS NOT NULL"_s);
    } else {
        const QString hosts = recNoList(m_tab.cbHost);
        w.BuildExpInt(m_tab.fbHost.op, a.rv + u".HOMEHOST_LINKNO"_s, hosts, m_tab.fbHost.IsSet() && hosts != u"-1"_s);
    }
    // RCNF is a fixed alias that gets no prefix, so it has to match the literal name used in both
    // join builders.
    if (!m_tab.cbConfStatus.Text().isEmpty())
        w.BuildExpStr(foInAny, u"RCNF.RESCONFSTATUS"_s, m_tab.cbConfStatus.Text(), true, true, true);
    if (m_tab.fbResStatus.IsSet())
        w.BuildExpStr(m_tab.fbResStatus.op, a.rv + u".STATUS"_s, m_tab.ccResStatus.Text(), true, true, true);
    if (m_tab.cbInvOutKSP.value == 1 || m_tab.cbInvOutKSP.value == 2)
        w.FieldEqualStr(a.rv + u".INVOICEOUTOFKSP"_s, m_tab.cbInvOutKSP.value == 1 ? u"Y"_s : u"N"_s, true, false, true);
    addMoreFieldCriteria(w, m_tab.ResMoreFieldItems, a.rvmf);
    // This is the table text for the "not equal" sub-selects of the reservation numbers; xR1 leads
    // from the reservation to the profile.
    const QString leftJoined = u"RESCARDRESERVATION xRR1 LEFT JOIN RESCARD xR1 ON xR1.RESCARDNO=xRR1.RESCARD_LINKNO"_s;
    if (m_tab.fbResDuration.IsSet())
        addReservationNumber(w, a, u"DURATION"_s, m_tab.fbResDuration, m_tab.edFromResDuration, m_tab.edToResDuration, leftJoined,
                             u"xRR1.DURATION"_s);
    if (m_tab.fbNoUnit.IsSet())
        addReservationNumber(w, a, u"NOOFUNITS"_s, m_tab.fbNoUnit, m_tab.edFromNoUnit, m_tab.edToNoUnit, leftJoined,
                             u"xRR1.NOOFUNITS"_s);
    if (m_tab.fbNoPax.IsSet())
        addReservationNumber(w, a, u"NOOFPAX"_s, m_tab.fbNoPax, m_tab.edFromNoPax, m_tab.edToNoPax,
                             u"RESCARDRESERVATION xRR1 JOIN RESCARD xR1 ON xR1.RESCARDNO=xRR1.RESCARD_LINKNO"_s,
                             u"xRR1.NOOFPAX"_s);
    if (!m_tab.cbIndicator.Text().isEmpty())
        addIndicator(w, a);
    // These amounts are tested on each single reservation, whatever its status, whereas the res
    // card fare and commission are tested on the sum of the confirmed ones.
    const auto amountRange = [&](const TabValues::Op &op, const QString &field, const TabValues::Number &from,
                                 const TabValues::Number &to) {
        if (op.IsSet())
            w.AddItem(FieldOpSQLFuncs::IntRangeCriterionStr(op.op, field, roundedOf(from), roundedOf(to),
                                                            zeroBlank(from), zeroBlank(to), true));
    };
    amountRange(m_tab.fbResvFare, a.rv + u".CALCTOTALFARE"_s, m_tab.edResvFareFrom, m_tab.edResvFareTo);
    amountRange(m_tab.fbResvComm, a.rv + u".CALCTOTALCOMM"_s, m_tab.edResvCommFrom, m_tab.edResvCommTo);
    if (m_tab.ccSPTravCats.SomethingChecked())
        addTravelCategory(w, m_tab.ccSPTravCats, a.rp + u".TRAVELCATEGORY_LINKNO"_s);
    str(m_tab.fbDepartCityCode, dotted(a.rsg, u"STARTCITY"), m_tab.edDepartCityCode.text, false);
    str(m_tab.fbDepartCityName, dotted(a.rsg, u"STARTCITYNAME"), m_tab.edDepartCityName.text, false);
    str(m_tab.fbArriveCityCode, dotted(a.rsg, u"ENDCITY"), m_tab.edArriveCityCode.text, false);
    str(m_tab.fbArriveCityName, dotted(a.rsg, u"ENDCITYNAME"), m_tab.edArriveCityName.text, false);
    if (m_tab.fbSPStartDate.IsSet())
        addDateRange(w, a.rp + u".STARTDATE"_s, m_tab.fbSPStartDate, m_tab.dpSPStartDateFrom, m_tab.dpSPStartDateTo);
    if (m_tab.fbSPEndDate.IsSet())
        addDateRange(w, a.rp + u".ENDDATE"_s, m_tab.fbSPEndDate, m_tab.dpSPEndDateFrom, m_tab.dpSPEndDateTo);
    str(m_tab.fbSPCode, dotted(a.rp, u"SERVICEPROVIDERCODE"), m_tab.cbSPCode.Text(), false);
    str(m_tab.fbSPProvider, dotted(a.rp, u"SERVICEPROVIDERNAME"), m_tab.cbSPProvider.text, true);
    str(m_tab.fbSPCategory, dotted(a.rp, u"CATEGORY"), m_tab.edSPCategory.text, true);
    str(m_tab.fbSPDescription, dotted(a.rp, u"DESCRIPTION"), m_tab.edSPDescription.text, true);
    str(m_tab.fbSPDeck, dotted(a.rp, u"SHIPDECK"), m_tab.edSPDeck.text, true);
    str(m_tab.fbSPCabinRoom, dotted(a.rp, u"CABINROOM"), m_tab.edSPCabinRoom.text, true);
    str(m_tab.fbSPDining, dotted(a.rp, u"DINING"), m_tab.edSPDining.text, true);
    if (m_tab.cbSPSmoking.value == 1 || m_tab.cbSPSmoking.value == 2)
        w.FieldEqualStr(a.rp + u".SMOKING"_s, m_tab.cbSPSmoking.value == 1 ? u"T"_s : u"F"_s, true, false, true);
    // These two receive the whole generator because they may append joins as well as conditions.
    // The booking join names the reservation alias, so the reservation must have been joined
    // before.
    addActivities(g, a, activityExistsOnly);
    addInvoiced(g, a);
    // The allocated totals honour their operator, as their summary states.
    const auto allocated = [&](const TabValues::Op &op, const QString &field, const TabValues::Number &from,
                               const TabValues::Number &to) {
        if (op.IsSet())
            w.BuildExpIntRange(op.op, field, roundedOf(from), roundedOf(to), zeroBlank(from), zeroBlank(to), true);
    };
    allocated(m_tab.fbServFare, a.rp + u".BASE+"_s + a.rp + u".TAX"_s, m_tab.edServFareFrom, m_tab.edServFareTo);
    allocated(m_tab.fbServComm, a.rp + u".COMMISSION"_s, m_tab.edServCommFrom, m_tab.edServCommTo);
    return true;
}

// Runs the direct form in its required order, joins before criteria, with one alias set for both.
// The prefix is empty in the main statement and a_ inside an EXISTS. The distinct flag is only
// ever raised, so a caller's earlier true survives.
bool BuildResCardSQL(const TResCardTabBuffer2 &tab, TKSPlusSQLGenerator &s, const QString &prefix,
                     const ResCardJoinNeeds &needs, bool &distinct)
{
    const ResCardAliases aliases = ResCardAliases::Managers().Prefixed(prefix);
    ResCardTabSql(tab).BuildFromJoin1(s, aliases, needs);
    const bool added = ResCardTabSql(tab).BuildWhere(s, aliases);
    distinct = distinct || added;
    if (added) {
        // The booking override is set only for a plain statement, without a top-clients limit or a
        // HAVING clause. If the tab added nothing, the caller's override stays as it was.
        if (s.TopXClientSales <= 0 && s.Having().Count() == 0)
            s.ManagerOverride = tab.cbCheckBookings.value == 1 ? moResvBookingExists : moNone;
        else
            s.ManagerOverride = moNone;
    }
    return added;
}
