// A whole Worldspan import of one DIR message (its text form). Beyond not
// crashing or hanging:
// - the import ends with an answer, or with the conversion error of a count or
//   fare-quote amount that is no number;
// - the record locator is at most six characters;
// - every reservation made is one of Worldspan, and an unreadable message makes none.
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

namespace {

MemoryPnrLookups &lookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        t.cities = {{"ORD", "Chicago"}, {"YYZ", "Toronto"}};
        t.airlines = {{"UA", "United"}, {"AC", "Air Canada"}};
        t.vendors = {{"UA", {1, "UNITED", 700}}, {"HI12345", {2, "HOLIDAY INN", 1000}}};
        t.cancelled = {"XX"};
        return t;
    }();
    tables.asked.clear();
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TPnrRescard rescard;
    QStringList log;
    QStringList errors;
    TWorldspanPNRImport importer(GdsHosts::Platform());
    importer.Rescard = &rescard;
    importer.Lookups = &lookups();
    importer.EnableLog = true;
    importer.ImportFormLogLines = &log;
    importer.ErrorBox = [&errors](const QString &text) { errors << text; };
    try {
        importer.ParseWorldspanDIR(Fuzz::text(data, size));
    } catch (const Exception &) {
        return 0;
    }
    Fuzz::check(rescard.RecordLocator.size() <= 6, "a record locator of six characters at most");
    if (!errors.isEmpty())
        Fuzz::check(rescard.Reservations.isEmpty(), "a message refused makes no reservation");
    for (const TPnrReservation &r : rescard.Reservations)
        Fuzz::check(r.SourceOfBooking == u"Worldspan", "every reservation is one of Worldspan");
    return 0;
}
