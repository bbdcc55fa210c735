// The cached place modules of the application cache, against the raw tools, in one run:
// - 20,000 cities of the agency read through the cache (cleared before each read, and the
//   server's agency copy of the list dropped, so every read goes to the database), against the
//   same SELECT through the bare Firebird OO API, prepared once, rows kept in plain structs;
// - 50,000 postal codes the same way;
// - 100,000 look-ups of a city name by air code and of the city, state and country of a postal
//   code through the modules, against the same answers from a plain QHash filled beforehand.
// Times are wall times (the modules fetch rows on a second thread). Ends with the lines
//   "ratio city_load_20k: <cache/bare API>"
//   "ratio zip_load_50k: <cache/bare API>"
//   "ratio city_lookup_100k: <module/QHash>"
//   "ratio zip_lookup_100k: <module/QHash>"
//
// The database is made anew in a temporary folder on each run.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/agencysettingscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/referenceclientregistration.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"
#include "platform/exception.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Written into every city row, bound as the parameter of the bare city query, and given to the
// session the modules run on. The three must agree, or one side would select no cities.
constexpr qint64 Agency = 1;
constexpr int Cities = 20'000;
constexpr int PostalCodes = 50'000;
// Look-ups in one timed pass. The keys are reused in a circle: 100,000 look-ups go 6.25 times
// through the 16,000 air codes and twice through the 50,000 postal codes.
constexpr int Lookups = 100'000;

// What the modules run (the city module's select of the session's agency, the postal code module's select).
const char CitySql[] = "select CityNo, City, Inter_LinkCode, CityName, StateCountry, CountryCode, Latitude, "
                       "Longitude, CodeType, Agency_LinkNo from City where Agency_LinkNo = ? order by CityNo";
// The position of a column in this list is the index BM_BareZipLoad reads it by, so the two change
// together. The same holds for the city select and BM_BareCityLoad.
const char ZipSql[] = "select CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY from CITYSTATEZIP";

// State shared by all benchmarks, filled by prepareDatabase and then connectCache before any of
// them runs. The order of the last three members matters: the connection made by the factory is
// given a pointer to the session's module, and the cache a pointer to the factory. Members are
// destroyed in reverse, so each pointer's target outlives its user.
struct Fixture
{
    QString path;
    QStringList airCodes;  ///< in the order they are looked up
    QStringList zips;
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<TdmClientDMFactory> factory;
    std::unique_ptr<TKSCache> cache;
};

// Built on first call and alive until after main returns, which is later than the application
// object and the temporary folder. That is why main empties the three owning pointers itself.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Writes i as a three-digit number in base 36, with A as zero, filling from the right: 0 gives
// "AAA", 36 gives "ABA" and 19,999 gives "PPT". Codes are distinct up to 36 * 36 * 36 = 46,656
// cities; beyond that they repeat, and the QHash filled by code would lose entries.
QString cityCode(int i)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString code(3, u' ');
    for (int position = 2; position >= 0; --position) {
        code[position] = QLatin1Char(digits[i % 36]);
        i /= 36;
    }
    return code;
}

