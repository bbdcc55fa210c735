/*
 * Passes Teskar conversion requests on to the server module and does no parsing itself. The two
 * typed methods hand their arguments to the inherited call function together with the descriptor
 * of the remote method. The JSON dispatcher finds a conversion by name, unpacks its parameters and
 * runs the same typed method, so both ways in share one path.
 */
#include "features/pnrimport/client/tdmlocalteskarpnr.h"

#include "data/json/jsonutils.h"
#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/pnrimport/server/teskarpnrmethods.h"
#include "remote/remotewire.h"

TdmLocalTeskarPNR::TdmLocalTeskarPNR(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

TdmLocalTeskarPNR::~TdmLocalTeskarPNR() = default;

// Each call builds a new server module, which the caller then owns.
std::unique_ptr<TdmBaseDataSnap> TdmLocalTeskarPNR::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerTeskarPNR>();
}

QString TdmLocalTeskarPNR::ParseTeskarWebServicesXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                                  const QString &Tax2Code, const QString &Tax3Code,
                                                                  const QString &Tax4Code, const QString &GSTCode,
                                                                  int CountryCode)
{
    // The arguments go over in the order of the parameter list. The first six have the same type,
    // so the compiler would not notice two swapped tax codes.
    return call(TeskarPnrMethods::ParseTeskarWebServicesXmlToTidewireXml, ItinXML, Tax1Code, Tax2Code, Tax3Code,
                Tax4Code, GSTCode, CountryCode);
}

QString TdmLocalTeskarPNR::ParseTeskarGetReservationXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                                     const QString &Tax2Code,
                                                                     const QString &Tax3Code,
                                                                     const QString &Tax4Code,
                                                                     const QString &GSTCode, int CountryCode)
{
    return call(TeskarPnrMethods::ParseTeskarGetReservationXmlToTidewireXml, ItinXML, Tax1Code, Tax2Code, Tax3Code,
                Tax4Code, GSTCode, CountryCode);
}

std::optional<JsonObject> TdmLocalTeskarPNR::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                              QString &ResultParamName, bool &Handled,
                                                              const QString &PathInfo)
{
    // The path plays no part in choosing the conversion.
    Q_UNUSED(PathInfo);
    namespace TM = TeskarPnrMethods;
    using Conversion = QString (TdmLocalTeskarPNR::*)(const QString &, const QString &, const QString &,
                                                     const QString &, const QString &, const QString &, int);
    // The names come from the same descriptors the typed methods use, so the two cannot drift
    // apart. A further conversion with this signature needs only another row; one with other
    // parameters does not fit the table.
    const std::pair<const char *, Conversion> conversions[] = {
        {TM::ParseTeskarWebServicesXmlToTidewireXml.requestName(),
         &TdmLocalTeskarPNR::ParseTeskarWebServicesXmlToTidewireXml},
        {TM::ParseTeskarGetReservationXmlToTidewireXml.requestName(),
         &TdmLocalTeskarPNR::ParseTeskarGetReservationXmlToTidewireXml},
    };
    // Cleared first, so an unknown name runs through the loop and returns no answer with the flag
    // false. `ResultParamName` is then left as the caller passed it.
    Handled = false;
    for (const auto &[name, conversion] : conversions) {
        if (MethodName.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            continue;
        Handled = true;
        const auto text = [&RESTParams](const char *key) {
            return GetJSONPairValueAsString(RESTParams, QLatin1String(key), true);
        };
        const int country = int(GetJSONPairValueAsInteger(RESTParams, QStringLiteral("countryCode"), true));
        // The member pointer calls the typed method on this object, with the texts in the order of
        // its parameters.
        const QString result = (this->*conversion)(text("itinXML"), text("tax1Code"), text("tax2Code"),
                                                   text("tax3Code"), text("tax4Code"), text("GSTCode"), country);
        // The caller gets the same name that serves as the key in the answer, so it can find the
        // result there.
        ResultParamName = QStringLiteral("value");
        JsonObject answer;
        answer.append(ResultParamName, RemoteWire<QString>::toJson(result));
        return answer;
    }
    return std::nullopt;
}
