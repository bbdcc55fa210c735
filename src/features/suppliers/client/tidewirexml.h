#pragma once

#include "platform/exception.h"

#include <QString>

class IConfirm;
class TdmCityClient;
class TNewRescardDefaults;
struct TPnrRescard;

/// A booking document whose required number (RESTYPE, PROVIDERTYPE, UDIDNO) is missing or not a number.
class TidewireXmlError : public Exception
{
public:
    using Exception::Exception;
};

namespace TidewireFuncs {

/**
 * Reads a supplier booking document (one RESCARD, alone or the first of a
 * RESCARDLIST) into `Rescard`, which the caller creates empty.
 *
 * `XML` is cut to that RESCARD in place. Element names are matched in upper
 * case; when the document spells its root "<rescard>" they are matched
 * whatever their case (values keep theirs). Amounts and rates read the
 * same in every locale. `DateOrder` is the date order when the document
 * names none (1 month first, 2 day first); `IsInsurance` reads such dates day
 * first too and keeps the reservation's own dates. `MatchVendor` looks each
 * reservation's vendor up through TidewireVendorResolver; without it the
 * vendor stays as read. `CityModule` (may be nullptr) names the cities given
 * by code only; `Defaults` tells which provider types print their address.
 * `Confirm` (may be nullptr) shows "Invalid Travel Category. Please contact
 * your Tide Wire provider." for a reservation type above 9.
 *
 * Answers false without reading anything when the text holds no complete,
 * well-formed RESCARD (or a DOCTYPE, or is too large); otherwise whether the
 * last reservation was accepted (true without reservations). Throws
 * TidewireXmlError for a missing or non-numeric RESTYPE, PROVIDERTYPE or
 * UDIDNO; what was read before stays in `Rescard`. A copy of every document
 * read is kept (SaveBookingXmlCopy).
 */
bool ReadTidewireXml(TPnrRescard &Rescard, QString &XML, bool MatchVendor, bool IsInsurance, qint64 ProviderNo,
                     int DateOrder, TdmCityClient *CityModule, const TNewRescardDefaults &Defaults,
                     IConfirm *Confirm = nullptr);

} // namespace TidewireFuncs