// Fills both tables with data computed from the row number, so each run measures the same rows.
// The look-up keys are gathered in the same loops, which ties them to rows that exist.
void prepareDatabase(const QString &folder)
{
    Fixture &f = fixture();
    f.path = folder + QStringLiteral("/referencelookups.fdb");
    FbConnectOptions options = BenchDatabase::sysdbaLogin();
    // Firebird then leaves writing to the operating system's cache, which speeds up the filling.
    // The file is thrown away after the run, so durability has no worth here.
    options.forcedWrites = false;
    FbAttachment attachment;
    BenchDatabase::createFromSchema(attachment, f.path, options);

    // All 70,000 inserts share this one transaction, which avoids a commit per row. The attachment
    // is declared first and so is destroyed last, after the transaction and the statements that
    // use it.
    FbTransaction transaction(attachment);
    FbStatement city(attachment, transaction,
                     QStringLiteral("insert into CITY (CITYNO, CITY, INTER_LINKCODE, CITYNAME, STATECOUNTRY, "
                                    "COUNTRYCODE, LATITUDE, LONGITUDE, CODETYPE, AGENCY_LINKNO) values (:No, :Code, "
                                    "'I', :Name, :Province, 'CA', :Lat, :Lon, :Type, :Agency)"));
    for (int i = 0; i < Cities; ++i) {
        const QString code = cityCode(i);
        // Every fifth city (0, 5, 10 and so on) gets type R and the others type A: 4,000 rail and
        // 16,000 air. Only air codes are kept as keys, because the module is asked for type A.
        const bool rail = i % 5 == 0;
        city.bindValue(QStringLiteral("No"), qint64(i + 1));
        city.bindValue(QStringLiteral("Code"), code);
        city.bindValue(QStringLiteral("Name"), QStringLiteral("Place %1 of the Northern Region").arg(i));
        city.bindValue(QStringLiteral("Province"), i % 2 ? QStringLiteral("Ontario") : QStringLiteral("Quebec"));
        city.bindValue(QStringLiteral("Lat"), 43.0 + i / 10000.0);
        city.bindValue(QStringLiteral("Lon"), -79.0 - i / 10000.0);
        city.bindValue(QStringLiteral("Type"), rail ? QStringLiteral("R") : QStringLiteral("A"));
        city.bindValue(QStringLiteral("Agency"), Agency);
        city.execute(transaction);
        if (!rail)
            f.airCodes << code;
    }
    FbStatement zip(attachment, transaction,
                    QStringLiteral("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) "
                                   "values (:No, :Zip, :City, :State, :Country)"));
    for (int i = 0; i < PostalCodes; ++i) {
        // Adding to 100,000 keeps all codes seven characters long and distinct, from "Z100000" to
        // "Z149999".
        const QString code = QStringLiteral("Z%1").arg(100000 + i);
        zip.bindValue(QStringLiteral("No"), qint64(i + 1));
        zip.bindValue(QStringLiteral("Zip"), code);
        // Towns repeat every 3,000 rows. As 60 and 3 both divide 3,000, a town name always comes
        // with the same state and country: "Town 61" is always in "S1", "USA".
        zip.bindValue(QStringLiteral("City"), QStringLiteral("Town %1").arg(i % 3000));
        zip.bindValue(QStringLiteral("State"), QStringLiteral("S%1").arg(i % 60));
        zip.bindValue(QStringLiteral("Country"), i % 3 ? QStringLiteral("USA") : QStringLiteral("Canada"));
        zip.execute(transaction);
        f.zips << code;
    }
    // Until this commit the rows are invisible to other connections, and the benchmarks read
    // through connections of their own.
    transaction.commit();
}

/// The session the cache's modules run on, as after a login.
void connectCache()
{
    // Needs the path set by prepareDatabase, so it must run after it.
    Fixture &f = fixture();
    f.session = std::make_unique<BenchSession>(QStringLiteral("referencelookups"), f.path, Agency);
    f.factory = std::make_unique<TdmClientDMFactory>();
    TDMAppServerClient *manager = f.factory->dmDBConnection();
    manager->Connect();
    // Passes the address of a member of the session, so the session has to stay in place for as
    // long as the connection may use it.
    manager->SetLocalDatabaseConnection(&f.session->module);
    RegisterReferenceClient();
    f.cache = std::make_unique<TKSCache>();
    f.cache->SetdmFactory(f.factory.get());
}

// ---------------------------------------------------------------------------
// Loads

void BM_CacheCityLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Clearing is inside the timed loop, so its cost counts as part of the load. The module is
        // asked for again after it in each pass, and no reference is carried over from the pass
        // before.
        f.cache->ClearCache();
        // Every read goes to the database, as the first login of the day does.
        AgencySettingsPool().ForceAgencyCachedDataRefresh(f.session->module.AgencyCacheTag(),
                                                           QStringLiteral("CityCodeCDS"));
        TdmCityClient &cities = f.cache->dmCity();
        // SkipWithError does not leave the loop body by itself; it marks the run as failed and
        // stops further passes. A short read thus cannot pass as a fast one.
        if (cities.MainCDS().recordCount() != Cities)
            state.SkipWithError("the cache read a wrong number of cities");
    }
}

