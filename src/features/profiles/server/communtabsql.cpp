/*
 * Writes the communications filter into a statement, either as plain joins or as sub-selects that
 * pick one row per profile. BuildWhere3 holds the criteria and works on whatever alias it is
 * given: BuildFromJoin3 runs it inside its sub-selects, while BuildFromJoin1 adds joins only and
 * leaves the criteria to its caller. The tab's attachProfPass decides whether rows are reached
 * through the profile or through its travelers.
 */
#include "features/profiles/server/communtabsql.h"

#include "features/query/sql/sqlfuncs.h"
#include "util/stringfuncs.h"

using namespace TabValues;

namespace {

QString commOneLine(const TKSPlusSQLGenerator &g)
{
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

} // namespace

bool CommunTabSql::BuildFromJoin1(TKSPlusSQLGenerator &g, bool forceComm, const QString &profPrefix,
                                       const QString &commProfPassPrefix, const QString &commPrefix) const
{
    if (!forceComm && m_tab.mainFilterType == 0)
        return false;
    if (m_tab.attachProfPass == 1) {
        // The traveler join may already stand in the FROM clause under this alias. Adding it again
        // would declare the alias twice.
        if (g.From().IndexOfContains(1, QStringLiteral("JOIN PROFILEPASSENGER %1 ON ").arg(commProfPassPrefix)) < 0)
            g.From().AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER %2 ON %1.PROFILENO=%2.PROFILE_LINKNO")
                                 .arg(profPrefix, commProfPassPrefix));
        g.From().AddItem(QStringLiteral("LEFT JOIN COMMUNICATION %2 ON %1.PASSENGER_LINKNO=%2.PASSENGER_LINKNO")
                             .arg(commProfPassPrefix, commPrefix));
    } else {
        g.From().AddItem(
            QStringLiteral("LEFT JOIN COMMUNICATION %2 ON %1.PROFILENO=%2.PROFILE_LINKNO").arg(profPrefix, commPrefix));
    }
    return true;
}

bool CommunTabSql::BuildWhere3(TKSPlusSQLGenerator &g, const QString &c) const
{
    if (m_tab.mainFilterType <= 0)
        return false;
    auto &w = g.Where();
    // Removes the rows that a left join yields for profiles without a communication, whose COMMNO
    // is null.
    if (m_tab.mainFilterType == 1)
        w.AddItem(c + QStringLiteral(".COMMNO+0>0"));
    // The marketing permission is looked at only for types 3 and 5 to 9. A markPermit of 1 asks
    // for 'Y', 2 asks for 'N', and other values add nothing.
    const bool emailOrSocial = m_tab.commType == 3 || (m_tab.commType >= 5 && m_tab.commType <= 9);
    if (emailOrSocial && (m_tab.markPermit == 1 || m_tab.markPermit == 2))
        w.AddItem(c + QStringLiteral(".PERMITMARKET='") + (m_tab.markPermit == 1 ? u'Y' : u'N') + u'\'');
    if (m_tab.commType == 3 && m_tab.commInvalid)
        w.AddItem(c + QStringLiteral(".ISVALID='N'"));
    // Several types can share one link number, and the subtype then tells them apart. A type
    // without a positive link number adds no type condition.
    if (const int linkNo = TCommunTabBuffer2::CommTypeLinkNo(m_tab.commType); m_tab.commType > 0 && linkNo > 0) {
        w.AddItem(c + QStringLiteral(".COMMTYPE_LINKNO=") + QString::number(linkNo));
        if (const int subType = TCommunTabBuffer2::CommTypeSocialSubType(m_tab.commType); subType > 0)
            w.AddItem(c + QStringLiteral(".SOCMEDSUBTYPE_LINKNO=") + QString::number(subType));
    }
    if (m_tab.commPrimary)
        w.AddItem(c + QStringLiteral(".ISPRIMARY='Y'"));
    const QString value = c + QStringLiteral(".COMMVALUEUPPER");
    // The parts are matched against values written like "+1 (212) 555". With all three given, the
    // text is one prefix, '+1 (212) 555'. With gaps, each part is tested by itself together with
    // its punctuation: the area code 212 alone becomes CONTAINING ' (212) ', so the same digits
    // elsewhere in the number do not match.
    if (m_tab.isPhoneOrFax()) {
        if (!m_tab.cc.isEmpty() && !m_tab.ac.isEmpty() && !m_tab.ps.isEmpty()) {
            w.AddItem(value + QStringLiteral(" STARTING WITH ")
                      + SQLFuncs::QuotedStr(QStringLiteral("+%1 (%2) %3").arg(m_tab.cc, m_tab.ac, m_tab.ps).toUpper()));
        } else if (!m_tab.cc.isEmpty() && !m_tab.ac.isEmpty()) {
            w.AddItem(value + QStringLiteral(" STARTING WITH ")
                      + SQLFuncs::QuotedStr(QStringLiteral("+%1 (%2)").arg(m_tab.cc, m_tab.ac).toUpper()));
        } else {
            if (!m_tab.cc.isEmpty())
                w.AddItem(value + QStringLiteral(" STARTING WITH ") + SQLFuncs::QuotedStr(u'+' + m_tab.cc.toUpper()));
            if (!m_tab.ac.isEmpty())
                w.AddItem(value + QStringLiteral(" CONTAINING ")
                          + SQLFuncs::QuotedStr(QStringLiteral(" (%1) ").arg(m_tab.ac.toUpper())));
            if (!m_tab.ps.isEmpty())
                w.AddItem(value + QStringLiteral(" CONTAINING ")
                          + SQLFuncs::QuotedStr(QStringLiteral(") %1").arg(m_tab.ps.toUpper())));
        }
        // The communication table may then lead the query.
        if (!m_tab.cc.isEmpty() || !m_tab.ac.isEmpty() || !m_tab.ps.isEmpty())
            g.ManagerOverride = moNone;
    } else {
        // COMMVALUEUPPER is compared as it stands, so the typed text has to be upper-cased first.
        w.BuildExpStr(m_tab.commEntryOp, value, m_tab.comm1.toUpper(), m_tab.commEntryOp != foNoOp, false, true);
    }
    w.BuildExpStr(m_tab.commDescOp, c + QStringLiteral(".DESCRIPTION"), m_tab.commDesc1, m_tab.commDescOp != foNoOp, true, true);
    return true;
}

