#include "features/merge/server/tdmmergelabelserver.h"

#include "data/columnname.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"
#include "server/readrights.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

const ColumnName LabelMonthColumns[] = {ProfilesTables::AddrInstanceCols::JAN1, ProfilesTables::AddrInstanceCols::FEB2,
                                   ProfilesTables::AddrInstanceCols::MAR3, ProfilesTables::AddrInstanceCols::APR4,
                                   ProfilesTables::AddrInstanceCols::MAY5, ProfilesTables::AddrInstanceCols::JUN6,
                                   ProfilesTables::AddrInstanceCols::JUL7, ProfilesTables::AddrInstanceCols::AUG8,
                                   ProfilesTables::AddrInstanceCols::SEP9, ProfilesTables::AddrInstanceCols::OCT10,
                                   ProfilesTables::AddrInstanceCols::NOV11, ProfilesTables::AddrInstanceCols::DEC12};
const char *const LabelAddressColumns[] = {"ADDRESS1", "ADDRESS2", "APTSUITE", "CITY", "STATE", "ZIP", "COUNTRY"};
const char *const LabelTravelerColumns[] = {"FAMEMPADDR1", "FAMEMPADDR2", "FAMEMPSUITE", "FAMEMPCITY",
                                            "FAMEMPSTATE", "FAMEMPZIP", "FAMEMPCOUNTRY"};
// The label query's own traveler table, when the manager's query has none.
const QString LabelOwnTravelerAlias = QStringLiteral("LABPASS");

QString labelRefused(const char *what)
{
    return QCoreApplication::translate("TdmMergeLabelServer", what);
}

// The sort key of `code` and whether the rows are ordered by it.
QString labelSortKey(int code, bool travelers, const QString &address, const QString &traveler, bool &ordered)
{
    struct Key
    {
        QString column;
        int length;
    };
    const Key keys[] = {{QStringLiteral("P.NAME"), 80},
                        {QStringLiteral("P.FIRSTNAME"), 30},
                        {QStringLiteral("P.LASTNAME"), 50},
                        {address.arg(QStringLiteral("CITY")), 80},
                        {address.arg(QStringLiteral("STATE")), 30},
                        {address.arg(QStringLiteral("ZIP")), 12},
                        {address.arg(QStringLiteral("COUNTRY")), 80},
                        {traveler + QStringLiteral(".FIRSTNAME"), 50},
                        {traveler + QStringLiteral(".LASTNAME"), 30}};
    ordered = code >= 0 && code <= 8 && (code < 7 || travelers);
    if (!ordered)
        return QStringLiteral("1");
    return QStringLiteral("CAST(TRIM(LEADING FROM %1) AS VARCHAR(%2))").arg(keys[code].column).arg(keys[code].length);
}

// Whether a union part of the manager's query joins PROFILEPASSENGER under PP.
bool joinsProfilePassengerAsPP(const QStringList &maskedPart)
{
    for (const QString &line : maskedPart) {
        const QStringList words = MergeSqlText::Words(line);
        const qsizetype at = words.indexOf(QLatin1String("PROFILEPASSENGER"));
        if (at >= 0 && at + 1 < words.size() && words.at(at + 1) == u"PP")
            return true;
    }
    return false;
}

} // namespace

struct TdmMergeLabelServer::Shape
{
    bool seasonal = false;
    int kind = 1;
    QString month;
    bool travelers = false;
    bool phone = false;
    bool fax = false;
    bool email = false;
    bool marketing = false;
    /// The traveler table's alias, and whether the manager's query joins it (and its PROFILEPASSENGER PP).
    QString alias = LabelOwnTravelerAlias;
    bool ownTraveler = false;
    bool ownLink = false;
    /// An address column of the label ("%1" the column's name).
    QString address;
    QString sortKey;
    bool ordered = false;
};

