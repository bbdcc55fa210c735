#pragma once

#include <QString>

/**
 * The condition that the card of alias C belongs to the profile `profileKey`
 * or to one of that profile's travelers, within the session's agency
 * (:AGENCY_LINKNO). `profileKey` is a column or a parameter name written by
 * the caller, never outside input.
 */
inline QString CardOfProfileOrTravelersCondition(const QString &profileKey)
{
    return QStringLiteral("(C.PROFILE_LINKNO=%1 or exists (select 1 from PROFILEPASSENGER P where "
                          "P.PASSENGER_LINKNO=C.PASSENGER_LINKNO and P.PROFILE_LINKNO=%1 and "
                          "P.AGENCY_LINKNO=:AGENCY_LINKNO))")
        .arg(profileKey);
}
