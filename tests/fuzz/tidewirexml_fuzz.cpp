// The booking XML that supplier sites, file-exchange providers and the
// program's own res card writer hand the program. Beyond not crashing (a missing required number is the reader's one
// exception):
// - every reservation read carries the provider it came from and has at least
//   one service provider, each with at least one segment;
// - a decimal-comma locale reads the same booking;
// - the XML the program writes of a booking that was read is read again and,
//   from the second reading on, to a booking that writes the same XML.
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/tidewirexml.h"
#include "fuzzcheck.h"

#include <QLocale>

namespace {

constexpr qint64 Provider = 42;

/// Reads `xml` as a file-exchange import does; false when refused or stopped.
bool readBooking(const QString &xml, TPnrRescard &rescard, bool &stopped)
{
    static const TNewRescardDefaults defaults;
    QString text = xml;
    stopped = false;
    try {
        return TidewireFuncs::ReadTidewireXml(rescard, text, false, false, Provider, 1, nullptr, defaults);
    } catch (const TidewireXmlError &) {
        stopped = true;
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString xml = Fuzz::text(data, size);
    QLocale::setDefault(QLocale::c());
    TPnrRescard rescard;
    bool stopped = false;
    readBooking(xml, rescard, stopped);
    // A reading stopped by a missing required number leaves its last reservation half read.
    for (qsizetype i = 0; i < rescard.Reservations.count() - (stopped ? 1 : 0); ++i) {
        const TPnrReservation &reservation = rescard.Reservations.at(i);
        Fuzz::check(reservation.TidewireProv == Provider && reservation.InvoiceOutsideKSP == u"N",
                    "a reservation carries the provider it came from", xml);
        Fuzz::check(!reservation.Providers.isEmpty(), "a reservation read has a service provider", xml);
        for (const TPnrProvider &provider : reservation.Providers)
            Fuzz::check(!provider.Segments.isEmpty(), "a service provider read has a segment", xml);
    }

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TPnrRescard german;
    bool germanStopped = false;
    readBooking(xml, german, germanStopped);
    QLocale::setDefault(QLocale::c());
    Fuzz::check(german == rescard && germanStopped == stopped, "a decimal-comma locale reads the same booking", xml);

    if (!stopped && !rescard.Reservations.isEmpty()) {
        const QString written = writePnrRescardXml(rescard);
        TPnrRescard again;
        bool againStopped = false;
        readBooking(written, again, againStopped);
        Fuzz::check(!againStopped && again.Reservations.count() == rescard.Reservations.count(),
                    "the XML of a booking read is read again", written);
        // The writer names a traveler's amounts without names after its traveler, so the second reading
        // may gain those names; from then on the booking writes the same XML.
        const QString rewritten = writePnrRescardXml(again);
        TPnrRescard third;
        bool thirdStopped = false;
        readBooking(rewritten, third, thirdStopped);
        const QString thirdWritten = writePnrRescardXml(third);
        Fuzz::check(!thirdStopped && thirdWritten == rewritten,
                    "the XML of a booking read reads to a booking that writes it again",
                    Fuzz::difference(rewritten, thirdWritten));
    }
    return 0;
}
