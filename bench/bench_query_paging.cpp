// The paged query modules on a large agency database, in one run: page 1 and
// page 5,000 (50 rows each) of the profile query by name, and the res card
// query by trip-start date range, each against the same statement (the text
// and bound values the module used) run through the bare Firebird OO API and
// fetching the same rows. Ends with the lines
//   "ratio query_profile_page1: <module/bare API>"
//   "ratio query_profile_page5000: <module/bare API>"
//   "ratio query_rescard_daterange: <module/bare API>"
//   "ratio query_profile_page5000_vs_page1: <page 5,000/page 1 of the module>"
//
// The database is seeded once by a deterministic generator (a fixed linear
// congruential sequence) and kept for later runs: in $KV_BENCH_DATA, else in
// "bench-data" beside this program. KV_BENCH_PROFILES (default 1,000,000) and
// KV_BENCH_RESCARDS (default 200,000) set its size; each size has its own file.

#include "benchreport.h"
#include "benchsession.h"

#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/json/datasetjsonconverter.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "server/serverquery.h"
#include "features/query/server/tdmserverksprofilequery.h"
#include "features/query/server/tdmserverrescardquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int PageSize = 50;
constexpr int FarPage = 5000;

// The name search: the five of the sixteen seeded last names that begin with "S" (about 31% of the
// profiles), enough rows for page 5,000 at the full size.
const char ProfileRequest[] = R"({"includeCols": "profileNo,pr_name,pr_lastName,pr_firstName,prA_city,prP_commValue",
    "ProfileName": "S", "profileNameCombo": 5, "SortBy": "pr_name", "StartingRow": %1, "RowCount": %2})";
// A quarter of the three seeded years of trip starts.
const char ResCardRequest[] = R"({"includeCols": "resCardNo,rc_tripTitle,rc_tripLocator,rc_tripStartDate,rc_tripEndDate",
    "tripStartDateFrom": "2025-04-01", "tripStartDateTo": "2025-06-30"})";

int sizeFromEnvironment(const char *name, int fallback)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

struct Settings
{
    int profiles = 1'000'000;
    int resCards = 200'000;
    QString path;
};

Settings &settings()
{
    static Settings values;
    return values;
}

FbConnectOptions login()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    // The file is rebuilt from the generator whenever it is missing: its commits need not wait for the disk.
    options.forcedWrites = false;
    return options;
}

// ---------------------------------------------------------------------------
// Seeding

// Every block walks the same sequence x(n+1) = (x(n) * 1103515245 + 12345) mod 2^31, started from
// a fixed seed per table, so the same sizes always give the same rows.
const char LastNames[] = "decode(mod(:r, 16), 0, 'Smith', 1, 'Sanders', 2, 'Scott', 3, 'Stone', 4, 'Shaw', "
                         "5, 'Brown', 6, 'Jones', 7, 'Miller', 8, 'Davis', 9, 'Garcia', 10, 'Wilson', 11, 'Moore', "
                         "12, 'Taylor', 13, 'Anderson', 14, 'Thomas', 'Jackson')";
const char FirstNames[] = "decode(mod(:r / 16, 12), 0, 'Ann', 1, 'Bob', 2, 'Carla', 3, 'Dan', 4, 'Eve', 5, 'Frank', "
                          "6, 'Gina', 7, 'Hugo', 8, 'Ida', 9, 'Jon', 10, 'Kim', 'Lea')";

