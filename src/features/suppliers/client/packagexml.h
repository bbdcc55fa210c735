#pragma once

#include <QString>

struct TPnrRescard;

namespace TidewireFuncs {

/**
 * A QIXO confirmation page (escaped XML, provider 13): one air reservation
 * per MAININFO with the document's passengers and its outbound and inbound
 * flights, then one service-fee reservation holding the agency's markup and
 * commission. True when the service fee's vendor was found; false when the
 * unescaped text has no root element or no booking (nothing added then).
 */
bool ReadQIXOXml(TPnrRescard &Rescard, const QString &Page);

/**
 * An OTA package booking response (OTA_PkgBookRS): one tour reservation for
 * every PackageReservation, its cautions as remarks, its costing items as
 * itemized amounts, its travelers and one provider per flight and hotel
 * stay. False when the text has no root element (nothing added) or the
 * vendor search was cancelled; amounts read alike in every locale.
 */
bool ReadOTAPackageXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo);

} // namespace TidewireFuncs
