#include "features/pnrimport/client/pnrimportclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrimport/client/tdmlocalteskarpnr.h"
#include "features/pnrimport/client/teskargetreservation.h"
#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/pnrimport/server/tparsepnrfuncs.h"

void RegisterPnrImportClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TdmLocalTeskarPNR>();
    TdmServerTeskarPNR::SetGetReservationReader(
        [](const QString &itinXml, const TeskarWsSettings &ws, TPnrRescard &rescard) {
            TeskarParseSettings settings;
            settings.Tax1Code = ws.Tax1Code;
            settings.Tax2Code = ws.Tax2Code;
            settings.Tax3Code = ws.Tax3Code;
            settings.Tax4Code = ws.Tax4Code;
            settings.GSTCode = ws.GSTCode;
            settings.CountryCode = ws.CountryCode;
            settings.DefaultInvOutOfKSP = false;
            TeskarGetReservation(settings).ParseGetReservationXML(itinXml, rescard);
        });
}
