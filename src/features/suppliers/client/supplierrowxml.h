#pragma once

#include <QString>

struct TPnrRescard;

/**
 * The booking answers of VAX, CSA, TGI and eZforex: reservation rows named
 * after the res card tables (RESCARDRESERVATION with its RESCARDPROVIDER,
 * RESCARDSEGMENT and RESCARDAMOUNT children, taken at any depth in document
 * order). Each reader fills `Rescard`, which the caller creates empty, and
 * answers false when the text has no root element (nothing is added then) or
 * when the vendor search of the last row was cancelled; true otherwise. With
 * no row there is one empty reservation. A copy of the text is kept
 * (SaveBookingXmlCopy). A TGI date or a CSA coverage amount that is not a
 * number throws TidewireXmlError.
 */
namespace TidewireFuncs {

/// VAX vacation packages: one reservation for every row; providers read by type, one per segment.
bool ReadVAXXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo);
/// CSA travel protection: one provider per row with the coverage lines as its invoice remarks.
bool ReadCSAXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor, qint64 ProviderNo);
/// TGI travel insurance (provider 11): the RESCARD element of the answer page, month/day/year dates.
bool ReadTGIPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor);
/// eZforex foreign currency (provider 12): a miscellaneous reservation with the currencies as items.
bool ReadEzforexXml(TPnrRescard &Rescard, const QString &XML, bool MatchVendor);

} // namespace TidewireFuncs
