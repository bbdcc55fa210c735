// The PNR builder on a profile with 2,000 travelers and 4,000 stored traveler entries: the merge module's
// load, the entry trees of Teskar built, every traveler checked (its details built) and the preview
// assembled; against the same profile's load SQL (travelers, their entries) through the bare Firebird API.
//
// Prints "ratio pnr_builder_trees_2k: <builder/bare load>".

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/pnrbuilder/client/pnrbuilderengine.h"
#include "features/pnrbuilder/client/pnrbuilderloader.h"
#include "features/rescards/server/tdmpnrmergeserver.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Travelers = 2000;
constexpr int EntriesPerTraveler = 2;
// The SQL texts below spell the agency as a literal 1, so a change here alone would put the
// session in an agency without the seeded rows.
constexpr qint64 Agency = 1;
constexpr qint64 ProfileNo = 7;
constexpr double RoundSeconds = 2.0;

using BenchDatabase::databasePath;

struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("pnrbuilder"), databasePath(), Agency, grantEveryProfileRight)
    {
    }
};

// Opens the nested data set held in a field of the master's current record and copies its rows out
// one by one. The master must stand on the wanted record; a nested set without rows gives an empty
// vector.
std::vector<PnrRow> rowsOf(DataSet &master, const char *field)
{
    DataSet rows;
    rows.setDataSetField(&master.fieldByName(QLatin1String(field)));
    std::vector<PnrRow> result;
    for (rows.first(); !rows.eof(); rows.next())
        result.push_back(PnrRow::FromCurrent(rows));
    return result;
}

/// The builder's inputs from the merge module's packet, as the workstation reads them.
PnrBuilderEngine::Inputs inputsOf(DataSet &packet)
{
    PnrBuilderEngine::Inputs inputs;
    // The nested fields read below belong to the current record, so the cursor goes to the profile
    // row first.
    packet.first();
    inputs.profile.profile = PnrRow::FromCurrent(packet);
    inputs.profile.addresses = rowsOf(packet, "qAddress");
    inputs.profile.communications = rowsOf(packet, "qComm");
    inputs.profile.cards = rowsOf(packet, "qCard");
    DataSet travelers;
    travelers.setDataSetField(&packet.fieldByName(QStringLiteral("qPassenger")));
    DataSet entries;
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        PnrTraveler traveler;
        traveler.row = PnrRow::FromCurrent(travelers);
        // The entries hang on the traveler the cursor stands on, so the same data set is pointed
        // at the field again for each one.
        entries.setDataSetField(&travelers.fieldByName(QStringLiteral("qPassEntry")));
        traveler.entries = PnrBuilderLoader::StoredEntries(entries);
        inputs.profile.travelers.push_back(std::move(traveler));
    }
    // The rule and the settings are made by hand, so reading them from the database is not part of
    // the measured time.
    PnrRule rule;
    rule.crs = QStringLiteral("Teskar");
    rule.fieldGroup = QStringLiteral("Traveler Miscellaneous Rules");
    rule.description = QStringLiteral("Docs");
    rule.rule = QStringLiteral("SSR DOCS \u00ABLast Name\u00BB/\u00ABFirst Name\u00BB(NAME FIELD POS)");
    rule.displayOnScreen = true;
    rule.alwaysMove = true;
    inputs.rules = {rule};
    // Answers every name with the same settings; the argument is ignored.
    inputs.settings = [](const QString &) {
        PNRSettings settings;
        settings.passNameFormat = QStringLiteral("-\u00ABLast Name\u00BB/\u00ABFirst Name\u00BB");
        settings.combineSameNameEntry = QStringLiteral("Y");
        return std::optional<PNRSettings>(settings);
    };
    return inputs;
}

void BM_BuilderTrees(benchmark::State &state)
{
    Session session;
    TdmPNRMergeServer module;
    module.SetDatabaseDM(&session.module);
    qsizetype lines = 0;
    for (auto _ : state) {
        // Packet and engine are new in each round, so no round starts from rows or trees left by
        // the one before.
        DataSet packet;
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("PROFILENO")).setValue(ProfileNo);
        module.GetRecords(params, packet);
        PnrBuilderEngine engine(inputsOf(packet));
        // The trees have to be built before Tree hands out a reference to one, and the checks have
        // to be set before the preview is put together from them.
        engine.BuildEntryTrees(QStringLiteral("Teskar"), 3);
        PnrEntryTree &travelers = engine.Tree(PnrBuilderEngine::PNRPassenger);
        for (const auto &root : travelers.Roots())
            travelers.UserSetChecked(*root, true);
        engine.BuildPreview();
        lines = engine.PreviewLines().size();
    }
    // The module was given a pointer to a member of the session, so it is cleared before the two
    // locals go out of scope.
    module.SetDatabaseDM(nullptr);
    // The floor is half of one line per traveler plus one per entry: 2000 * 3 / 2 = 3000. A run
    // that built almost nothing then shows an error and not a fast time.
    if (lines < Travelers * (1 + EntriesPerTraveler) / 2)
        state.SkipWithError("the preview lacks lines");
}

