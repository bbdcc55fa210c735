#include "features/pnrimport/server/tdmserverteskarpnr.h"

#include "features/pnrimport/server/teskarpnrmethods.h"
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>

namespace {

std::mutex readerLock;
TdmServerTeskarPNR::GetReservationReader &registeredReader()
{
    static TdmServerTeskarPNR::GetReservationReader reader;
    return reader;
}

std::atomic<qsizetype> maxDocumentBytes{TeskarWsSettings().MaxDocumentBytes};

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
    GetReservationReader reader;
    {
        const std::lock_guard lock(readerLock);
        reader = registeredReader();
    }
    if (!reader)
        throw Exception(QCoreApplication::translate("TdmServerTeskarPNR", "The GetReservation reader is not available."));
    TPnrRescard rescard;
    reader(ItinXML, settingsOf(Tax1Code, Tax2Code, Tax3Code, Tax4Code, GSTCode, CountryCode), rescard);
    return rescard.ToTidewireXml();
}

void TdmServerTeskarPNR::SetGetReservationReader(GetReservationReader reader)
{
    const std::lock_guard lock(readerLock);
    registeredReader() = std::move(reader);
}

void TdmServerTeskarPNR::SetMaxDocumentBytes(qsizetype bytes)
{
    maxDocumentBytes.store(bytes);
}

qsizetype TdmServerTeskarPNR::MaxDocumentBytes()
{
    return maxDocumentBytes.load();
}
