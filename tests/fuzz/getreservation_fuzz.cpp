// A Teskar GetReservationRS document into the PNR model. Beyond not crashing or hanging:
// - the parse ends with true, or with an Exception whose text the debug log got as well;
// - an empty text changes nothing, and a text that is no XML document (or carries a DOCTYPE) reads nothing;
// - the record locator is the text of the document's "Reservation/BookingDetails/RecordLocator";
// - every reservation is one of Teskar, of a known kind, and no passenger amount names a passenger
//   the document does not list.
#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/server/viewpointxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Fuzz::text(data, size);
    TeskarParseSettings settings;
    settings.Tax1Code = QStringLiteral("XG,");
    settings.GSTCode = QStringLiteral("XG,RC,");
    settings.CountryCode = size % 2 == 0 ? 1 : 2;
    settings.CurrentYear = 2027;
    QStringList logged;
    const TeskarGetReservation parser(settings, [&logged](const QString &line) { logged.append(line); });
    TPnrRescard rescard;
    const std::shared_ptr<const ViewpointXmlDocument> document = ViewpointXmlDocument::Parse(text);
    try {
        Fuzz::check(parser.ParseGetReservationXML(text, rescard), "a parse that ends returns true");
    } catch (const Exception &error) {
        Fuzz::check(logged.size() == 1 && logged.first().endsWith(error.message()), "the error is logged once");
        return 0;
    }
    if (text.isEmpty() || !document) {
        Fuzz::check(text.isEmpty() && rescard.Reservations.isEmpty() && rescard.RecordLocator.isEmpty(),
                    "only an empty text, which changes nothing, passes without a document");
        return 0;
    }
    const ViewpointXmlNode root = document->root();
    Fuzz::check(root.name() == u"GetReservationRS", "only a GetReservationRS document is read");
    const ViewpointXmlNode locator = root.child(u"Reservation").child(u"BookingDetails").child(u"RecordLocator");
    Fuzz::check(rescard.RecordLocator == locator.text(), "the record locator is the document's", rescard.RecordLocator);
    for (const TPnrReservation &r : rescard.Reservations) {
        Fuzz::check(r.SourceOfBooking == u"Teskar", "every reservation is one of Teskar");
        Fuzz::check(r.ResType >= 0 && r.ResType <= 9, "every reservation is of a known kind");
        for (const TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
            bool listed = false;
            for (const TPnrPassenger &p : rescard.Passengers)
                listed = listed || (p.FNameNo == a.FNameNo && p.LNameNo == a.LNameNo);
            Fuzz::check(listed, "a passenger amount names a listed passenger");
        }
    }
    return 0;
}
