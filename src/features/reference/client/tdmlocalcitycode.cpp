/*
 * Passes city name and province questions to the server module through the base's call and hands
 * back its answers, keeping none in this class.
 */
#include "features/reference/client/tdmlocalcitycode.h"

#include "features/reference/server/citycodemethods.h"

TDMLocalCityCode::TDMLocalCityCode(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalCityCode::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerCityCode>();
}

QString TDMLocalCityCode::GetCityName(const QString &CityCode, const QString &CodeType)
{
    // CodeType is passed on as given; what it affects is up to the server.
    return call(CityCodeMethods::GetCityName, CityCode, CodeType);
}

QString TDMLocalCityCode::GetCityProvince(const QString &CityCode)
{
    return call(CityCodeMethods::GetCityProvince, CityCode);
}
