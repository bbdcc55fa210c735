// The booking the cruise program hands over (an AMATOX element, alone or
// inside another document), read into a res card. Beyond not crashing:
// - a text that is refused leaves the res card as it was and shows one error;
// - a booking read adds one cruise reservation of the cruise program, a
//   traveler per passengerInfo, the ship and, only when insurance was priced,
//   an insurance provider after it.
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/amadeuscruise.h"
#include "fuzzcheck.h"
#include "util/iconfirm.h"

#include <QTemporaryDir>

namespace {

/// The booking's own copy goes into a documents folder of the run's own, never the user's.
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

class CountedMessages : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &) override { ++errors; }
    void showInformation(const QString &) override { ++errors; }
    int errors = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ownHome();
    const QString xml = Fuzz::text(data, size);
    CountedMessages messages;
    // Reading a booking needs no cruise program: the workstation's own exchange, which has none, will do.
    TAmadeusCruiseInt cruise(ProgramCruiseExchange(), &messages);
    cruise.TidewireNo = 31;
    TPnrRescard rescard;
    if (!cruise.ParseCruiseDetail(xml, rescard)) {
        Fuzz::check(rescard == TPnrRescard(), "a refused booking adds nothing");
        Fuzz::check(messages.errors == 1, "a refused booking shows one error");
        return 0;
    }
    Fuzz::check(messages.errors == 0, "a booking read shows no error");
    Fuzz::check(rescard.Reservations.count() == 1, "one reservation per booking");
    const TPnrReservation &r = rescard.Reservations.at(0);
    Fuzz::check(r.ResType == 3 && r.SourceOfBooking == u"Amadeus Cruise" && r.TidewireProv == 31,
                "the reservation is a cruise of the cruise program");
    Fuzz::check(r.Providers.count() == 1 || r.Providers.count() == 2, "the ship, then insurance when priced");
    Fuzz::check(r.Providers.at(0).ProviderType == 3, "the ship comes first");
    if (r.Providers.count() == 2) {
        Fuzz::check(r.Providers.at(1).ProviderType == 4, "the second provider is the insurance");
    }
    Fuzz::check(xml.count(QLatin1String("<passengerInfo")) >= rescard.Passengers.count(),
                "no traveler without a passengerInfo");
    return 0;
}
