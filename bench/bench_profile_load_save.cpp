// Loading and saving one profile through the profile server module, against the same statements
// run through the bare Firebird OO API. The profile has 4 travelers, 6 addresses, 10
// communications, 3 cards and 20 ticked marketing codes. The save changes one column of the
// profile row and of every traveler, address, communication and card (the codes stay as they are).
//
// The statements of the baseline are those the module ran: one load and one save run first with
// the debug log keeping information lines, which name each statement's text and its values. The
// baseline replays them, every value sent as text for the server to convert, reading every row
// (blob contents included) the way the module reads them, twice over: prepared from their text in
// every run, and prepared once before the timing (the least the bare API needs; a module keeps
// only the statements whose text never changes prepared while it holds its connection). Timed
// runs of the module keep the log at priority 1, as a workstation does. Ends with the lines
//   "ratio profile_load: <module/bare API, statements prepared once>"
//   "ratio profile_save: <module/bare API, statements prepared once>"
//   "ratio profile_load_save: <module/bare API, statements prepared once>"
//   "ratio profile_load_vs_unprepared: <module/bare API, statements prepared in every run>"
//   "ratio profile_save_vs_unprepared: <module/bare API, statements prepared in every run>"
//   "ratio profile_load_save_vs_unprepared: <module/bare API, statements prepared in every run>"
//
// The cases run in short rounds interleaved at random, and each counts with its median round.
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmserverprofile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using StatementReplay::appendRow;
using StatementReplay::nested;
using StatementReplay::set;

/// Seconds of one round of a case; the rounds are interleaved with the other cases'.
constexpr double RoundSeconds = 0.2;

constexpr qint64 Agency = 1;
constexpr int Travelers = 4;
constexpr int Addresses = 6;
constexpr int Communications = 10;
constexpr int Cards = 3;
constexpr int MarketingCodes = 20;

using BenchDatabase::databasePath;

// ---------------------------------------------------------------------------
// The module side

/// A logged-in session of the agency with every profile right.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("profileloadsave"), databasePath(), Agency, grantEveryProfileRight)
    {
    }
};

using Subject = StatementReplay::SessionModule<Session, TdmServerProfile>;

