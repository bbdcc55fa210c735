// The vendor matching of a PNR import: 200 reservations resolved through
// FindPNRVendor (each with a profile look-up module of its own, as an import
// has) against 1,000,000 active vendor profiles with travel categories and
// primary phones: 120 by a unique interface ID, 40 by an interface ID two
// vendors share, narrowed by the reservation's travel category, and 40 hotels
// without code by their primary phone. Against the same statements replayed
// through the bare Firebird OO API, prepared once. Prints
//   "ratio vendor_match_200: <FindPNRVendor/bare API>"

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Vendors = 1'000'000;
constexpr qint64 FirstKey = 1'000'000;

// Vendor i: interface ID "IV<i>" (the first 80 share "SH<(i+1)/2>" in pairs, one a hotel, one a car vendor),
// travel category mod(i, 10) + 1 (the pairs: 2 and 3), a primary phone "+1 (555) <i as 7 digits>".
const char SeedScript[] = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE K BIGINT;
DECLARE CODE VARCHAR(20);
DECLARE CAT INTEGER;
BEGIN
  WHILE (I <= 1000000) DO BEGIN
    K = 1000000 + I;
    CODE = IIF(:I <= 80, 'SH' || ((:I + 1) / 2), 'IV' || :I);
    CAT = IIF(:I <= 80, 2 + MOD(:I + 1, 2), MOD(:I, 10) + 1);
    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, INTERFACEID, RATE1, ISACTIVE, AGENCY_LINKNO)
      VALUES (:K, 'V', 'Vendor ' || :I, 'VENDOR ' || :I, :CODE, 1000, 'Y', 1);
    INSERT INTO PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) VALUES (:K, :CAT, 1);
    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO)
      VALUES (:K, :K, 2, 'Y', '+1 (555) ' || LPAD(CAST(:I AS VARCHAR(7)), 7, '0'), 1);
    I = I + 1;
  END
END^
SET TERM ;^
)";

struct Booking
{
    QString code;
    int resType = 0;
    QString phone;
    qint64 expected = 0;
};

std::vector<Booking> bookings()
{
    std::vector<Booking> list;
    for (int n = 0; n < 120; ++n) {
        const int i = 81 + (n * 7919) % (Vendors - 80);
        list.push_back({QStringLiteral("IV%1").arg(i), 0, {}, FirstKey + i});
    }
    // The hotel of each shared pair is its odd member.
    for (int pair = 1; pair <= 40; ++pair)
        list.push_back({QStringLiteral("SH%1").arg(pair), 1, {}, FirstKey + 2 * pair - 1});
    for (int n = 0; n < 40; ++n) {
        const int i = 100'000 + n * 21'011;
        list.push_back({{}, 1, QStringLiteral("+1 (555) %1").arg(i, 7, 10, QLatin1Char('0')), FirstKey + i});
    }
    return list;
}

void prepareDatabase(const QString &folder)
{
    BenchDatabase::databasePath() = QDir(folder).filePath(QStringLiteral("vendormatch.fdb"));
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, BenchDatabase::databasePath());
    std::printf("Seeding %d vendor profiles with categories and phones ...\n", Vendors);
    std::fflush(stdout);
    FbScript::run(attachment, QString::fromLatin1(SeedScript));
}

std::vector<StatementReplay::Statement> &matchStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/// Resolves every booking; false when one found another vendor than its own.
bool matchAll(PnrVendorMatcher &matcher, const std::vector<Booking> &list)
{
    bool right = true;
    for (const Booking &booking : list) {
        TVendorInfo info;
        info.ClearFields(1);
        info.ResType = booking.resType;
        info.VendorID = booking.code;
        if (!booking.phone.isEmpty()) {
            TCommunication &phone = info.CommList.add();
            phone.CommType = 2;
            phone.CommValue = booking.phone;
            phone.CommValueFormatted = booking.phone;
        }
        right = matcher.FindPNRVendor(info, true, booking.resType == 1) && info.VendorNo == booking.expected && right;
    }
    return right;
}

void BM_FindPNRVendor200(benchmark::State &state)
{
    struct Closing
    {
        ~Closing() { releasePooledConnections(); }
    } closing;
    BenchSession session(QStringLiteral("vendormatch"), BenchDatabase::databasePath(), Agency, grantEveryProfileRight);
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    PnrVendorMatcher matcher(manager);
    const std::vector<Booking> list = bookings();
    {
        matchStatements().clear();
        StatementReplay::StatementCapture capture;
        capture.collectInto(matchStatements());
        if (!matchAll(matcher, list))
            state.SkipWithError("a booking found another vendor than its own");
        capture.finish();
    }
    for (auto _ : state) {
        if (!matchAll(matcher, list)) {
            state.SkipWithError("a booking found another vendor than its own");
            break;
        }
    }
    state.counters["statements"] = double(matchStatements().size());
}

void BM_BareVendorLookups200(benchmark::State &state)
{
    StatementReplay::runBare(state, BenchDatabase::databasePath(), matchStatements(), true, true);
}

// The module case runs first: the baseline replays the statements it ran.
BENCHMARK(BM_FindPNRVendor200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareVendorLookups200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain<QCoreApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("vendor_match_200", "BM_FindPNRVendor200", "BM_BareVendorLookups200");
        });
}
