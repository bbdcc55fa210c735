// The first page (50 rows) of a manager query built by the SQL generator, on the large agency
// database of bench_query_paging (1,000,000 profiles, 200,000 res cards): profiles by name (no
// criterion, and names starting with "S") and res cards by trip start (no criterion, and one
// quarter). Each is built, prepared and run as the program does it, against the indexed statement
// a Firebird expert would write for the same 50 rows, prepared once and run through the bare
// Firebird OO API. The generator asks for a row window after ORDER BY, so the engine walks the
// order's index and stops after the page. Ends with the lines
//   "ratio first_page_profile_by_name: <generated/bare API>"
//   "ratio first_page_rescard_by_date: <generated/bare API>"
// (and the same for the two filtered shapes) and "page1_ms <name>: <ms>" for each shape.
//
// The database is the query benchmarks' seeded one (benchqueryseed.h): the file of the current
// schema version, else the newest kept one of an earlier version that already holds the order
// indexes, else a new one seeded first.

#include "bareselect.h"
#include "benchqueryseed.h"
#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/rescards/server/rescardjoinrules.h"
#include "features/query/sql/sqlgenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = BenchQuerySeed::Agency;
constexpr int PageSize = 50;

QString &databasePath()
{
    static QString path;
    return path;
}

FbConnectOptions login()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    return options;
}

// ---------------------------------------------------------------------------
// The statements

struct Shape
{
    const char *name;
    bool profiles;
    bool filtered;
};

const Shape Shapes[] = {
    {"profile_by_name", true, false},
    {"profile_by_name_s", true, true},
    {"rescard_by_date", false, false},
    {"rescard_by_date_quarter", false, true},
};

/// The statement the profile or res card manager builds for page 1 of `shape`.
QString generatedSql(const Shape &shape)
{
    TKSPlusSQLGenerator generator;
    generator.OriginalManagerType = shape.profiles ? omtProfile : omtResCard;
    generator.RowsFrom = 1;
    generator.RowsTo = PageSize;
    if (shape.profiles) {
        // The display columns of bench_query_paging: the name, the city and the primary phone.
        generator.Select().AddItem(QStringLiteral("P.PROFILENO\nP.NAME\nP.FIRSTNAME\nP.LASTNAME\nAD.CITY\nCP.COMMVALUE"));
        generator.From().AddItem(QStringLiteral(
            "PROFILE P\n"
            "LEFT OUTER JOIN ADDRINSTANCE AI ON AI.PROFILE_LINKNO=P.PROFILENO AND AI.ADDRTYPE_LINKNO=1\n"
            "LEFT OUTER JOIN ADDRESS AD ON AD.ADDRESSNO=AI.ADDRESS_LINKNO\n"
            "LEFT OUTER JOIN PROFILEPASSENGERCOMM(P.PROFILENO, 2) CP ON CP.AGENCY_LINKNO=P.AGENCY_LINKNO"));
        generator.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
        if (shape.filtered)
            generator.Where().BuildExpStr(foStartsWith, QStringLiteral("P.NAMEUPPER"), QStringLiteral("S"), true,
                                          false, false);
        // The joins add one row per profile at most: the page is windowed from the profile table alone.
        generator.WindowRootKey = QStringLiteral("P.PROFILENO");
        // The name is sorted by its indexed upper-case form.
        generator.OrderBy().AddItem(QStringLiteral("P.NAMEUPPER\nP.NAME\nP.PROFILENO"));
    } else {
        generator.Select().AddItem(
            QStringLiteral("RC.RESCARDNO\nRC.TRIPSTARTDATE\nRC.TRIPENDDATE\nRC.TRIPTITLE\nRC.TRIPLOCATOR"));
        generator.From().AddItem(QStringLiteral("RESCARD RC"));
        generator.Where().AddItem(QStringLiteral("RC.AGENCY_LINKNO=:AGENCY"));
        if (shape.filtered)
            generator.Where().BuildExpDateTimeRange(foEqual, QStringLiteral("RC.TRIPSTARTDATE"),
                                                    QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                                                    QDateTime(QDate(2025, 3, 31), QTime(0, 0)),
                                                    QStringLiteral("1/1/2025"), QStringLiteral("3/31/2025"), true,
                                                    30);
        generator.OrderBy().AddItem(QStringLiteral("RC.TRIPSTARTDATE\nRC.RESCARDNO"));
    }
    generator.Evaluate();
    return generator.SQLText();
}