bool CommunTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, bool forceComm, const QString &p,
                                       const QString &pp, const QString &c) const
{
    if (!forceComm && m_tab.mainFilterType <= 0)
        return false;
    // The inner aliases carry the prefix M_ to stay distinct from the outer ones that the same
    // statement may declare.
    const QString mc = QStringLiteral("M_") + c;
    const QString mpp = QStringLiteral("M_") + pp;
    // Each sub-select has its own generator and is tied to the outer profile by p. With forceComm
    // and filter type 0 BuildWhere3 adds nothing, so the lowest communication of any kind is
    // taken.
    const auto profileSubSelect = [&](const QString &selectList) {
        TKSPlusSQLGenerator s;
        s.Select().Add(selectList);
        s.From().Add(QStringLiteral("COMMUNICATION ") + mc);
        s.Where().Add(QStringLiteral("%1.PROFILE_LINKNO=%2.PROFILENO").arg(mc, p));
        BuildWhere3(s, mc);
        s.Evaluate();
        return commOneLine(s);
    };
    const auto travelerSubSelect = [&](const QString &selectList) {
        TKSPlusSQLGenerator s;
        s.Select().Add(selectList);
        s.From().Add(QStringLiteral("PROFILEPASSENGER ") + mpp);
        s.From().Add(QStringLiteral("JOIN COMMUNICATION %1 ON %1.PASSENGER_LINKNO=%2.PASSENGER_LINKNO").arg(mc, mpp));
        s.Where().Add(QStringLiteral("%1.PROFILE_LINKNO=%2.PROFILENO").arg(mpp, p));
        BuildWhere3(s, mc);
        s.Evaluate();
        return commOneLine(s);
    };
    if (m_tab.mainFilterType == 2) {
        const QString keys = mc + QStringLiteral(".COMMNO");
        // With attachProfPass 1 only the travelers' rows must be free of a match; otherwise the
        // profile's own rows must be as well.
        if (m_tab.attachProfPass != 1)
            g.Where().AddItem(QStringLiteral("NOT EXISTS (") + profileSubSelect(keys) + u')');
        g.Where().AddItem(QStringLiteral("NOT EXISTS (") + travelerSubSelect(keys) + u')');
        return true;
    }
    // The lowest matching COMMNO stands for the profile, so several matches do not repeat it.
    const QString first = QStringLiteral("MIN(%1.COMMNO)+0").arg(mc);
    if (m_tab.attachProfPass == 1) {
        // The traveler's communication row is reached through the traveler, never the profile key.
        g.From().AddItem(QStringLiteral("JOIN PROFILEPASSENGER %2 ON %1.PROFILENO=%2.PROFILE_LINKNO").arg(p, pp));
        // All three values go into a single arg call, which replaces the markers in one pass.
        // Chained calls could replace a "%1" that came from a search text inside the sub-select.
        g.From().AddItem(QStringLiteral("JOIN COMMUNICATION %2 ON %1.PASSENGER_LINKNO=%2.PASSENGER_LINKNO AND "
                                        "%2.COMMNO=(%3)")
                             .arg(pp, c, travelerSubSelect(first)));
    } else {
        g.From().AddItem(QStringLiteral("JOIN COMMUNICATION %2 ON %1.PROFILENO=%2.PROFILE_LINKNO AND %2.COMMNO=(%3)")
                             .arg(p, c, profileSubSelect(first)));
    }
    g.Where().AddItem(c + QStringLiteral(".COMMNO+0>0"));
    return true;
}
