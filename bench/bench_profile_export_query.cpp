// The general profile file export of 100,000 profiles, as the export runs it:
// a new export module, its statement prepared from the export's column list
// (name, primary address line and city, primary phone and e-mail, two more
// fields) over the profiles covered under one report ID, and every row
// fetched. The baseline is the same statement written by hand, prepared and
// run through the bare Firebird API and fetched whole. Ends with
//   "ratio export_query_100k: <module/bare API>"
// KV_BENCH_PROFILES (default 100,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reports/client/exportcollists.h"
#include "features/reports/server/tdmfileexportserver.h"
#include "server/serverquery.h"

#include <benchmark/benchmark.h>

namespace {

// The one agency of the run: the seed writes it to the AGENCY_LINKNO columns, the module's session
// is opened for it, and the bare statement binds it as its second value. All three have to agree,
// because a profile of another agency fails the statement's AGENCY_LINKNO test.
constexpr qint64 Agency = 1;
// Ties the seed to both queries: it is stored as PROFILECROSSREF.LOGINNAME and selects the covered
// profiles from there. The seed script puts it between single quotes as plain text, so it must not
// contain a quote itself.
const QString ReportID = QStringLiteral("REPQ1");

// Returns a reference so that prepareDatabase can assign the path through it. The benchmarks read
// it only when they run, so it may still be empty while they are being registered.
QString &databasePath()
{
    static QString path;
    return path;
}

int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 100'000);
}

/// Each profile: a primary address, a primary phone and e-mail, two more fields, covered under ReportID.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/profileexport.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', 'Client ' || :I, 'CLIENT ' || :I, %2);\n"
                                 "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) "
                                 "VALUES (:I, :I || ' Main Street', 'Springfield', 'Y', %2);\n"
                                 "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                                 "VALUES (:I, :I, 1, %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (2 * :I, :I, 2, 'Y', '555-0100', %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (2 * :I + 1, :I, 3, 'Y', 'client' || :I || '@example.com', %2);\n"
                                 "    INSERT INTO PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, "
                                 "FIELDVALUE, AGENCY_LINKNO) VALUES (2 * :I, 1, :I, 'Sales', %2);\n"
                                 "    INSERT INTO PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, "
                                 "FIELDVALUE, AGENCY_LINKNO) VALUES (2 * :I + 1, 2, :I, 'CC-' || :I, %2);\n"
                                 "    INSERT INTO PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PROFILETYPE_LINKCODE, "
                                 "PASSENGER_LINKNO) VALUES ('%3', :I, 'I', -1);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency)
                      .arg(ReportID));
}

void BM_ModuleExportQuery(benchmark::State &state)
{
    // Made once, outside the loop, so that opening the session is not timed; each iteration pays
    // only for its own module and query.
    BenchSession session(QStringLiteral("profileexport"), databasePath(), Agency);
    // The keys 1 and 2 are the MOREFIELDCAT_LINKNO values the seed gives each profile's two more
    // fields; with other keys those columns would find no values. The list is built from a pointer
    // to these categories, so they are declared before it and outlive it.
    TMoreFieldsCats categories;
    categories.Add(std::make_unique<TMoreFieldsCat>(1))->SetCategoryName(QStringLiteral("Department"));
    categories.Add(std::make_unique<TMoreFieldsCat>(2))->SetCategoryName(QStringLiteral("Cost Centre"));
    const auto list = TKSPColList::Make<TExportProfileGenColList>(&categories);
    ExportColumns columns;
    // The table name is needed to tell columns apart: phone and e-mail are both COMMVALUE, and
    // both more fields are FIELDVALUE. MOREFIELDSTABLE0 and MOREFIELDSTABLE1 count the categories
    // from zero, while the aliases in the baseline's SQL carry the category keys 1 and 2.
    for (const auto &[table, field] : {std::pair{"PROFILE", "NAME"}, std::pair{"ADDRESS", "ADDRESS1"},
                                       std::pair{"ADDRESS", "CITY"}, std::pair{"PRIMARYPHONETABLE", "COMMVALUE"},
                                       std::pair{"PRIMARYEMAILTABLE", "COMMVALUE"},
                                       std::pair{"MOREFIELDSTABLE0", "FIELDVALUE"},
                                       std::pair{"MOREFIELDSTABLE1", "FIELDVALUE"}})
        columns.append(list->ColByTableFieldName(QLatin1String(table), QLatin1String(field)));
    int rows = 0;
    for (auto _ : state) {
        // A new module in every iteration keeps the building and preparing of the statement inside
        // the measured time.
        TdmFileExportServer module;
        module.SetDatabaseDM(&session.module);
        module.SetReportID(ReportID);
        module.PrepareProfGenExpQuery(true, columns, 1);
        module.MainQuery().open(session.module);
        rows = module.MainQuery().result().recordCount();
        module.MainQuery().close();
        // Detaches the module from the session's data module before the module is destroyed at the
        // end of the iteration; the session stays in use for the next one.
        module.SetDatabaseDM(nullptr);
    }
    state.counters["rows"] = double(rows);
}

