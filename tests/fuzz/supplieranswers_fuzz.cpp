// The supplier answers other than the booking XML: reservation rows (VAX, CSA,
// TGI, eZforex), QIXO pages, OTA package responses and two airlines'
// confirmation pages. The first character of an input picks the converter.
// Beyond not crashing (a number that must be whole is the converters' one
// exception):
// - every service provider of the row, package and QIXO converters has a segment;
// - a decimal-comma locale reads the same booking.
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/airlinepages.h"
#include "features/suppliers/client/packagexml.h"
#include "features/suppliers/client/supplierrowxml.h"
#include "features/suppliers/client/tidewirexml.h"
#include "fuzzcheck.h"

#include <QLocale>

namespace {

enum class Answer { Vax, Csa, Tgi, Ezforex, Qixo, Ota, Southwest, Northwest, Count };

/// Converts `text` as the answer `kind`; false when refused or stopped.
bool convert(Answer kind, const QString &text, TPnrRescard &rescard, bool &stopped)
{
    stopped = false;
    try {
        switch (kind) {
        case Answer::Vax: return TidewireFuncs::ReadVAXXml(rescard, text, false, 6);
        case Answer::Csa: return TidewireFuncs::ReadCSAXml(rescard, text, false, 4);
        case Answer::Tgi: return TidewireFuncs::ReadTGIPage(rescard, text, false);
        case Answer::Ezforex: return TidewireFuncs::ReadEzforexXml(rescard, text, false);
        case Answer::Qixo: return TidewireFuncs::ReadQIXOXml(rescard, text);
        case Answer::Ota: return TidewireFuncs::ReadOTAPackageXml(rescard, text, false, 21);
        case Answer::Southwest: return TidewireFuncs::ReadSouthwestPage(rescard, text, false, 9);
        case Answer::Northwest: return TidewireFuncs::ReadNorthwestPage(rescard, text, false, 14);
        case Answer::Count: break;
        }
    } catch (const TidewireXmlError &) {
        stopped = true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Answer kind = Answer(data[0] % uint8_t(Answer::Count));
    const QString text = Fuzz::text(data + 1, size - 1);
    QLocale::setDefault(QLocale::c());
    TPnrRescard rescard;
    bool stopped = false;
    convert(kind, text, rescard, stopped);
    // Southwest's first flight of a change of planes leaves the segment to the connection.
    if (!stopped && kind != Answer::Southwest) {
        for (const TPnrReservation &reservation : rescard.Reservations) {
            for (const TPnrProvider &provider : reservation.Providers)
                Fuzz::check(!provider.Segments.isEmpty(), "a service provider read has a segment", text);
        }
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TPnrRescard german;
    bool germanStopped = false;
    convert(kind, text, german, germanStopped);
    QLocale::setDefault(QLocale::c());
    Fuzz::check(german == rescard && germanStopped == stopped, "a decimal-comma locale reads the same booking", text);
    return 0;
}
