#pragma once

#include <QString>

#include <optional>

class TBaseDatabaseDataModule;

/**
 * The read rights of the logged-in user, asked by every module that loads
 * one record by its key, so that a load answers exactly what the queries
 * over the same kind of record would let the user see. Each raises
 * EViewPermissionException ("No permission to view profiles." and the
 * like) on refusal.
 *
 * This program's logins (app type 2000) are judged by their rights per
 * kind of record; the back-office product's (app type 1) by its levels; any
 * other caller must be a database administrator (authorization 2).
 */
namespace ReadRights {

/// Whether the caller may view profiles at all (the test requireProfiles refuses by).
bool mayReadProfiles(TBaseDatabaseDataModule &session);
/// Before a profile is read: whether the caller may view profiles at all.
void requireProfiles(TBaseDatabaseDataModule &session);
/**
 * Once the profile is read: the read right on its type, the bar on type
 * Other ("No permissions to view profiles of type Other") and, for a user
 * who may see own profiles only, its primary agent (types I and C; none is
 * allowed) or its own number (type A) ("You do not have permission to view
 * this Profile."). `primaryAgent` is 0 when the profile has none.
 */
void requireProfile(TBaseDatabaseDataModule &session, const QString &profileType, qint64 primaryAgent,
                    qint64 profileNo);
/**
 * requireProfiles and, for the profile `profileNo` of the session's agency
 * as stored, requireProfile; answers whether the agency has that profile
 * (none found: nothing refused but the first check).
 */
bool requireStoredProfile(TBaseDatabaseDataModule &session, qint64 profileNo);
/**
 * Before a list of profiles is read: requireProfiles, then the condition on
 * the profile table of `alias` that keeps the kinds of profile the login
 * may read (its type, a vendor that is only a service provider counting as
 * "S"); empty when every kind may be read. A login that may read no kind is
 * refused with "No permission to view profiles.".
 */
QString readableProfilesCondition(TBaseDatabaseDataModule &session, const QString &alias);
/**
 * The condition on the profile table of `alias` that keeps the kinds of
 * profile whose names the login may read, without refusing: empty when
 * every kind may be read, one that no row meets when none may. For the
 * lists of other records that show a profile's name beside their own.
 */
QString readableProfileNamesCondition(TBaseDatabaseDataModule &session, const QString &alias);
/// Whether the login may read res cards (the test requireResCards refuses by).
bool mayReadResCards(TBaseDatabaseDataModule &session);
/// Before a res card (or a part of one) is read.
void requireResCards(TBaseDatabaseDataModule &session);
/**
 * Once the res card is read: a login of this program limited to some
 * branches may not see a res card of another branch ("You do not have
 * permission to view this Res Card"); a res card without a branch (`branch`
 * empty) passes.
 */
void requireResCardBranch(TBaseDatabaseDataModule &session, std::optional<qint64> branch);
/**
 * requireResCardBranch for the res card `recNo` of the session's agency as
 * stored when `table` is "RESCARD", or for the res card of the reservation
 * `recNo` otherwise; nothing is refused when no such record is stored.
 */
void requireStoredResCardBranch(TBaseDatabaseDataModule &session, const QString &table, qint64 recNo);
/**
 * Before an invoice (or a booking) is read: under app type 1 invoice level 3
 * (no access) is refused, under any app type other than 1 and 2000 all but
 * an administrator; "No permission to view invoices.".
 */
void requireInvoices(TBaseDatabaseDataModule &session);
/**
 * Before a payment is read: under app type 1 payment level 3 is refused,
 * under any app type other than 1 and 2000 all but the database
 * administrator (authorization 2); "No permission to view payments.".
 */
void requirePayments(TBaseDatabaseDataModule &session);
/// Before an activity is read: whether the caller may view activities at all.
void requireActivities(TBaseDatabaseDataModule &session);
/// Once the activity is read: the read right on its type (0 reminder, 1 note, 2 mailer).
void requireActivity(TBaseDatabaseDataModule &session, qint64 actType);
/**
 * Before a list of activities is read: requireActivities, then the
 * condition on the activity table of `alias` that keeps the types the login
 * may read; empty when every type may be read. A login that may read no
 * type is refused with "No permission to view activities.".
 */
QString readableActivitiesCondition(TBaseDatabaseDataModule &session, const QString &alias);

} // namespace ReadRights