void BM_BareExportQuery(benchmark::State &state)
{
    // Each seeded profile matches one row in the address, phone, e-mail and more-field joins, so
    // the result has one row per profile. T finds nothing, COALESCE turns its passenger into -1,
    // and the PP and PE columns come back null. Adding 0 to MOREFIELDCAT_LINKNO keeps Firebird
    // from using an index on that column, leaving PROFILE_LINKNO to drive the join. ORDER BY 2
    // sorts by PROFILENO, the second selected column, not by name.
    const std::string sql =
        "SELECT DISTINCT P.NAMEUPPER NOHIDDEN1, P.PROFILENO NOHIDDEN, P.NAME, A_PRIM.ADDRESS1, A_PRIM.CITY, "
        "C_PHONE.COMMVALUE PHONE_COMMVALUE, C_EMAIL.COMMVALUE EMAIL_COMMVALUE, MOREFIELDSTABLE1.FIELDVALUE, "
        "MOREFIELDSTABLE2.FIELDVALUE, A_PRIM.PERMITMARKET NOHIDDEN_PERMITMARKET, "
        "C_PHONE.COMMVALUE NOHIDDEN_P_ENTRY, PP.COMMNO, PP.DESCRIPTION, PP.COMMVALUE, PP.PERMITMARKET, PP.ISPRIMARY, "
        "PP.ISVALID, C_EMAIL.COMMVALUE NOHIDDEN_E_ENTRY, PE.COMMNO, PE.DESCRIPTION, PE.COMMVALUE, PE.PERMITMARKET, "
        "PE.ISPRIMARY, PE.ISVALID "
        "FROM PROFILE P "
        "LEFT JOIN ADDRINSTANCE AD_PRIM ON AD_PRIM.PROFILE_LINKNO = P.PROFILENO AND AD_PRIM.ADDRTYPE_LINKNO = 1 "
        "LEFT JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO = AD_PRIM.ADDRESS_LINKNO "
        "LEFT JOIN COMMUNICATION C_EMAIL ON C_EMAIL.PROFILE_LINKNO = P.PROFILENO AND C_EMAIL.COMMTYPE_LINKNO = 3 "
        "AND C_EMAIL.ISPRIMARY = 'Y' "
        "LEFT JOIN COMMUNICATION C_PHONE ON C_PHONE.PROFILE_LINKNO = P.PROFILENO AND C_PHONE.COMMTYPE_LINKNO = 2 "
        "AND C_PHONE.ISPRIMARY = 'Y' "
        "LEFT OUTER JOIN PROFILEPASSENGER T ON T.PROFILE_LINKNO = P.PROFILENO AND T.ISPRIMARY = 'Y' "
        "LEFT OUTER JOIN COMMUNICATION PP ON PP.PASSENGER_LINKNO = COALESCE(T.PASSENGER_LINKNO, -1) AND PP.COMMTYPE_LINKNO = 2 "
        "AND PP.ISPRIMARY = 'Y' AND PP.PROFILE_LINKNO IS NULL "
        "LEFT OUTER JOIN COMMUNICATION PE ON PE.PASSENGER_LINKNO = COALESCE(T.PASSENGER_LINKNO, -1) AND PE.COMMTYPE_LINKNO = 3 "
        "AND PE.ISPRIMARY = 'Y' AND PE.PROFILE_LINKNO IS NULL "
        "LEFT JOIN PROFMOREFIELD MOREFIELDSTABLE1 ON P.PROFILENO = MOREFIELDSTABLE1.PROFILE_LINKNO "
        "AND MOREFIELDSTABLE1.MOREFIELDCAT_LINKNO+0 = 1 "
        "LEFT JOIN PROFMOREFIELD MOREFIELDSTABLE2 ON P.PROFILENO = MOREFIELDSTABLE2.PROFILE_LINKNO "
        "AND MOREFIELDSTABLE2.MOREFIELDCAT_LINKNO+0 = 2 "
        "WHERE P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = ?) "
        "AND P.AGENCY_LINKNO = ? ORDER BY 2";
    // The values fill the question marks in order: the report ID for LOGINNAME, then the agency.
    const std::vector<long long> keys = runBareSelect(state, databasePath(), "general export", sql,
                                                      {ReportID.toStdString(), std::to_string(Agency)}, 1);
    // Should equal the module's "rows" counter; a difference means the two sides did not fetch the
    // same result and the ratio compares unlike work.
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ModuleExportQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareExportQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The export's columns are the groups the profiles feature registers at start-up.
    RegisterProfilesClient();
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        // The names must match the registered benchmark functions exactly. The module's time is
        // divided by the bare one, so 1.25 means the module took a quarter longer. The label says
        // 100k even when KV_BENCH_PROFILES sets another size.
        reporter.printRatio("export_query_100k", "BM_ModuleExportQuery", "BM_BareExportQuery");
    });
}
