#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/// Client of the agency's city codes (TdmServerCityCode).
class TDMLocalCityCode : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalCityCode(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalCityCode"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerCityCode"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    // Cached descendants keep the server module and proxy of this class.
    QString GetServerModuleName() const override { return ServerModuleName(); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerCityCodeClient"); }

    /// The server's answer: the name of the first city with that code, any type.
    QString GetCityName(const QString &CityCode, const QString &CodeType);
    /// The server's answer: the province of the first Canadian city with that code.
    QString GetCityProvince(const QString &CityCode);
};