// The same rows through the bare API: the travelers with their columns, then every traveler's entries.
const std::string BareTravelers =
    "SELECT T.PASSENGERNO, T.NAME, T.NAMEUPPER, T.COURTESYTITLE, T.FIRSTNAME, T.LASTNAME, T.MIDDLEINIT, "
    "T.SALUTATION, T.GENDER, T.CITIZENSHIP, PP.DEPT, PP.SORTNO, T.PASSPORTNO, T.ORIGINCOUNTRY, T.PASSPORTEXPIRE, "
    "T.ISSUEDATE, T.ISSUECITY, T.PASSPORTNO2, T.ORIGINCOUNTRY2, T.PASSPORTEXPIRE2, T.ISSUEDATE2, T.ISSUECITY2, "
    "T.AIRCLASS, T.AIRSEATS, T.AIRMEALS, T.AIRSPECIAL, T.CRUISEDINING, T.CRUISESIZE, T.CARTYPE, T.CARSPECIAL, "
    "T.HTLROOMLOCATION, T.HTLBEDDING, T.HTLSPECIAL, T.ESCORTPREFID, T.REDRESSNO, T.KNOWNTRAVNO, T.EMERGNCNAME, "
    "T.EMERGNCMISC, T.EMERGNCPHONE, T.AIRMEALPREF, T.AIRMEALPREFCODE, T.EMERGNCEMAIL, T.EMERGNCRELATIONSHIP, "
    "T.SPUNIQUEID FROM PROFILEPASSENGER PP LEFT JOIN PASSENGER T ON T.PASSENGERNO = PP.PASSENGER_LINKNO "
    "AND T.AGENCY_LINKNO = PP.AGENCY_LINKNO WHERE PP.PROFILE_LINKNO = ? AND PP.AGENCY_LINKNO = 1";
const std::string BareEntries = "SELECT PASSENGER_LINKNO, CRS, ENTRY, ASSIGNPOSITION, DISPLAYONSCREEN, FIELDGROUP, "
                                "ALWAYSMOVE FROM PNRENTRY WHERE PROFILE_LINKNO = ? AND AGENCY_LINKNO = 1 "
                                "AND PASSENGER_LINKNO IS NOT NULL ORDER BY PASSENGER_LINKNO, CRS, ENTRYNO";

void BM_BareTravelers(benchmark::State &state)
{
    runBareSelect(state, databasePath(), "travelers", BareTravelers, {std::to_string(ProfileNo)}, 0);
}

void BM_BareEntries(benchmark::State &state)
{
    runBareSelect(state, databasePath(), "entries", BareEntries, {std::to_string(ProfileNo)}, 0);
}

BENCHMARK(BM_BuilderTrees)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareTravelers)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareEntries)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);

/// The profile with its travelers, each holding two stored Teskar entries, one of them flagged for its reference.
void prepareDatabase(const QString &folder)
{
    // databasePath() returns a reference, and the session and the bare selects read the path
    // through it later, so this assignment has to come before any benchmark runs.
    databasePath() = folder + QStringLiteral("/pnrbuilder.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    QString seed = QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                                  "values (%1, 'C', 'Northwind', 'Northwind', 1);\n")
                       .arg(ProfileNo);
    // Counts on across the travelers, so the entries get the numbers 1 to 4000 and none comes
    // twice.
    qint64 entryNo = 1;
    for (int i = 1; i <= Travelers; ++i) {
        const qint64 travelerNo = 1000 + i;
        // The family number is i / 3 in whole numbers: i = 3, 4 and 5 all become Family1, while i
        // = 1 and 2 share Family0. Last names therefore repeat among neighbors. Traveler i = 3
        // gets the number 1003, which is also the sort number and the digits of the passport
        // P1003.
        seed += QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, PASSPORTNO, AGENCY_LINKNO) "
                               "values (%1, 'FAMILY%2/PERSON%1', 'Person%1', 'Family%2', 'P%1', 1);\n"
                               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) "
                               "values (%3, %1, %1, 1);\n")
                    .arg(travelerNo)
                    .arg(i / 3)
                    .arg(ProfileNo);
        for (int e = 0; e < EntriesPerTraveler; ++e) {
            // Entry 0 gets ASSIGNPOSITION T and entry 1 gets F, so each traveler brings both
            // cases.
            seed += QStringLiteral("insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, "
                                   "ASSIGNPOSITION, DISPLAYONSCREEN, FIELDGROUP, ALWAYSMOVE, AGENCY_LINKNO) values "
                                   "(%1, %2, %3, 'Teskar', 'OSI ENTRY %4', '%5', 'T', 'Passenger PNR Entry', 'T', 1);\n")
                        .arg(entryNo++)
                        .arg(ProfileNo)
                        .arg(travelerNo)
                        .arg(e)
                        .arg(e == 0 ? QStringLiteral("T") : QStringLiteral("F"));
        }
    }
    // All rows go in through one script that ends with its commit. The statistics follow, because
    // Firebird does not refresh index selectivity on insert and would plan the selects on the
    // figures of empty tables.
    FbScript::run(attachment, seed + QStringLiteral("commit;\n"));
    BenchDatabase::recomputeIndexStatistics(attachment);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        const double ours = reporter.seconds("BM_BuilderTrees");
        // The module loads travelers and entries in one call, so the times of the two selects are
        // added before the division. No ratio is printed unless both sides are above zero.
        const double baseline = reporter.seconds("BM_BareTravelers") + reporter.seconds("BM_BareEntries");
        if (ours > 0 && baseline > 0)
            std::printf("ratio pnr_builder_trees_2k: %.2f\n", ours / baseline);
    });
}
