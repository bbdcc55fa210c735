#pragma once

#include <QString>

struct TPnrRescard;

namespace TidewireFuncs {

/**
 * The confirmation pages of two airline agent sites, read line by line by
 * their markers and line offsets into one air reservation with its
 * travelers, one provider per flight and the fares. False for an empty page
 * (nothing added) or when the vendor search was cancelled. A number of
 * travelers that is not a whole number throws TidewireXmlError.
 */
bool ReadSouthwestPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor, qint64 ProviderNo);
bool ReadNorthwestPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor, qint64 ProviderNo);

} // namespace TidewireFuncs