/// Profiles first…last, each with its address, phone, e-mail and one or two travelers (numbered 2i-1, 2i).
QString profileBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as "
               "declare i bigint = %1; declare r bigint; declare t bigint; declare ln varchar(20); "
               "declare fn varchar(20); "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "ln = %3; fn = %4; "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, CREATIONDATE, "
               "AGENCY_LINKNO) values (:i, 'I', :ln || ', ' || :fn || ' ' || mod(:r / 192, 1000), :ln, :fn, "
               "dateadd(mod(:r, 3000) day to timestamp '2018-01-01 09:00:00'), %5); "
               "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r, 9000) || ' Main Street', 'City ' || mod(:r / 7, 500), 'ST', "
               "lpad(mod(:r, 100000), 5, '0'), 'Country', %5); "
               "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
               "values (:i, 1, :i, %5); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i - 1, :i, 'Y', 2, '+1 (555) ' || lpad(mod(:r, 10000000), 7, '0'), %5); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i, :i, 'Y', 3, lower(:fn) || '.' || :i || '@mail.test', %5); "
               "t = 2 * :i - 1; "
               "while (t <= 2 * :i - mod(:r / 4096, 2)) do begin "
               "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, BIRTHMDYDAY, BIRTHMDYMONTH, "
               "AGENCY_LINKNO) values (:t, :ln || ', ' || :fn, :ln, :fn, mod(:t, 28) + 1, mod(:r / 8, 12) + 1, %5); "
               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
               "values (:i, :t, iif(mod(:t, 2) = 1, 'Y', 'N'), %5); "
               "t = t + 1; end "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(QLatin1String(LastNames), QLatin1String(FirstNames))
        .arg(Agency);
}

/// Res cards first…last of random profiles, trips starting within 2024…2026.
QString resCardBlock(int first, int last, int profiles)
{
    return QStringLiteral(
               "execute block as declare i bigint = %1; declare r bigint; declare s timestamp; "
               "begin r = mod(%1 * 104729 + 31, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "s = dateadd(mod(:r, 1096) day to timestamp '2024-01-01 00:00:00'); "
               "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPLOCATOR, TRIPTITLE, CREATEDATE, "
               "TRIPSTARTDATE, TRIPENDDATE, AGENCY_LINKNO) values (:i, mod(:r / 3, %3) + 1, mod(:r / 5, 3), "
               "'LOC' || :i, 'Trip ' || mod(:r / 11, 400), dateadd(-30 day to :s), :s, "
               "dateadd(mod(:r / 13, 14) + 1 day to :s), %4); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(profiles)
        .arg(Agency);
}

void runInChunks(FbAttachment &attachment, int count, int chunk, const std::function<QString(int, int)> &block)
{
    for (int first = 1; first <= count; first += chunk) {
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction, block(first, std::min(count, first + chunk - 1)));
        statement.execute(transaction);
        transaction.commit();
    }
}

/// The database of the configured size: the existing file, or a new one seeded under a temporary name.
void prepareDatabase()
{
    Settings &values = settings();
    values.profiles = sizeFromEnvironment("KV_BENCH_PROFILES", values.profiles);
    values.resCards = sizeFromEnvironment("KV_BENCH_RESCARDS", values.resCards);
    QString folder = qEnvironmentVariable("KV_BENCH_DATA");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    values.path = QDir(folder).filePath(
        QStringLiteral("querypaging-%1-%2.fdb").arg(values.profiles).arg(values.resCards));
    if (QFileInfo::exists(values.path)) {
        std::printf("Using the seeded database %s\n", qPrintable(values.path));
        return;
    }

    const QStringList scripts = DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder());
    if (scripts.isEmpty())
        throw std::runtime_error("no schema scripts found");
    const QString building = values.path + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Seeding %d profiles and %d res cards into %s ...\n", values.profiles, values.resCards,
                qPrintable(values.path));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    {
        FbAttachment attachment;
        attachment.create(building, login());
        for (const QString &script : scripts)
            FbScript::run(attachment, script);
        runInChunks(attachment, values.profiles, 100'000, profileBlock);
        const int profiles = values.profiles;
        runInChunks(attachment, values.resCards, 100'000,
                    [profiles](int first, int last) { return resCardBlock(first, last, profiles); });
        // The generators move past the seeded keys, as after real use.
        FbScript::run(attachment, QStringLiteral("set generator PROFILENO_GENERATOR to %1;").arg(values.profiles));
    }
    if (!QFile::rename(building, values.path))
        throw std::runtime_error("cannot rename the seeded database");
    std::printf("Seeded in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

// ---------------------------------------------------------------------------
// The module side

/// A logged-in session of the agency.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("querypaging"), settings().path, Agency)
    {
    }
};

QString profileRequest(int page)
{
    return QString::fromLatin1(ProfileRequest).arg((page - 1) * PageSize + 1).arg(PageSize);
}

/// Sets the request from JSON text, every other value cleared.
void setRequest(TdmServerBaseQuery &module, const QString &json)
{
    TVelorParamDefs &defs = module.GetParamDefs();
    defs.ResetValues(true);
    TDatasetJSONConverter::JSONToParamDefs(json, defs);
}

/// The statement a module ran last: its text and each parameter's value as text (empty = NULL).
struct Statement
{
    std::string sql;
    std::vector<std::string> values;
    std::vector<bool> nulls;
    int rows = 0;
};

std::map<std::string, Statement> &statements()
{
    static std::map<std::string, Statement> known;
    return known;
}

std::string valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toStdString();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toStdString();
    default:
        return value.toString().toStdString();
    }
}