// The same 50 rows as a Firebird expert writes them: the page's profiles from the name index
// alone, the joins for those rows only; the res cards straight from the agency's trip-start index.
std::string bareSql(const Shape &shape)
{
    if (shape.profiles)
        return std::string("select P.PROFILENO, P.NAME, P.FIRSTNAME, P.LASTNAME, AD.CITY, CP.COMMVALUE from "
                           "(select PROFILENO from PROFILE where AGENCY_LINKNO = ?")
            + (shape.filtered ? " and NAMEUPPER starting with ?" : "")
            + " order by NAMEUPPER, NAME, PROFILENO rows 50) PW "
              "join PROFILE P on P.PROFILENO = PW.PROFILENO "
              "left join ADDRINSTANCE AI on AI.PROFILE_LINKNO = P.PROFILENO and AI.ADDRTYPE_LINKNO = 1 "
              "left join ADDRESS AD on AD.ADDRESSNO = AI.ADDRESS_LINKNO "
              "left join PROFILEPASSENGERCOMM(P.PROFILENO, 2) CP on CP.AGENCY_LINKNO = P.AGENCY_LINKNO "
              "order by P.NAMEUPPER, P.NAME, P.PROFILENO";
    return std::string("select RESCARDNO, TRIPSTARTDATE, TRIPENDDATE, TRIPTITLE, TRIPLOCATOR from RESCARD "
                       "where AGENCY_LINKNO = ?")
        + (shape.filtered ? " and TRIPSTARTDATE between ? and ?" : "") + " order by TRIPSTARTDATE, RESCARDNO rows 50";
}

std::vector<std::string> bareValues(const Shape &shape)
{
    std::vector<std::string> values{std::to_string(Agency)};
    if (shape.filtered && shape.profiles)
        values.emplace_back("S");
    if (shape.filtered && !shape.profiles) {
        values.emplace_back("2025-01-01 00:00:00");
        values.emplace_back("2025-03-31 23:59:59.9999");
    }
    return values;
}

std::map<std::string, std::vector<long long>> &generatedKeys()
{
    static std::map<std::string, std::vector<long long>> keys;
    return keys;
}

std::map<std::string, QString> &generatedPlans()
{
    static std::map<std::string, QString> plans;
    return plans;
}

/// Builds, prepares and runs the generated statement per iteration on one held attachment.
void runGenerated(benchmark::State &state, const Shape &shape)
{
    FbAttachment attachment;
    attachment.attach(databasePath(), login());
    FbTransaction transaction(attachment, {.readOnly = true});
    std::vector<long long> keys;
    const auto readPage = [&](bool keep) {
        FbStatement statement(attachment, transaction, generatedSql(shape));
        statement.bindValue(QStringLiteral("AGENCY"), Agency);
        statement.execute(transaction);
        std::vector<QVariant> values;
        if (keep)
            keys.clear();
        while (statement.next()) {
            for (int column = 0; column < 5; ++column)
                values.push_back(statement.value(column));
            if (keep)
                keys.push_back(statement.value(0).toLongLong());
        }
        benchmark::DoNotOptimize(values.data());
        if (keep && !generatedPlans().count(shape.name))
            generatedPlans()[shape.name] = statement.plan();
    };
    readPage(true);
    for (auto _ : state)
        readPage(false);
    generatedKeys()[shape.name] = keys;
    state.counters["rows"] = double(keys.size());
}

void runBare(benchmark::State &state, const Shape &shape)
{
    const std::vector<long long> keys = runBareSelect(state, databasePath(), shape.name, bareSql(shape),
                                                      bareValues(shape), 0);
    const auto generated = generatedKeys().find(shape.name);
    if (generated == generatedKeys().end() || generated->second != keys)
        state.SkipWithError("the bare API read another page than the generated statement");
    state.counters["rows"] = double(keys.size());
}

void registerShapes()
{
    for (const Shape &shape : Shapes) {
        benchmark::RegisterBenchmark((std::string("BM_Generated_") + shape.name).c_str(),
                                     [&shape](benchmark::State &state) { runGenerated(state, shape); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Bare_") + shape.name).c_str(),
                                     [&shape](benchmark::State &state) { runBare(state, shape); })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // The managers' statements are re-rooted by the rules their features register.
    RegisterProfileJoinRules();
    RegisterRescardJoinRules();
    try {
        databasePath() = BenchQuerySeed::newestDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    for (const Shape &shape : Shapes)
        std::printf("Generated statement of %s:\n%s\n", shape.name, qPrintable(generatedSql(shape)));
    registerShapes();
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, plan] : generatedPlans()) {
        // A sort after the index walk orders the page's 50 rows only.
        const bool walks = plan.contains(QStringLiteral(" ORDER IX_"));
        std::printf("Plan of the generated %s: %s (%s)\n", name.c_str(), qPrintable(plan.simplified()),
                    walks ? "walks the order's index" : "sorts every match");
    }
    for (const Shape &shape : Shapes)
        std::printf("page1_ms %s: %.2f\n", shape.name,
                    reporter.seconds(std::string("BM_Generated_") + shape.name) * 1000.0);
    reporter.printRatio("first_page_profile_by_name", "BM_Generated_profile_by_name", "BM_Bare_profile_by_name");
    reporter.printRatio("first_page_profile_by_name_s", "BM_Generated_profile_by_name_s",
                        "BM_Bare_profile_by_name_s");
    reporter.printRatio("first_page_rescard_by_date", "BM_Generated_rescard_by_date", "BM_Bare_rescard_by_date");
    reporter.printRatio("first_page_rescard_by_date_quarter", "BM_Generated_rescard_by_date_quarter",
                        "BM_Bare_rescard_by_date_quarter");
    return 0;
}
