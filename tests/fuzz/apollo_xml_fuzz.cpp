// A whole Apollo/Galileo import of the Viewpoint documents. The input is split at form feeds into the
// PNR, the fare quote, the ticket document and the answer every detail query gets. Beyond not crashing
// or hanging:
// - the import ends with an answer, or with the conversion error of a number that is none;
// - a PNR that is no XML document reads nothing;
// - the record locator is the PNR's first "RecLoc";
// - every reservation made is one of Apollo/Galileo, or a service fee;
// - every air, hotel and car reservation has a passenger amount per traveler at least, unless a vendor
//   choice was cancelled.
#include "features/pnrimport/client/apolloimport.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/gdsxml.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

#include <QStringList>

namespace {

MemoryPnrLookups &apolloLookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        t.cities = {{"ORD", "Chicago"}, {"FRA", "Frankfurt"}};
        t.airlines = {{"UA", "United"}, {"LH", "Lufthansa"}};
        t.vendors = {{"UA", {1, "UNITED", 700}}, {"HI001234", {2, "HOLIDAY INN", 1000}}, {"2V", {3, "AMTRAK", 0}},
                     {"XD", {4, "SERVICE FEES", 0}}};
        t.cancelled = {"XX"};
        return t;
    }();
    tables.asked.clear();
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = Fuzz::text(data, size).split(u'\f');
    const auto part = [&parts](qsizetype k) { return k < parts.size() ? parts[k] : QString(); };
    TPnrRescard rescard;
    QStringList log;
    TApolloGalileoPNR importer(GdsHosts::Platform());
    importer.Rescard = &rescard;
    importer.Lookups = &apolloLookups();
    importer.EnableLog = true;
    importer.ImportFormLogLines = &log;
    importer.DElement1 = GdsXml::Parse(GdsXml::RemoveLineBreaks(part(0)));
    importer.FareElement = GdsXml::Parse(GdsXml::RemoveLineBreaks(part(1)));
    importer.TicketElement = GdsXml::Parse(GdsXml::RemoveLineBreaks(part(2)));
    const QString answer = part(3);
    if (!importer.DElement1) {
        Fuzz::check(!importer.ParsePNR(), "a PNR that is no XML document reads nothing");
        Fuzz::check(rescard.Reservations.isEmpty() && rescard.Passengers.isEmpty(), "nothing read without a PNR");
        return 0;
    }
    ApolloPnrReader reader(importer, *importer.DElement1, importer.FareElement.get(), importer.TicketElement.get(),
                           [&answer](const QString &, const QString &, const QString &) { return answer; });
    try {
        reader.Read();
    } catch (const Exception &) {
        return 0;
    }
    const QList<const GdsXmlElement *> locators = importer.DElement1->findAll(QStringLiteral("RecLoc"));
    const QString locator = importer.DElement1->name == u"RecLoc"
        ? importer.DElement1->text
        : (locators.isEmpty() ? QString() : locators.first()->text);
    Fuzz::check(rescard.RecordLocator == locator, "the record locator is the PNR's first RecLoc", rescard.RecordLocator);
    // A reservation whose vendor choice was cancelled stops before its passenger amounts.
    const bool cancelled = apolloLookups().asked.contains(QStringLiteral("XX"));
    for (const TPnrReservation &r : rescard.Reservations) {
        Fuzz::check(r.SourceOfBooking == u"Apollo/Galileo" || r.ResType == 8,
                    "every reservation is one of Apollo/Galileo or a service fee");
        if (r.ResType <= 2 && !cancelled)
            Fuzz::check(r.ResPassengerAmounts.count() >= rescard.Passengers.count(),
                        "a passenger amount per traveler");
    }
    return 0;
}