Statement statementOf(ServerQuery &query, int rows)
{
    const FbNamedParameters parsed = FbNamedParameters::parse(query.sql());
    Statement statement;
    statement.sql = parsed.sql().toStdString();
    statement.rows = rows;
    for (const QString &name : parsed.markerNames()) {
        const Param *param = query.findParam(name);
        const bool isNull = !param || param->isNull();
        statement.nulls.push_back(isNull);
        statement.values.push_back(isNull ? std::string() : valueText(param->value()));
    }
    return statement;
}

template <typename Module>
void runModule(benchmark::State &state, const char *name, const QString &request)
{
    Session session;
    Module module;
    module.SetDatabaseDM(&session.module);
    int rows = -1;
    const auto runOnce = [&] {
        setRequest(module, request);
        DataSet &result = module.GetData(&module.GetParams());
        rows = result.recordCount();
        benchmark::DoNotOptimize(&result);
    };
    // One run outside the timing on each side: the pages and metadata the statement reads are then cached
    // alike for both, whichever runs first.
    runOnce();
    for (auto _ : state)
        runOnce();
    statements()[name] = statementOf(module.MainQuery(), rows);
    state.counters["rows"] = rows;
}

void BM_ModuleProfilePage1(benchmark::State &state)
{
    runModule<TdmServerKSProfileQuery>(state, "profile_page1", profileRequest(1));
}

void BM_ModuleProfilePage5000(benchmark::State &state)
{
    runModule<TdmServerKSProfileQuery>(state, "profile_page5000", profileRequest(FarPage));
}

void BM_ModuleResCardDateRange(benchmark::State &state)
{
    runModule<TdmServerResCardQuery>(state, "rescard_daterange", QString::fromLatin1(ResCardRequest));
}

// ---------------------------------------------------------------------------
// The baseline: the client library's interfaces and nothing of ours

struct PlainValue
{
    long long number = 0;
    std::string text;
    bool isNull = false;
};

