#pragma once

#include <QString>

class TColItem;
class TdmProfileClient;
class TMoreFieldsCats;

/**
 * The "Exchange with" changes of global modify: two columns of one table swap
 * their values in each profile. An empty text facing a null stays as it is.
 */
namespace ProfileExchange {

/// The refusal of a pair, empty when the pair may run ("Exchange With field is required." ...).
QString ValidateExchange(const TColItem *first, const TColItem *second);
/// The refusal of two more-field categories whose format type or maximum length differ; empty when they may.
QString CanExchangeMoreFields(const TColItem &first, const TColItem &second, const TMoreFieldsCats &categories);

/// Swaps two profile columns; RATE1 only on vendors. Answers whether the profile is to be saved.
bool ExchangeProfileFields(TdmProfileClient &profile, const QString &first, const QString &second);
/// Swaps the values of more-field categories `a` and `b` on types I, C and A.
bool ExchangeMoreFields(TdmProfileClient &profile, int a, int b);
/// Swaps the additional name with `field` of the primary address.
bool ExchangeAdditionalNameWithAddress(TdmProfileClient &profile, const QString &field);
/// Swaps two columns of the first address of `addressType`.
bool ExchangeAddressFields(TdmProfileClient &profile, int addressType, const QString &first, const QString &second);

} // namespace ProfileExchange
