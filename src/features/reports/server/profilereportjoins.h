#pragma once

#include <QString>
#include <QStringList>

/// The joins the profile report statements share, under their fixed aliases.
namespace ProfileReportJoins {

/// COMMTYPE_LINKNO of each kind of communication.
enum CommType { Fax = 1, Phone = 2, EMail = 3, Web = 4, SocialMedia = 5 };

/// The address instance `instanceAlias` of type `addressType` and its address `addressAlias`.
QStringList Address(const QString &instanceAlias, const QString &addressAlias, int addressType);
/// The profile's primary communication of `type` under `alias`.
QString ProfileComm(const QString &alias, int type);
/// The link to the profile's primary traveler (REPPRIMPASSPREF).
QString PrimaryTraveler();
/// The primary traveler's own primary communication of `type` under `alias`.
QString TravelerComm(const QString &alias, int type);
/// "<prefix>ADDRESS1" … of an address alias: ADDRESS1, ADDRESS2, CITY, STATE, ZIP, COUNTRY, APTSUITE (and DESCRIPTION).
QStringList AddressColumns(const QString &alias, const QString &namePrefix, bool withDescription);

} // namespace ProfileReportJoins
