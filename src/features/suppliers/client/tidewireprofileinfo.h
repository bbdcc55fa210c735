#pragma once

#include "features/suppliers/client/tidewirerequests.h"
#include "features/suppliers/client/tidewiresummary.h"

#include <QString>

/// The traveler lists of the travel-protection post, each a comma-separated text.
struct TidewireTravelerLists
{
    QString ARFirstName;
    QString ARLastName;
    QString ARMiddleName;
    QString ARGender;
    QString ARDOB;
    QString AREmail;
    QString ARAddress;
    QString ARCity;
    QString ARState;
    QString ARZip;
    QString ARCountryCd;
    QString ARPhone;
    QString ARFax;
    QString ARRelation;
};

/**
 * What the ticked nodes of the selection trees give the provider posts: the
 * collected profile data, the traveler count, the travel-protection traveler
 * lists and the finishing pass of a traveler block.
 */
namespace TidewireProfileInfo {

/**
 * The profile data of the ticked profile lines (a later line of a kind
 * overwrites an earlier one) and the branch's phone and fax when the profile
 * gave none.
 */
TidewireRequests::TProfileInfo CollectProfileInfo(const TidewireSelectionTrees &Trees);

/// The ticked travelers.
int CountTravelers(const TidewireSelectionTrees &Trees);

/**
 * The travel-protection lists of the ticked travelers; the first traveler's
 * phone, fax, e-mail and card go into `Profile`, whose address starts the
 * address lists.
 */
TidewireTravelerLists BuildAdditionalTravelerLists(const TidewireSelectionTrees &Trees,
                                                   TidewireRequests::TProfileInfo &Profile);

/**
 * `Text` with every traveler token no ticked line filled emptied; the first
 * or primary traveler's phone, fax and e-mail from `Profile` (URL-encoded,
 * {TPaxNonURLEmail} raw); the QIXO defaults. Program and billing address
 * tokens stay.
 */
QString FinishTravelerBlock(QString Text, bool First, bool Primary, const TidewireRequests::TProfileInfo &Profile);

} // namespace TidewireProfileInfo
