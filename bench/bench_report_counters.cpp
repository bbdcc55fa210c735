// The primary-phone counter of the profile statistics over 20,000 chosen
// profiles, as a report runs it: a new report module, the chosen keys (too
// many for the statement, so they go through the cross-reference rows under a
// report ID of its own) and the count, the rows removed again with the module.
// The baseline is one hand-written COUNT over the same profiles (by their
// number range) prepared and run through the bare Firebird API. Ends with
//   "ratio profile_counter_20k: <module/bare API>"
// KV_BENCH_PROFILES (default 20,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/firebird/fbscript.h"
#include "features/reports/server/tdmprofilereportserver.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;

QString &databasePath()
{
    static QString path;
    return path;
}

int profileCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_PROFILES");
    return wanted > 0 ? wanted : 20'000;
}

/// Every profile of an odd number has a primary phone; every fourth one's primary traveler has one instead.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/reportcounters.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', 'CLIENT', %2);\n"
                                 "    IF (MOD(:I, 2) = 1) THEN\n"
                                 "      INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (:I, :I, 2, 'Y', '555-0100', %2);\n"
                                 "    IF (MOD(:I, 4) = 0) THEN BEGIN\n"
                                 "      INSERT INTO PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) VALUES (:I, 'T', %2);\n"
                                 "      INSERT INTO PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, "
                                 "AGENCY_LINKNO) VALUES (:I, :I, 'Y', %2);\n"
                                 "      INSERT INTO COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (%1 + :I, :I, 2, 'Y', '555-0101', %2);\n"
                                 "    END\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency));
}

QStringList chosenKeys()
{
    QStringList keys;
    for (int key = 1; key <= profileCount(); ++key)
        keys.append(QString::number(key));
    return keys;
}

void BM_ModuleProfileCounter(benchmark::State &state)
{
    BenchSession session(QStringLiteral("reportcounters"), databasePath(), Agency);
    const QStringList keys = chosenKeys();
    int count = 0;
    for (auto _ : state) {
        TdmProfileReportServer module;
        module.SetDatabaseDM(&session.module);
        module.KeyNoList() = keys;
        count = module.GetPrimaryPhone();
        benchmark::DoNotOptimize(count);
    }
    state.counters["count"] = double(count);
}

void BM_BareProfileCounter(benchmark::State &state)
{
    const std::string sql =
        "SELECT COUNT(DISTINCT P.PROFILENO) FROM PROFILE P "
        "LEFT JOIN COMMUNICATION PH ON PH.PROFILE_LINKNO = P.PROFILENO AND PH.COMMTYPE_LINKNO = 2 AND PH.ISPRIMARY = 'Y' "
        "LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO AND PP.ISPRIMARY = 'Y' "
        "LEFT JOIN COMMUNICATION TP ON TP.PASSENGER_LINKNO = COALESCE(PP.PASSENGER_LINKNO, -1) AND TP.COMMTYPE_LINKNO = 2 "
        "AND TP.ISPRIMARY = 'Y' AND TP.PROFILE_LINKNO IS NULL "
        "WHERE P.AGENCY_LINKNO = ? AND P.PROFILENO BETWEEN 1 AND ? "
        "AND (CHAR_LENGTH(PH.COMMVALUE) > 0 OR CHAR_LENGTH(TP.COMMVALUE) > 0)";
    const std::vector<long long> counts =
        runBareSelect(state, databasePath(), "primary phone count", sql,
                      {std::to_string(Agency), std::to_string(profileCount())}, 0);
    state.counters["count"] = counts.empty() ? 0.0 : double(counts.front());
}

BENCHMARK(BM_ModuleProfileCounter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileCounter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("profile_counter_20k", "BM_ModuleProfileCounter", "BM_BareProfileCounter");
    });
}
