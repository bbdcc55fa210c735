// A whole Teskar record loop over one PNR in the decoder's record text form.
// Beyond not crashing or hanging:
// - a text that is no PNR display makes no traveler and no reservation;
// - every air reservation lists its segments each ended by ";".
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/pnrimport/client/teskardecoder.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

namespace {

MemoryPnrLookups &lookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        t.cities = {{"DFW", "Dallas"}, {"ORD", "Chicago"}};
        t.vendors = {{"AA", {1, "AMERICAN", 700}}, {"ZE", {2, "HERTZ", 1000}}, {"XD", {3, "FEES", 0}}};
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
    TTeskarPNR importer(GdsHosts::Platform());
    importer.Rescard = &rescard;
    importer.Lookups = &lookups();
    importer.ImportFormLogLines = &log;
    importer.ErrorBox = [&errors](const QString &text) { errors << text; };
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextTeskarDecoder decoder;
    importer.DecodePNR(bytes, decoder);

    TextTeskarDecoder probe;
    QString id;
    const bool display = probe.AllocMsg(bytes) == 0 && probe.GetMsgID(id) == 0 && id == TextTeskarDecoder::PnrMessageId();
    if (!display) {
        Fuzz::check(rescard.Reservations.isEmpty() && rescard.Passengers.isEmpty(),
                    "a text that is no PNR display imports nothing");
    }
    for (const TPnrReservation &r : rescard.Reservations) {
        if (r.ResType == 0 && !r.SegmentNos.isEmpty()) {
            Fuzz::check(r.SegmentNos.endsWith(u';'), "every segment number ends with a semicolon");
        }
    }
    return 0;
}