void BM_CacheZipLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.cache->ClearCache();
        TdmCityStateZipClient &zips = f.cache->dmCityStateZip();
        if (zips.GetMainQueryDataset().recordCount() != PostalCodes)
            state.SkipWithError("the cache read a wrong number of postal codes");
    }
}

// Holds text as the bytes of the fetched message, without conversion to QString. The numeric
// members are filled by copying their full size, so their types must match the widths of the
// selected columns.
struct PlainCity
{
    long long no = 0;
    std::string code, link, name, province, country, type;
    double latitude = 0, longitude = 0;
    long long agency = 0;
};

struct PlainZip
{
    long long no = 0;
    std::string zip, city, state, country;
};

/// The statement prepared once; each run opens a cursor and keeps every row.
template <typename Row, typename Read>
void bareLoad(benchmark::State &state, const char *sql, bool bindAgency, int expected, Read read)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    // With this wrapper a failing call throws, which is why none of the calls below is followed by
    // a check of the status.
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, fixture().path);
    // Read committed and read-only, as the modules read.
    IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    // With rec_version a reader takes the newest committed version of a row instead of being held
    // up by an uncommitted one.
    for (const unsigned char tag : {isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_read})
        tpb->insertTag(&status, tag);
    // The buffer belongs to the builder, so the builder is disposed of only after the transaction
    // has started.
    ITransaction *transaction =
        attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    // The length 0 means that the text ends at its null character, and 3 is the SQL dialect.
    // Prefetching brings the column descriptions along with the prepare, before the timed loop.
    IStatement *statement =
        attachment->prepare(&status, transaction, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = statement->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    const unsigned columns = meta->getCount(&status);
    // Offsets, lengths and kinds are looked up once here, so that reading a row needs no metadata
    // calls in the timed loop.
    std::vector<unsigned> offsets(columns), lengths(columns);
    std::vector<bool> fixed(columns);
    for (unsigned i = 0; i < columns; ++i) {
        offsets[i] = meta->getOffset(&status, i);
        lengths[i] = meta->getLength(&status, i);
        // The lowest bit of a type code only says that the column may be null. Masking it makes
        // nullable and non-nullable CHAR columns compare equal to SQL_TEXT.
        fixed[i] = (meta->getType(&status, i) & ~1u) == SQL_TEXT;
    }
    IMessageMetadata *inMeta = statement->getInputMetadata(&status);
    std::vector<unsigned char> input(inMeta->getMessageLength(&status));
    if (bindAgency) {
        const long long agency = Agency;
        // Copies eight bytes, so the parameter must be described as a 64-bit integer. The null
        // indicator is a separate short in the same message, where 0 means that a value is
        // present.
        std::memcpy(input.data() + inMeta->getOffset(&status, 0), &agency, sizeof agency);
        const short notNull = 0;
        std::memcpy(input.data() + inMeta->getNullOffset(&status, 0), &notNull, sizeof notNull);
    }
    // Points into the buffer that each fetch overwrites, so the buffer must not be resized from
    // here on. Null indicators are not read: prepareDatabase gives a value to every selected
    // column.
    const unsigned char *data = buffer.data();
    // VARCHAR as its length says; CHAR (the one-letter codes) without the blanks that fill it.
    const auto text = [&](unsigned i) {
        if (fixed[i]) {
            const char *chars = reinterpret_cast<const char *>(data + offsets[i]);
            std::size_t length = lengths[i];
            while (length > 0 && chars[length - 1] == ' ')
                --length;
            return std::string(chars, length);
        }
        const auto *value = reinterpret_cast<const paramvary *>(data + offsets[i]);
        return std::string(reinterpret_cast<const char *>(value->vary_string), value->vary_length);
    };
    // The target's type decides how many bytes are taken: a long long or a double takes eight.
    // Copying also avoids reading through a cast pointer.
    const auto number = [&](auto &target, unsigned i) { std::memcpy(&target, data + offsets[i], sizeof target); };

    std::vector<Row> rows;
    for (auto _ : state) {
        // Passing the same output metadata that gave the offsets fixes the layout of the fetched
        // rows to the one the readers expect.
        IResultSet *cursor = statement->openCursor(&status, transaction, bindAgency ? inMeta : nullptr,
                                                   bindAgency ? input.data() : nullptr, meta, 0);
        // Clearing keeps the vector's capacity, so mainly the first pass pays for its growth. The
        // strings of the last pass are freed within the timed loop.
        rows.clear();
        // Each fetch reuses the one buffer, so read has to copy what it keeps; text returns
        // strings of its own. The loop ends at the first result other than a row.
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK)
            rows.push_back(read(text, number));
        cursor->close(&status);
        if (rows.size() != size_t(expected))
            state.SkipWithError("the bare API read a wrong number of rows");
        benchmark::DoNotOptimize(rows.data());
    }
    inMeta->release();
    meta->release();
    // Taken down from the inside out: statement, transaction, attachment. The status object is
    // used by all three calls and therefore goes last.
    statement->free(&status);
    transaction->commit(&status);
    attachment->detach(&status);
    rawStatus->dispose();
}