/// The profile of the benchmark, saved through the module as a new record; answers its key.
qint64 createProfile(TdmServerProfile &module)
{
    DataSet rows;
    Params params = module.GetProviderParams();
    module.GetRecords(params, rows);
    appendRow(rows, {{"ProfileNo", -1}, {"ProfileType_LinkCode", "C"}, {"Name", "Northwind Travel Group"}});
    qint64 temporary = -2;
    auto travelers = nested(rows, "PassengerQuery");
    for (int i = 1; i <= Travelers; ++i)
        appendRow(*travelers, {{"PassengerNo", temporary--},
                               {"Profile_LinkNo", -1},
                               {"Name", QStringLiteral("TRAVELER %1").arg(i)},
                               {"LastName", QStringLiteral("Traveler%1").arg(i)},
                               {"IsPrimary", i == 1 ? "Y" : "N"}});
    auto addresses = nested(rows, "AddressQuery");
    for (int i = 1; i <= Addresses; ++i) {
        const qint64 addressNo = temporary--;
        appendRow(*addresses, {{"AddressNo", addressNo},
                               {"Profile_LinkNo", -1},
                               {"Address1", QStringLiteral("%1 Harbour Street").arg(i * 10)},
                               {"City", QStringLiteral("Port %1").arg(i)},
                               {"Zip", QStringLiteral("0%1000").arg(i)}});
        if (i <= 3) {
            auto instance = nested(*addresses, "AddressInstanceQuery");
            appendRow(*instance, {{"Profile_LinkNo", -1}, {"AddrType_LinkNo", i}, {"Address_LinkNo", addressNo}});
        }
    }
    auto comms = nested(rows, "CommQuery");
    for (int i = 1; i <= Communications; ++i)
        appendRow(*comms, {{"CommNo", temporary--},
                           {"Profile_LinkNo", -1},
                           {"CommType_LinkNo", 1 + i % 3},
                           {"CommValue", QStringLiteral("+1 555 01%1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"IsPrimary", i <= 3 ? "Y" : "N"}});
    auto cards = nested(rows, "CardQuery");
    const char *numbers[Cards] = {"4111111111111111", "5500000000000004", "FF12345678"};
    const int types[Cards] = {0, 0, 3};
    for (int i = 0; i < Cards; ++i)
        appendRow(*cards, {{"CCNo", temporary--},
                           {"Profile_LinkNo", -1},
                           {"CCNumber", QLatin1String(numbers[i])},
                           {"CardType_LinkNo", types[i]},
                           {"NameOnAcct", "NORTHWIND"}});
    auto codes = nested(rows, "ProfileMarketingQuery");
    for (int i = 1; i <= MarketingCodes; ++i)
        appendRow(*codes, {{"Profile_LinkNo", -1}, {"Code_LinkNo", i}});
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

/// Changes one column of the profile row and of each traveler, address, communication and card.
void changeEveryRow(DataSet &packet, int round)
{
    const QString mark = round % 2 ? QStringLiteral(" A") : QStringLiteral(" B");
    packet.first();
    packet.edit();
    set(packet, "Name", QStringLiteral("Northwind Travel Group") + mark);
    packet.post();
    const std::pair<const char *, const char *> columns[] = {
        {"PassengerQuery", "Dept"},
        {"AddressQuery", "Address2"},
        {"CommQuery", "Description"},
        {"CardQuery", "NameOnAcct"},
    };
    for (const auto &[name, column] : columns) {
        auto rows = nested(packet, name);
        for (rows->first(); !rows->eof(); rows->next()) {
            rows->edit();
            set(*rows, column, QStringLiteral("Changed") + mark);
            rows->post();
        }
    }
}

/// One load and one save with the log keeping every statement, collected for the baseline.
void captureStatements(qint64 profileNo)
{
    Subject subject;
    StatementReplay::captureLoadAndSave(subject, profileNo, changeEveryRow);
}

qint64 &profileNo()
{
    static qint64 key = 0;
    return key;
}

void BM_ModuleLoad(benchmark::State &state)
{
    Subject subject;
    {
        // The first load prepares the module's statements, which it then keeps while it holds its
        // connection, as the baseline's are prepared before its timing.
        DataSet first;
        subject.load(first, profileNo());
    }
    int rows = 0;
    for (auto _ : state) {
        DataSet packet;
        subject.load(packet, profileNo());
        rows = nested(packet, "ProfileMarketingQuery")->recordCount();
        benchmark::DoNotOptimize(&packet);
    }
    state.counters["codes"] = rows;
}

void BM_ModuleSave(benchmark::State &state)
{
    Subject subject;
    StatementReplay::timeSaves(state, subject, profileNo(), changeEveryRow);
}

void BM_BareLoad(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), false);
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

void BM_BareSave(benchmark::State &state)
{
    StatementReplay::runCapturedSave(state, databasePath(), false);
}

void BM_BareSavePrepared(benchmark::State &state)
{
    StatementReplay::runCapturedSave(state, databasePath(), true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_ModuleSave)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareSavePrepared)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);

/// A new database from the schema scripts with the marketing codes and card types the profile uses.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/profileloadsave.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    QString seed = QStringLiteral("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card');\n"
                                  "insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (3, 'Frequent Flyer');\n");
    for (int code = 1; code <= MarketingCodes; ++code)
        seed += QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (%1, %2, 'Code "
                               "%1');\n")
                    .arg(code)
                    .arg(1 + code % 4);
    FbScript::run(attachment, seed + QStringLiteral("commit;\n"));
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            {
                Subject subject;
                profileNo() = createProfile(subject.module);
            }
            captureStatements(profileNo());
        },
        [](const BenchReport::RecordingReporter &reporter) {
            const auto sum = [&](const char *load, const char *save) {
                return reporter.seconds(load) + reporter.seconds(save);
            };
            const auto printSum = [&](const char *name, double ours, double baseline) {
                if (ours > 0 && baseline > 0)
                    std::printf("ratio %s: %.2f\n", name, ours / baseline);
            };
            const double ours = sum("BM_ModuleLoad", "BM_ModuleSave");
            reporter.printRatio("profile_load", "BM_ModuleLoad", "BM_BareLoadPrepared");
            reporter.printRatio("profile_save", "BM_ModuleSave", "BM_BareSavePrepared");
            printSum("profile_load_save", ours, sum("BM_BareLoadPrepared", "BM_BareSavePrepared"));
            reporter.printRatio("profile_load_vs_unprepared", "BM_ModuleLoad", "BM_BareLoad");
            reporter.printRatio("profile_save_vs_unprepared", "BM_ModuleSave", "BM_BareSave");
            printSum("profile_load_save_vs_unprepared", ours, sum("BM_BareLoad", "BM_BareSave"));
        },
        BenchReport::RecordingReporter::TimeBase::Processor, BenchReport::Turns::Interleaved);
}
