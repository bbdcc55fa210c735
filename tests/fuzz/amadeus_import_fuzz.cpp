// A whole Amadeus import over a replayed session: the input is a stored-fare
// display, a form feed, and the PNR in its text form. Every display the import
// asks for is answered with that display. Beyond not crashing or hanging:
// - the import ends with an answer, or with the failure of an element it must read;
// - every air reservation counts its passenger amounts as its travelers;
// - every reservation made is one of Amadeus, of a known type.
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

#include <QMap>
#include <QTemporaryDir>

namespace {

/// The import log goes into a documents folder of the run's own, never the user's.
void ownHome()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        return true;
    }();
    Q_UNUSED(set);
}

MemoryPnrLookups &lookups()
{
    static MemoryPnrLookups tables = [] {
        MemoryPnrLookups t;
        t.cities = {{"YYZ", "Toronto"}, {"FRA", "Frankfurt"}};
        t.airlines = {{"AC", "Air Canada"}, {"LH", "Lufthansa"}};
        t.vendors = {{"AC", {1, "AIR CANADA", 500}}, {"HIYYZ01", {2, "HOLIDAY INN", 1000}}};
        t.cancelled = {"XX"};
        return t;
    }();
    tables.asked.clear();
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ownHome();
    const QString input = Fuzz::text(data, size);
    const qsizetype split = input.indexOf(u'\f');
    const QString display = split < 0 ? QString() : input.left(split);
    const QString pnr = split < 0 ? input : input.mid(split + 1);
    QMap<QString, QString> screens;
    for (int n = 1; n <= 20; ++n)
        screens.insert(QStringLiteral("TQT/T") + QString::number(n), display);

    GdsHosts hosts = GdsHosts::Platform();
    hosts.amadeus = [&] { return std::make_unique<TextAmadeusHost>(pnr, screens); };
    TPnrRescard rescard;
    QStringList log;
    TAmadeusPNRImport importer(hosts);
    importer.Rescard = &rescard;
    importer.Lookups = &lookups();
    importer.EnableLog = true;
    importer.ImportFormLogLines = &log;
    importer.RecordLocator = QStringLiteral("ABC123");
    bool done = false;
    try {
        done = importer.ImportAmadeusPNR();
    } catch (const AmadeusPropertyError &) {
        return 0;
    }
    for (const TPnrReservation &r : rescard.Reservations) {
        Fuzz::check(r.SourceOfBooking == u"Amadeus", "every reservation is one of Amadeus");
        Fuzz::check(r.ResType == 0 || r.ResType == 1 || r.ResType == 2 || r.ResType == 6,
                    "air, hotel, car and rail reservations only");
        if (done && r.ResType == 0)
            Fuzz::check(r.NoOfPax == r.ResPassengerAmounts.count(), "an air reservation counts its amounts");
    }
    return 0;
}