void BM_BareCityLoad(benchmark::State &state)
{
    // The parameters are generic because the two readers are lambdas, whose types have no name.
    // Indexes count from 0 in the select list, so 1 is City and 8 is CodeType.
    bareLoad<PlainCity>(state, CitySql, true, Cities, [](auto &text, auto &number) {
        PlainCity row;
        number(row.no, 0);
        row.code = text(1);
        row.link = text(2);
        row.name = text(3);
        row.province = text(4);
        row.country = text(5);
        number(row.latitude, 6);
        number(row.longitude, 7);
        row.type = text(8);
        number(row.agency, 9);
        return row;
    });
}

void BM_BareZipLoad(benchmark::State &state)
{
    bareLoad<PlainZip>(state, ZipSql, false, PostalCodes, [](auto &text, auto &number) {
        PlainZip row;
        number(row.no, 0);
        row.zip = text(1);
        row.city = text(2);
        row.state = text(3);
        row.country = text(4);
        return row;
    });
}

// ---------------------------------------------------------------------------
// Look-ups

void BM_ModuleCityLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    // Fetched before the timed loop, so a load caused by an earlier ClearCache is not counted as
    // look-up time.
    TdmCityClient &cities = f.cache->dmCity();
    const QString air = QStringLiteral("A");
    const qsizetype count = f.airCodes.size();
    // One look-up outside the timing takes whatever work only a first call has to do, leaving the
    // repeated look-ups to be measured.
    cities.LookUpCityNameByCityCode(f.airCodes.first(), air);
    for (auto _ : state) {
        // Summing the lengths uses every answer, and DoNotOptimize keeps the sum, so the compiler
        // cannot drop the look-ups.
        qsizetype found = 0;
        for (int i = 0; i < Lookups; ++i)
            found += cities.LookUpCityNameByCityCode(f.airCodes.at(i % count), air).size();
        benchmark::DoNotOptimize(found);
    }
}

void BM_QHashCityLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    TdmCityClient &cities = f.cache->dmCity();
    DataSet &rows = cities.MainCDS();
    // Filled from the module's own dataset, so both sides answer from the same rows. Rail cities
    // go in too; as codes are distinct across both types, the code alone is enough as a key.
    QHash<QString, QString> names;
    const Field &code = rows.fieldByName(QStringLiteral("City"));
    const Field &name = rows.fieldByName(QStringLiteral("CityName"));
    for (int row = 0; row < rows.recordCount(); ++row)
        names.insert(rows.valueAt(row, code).toString(), rows.valueAt(row, name).toString());
    const qsizetype count = f.airCodes.size();
    for (auto _ : state) {
        qsizetype found = 0;
        for (int i = 0; i < Lookups; ++i)
            found += names.value(f.airCodes.at(i % count)).size();
        benchmark::DoNotOptimize(found);
    }
}