TdmMergeLabelServer::Shape TdmMergeLabelServer::shape(const TravelerSource &traveler)
{
    static const QStringList addressKinds{"0", "1", "2", "3", "5"};
    if (!addressKinds.contains(m_addrType))
        throw Exception(labelRefused("Unknown label address kind."));
    Shape s;
    s.seasonal = m_addrType == u'0';
    s.kind = s.seasonal ? 1 : m_addrType.toInt();
    if (s.seasonal) {
        if (std::find_if(std::begin(LabelMonthColumns), std::end(LabelMonthColumns),
                         [this](ColumnName name) { return m_addrMonth == QStringView(name); })
            == std::end(LabelMonthColumns))
            throw Exception(labelRefused("Unknown label month."));
        s.month = m_addrMonth;
    }
    s.travelers = WithTrvlr();
    s.phone = WithPhone();
    s.fax = WithFax();
    s.email = WithEmail();
    s.marketing = IncMarkPermitOnly();
    if (traveler.own) {
        s.alias = traveler.alias;
        s.ownTraveler = true;
    }
    // A secondary address in effect this month stands in for the primary one.
    s.address = s.seasonal
        ? QStringLiteral("CASE WHEN SECLABADDR.ADDRESSNO IS NULL THEN LABADDR.%1 ELSE SECLABADDR.%1 END")
        : QStringLiteral("LABADDR.%1");
    s.sortKey = labelSortKey(SortBy(), s.travelers, s.address, s.alias, s.ordered);
    return s;
}

