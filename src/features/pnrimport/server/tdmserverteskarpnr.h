#pragma once

#include "server/tdmbasedatasnap.h"

#include <QString>

/**
 * The Teskar PNR conversions a remote caller asks for: a web-services
 * TravelItinerary document, or a GetReservation answer, into supplier booking
 * XML. Each call reads into its own res card and parser, so calls of
 * different sessions share nothing. An empty document gives an empty answer.
 */
class TdmServerTeskarPNR : public TdmBaseDataSnap
{
public:
    QString ClassName() const override { return QStringLiteral("TdmServerTeskarPNR"); }

    QString ParseTeskarWebServicesXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                   const QString &Tax2Code, const QString &Tax3Code,
                                                   const QString &Tax4Code, const QString &GSTCode, int CountryCode);
    QString ParseTeskarGetReservationXmlToTidewireXml(const QString &ItinXML, const QString &Tax1Code,
                                                      const QString &Tax2Code, const QString &Tax3Code,
                                                      const QString &Tax4Code, const QString &GSTCode,
                                                      int CountryCode);

    // No request parameters and no statements of its own.
    QString GetParamAsString(const QString &) override { return {}; }
    qint32 GetParamAsInteger(const QString &) override { return 0; }
    qint64 GetParamAsLargeInt(const QString &) override { return 0; }
    QDateTime GetParamAsDate(const QString &) override { return {}; }
    bool GetParamAsBoolean(const QString &) override { return false; }
    double GetParamAsFloat(const QString &) override { return 0; }
    bool ParamIsNull(const QString &) override { return true; }
    QString ExpandSQLMacros(const QString &sql) override { return sql; }

    /// The largest document either conversion reads, in bytes (DefaultMaxTeskarDocumentBytes unless set).
    static void SetMaxDocumentBytes(qsizetype bytes);
    static qsizetype MaxDocumentBytes();
};
