/*
 * Turns a reservation document into booking XML in the same steps for both kinds: an empty input
 * returns at once, the size is checked, the settings are filled from the arguments, a parser fills
 * a local TPnrRescard, and ToTidewireXml writes it out. The size limit is the one value the calls
 * share, and it lives at file level. Errors raised on the way are not caught here, so the caller
 * gets either XML or an exception.
 */
#include "features/pnrimport/server/tdmserverteskarpnr.h"

#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/server/teskarpnrmethods.h"
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <atomic>

namespace {

// Atomic because the limit may be changed on one thread while another is converting a document.
std::atomic<qsizetype> maxDocumentBytes{DefaultMaxTeskarDocumentBytes};

/// Both conversions refuse a document above the one limit before reading any of it.
void refuseLargerThanLimit(const QString &document)
{
    // Loaded once, so the comparison and the number in the message agree even when the limit
    // changes in between.
    const qsizetype limit = maxDocumentBytes.load();
    // UTF-16 characters: a byte limit of the UTF-8 form is never below the character count.
    if (document.size() > limit)
        throw Exception(QCoreApplication::translate("TdmServerTeskarPNR", "The reservation document is larger than %1 bytes.")
                            .arg(limit));
}

TeskarWsSettings settingsOf(const QString &tax1, const QString &tax2, const QString &tax3, const QString &tax4,
                            const QString &gst, int countryCode)
{
    TeskarWsSettings settings;
    settings.Tax1Code = tax1;
    settings.Tax2Code = tax2;
    settings.Tax3Code = tax3;
    settings.Tax4Code = tax4;
    settings.GSTCode = gst;
    settings.CountryCode = countryCode;
    // The parser gets the limit too, from a load of its own after the check above.
    settings.MaxDocumentBytes = maxDocumentBytes.load();
    return settings;
}

} // namespace

QString TdmServerTeskarPNR::ParseTeskarWebServicesXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                                   const QString &Tax2Code, const QString &Tax3Code,
                                                                   const QString &Tax4Code, const QString &GSTCode,
                                                                   int CountryCode)
{
    if (ItinXML.isEmpty())
        return {};
    refuseLargerThanLimit(ItinXML);
    TPnrRescard rescard;
    TParsePNRFuncs parser(settingsOf(Tax1Code, Tax2Code, Tax3Code, Tax4Code, GSTCode, CountryCode));
    // A reservation a hook refused ends the parse; what was read before it is still answered.
    parser.ParseTeskarWebServicesXml(ItinXML, rescard);
    return rescard.ToTidewireXml();
}

QString TdmServerTeskarPNR::ParseTeskarGetReservationXmlToTidewireXml(const QString &ItinXML,
                                                                      const QString &Tax1Code,
                                                                      const QString &Tax2Code,
                                                                      const QString &Tax3Code,
                                                                      const QString &Tax4Code,
                                                                      const QString &GSTCode, int CountryCode)
{
    if (ItinXML.isEmpty())
        return {};
    refuseLargerThanLimit(ItinXML);
    TeskarParseSettings settings;
    settings.Tax1Code = Tax1Code;
    settings.Tax2Code = Tax2Code;
    settings.Tax3Code = Tax3Code;
    settings.Tax4Code = Tax4Code;
    settings.GSTCode = GSTCode;
    settings.CountryCode = CountryCode;
    // With false, NewReservation marks its reservations "N" in InvoiceOutsideKSP.
    settings.DefaultInvOutOfKSP = false;
    TPnrRescard rescard;
    // An unreadable document, or one with another root element, raises here, so ToTidewireXml is
    // not reached.
    TeskarGetReservation(settings).ParseGetReservationXML(ItinXML, rescard);
    return rescard.ToTidewireXml();
}

// Takes effect with the next load. There is no lower bound: 0 makes both conversions refuse every
// document that is not empty.
void TdmServerTeskarPNR::SetMaxDocumentBytes(qsizetype bytes)
{
    maxDocumentBytes.store(bytes);
}

qsizetype TdmServerTeskarPNR::MaxDocumentBytes()
{
    return maxDocumentBytes.load();
}
