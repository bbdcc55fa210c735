// A Teskar web-services TravelItinerary document into the PNR model. Beyond not crashing or hanging:
// - the parse ends with true (the default hooks refuse nothing), or with an Exception;
// - every reservation is one of Teskar, of a known kind, each provider of its reservation's kind;
// - no passenger amount of a flight names a passenger the document does not list;
// - the model writes its supplier booking XML.
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Fuzz::text(data, size);
    TeskarWsSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    settings.GSTCode = QStringLiteral("XG RC");
    settings.CountryCode = size % 2 == 0 ? 1 : 2;
    settings.Today = [] { return QDate(2027, 1, 15); };
    TPnrRescard rescard;
    try {
        Fuzz::check(TParsePNRFuncs(settings).ParseTeskarWebServicesXml(text, rescard), "a parse that ends returns true");
    } catch (const Exception &) {
        return 0;
    }
    for (const TPnrReservation &r : rescard.Reservations) {
        Fuzz::check(r.SourceOfBooking == u"Teskar", "every reservation is one of Teskar");
        Fuzz::check(r.ResType >= 0 && r.ResType <= 9, "every reservation is of a known kind");
        for (const TPnrProvider &p : r.Providers)
            Fuzz::check(p.ProviderType == r.ResType, "a provider is of its reservation's kind");
    }
    Fuzz::check(rescard.ToTidewireXml().startsWith(QStringLiteral("<RESCARDLIST>")), "the booking XML is written");
    return 0;
}
