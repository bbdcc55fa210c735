/*
 * Builds the joins and address columns that profile report statements paste into their SQL. The
 * joins to a profile read alias P, so PROFILE P must come first, and TravelerComm reads the alias
 * that PrimaryTraveler brings in, so it must follow that join. All are outer joins: a profile
 * without a match stays, with null columns.
 */
#include "features/reports/server/profilereportjoins.h"

namespace ProfileReportJoins {

// The instance comes first because the address join reads its ADDRESS_LINKNO.
QStringList Address(const QString &instanceAlias, const QString &addressAlias, int addressType)
{
    return {QStringLiteral("LEFT JOIN ADDRINSTANCE %1 ON %1.PROFILE_LINKNO = P.PROFILENO AND %1.ADDRTYPE_LINKNO = %2")
                .arg(instanceAlias)
                .arg(addressType),
            QStringLiteral("LEFT JOIN ADDRESS %1 ON %1.ADDRESSNO = %2.ADDRESS_LINKNO").arg(addressAlias, instanceAlias)};
}

// Type and primary flag are tested in ON; in WHERE they would drop profiles without such a
// communication.
QString ProfileComm(const QString &alias, int type)
{
    return QStringLiteral("LEFT JOIN COMMUNICATION %1 ON %1.PROFILE_LINKNO = P.PROFILENO AND %1.COMMTYPE_LINKNO = %2 "
                          "AND %1.ISPRIMARY = 'Y'")
        .arg(alias)
        .arg(type);
}

QString PrimaryTraveler()
{
    return QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER REPPRIMPASSPREF ON REPPRIMPASSPREF.PROFILE_LINKNO = "
                          "P.PROFILENO AND REPPRIMPASSPREF.ISPRIMARY = 'Y'");
}

QString TravelerComm(const QString &alias, int type)
{
    // A profile without a traveler looks up no passenger (-1) rather than every row without one.
    return QStringLiteral("LEFT OUTER JOIN COMMUNICATION %1 ON %1.PASSENGER_LINKNO = "
                          "COALESCE(REPPRIMPASSPREF.PASSENGER_LINKNO, -1) "
                          "AND %1.COMMTYPE_LINKNO = %2 AND %1.ISPRIMARY = 'Y' AND %1.PROFILE_LINKNO IS NULL")
        .arg(alias)
        .arg(type);
}

// Alias A with prefix HOME gives "A.CITY HOMECITY", an empty prefix just "A.CITY". No commas are
// added; ProfileReportSql::Select can do that.
QStringList AddressColumns(const QString &alias, const QString &namePrefix, bool withDescription)
{
    QStringList names{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"), QStringLiteral("CITY"),
                      QStringLiteral("STATE"),    QStringLiteral("ZIP"),      QStringLiteral("COUNTRY"),
                      QStringLiteral("APTSUITE")};
    if (withDescription)
        names.append(QStringLiteral("DESCRIPTION"));
    QStringList columns;
    for (const QString &name : names) {
        QString column = alias + u'.' + name;
        if (!namePrefix.isEmpty())
            column += u' ' + namePrefix + name;
        columns.append(column);
    }
    return columns;
}

} // namespace ProfileReportJoins
