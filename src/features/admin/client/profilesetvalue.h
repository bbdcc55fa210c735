#pragma once

#include "features/admin/client/globalmodifyrecords.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <optional>

class TdmProfileClient;

/**
 * The "Set Value" changes of global modify on one loaded profile. Each answers
 * whether it changed the profile; the run saves the profile when it did and
 * counts it as modified, else as skipped. The stamps of a saved profile are
 * the server's.
 */
namespace ProfileSetValue {


/**
 * Writes `value` into column `field` of the profile row, or of the traveler
 * row of `step` for PROFILEPASSENGER and PASSENGER columns. An invalid
 * `value` (an empty editor) is no change; a null one clears the column.
 * RATE1 is a whole number of hundredths and is set on vendor profiles only.
 * A market-as segment (SEG_LINKNO2) is written with the database's edition
 * `privateLabelNo` in PRIVLABEL_LINKNO2.
 */
bool SetProfOrTravelerField(TdmProfileClient &profile, const RecordStep &step, const QString &table,
                            const QString &field, const QVariant &value, qint64 privateLabelNo = 0);
/// Writes `value` (also an empty one) into the more field of category `category`; never on types V, S and O.
bool SetProfMoreField(TdmProfileClient &profile, int category, const QString &value);
/// Writes `value` into `field` of the first address of type `addressType`.
bool SetProfAddressField(TdmProfileClient &profile, int addressType, const QString &field, const QString &value);
/// Replaces the country (or area) code of the profile's first primary communication of `commType`.
bool SetPrimaryPhoneCode(TdmProfileClient &profile, int commType, bool countryCode, const QString &code);
/**
 * Sets the marketing permission `choice` (0 primary Yes, 1 primary No, 2 all
 * Yes, 3 all No, 4 all with the travelers' Yes, 5 No) on the communications
 * of `commType`, or on the addresses when `commType` is 0.
 */
bool SetMarketingPermission(TdmProfileClient &profile, int commType, int choice);
/// The vendor's travel categories become those of `checked` (position i is category i + 1); other types are skipped.
bool SetVendorTravelCategories(TdmProfileClient &profile, const QList<bool> &checked);

/// The marketing permission choices of a kind ("Phone", "FAX", "E-mail" or "Address").
QStringList PermitMarkItems(const QString &kind, bool withTravelers);

/// "12.5" or "12,50" as 1250; nullopt for a text that is not an amount of at most two decimals.
std::optional<qint64> HundredthsOf(const QString &text);

} // namespace ProfileSetValue