void BM_ModuleZipLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    TdmCityStateZipClient &zips = f.cache->dmCityStateZip();
    const qsizetype count = f.zips.size();
    QString city, province, country;
    // Warms up the module before timing, as in the city benchmark. The three strings are declared
    // outside the loop and reused for each answer.
    zips.GetZipInfo(city, province, country, f.zips.first());
    for (auto _ : state) {
        qsizetype found = 0;
        for (int i = 0; i < Lookups; ++i) {
            zips.GetZipInfo(city, province, country, f.zips.at(i % count));
            found += city.size() + province.size() + country.size();
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_QHashZipLookup(benchmark::State &state)
{
    // Keeps the three answers under one key, so a postal code costs a single hash search.
    struct Place
    {
        QString city, state, country;
    };
    Fixture &f = fixture();
    DataSet &rows = f.cache->dmCityStateZip().GetMainQueryDataset();
    QHash<QString, Place> places;
    const Field &zip = rows.fieldByName(QStringLiteral("ZIP"));
    const Field &cityField = rows.fieldByName(QStringLiteral("CITY"));
    const Field &stateField = rows.fieldByName(QStringLiteral("STATE"));
    const Field &countryField = rows.fieldByName(QStringLiteral("COUNTRY"));
    for (int row = 0; row < rows.recordCount(); ++row)
        places.insert(rows.valueAt(row, zip).toString(),
                      Place{rows.valueAt(row, cityField).toString(), rows.valueAt(row, stateField).toString(),
                            rows.valueAt(row, countryField).toString()});
    const qsizetype count = f.zips.size();
    QString city, province, country;
    for (auto _ : state) {
        qsizetype found = 0;
        for (int i = 0; i < Lookups; ++i) {
            // Searching by iterator reads the entry in place, where value() would copy the whole
            // struct. On a miss the strings would keep the previous answer, but the keys are the
            // very codes that were inserted.
            const auto place = places.constFind(f.zips.at(i % count));
            if (place != places.constEnd()) {
                city = place->city;
                province = place->state;
                country = place->country;
            }
            found += city.size() + province.size() + country.size();
        }
        benchmark::DoNotOptimize(found);
    }
}

// Benchmarks run in the order registered here. The function names are also the names printRatio is
// given in main, so renaming one means changing both places.
BENCHMARK(BM_CacheCityLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCityLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheZipLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZipLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleCityLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QHashCityLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleZipLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QHashZipLookup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    QTemporaryDir folder;
    const bool prepared = BenchDatabase::prepare("Cannot prepare the benchmark", [&] {
        // An invalid folder has an empty path, which would put the database file at the root of
        // the file system.
        if (!folder.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        prepareDatabase(folder.path());
        connectCache();
    });
    if (!prepared)
        return 1;
    // Wall time: the modules' reads fetch rows on a second thread while the first fills the dataset.
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The ratio is the first named benchmark over the second, so a value above 1 means that the
    // cache or module took longer than the raw tool.
    reporter.printRatio("city_load_20k", "BM_CacheCityLoad", "BM_BareCityLoad");
    reporter.printRatio("zip_load_50k", "BM_CacheZipLoad", "BM_BareZipLoad");
    reporter.printRatio("city_lookup_100k", "BM_ModuleCityLookup", "BM_QHashCityLookup");
    reporter.printRatio("zip_lookup_100k", "BM_ModuleZipLookup", "BM_QHashZipLookup");
    Fixture &f = fixture();
    // Users go before what they point to: the cache, then the factory, then the session. It
    // happens here, while the application object exists and before the folder's destructor removes
    // the database file.
    f.cache.reset();
    f.factory.reset();
    f.session.reset();
    return 0;
}
