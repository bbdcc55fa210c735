// The PNR res card XML that booking tools hand the program. Beyond not
// crashing:
// - a text that is read writes back to XML that reads to a booking writing the
//   same XML, and reading that XML again gives the same booking;
// - a text that is refused leaves the booking read into as it was.
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"

#include <QStringList>


namespace {

// What the target holds before each input: a booking with a value in each of its own fields.
QString heldXml()
{
    TPnrRescard held;
    held.RecordLocator = QStringLiteral("HELD01");
    held.SourceOfBooking = QStringLiteral("1A");
    held.ResDate = QDate(2024, 3, 5);
    held.AgentRemarks = QStringLiteral("kept & <as> it was");
    return writePnrRescardXml(held);
}

const TPnrRescard &heldBooking()
{
    static TPnrRescard booking;
    static const bool read = [] {
        readPnrRescardXml(heldXml(), booking);
        return true;
    }();
    Q_UNUSED(read);
    return booking;
}

template<typename List>
void listDifference(QStringList &parts, const QString &name, const List &a, const List &b)
{
    if (a.count() != b.count()) {
        parts << QStringLiteral("%1: %2 entries, then %3").arg(name).arg(a.count()).arg(b.count());
        return;
    }
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (!(a.at(i) == b.at(i)))
            parts << QStringLiteral("%1[%2]").arg(name).arg(i);
    }
}

/// Which parts of two bookings differ, to name in a broken rule.
QString bookingDifference(const TPnrRescard &a, const TPnrRescard &b)
{
    QStringList parts;
    if (a.RecordLocator != b.RecordLocator || a.SourceOfBooking != b.SourceOfBooking || a.ResDate != b.ResDate
        || a.AgentRemarks != b.AgentRemarks)
        parts << QStringLiteral("the booking's own values");
    listDifference(parts, QStringLiteral("Passengers"), a.Passengers, b.Passengers);
    listDifference(parts, QStringLiteral("UDIDs"), a.UDIDs, b.UDIDs);
    if (a.Reservations.count() == b.Reservations.count()) {
        for (qsizetype i = 0; i < a.Reservations.count(); ++i) {
            const TPnrReservation &x = a.Reservations.at(i);
            const TPnrReservation &y = b.Reservations.at(i);
            const QString name = QStringLiteral("Reservations[%1].").arg(i);
            listDifference(parts, name + QStringLiteral("ResPassengerAmounts"), x.ResPassengerAmounts,
                           y.ResPassengerAmounts);
            listDifference(parts, name + QStringLiteral("ItemizeAmounts"), x.ItemizeAmounts, y.ItemizeAmounts);
            listDifference(parts, name + QStringLiteral("Providers"), x.Providers, y.Providers);
            listDifference(parts, name + QStringLiteral("Travelers"), x.Travelers, y.Travelers);
        }
    }
    listDifference(parts, QStringLiteral("Reservations"), a.Reservations, b.Reservations);
    return parts.join(QStringLiteral(", "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString xml = Fuzz::text(data, size);
    static const QString held = heldXml();
    TPnrRescard target;
    readPnrRescardXml(held, target);
    try {
        readPnrRescardXml(xml, target);
    } catch (const PnrRescardXmlError &) {
        Fuzz::check(target == heldBooking(), "a refused text leaves the booking as it was", xml);
        return 0;
    }
    const QString written = writePnrRescardXml(target);
    TPnrRescard again;
    try {
        readPnrRescardXml(written, again);
    } catch (const PnrRescardXmlError &error) {
        Fuzz::check(false, "the XML a read booking writes is read", written + u'\n' + error.message());
    }
    const QString rewritten = writePnrRescardXml(again);
    Fuzz::check(rewritten == written, "the written XML reads to a booking that writes it again",
                Fuzz::difference(written, rewritten));
    // The writer names a passenger amount without names by its passenger, so the first reading may
    // differ in those names from the second; from then on the booking stays the same.
    TPnrRescard third;
    readPnrRescardXml(rewritten, third);
    Fuzz::check(third == again, "the written XML reads to the same booking each time",
                bookingDifference(again, third));
    return 0;
}