void runBare(benchmark::State &state, const char *name)
{
    const auto found = statements().find(name);
    if (found == statements().end()) {
        state.SkipWithError("the module case did not run first");
        return;
    }
    const Statement &statement = found->second;

    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    ThrowStatusWrapper status(rawStatus);
    IProvider *provider = master->getDispatcher();
    IUtil *util = master->getUtilInterface();

    IXpbBuilder *dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    const QByteArray path = settings().path.toUtf8();
    IAttachment *attachment = provider->attachDatabase(&status, path.constData(), dpb->getBufferLength(&status),
                                                       dpb->getBuffer(&status));
    dpb->dispose();
    IXpbBuilder *tpb = util->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&status, isc_tpb_read);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    ITransaction *transaction =
        attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();

    std::vector<std::vector<PlainValue>> rows;
    // Google Benchmark calls a case several times while it settles the iteration count: one plan per case.
    static std::set<std::string> plansShown;
    bool planShown = !plansShown.insert(name).second;
    const auto runOnce = [&] {
        IStatement *prepared = attachment->prepare(&status, transaction, 0, statement.sql.c_str(), 3,
                                                   IStatement::PREPARE_PREFETCH_METADATA);
        if (!planShown) {
            std::printf("Plan of %s: %s\n", name, prepared->getPlan(&status, false));
            planShown = true;
        }
        // Every value goes as text; the server converts it to the parameter's type.
        IMessageMetadata *described = prepared->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        const unsigned inputs = described->getCount(&status);
        for (unsigned i = 0; i < inputs; ++i) {
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, unsigned(std::max<size_t>(statement.values[i].size(), 1)));
            if (described->getType(&status, i) != SQL_VARYING && described->getType(&status, i) != SQL_TEXT)
                builder->setCharSet(&status, i, 0);
        }
        IMessageMetadata *inMeta = builder->getMetadata(&status);
        builder->release();
        described->release();
        std::vector<unsigned char> input(inMeta->getMessageLength(&status));
        for (unsigned i = 0; i < inputs; ++i) {
            auto *value = reinterpret_cast<paramvary *>(input.data() + inMeta->getOffset(&status, i));
            value->vary_length = ISC_USHORT(statement.values[i].size());
            std::memcpy(value->vary_string, statement.values[i].data(), statement.values[i].size());
            *reinterpret_cast<short *>(input.data() + inMeta->getNullOffset(&status, i)) =
                statement.nulls[i] ? -1 : 0;
        }

        IMessageMetadata *meta = prepared->getOutputMetadata(&status);
        std::vector<unsigned char> buffer(meta->getMessageLength(&status));
        const unsigned columns = meta->getCount(&status);
        std::vector<unsigned> offsets(columns), nullOffsets(columns), types(columns), lengths(columns);
        for (unsigned i = 0; i < columns; ++i) {
            offsets[i] = meta->getOffset(&status, i);
            nullOffsets[i] = meta->getNullOffset(&status, i);
            types[i] = meta->getType(&status, i) & ~1u;
            lengths[i] = meta->getLength(&status, i);
        }
        IResultSet *cursor = prepared->openCursor(&status, transaction, inMeta, input.data(), meta, 0);
        rows.clear();
        const unsigned char *data = buffer.data();
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            std::vector<PlainValue> row(columns);
            for (unsigned i = 0; i < columns; ++i) {
                PlainValue &value = row[i];
                value.isNull = *reinterpret_cast<const short *>(data + nullOffsets[i]) != 0;
                if (value.isNull)
                    continue;
                if (types[i] == SQL_VARYING) {
                    const auto *text = reinterpret_cast<const paramvary *>(data + offsets[i]);
                    value.text.assign(reinterpret_cast<const char *>(text->vary_string), text->vary_length);
                } else if (types[i] == SQL_TEXT) {
                    value.text.assign(reinterpret_cast<const char *>(data + offsets[i]), lengths[i]);
                } else {
                    std::memcpy(&value.number, data + offsets[i], std::min<size_t>(lengths[i], sizeof value.number));
                }
            }
            rows.push_back(std::move(row));
        }
        cursor->close(&status);
        meta->release();
        inMeta->release();
        prepared->free(&status);
        benchmark::DoNotOptimize(rows.data());
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    if (rows.size() != size_t(statement.rows))
        state.SkipWithError("the bare API read another number of rows than the module");
    state.counters["rows"] = double(rows.size());
    transaction->commit(&status);
    attachment->detach(&status);
    rawStatus->dispose();
}

void BM_BareProfilePage1(benchmark::State &state)
{
    runBare(state, "profile_page1");
}

void BM_BareProfilePage5000(benchmark::State &state)
{
    runBare(state, "profile_page5000");
}

void BM_BareResCardDateRange(benchmark::State &state)
{
    runBare(state, "rescard_daterange");
}

// Each module case runs before its baseline, which runs the statement the module left behind.
BENCHMARK(BM_ModuleProfilePage1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfilePage1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleProfilePage5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfilePage5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleResCardDateRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareResCardDateRange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    try {
        prepareDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, statement] : statements())
        std::printf("Statement of %s (%d rows): %s\n", name.c_str(), statement.rows, statement.sql.c_str());
    reporter.printRatio("query_profile_page1", "BM_ModuleProfilePage1", "BM_BareProfilePage1");
    reporter.printRatio("query_profile_page5000", "BM_ModuleProfilePage5000", "BM_BareProfilePage5000");
    reporter.printRatio("query_rescard_daterange", "BM_ModuleResCardDateRange", "BM_BareResCardDateRange");
    reporter.printRatio("query_profile_page5000_vs_page1", "BM_ModuleProfilePage5000", "BM_ModuleProfilePage1");
    return 0;
}
