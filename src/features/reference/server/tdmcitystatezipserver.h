#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// Postal codes with their city, state and country (CityStateZip), one list for every agency; all rows, unordered.
class TdmCityStateZipServer : public LookupProviderServer
{
public:
    TdmCityStateZipServer();
};
