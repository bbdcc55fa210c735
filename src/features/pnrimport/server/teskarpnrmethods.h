#pragma once

#include "remote/remotemethodcatalogue.h"

/// The web-services PNR reader's module, reached by its proxy; no workstation's server hosts it yet.
namespace TeskarPnrMethods {

inline constexpr const char *Class = "TdmServerTeskarPNR";

inline const RemoteClassDeclaration TdmServerTeskarPNRRemoteClass{{
    .serverModule = "TdmServerTeskarPNR",
    .clientModule = "TdmLocalTeskarPNR",
    .clientBase = "TDMBaseLocalDatasnap",
    .sharedSet = "TdmBaseDataSnap"}};

inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class,
     .name = "ParseTeskarWebServicesXmlToTidewireXml",
     .params = "ItinXML: string; Tax1Code: WideString; Tax2Code: WideString; Tax3Code: WideString; "
               "Tax4Code: WideString; GSTCode: WideString; CountryCode: SmallInt",
     .result = "string"},
    {.owner = Class,
     .name = "ParseTeskarGetReservationXmlToTidewireXml",
     .params = "ItinXML: string; Tax1Code: WideString; Tax2Code: WideString; Tax3Code: WideString; "
               "Tax4Code: WideString; GSTCode: WideString; CountryCode: SmallInt",
     .result = "string"},
};

} // namespace TeskarPnrMethods
