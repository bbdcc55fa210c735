#pragma once

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/json/jsonvalue.h"

#include <QString>

#include <memory>
#include <optional>

/**
 * The client of the Teskar PNR conversions: a web-services TravelItinerary
 * document or a GetReservation answer into supplier booking XML, in process,
 * on the application server's channel or on the JSON path, asked again once
 * after a lost connection. Its JSON dispatcher answers the two conversions by
 * their JSON names (letter case ignored) with {"value": <xml>}.
 */
class TdmLocalTeskarPNR : public TDMBaseLocalDatasnap
{
public:
    explicit TdmLocalTeskarPNR(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmLocalTeskarPNR() override;

    QString ClassName() const override { return QStringLiteral("TdmLocalTeskarPNR"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerTeskarPNR"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    DataSet &GetMainQueryDataset() override { return m_noRows; }
    Params &GetParams() override { return m_noParams; }

    QString ParseTeskarWebServicesXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                   const QString &Tax2Code, const QString &Tax3Code,
                                                   const QString &Tax4Code, const QString &GSTCode, int CountryCode);
    QString ParseTeskarGetReservationXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                      const QString &Tax2Code, const QString &Tax3Code,
                                                      const QString &Tax4Code, const QString &GSTCode,
                                                      int CountryCode);

    /**
     * Answers a named JSON request: the two conversions, their parameters
     * read as the JSON path names them (a missing text empty, a missing
     * country 0). `Handled` is false, and nothing answered, for any other name.
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled, const QString &PathInfo = {});

private:
    DataSet m_noRows;
    Params m_noParams;
};