QStringList TdmMergeLabelServer::selectLines(const Shape &s)
{
    const QString &t = s.alias;
    QStringList select{QStringLiteral("SELECT DISTINCT UPPER(") + s.sortKey + QStringLiteral(") SORTBYCOL"),
                       QStringLiteral("P.NAMEUPPER, P.PROFILENO, P.PROFILETYPE_LINKCODE, P.NAME, P.FIRSTNAME, "
                                      "P.MIDDLEINIT, P.LASTNAME, P.COURTESYTITLE, P.SALUTATION"),
                       QStringLiteral("LABAGENTPREF.NAME AGENTNAME, P.ADDITIONALNAME")};
    for (const char *column : LabelAddressColumns)
        select << s.address.arg(QLatin1String(column)) + u' ' + QLatin1String(column);
    select << QStringLiteral("P.TITLE, P.INTERFACEID, P.CREATIONDATE");
    // Every row has every column; what the layout does not ask for stays empty.
    const auto column = [](bool wanted, const QString &source, const char *name) {
        const QLatin1String field(name);
        const bool key = field == QLatin1String("PASSENGERNO") || field.startsWith(QLatin1String("COMMNO"));
        return (wanted ? source : QStringLiteral("CAST(NULL AS %1)").arg(key ? "BIGINT" : "VARCHAR(1)")) + u' '
            + QLatin1String(name);
    };
    const bool link = s.travelers && (!s.ownTraveler || s.ownLink);
    select << column(s.travelers, t + QStringLiteral(".PASSENGERNO"), "PASSENGERNO")
           << column(s.travelers, t + QStringLiteral(".COURTESYTITLE"), "FAMEMPCTITLE")
           << column(s.travelers, t + QStringLiteral(".LASTNAME"), "FAMEMPLASTNAME")
           << column(s.travelers, t + QStringLiteral(".FIRSTNAME"), "FAMEMPFIRSTNAME")
           << column(s.travelers, t + QStringLiteral(".MIDDLEINIT"), "FAMEMPMIDDLEINIT")
           << column(s.travelers, t + QStringLiteral(".SALUTATION"), "FAMEMPSALUTATION")
           << column(link, QStringLiteral("PP.DEPT"), "FAMEMPDEPARTMENT");
    for (int i = 0; i < 7; ++i)
        select << column(s.travelers, QStringLiteral("LABPASSADDR.") + QLatin1String(LabelAddressColumns[i]),
                         LabelTravelerColumns[i]);
    select << column(s.phone, QStringLiteral("LABPHONEPREFIX.COMMVALUE"), "PHONE")
           << column(s.fax, QStringLiteral("LABFAXPREFIX.COMMVALUE"), "FAX")
           << column(s.email, QStringLiteral("LABEMAILPROF.COMMNO"), "COMMNO1")
           << column(s.email, QStringLiteral("LABEMAILPROF.COMMVALUE"), "EMAIL1")
           << column(s.email && s.travelers, QStringLiteral("LABEMAILPASS.COMMNO"), "COMMNO2")
           << column(s.email && s.travelers, QStringLiteral("LABEMAILPASS.COMMVALUE"), "EMAIL2");
    select << s.address.arg(QStringLiteral("PERMITMARKET")) + QStringLiteral(" PERMITMARKET");
    for (qsizetype i = 0; i + 1 < select.size(); ++i)
        select[i] += u',';

    const auto permitted = [this, &s](const QString &alias) {
        return s.marketing ? QStringLiteral(" AND %1.PERMITMARKET = %2").arg(alias, Yes()) : QString();
    };
    QStringList sql = select;
    sql << QStringLiteral("FROM") << QStringLiteral("PROFILE P")
        << QStringLiteral("LEFT JOIN ADDRINSTANCE LABADDRINST ON LABADDRINST.PROFILE_LINKNO = P.PROFILENO "
                          "AND LABADDRINST.AGENCY_LINKNO = P.AGENCY_LINKNO AND LABADDRINST.ADDRTYPE_LINKNO = %1")
               .arg(s.kind)
        << QStringLiteral("LEFT JOIN ADDRESS LABADDR ON LABADDR.ADDRESSNO = LABADDRINST.ADDRESS_LINKNO "
                          "AND LABADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
            + permitted(QStringLiteral("LABADDR"));
    if (s.seasonal) {
        // The month column is one of the twelve fixed names shape() checked.
        sql << QStringLiteral("LEFT JOIN ADDRINSTANCE SECLABADDRINST ON SECLABADDRINST.PROFILE_LINKNO = P.PROFILENO "
                              "AND SECLABADDRINST.AGENCY_LINKNO = P.AGENCY_LINKNO AND SECLABADDRINST.ADDRTYPE_LINKNO = 4 "
                              "AND SECLABADDRINST.%1 = %2")
                   .arg(s.month, MonthMark())
            << QStringLiteral("LEFT JOIN ADDRESS SECLABADDR ON SECLABADDR.ADDRESSNO = SECLABADDRINST.ADDRESS_LINKNO "
                              "AND SECLABADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
                + permitted(QStringLiteral("SECLABADDR"));
    }
    sql << QStringLiteral("LEFT JOIN PROFILE LABAGENTPREF ON LABAGENTPREF.PROFILENO = P.PRIMARYAGENT_LINKNO "
                          "AND LABAGENTPREF.AGENCY_LINKNO = P.AGENCY_LINKNO");
    // The communications are reached by their owner's index; "+ 0" keeps the agency's index (all of its
    // communications) out of each probe.
    const auto communication = [&](const QString &alias, int type) {
        return QStringLiteral("LEFT JOIN COMMUNICATION %1 ON %1.PROFILE_LINKNO = P.PROFILENO AND %1.AGENCY_LINKNO + 0 = "
                              "P.AGENCY_LINKNO AND %1.COMMTYPE_LINKNO = %2 AND %1.ISPRIMARY = %3")
                   .arg(alias)
                   .arg(type)
                   .arg(Yes())
            + permitted(alias);
    };
    if (s.phone)
        sql << communication(QStringLiteral("LABPHONEPREFIX"), 2);
    if (s.fax)
        sql << communication(QStringLiteral("LABFAXPREFIX"), 1);
    if (s.email)
        sql << communication(QStringLiteral("LABEMAILPROF"), 3);
    if (s.travelers) {
        if (!s.ownTraveler) {
            sql << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO "
                                  "AND PP.AGENCY_LINKNO = P.AGENCY_LINKNO")
                << QStringLiteral("LEFT JOIN PASSENGER %1 ON %1.PASSENGERNO = PP.PASSENGER_LINKNO "
                                  "AND %1.AGENCY_LINKNO = P.AGENCY_LINKNO")
                       .arg(t);
        }
        sql << QStringLiteral("LEFT JOIN ADDRESS LABPASSADDR ON LABPASSADDR.ADDRESSNO = %1.ADDRESS_LINKNO "
                              "AND LABPASSADDR.AGENCY_LINKNO = P.AGENCY_LINKNO")
                       .arg(t)
                + permitted(QStringLiteral("LABPASSADDR"));
        if (s.email)
            sql << QStringLiteral("LEFT JOIN COMMUNICATION LABEMAILPASS ON LABEMAILPASS.PASSENGER_LINKNO = "
                                  "%1.PASSENGERNO AND LABEMAILPASS.AGENCY_LINKNO + 0 = P.AGENCY_LINKNO AND "
                                  "LABEMAILPASS.COMMTYPE_LINKNO = 3 AND LABEMAILPASS.ISPRIMARY = %2")
                           .arg(t, Yes())
                    + permitted(QStringLiteral("LABEMAILPASS"));
    }
    return sql;
}

QStringList TdmMergeLabelServer::conditions(const Shape &s)
{
    QStringList lines{AgencyCondition()};
    if (const QString readable = ReadRights::readableProfilesCondition(GetDatabaseDM(), QStringLiteral("P"));
        !readable.isEmpty())
        lines << u'(' + readable + u')';
    if (s.marketing)
        lines << s.address.arg(QStringLiteral("PERMITMARKET")) + QStringLiteral(" = ") + Yes();
    return lines;
}

bool TdmMergeLabelServer::byTravelerKeys(const Shape &s)
{
    return s.travelers && !PassengerKeyNoList().isEmpty();
}

// The cross-reference rows of the merge joined to their profiles (or travelers), read by their index from the
// report ID on; a condition over them would read them all again for every profile.
QString TdmMergeLabelServer::crossRefJoin(const Shape &s)
{
    const QString join = QStringLiteral("JOIN PROFILECROSSREF LABCROSSREF ON LABCROSSREF.LOGINNAME = ")
        + Bind(QStringLiteral("REPORTID"), ReportID()) + QStringLiteral(" AND LABCROSSREF.PROFILE_LINKNO = P.PROFILENO");
    return byTravelerKeys(s) ? join + QStringLiteral(" AND LABCROSSREF.PASSENGER_LINKNO = %1.PASSENGERNO").arg(s.alias)
                             : join;
}

void TdmMergeLabelServer::finish(QStringList &sql, const Shape &s, const MergeSqlText::MaskedQuery &masked)
{
    if (s.ordered)
        sql << QStringLiteral("ORDER BY 1");
    SetPrepared(sql, masked);
}

bool TdmMergeLabelServer::PrepareGetCurrentView()
{
    MergeQuery().close();
    ClearBound();
    QStringList sql;
    if (IsCurrentView() && CurrentQueryIsSql() && !UseCrossRef()) {
        // The manager's query itself chooses the profiles, each of its parts merged into a label part.
        const MergeSqlText::MaskedQuery masked = MergeSqlText::Mask(CurrentSQL());
        const QList<QStringList> parts = MergeSqlText::UnionParts(masked.lines);
        Shape last;
        for (const QStringList &part : parts) {
            if (!sql.isEmpty())
                sql << QStringLiteral("UNION");
            Shape s = shape(TravelerOf(part));
            s.ownLink = s.ownTraveler && joinsProfilePassengerAsPP(part);
            QStringList one = selectLines(s);
            one << QStringLiteral("WHERE") << conditions(s).join(QStringLiteral(" AND "));
            MergeManagerPart(one, part, true);
            sql << one;
            last = s;
        }
        finish(sql, last, masked);
        return true;
    }
    if (ProfileKeyNoList().isEmpty() && !UseCrossRef())
        return false;
    const Shape s = shape(TravelerSource{});
    sql = selectLines(s);
    QStringList where;
    if (UseCrossRef()) {
        sql << crossRefJoin(s);
    } else {
        for (qint64 profileNo : ProfileKeyNoList().keys()) {
            if (profileNo > 0)
                ReadRights::requireStoredProfile(GetDatabaseDM(), profileNo);
        }
        where << (byTravelerKeys(s) ? s.alias + QStringLiteral(".PASSENGERNO IN (") + PassengerKeyNoList().inList() + u')'
                                    : QStringLiteral("P.PROFILENO IN (") + ProfileKeyNoList().inList() + u')');
    }
    where << conditions(s);
    sql << QStringLiteral("WHERE") << where.takeFirst();
    for (const QString &condition : std::as_const(where))
        sql << QStringLiteral("AND ") + condition;
    finish(sql, s);
    return true;
}

void TdmMergeLabelServer::PrepareGetSelectedList(qint64 profNo, const QList<qint64> &passNoList)
{
    MergeQuery().close();
    ClearBound();
    ReadRights::requireStoredProfile(GetDatabaseDM(), profNo);
    const Shape s = shape(TravelerSource{});
    QStringList sql = selectLines(s);
    sql << QStringLiteral("WHERE") << QStringLiteral("P.PROFILENO = ") + Bind(QStringLiteral("LABELPROFILENO"), profNo);
    QStringList travelers;
    for (qint64 passNo : passNoList) {
        if (passNo > 0)
            travelers << QString::number(passNo);
    }
    if (s.travelers && !travelers.isEmpty())
        sql << QStringLiteral("AND %1.PASSENGERNO IN (%2)").arg(s.alias, travelers.join(u','));
    for (const QString &condition : conditions(s))
        sql << QStringLiteral("AND ") + condition;
    finish(sql, s);
}

void TdmMergeLabelServer::PrepareGetSelected(qint64 profNo, qint64 passNo)
{
    PrepareGetSelectedList(profNo, {passNo});
}
