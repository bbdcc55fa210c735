// The traveler search over 200,000 travelers with 400,000 communications, in
// one run: a name-prefix search (last and first name) and a phone search by
// number alone (CONTAINING on the upper-cased value), each through the search
// client module in process (request, statement, rows into the client's
// dataset), against the same statement prepared once and run through the bare
// Firebird OO API. Then the res card travelers window opened (offscreen) on a
// res card of a profile with 5,000 travelers (four of them and one traveler of
// another profile on the res card), against the statements one opening ran,
// replayed prepared once. Prints each search statement's plan, then
//   "ratio traveler_search_name: <client module/bare API>"
//   "ratio traveler_search_phone: <client module/bare API>"
//   "ratio rescard_travelers_open: <window/bare API>"

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "benchwindow.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/tibdatabasedatamodule.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/server/tdmselecttravelerserver.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/tfmrescardpassengers.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "server/sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Both seed scripts write this agency as a literal 1 in their AGENCY_LINKNO columns, so a new
// value here must be matched there, or the sessions would ask for an agency without rows.
constexpr qint64 Agency = 1;
// Used for the progress message; the row count itself is the literal loop limit in SeedScript, so
// the two have to change together.
constexpr int Travelers = 200'000;

// Last names "Smith0" to "Smith1999", first names "Ann0" to "Ann49": "Smith1233", "Ann33", 100 travelers.
const char LastNamePrefix[] = "smith123";
// Since 2000 is a multiple of 50, a last name fixes the first name. Of Smith123 and Smith1230 to
// Smith1239, just 1233 leaves 33 when divided by 50, and 200,000 / 2,000 gives its 100 travelers.
const char FirstNamePrefix[] = "ann33";
// Numbers "555-0000" to "555-9999": ") 555-123" finds 200.
const char NumberPart[] = "555-123";

// Keys from 1,000,000 up, clear of the rows a new database starts with; five travelers a profile.
const char SeedScript[] = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE K BIGINT;
BEGIN
  WHILE (I <= 40000) DO BEGIN
    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO)
      VALUES (1000000 + :I, 'I', 'PROFILE ' || :I, 1);
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 200000) DO BEGIN
    K = 1000000 + I;
    INSERT INTO PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO)
      VALUES (:K, 'Smith' || MOD(:I, 2000) || '/Ann' || MOD(:I, 50), 'Ann' || MOD(:I, 50), 'Smith' || MOD(:I, 2000), 1);
    INSERT INTO PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO)
      VALUES (1000001 + (:I - 1) / 5, :K, 'N', 1);
    INSERT INTO COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO)
      VALUES (2 * :K, :K, 2, 'Y', '+1 (' || (200 + MOD(:I, 800)) || ') 555-'
              || LPAD(CAST(MOD(:I, 10000) AS VARCHAR(4)), 4, '0'), 1);
    INSERT INTO COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO)
      VALUES (2 * :K + 1, :K, 3, 'Y', 'traveler' || :I || '@example.com', 1);
    I = I + 1;
  END
END^
SET TERM ;^
)";

// The res card's profile: 5,000 travelers (each with a phone), the first four and traveler 1,000,001 of
// another profile on res card 2,100,000.
constexpr qint64 RescardProfile = 2'000'000;
// Repeated as a literal in RescardSeedScript; RescardWorld opens the res card by this constant.
constexpr qint64 RescardNo = 2'100'000;
// Has to equal the loop limit in RescardSeedScript, because RescardWorld::open() takes a list of
// any other length than this plus one as a failure.
constexpr int ProfileTravelers = 5'000;

// Traveler keys start at 3,000,001, above the 1,200,000 where SeedScript ends. Communication keys
// are twice the traveler key, so they start at 6,000,002, above the first script's last one,
// 2,400,001. The fifth res card row names traveler 1,000,001, whom SeedScript creates as
// Smith1/Ann1.
const char RescardSeedScript[] = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE K BIGINT;
BEGIN
  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) VALUES (2000000, 'I', 'TRAVELING FAMILY', 1);
  WHILE (I <= 5000) DO BEGIN
    K = 3000000 + I;
    INSERT INTO PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO)
      VALUES (:K, 'Family' || :I || '/Member', 'Member', 'Family' || :I, 1);
    INSERT INTO PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO)
      VALUES (2000000, :K, IIF(:I = 1, 'Y', 'N'), :I, 1);
    INSERT INTO COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO)
      VALUES (2 * :K, :K, 2, 'Y', '+1 (416) 555-' || LPAD(CAST(MOD(:I, 10000) AS VARCHAR(4)), 4, '0'), 1);
    I = I + 1;
  END
  INSERT INTO RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) VALUES (2100000, 2000000, 'FAMILY TRIP', 1);
  I = 1;
  WHILE (I <= 4) DO BEGIN
    INSERT INTO RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSFIRSTNAME, PASSLASTNAME,
                                   PASSNAME, PASSTYPE, PRIMARYPASSENGER, AGENCY_LINKNO)
      VALUES (2100000 + :I, 2100000, 3000000 + :I, 'Member', 'Family' || :I, 'Family' || :I || '/Member', 'Adult',
              IIF(:I = 1, 'Y', 'N'), 1);
    I = I + 1;
  END
  INSERT INTO RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSFIRSTNAME, PASSLASTNAME,
                                 PASSNAME, PASSTYPE, PRIMARYPASSENGER, AGENCY_LINKNO)
    VALUES (2100005, 2100000, 1000001, 'Ann1', 'Smith1', 'Smith1/Ann1', 'Adult', 'N', 1);
END^
SET TERM ;^
)";

void prepareDatabase(const QString &folder)
{
    // Set before anything else, because the creation below and later each benchmark case read the
    // path from here.
    BenchDatabase::databasePath() = QDir(folder).filePath(QStringLiteral("travelersearch.fdb"));
    FbAttachment attachment;
    // Without forced writes Firebird leaves flushing to the operating system, which shortens the
    // insertion of roughly 855,000 rows.
    BenchDatabase::createWithoutForcedWrites(attachment, BenchDatabase::databasePath());
    std::printf("Seeding %d travelers with %d communications ...\n", Travelers, 2 * Travelers);
    // Redirected output is buffered, so without the flush the message could appear only after the
    // long seeding it announces.
    std::fflush(stdout);
    FbScript::run(attachment, QString::fromLatin1(SeedScript));
    FbScript::run(attachment, QString::fromLatin1(RescardSeedScript));
}

// Traveler keys read by the client module, by search name. runModule() fills an entry and
// runBare() compares with it, so both cases of a pair must pass the same name.
std::map<std::string, std::vector<long long>> &found()
{
    static std::map<std::string, std::vector<long long>> known;
    return known;
}

using Request = std::function<void(TdmSelectTravelerClient &)>;

// Times one search through the client module: prepare, set the parameters through `setRequest`,
// run, touch the dataset. The keys of the last run are then kept in found() for the baseline.
void runModule(benchmark::State &state, const char *name, const Request &setRequest)
{
    // Declared first so that it is destroyed last: locals go in reverse order, so the client, the
    // manager and the session are gone before the pooled connections are released.
    struct Closing
    {
        ~Closing() { releasePooledConnections(); }
    } closing;
    BenchSession session(QStringLiteral("travelersearch"), BenchDatabase::databasePath(), Agency,
                         grantEveryProfileRight);
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    std::unique_ptr<TdmSelectTravelerClient> client = CreateClientDM<TdmSelectTravelerClient>(&manager);
    // PrepareQuery() comes before `setRequest`, which looks its parameters up by name on the
    // prepared query, and RunQuery() comes after both.
    const auto read = [&] {
        client->PrepareQuery();
        setRequest(*client);
        client->RunQuery();
        DataSet &rows = client->GetMainQueryDataset();
        benchmark::DoNotOptimize(rows.recordCount());
    };
    // Runs once before the timing loop, so that the cost of the first search is not in the
    // measured time.
    read();
    for (auto _ : state)
        read();
    std::vector<long long> keys;
    // The dataset still holds the rows of the last run. Collecting the keys after the loop keeps
    // this work out of the time, and their order is kept because the baseline compares it too.
    DataSet &rows = client->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        keys.push_back(rows.fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt());
    state.counters["rows"] = double(keys.size());
    // Google Benchmark may call a case several times while it settles the iteration count;
    // assigning replaces the earlier keys instead of adding to them. The row counter is set first,
    // as the move empties `keys`.
    found()[name] = std::move(keys);
}

/// The module's statement for `criteria` with "?" for each parameter, and the values in their order.
std::pair<std::string, std::vector<std::string>> bareStatement(const TravelerSearchCriteria &criteria)
{
    SqlBoundValues values;
    QString sql = TdmSelectTravelerServer::BuildSearchSql(criteria, values);
    std::vector<std::string> ordered;
    // A colon counts as a parameter only before a letter or underscore, so a text such as 10:30
    // stays as it is.
    static const QRegularExpression parameter(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QRegularExpressionMatchIterator it = parameter.globalMatch(sql);
    // The matches come from left to right, and a name that occurs twice is pushed twice, since
    // each occurrence becomes a "?" of its own. "A=:X AND B=:AGENCY_LINKNO AND C=:X" gives the
    // value of X, 1, and the value of X again.
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // The agency is taken from the constant, not looked up in `values`.
        ordered.push_back(name == QLatin1String("AGENCY_LINKNO") ? std::to_string(Agency)
                                                                : values.value(name).toString().toStdString());
    }
    // Replaced only after the walk, which needs the names. The same expression serves both steps,
    // so the number of "?" equals the number of values.
    sql.replace(parameter, QStringLiteral("?"));
    return {sql.toStdString(), ordered};
}

void runBare(benchmark::State &state, const char *name, const TravelerSearchCriteria &criteria)
{
    const auto [sql, values] = bareStatement(criteria);
    const std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), name, sql, values, 1);
    // Vectors are equal only with the same keys in the same order. The case also fails when the
    // module case has not run, for example when a filter selects the baseline alone.
    const auto module = found().find(name);
    if (module == found().end() || module->second != keys)
        state.SkipWithError("the bare API read other rows than the client module");
    state.counters["rows"] = double(keys.size());
}

void BM_ModuleNamePrefix(benchmark::State &state)
{
    runModule(state, "name", [](TdmSelectTravelerClient &m) {
        m.ParamByName(QStringLiteral("LASTNAME")).setAsString(QLatin1String(LastNamePrefix));
        m.ParamByName(QStringLiteral("FIRSTNAME")).setAsString(QLatin1String(FirstNamePrefix));
    });
}

void BM_BareNamePrefix(benchmark::State &state)
{
    TravelerSearchCriteria criteria;
    // The criteria go straight to the statement builder, so the prefixes are upper-cased here, to
    // SMITH123 and ANN33; the module case passes them as typed.
    criteria.lastName = QString::fromLatin1(LastNamePrefix).toUpper();
    criteria.firstName = QString::fromLatin1(FirstNamePrefix).toUpper();
    criteria.blocks = TravelerSearchCriteria::TypedBlocks({}, {}, {}, {});
    runBare(state, "name", criteria);
}

void BM_ModulePhoneContaining(benchmark::State &state)
{
    runModule(state, "phone", [](TdmSelectTravelerClient &m) {
        m.ParamByName(QStringLiteral("PHONENUMBER")).setAsString(QLatin1String(NumberPart));
    });
}

void BM_BarePhoneContaining(benchmark::State &state)
{
    TravelerSearchCriteria criteria;
    // The number goes in as the third block; the name search leaves all four empty.
    criteria.blocks = TravelerSearchCriteria::TypedBlocks({}, {}, QLatin1String(NumberPart), {});
    runBare(state, "phone", criteria);
}

// Filled by the window case and replayed by its baseline; static, so it outlives the case that
// captured it.
std::vector<StatementReplay::Statement> &travelersOpenStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/// The res card window as after a login with every right, and the travelers window opened on it.
struct RescardWorld
{
    RescardWorld()
        : session(QStringLiteral("rescardtravelers"), BenchDatabase::databasePath(), Agency, [](TBaseDatabaseDataModule &m) {
            grantEveryProfileRight(m);
            m.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        })
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        // The settings and the context hold plain pointers to members of this struct, so the
        // members must live as long as the form uses them.
        globalSettings.dmVelorSettings = &settings;
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        login.SetProfTabs(TLoginSecurity::ProfileKind::Individual,
                          ProfileTabTypes{ProfileTabType::ptGeneral, ProfileTabType::ptTravelers});
        login.SetAccess(TLoginSecurity::AccessKind::IndProf, all);
        login.SetAccess(TLoginSecurity::AccessKind::ResCard, all);
        context.connection = &manager;
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.newRescardDefaults = &defaults;
        // The application cache's profile look-up, as the res card window has it in the program.
        selectProfile = CreateClientDM<TdmSelectProfileClient>(&manager);
        context.selectProfile = selectProfile.get();
        // Installed before the form opens, so that a message shown while the res card loads is
        // recorded too and makes open() fail.
        previous = MessagePresenter::setInstance(&messages);
        form = TfmRescard::ShowRescardForm(context, &mdi, nullptr, RescardNo);
    }
    ~RescardWorld()
    {
        // The form goes first, because its context points to `selectProfile`, the login and the
        // manager. Deleting a null pointer does nothing, so a form that never opened needs no
        // check.
        delete form.data();
        // Carries out pending deleteLater() calls now, while the objects those widgets may use
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Restored before `messages` is destroyed, or the presenter would be left pointing to a
        // dead object.
        MessagePresenter::setInstance(previous);
        selectProfile.reset();
        releasePooledConnections();
    }

    /// Opens the travelers window; false (with `failure` said) unless it lists the profile's travelers and the
    /// other profile's one.
    bool open()
    {
        QPointer<TfmResCardPassengers> window = TfmResCardPassengers::ShowResCardTravelers(*form);
        // -1 tells a window that did not open from one with an empty list.
        const int listed = window ? window->cblTravelers->count() : -1;
        // Deleted inside open(), so the measured time covers closing the window as well as opening
        // it.
        delete window.data();
        // 5,000 travelers of the profile and the one of another profile make 5,001 entries; the
        // other four on the res card belong to the profile and add none.
        if (listed == ProfileTravelers + 1 && messages.shown.isEmpty())
            return true;
        failure = QStringLiteral("the travelers window listed %1 entries; %2")
                      .arg(listed)
                      .arg(messages.shown.join(QStringLiteral(" | ")))
                      .toStdString();
        return false;
    }

    std::string failure;

    // Members are destroyed from the last to the first, so the manager goes before the session
    // whose module it uses.
    BenchSession session;
    TDMAppServerClient manager;
    BenchWindow::RecordingMessages messages;
    MessagePresenter *previous = nullptr;
    BenchWindow::Settings settings;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TNewRescardDefaults defaults;
    std::unique_ptr<TdmSelectProfileClient> selectProfile;
    RescardFormContext context;
    QMdiArea mdi;
    QPointer<TfmRescard> form;
};

void BM_WindowRescardTravelersOpen(benchmark::State &state)
{
    RescardWorld world;
    if (!world.form) {
        state.SkipWithError("the res card did not open");
        return;
    }
    {
        // The case may be called more than once; without clearing, the baseline would replay the
        // statements of several openings.
        travelersOpenStatements().clear();
        StatementReplay::StatementCapture capture;
        capture.collectInto(travelersOpenStatements());
        // An error set before the loop makes Google Benchmark skip the timed iterations, so no
        // break is needed here.
        if (!world.open())
            state.SkipWithError(world.failure.c_str());
        // Ends the capture before the timing, so that the list holds the statements of exactly one
        // opening.
        capture.finish();
    }
    for (auto _ : state) {
        if (!world.open()) {
            state.SkipWithError(world.failure.c_str());
            // SkipWithError() does not leave a range-based loop by itself.
            break;
        }
    }
    state.counters["statements"] = double(travelersOpenStatements().size());
}

void BM_BareRescardTravelersOpen(benchmark::State &state)
{
    // Relies on the window case having filled the list earlier in the same process.
    StatementReplay::runBare(state, BenchDatabase::databasePath(), travelersOpenStatements(), true, true);
}

// Each module case runs before its baseline, which compares its rows with the module's.
BENCHMARK(BM_ModuleNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModulePhoneContaining)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePhoneContaining)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRescardTravelersOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRescardTravelersOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The window case creates widgets, which need a QApplication rather than a QCoreApplication.
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            // The names must match the registered functions, module case first, as the ratio is
            // module time over baseline time.
            reporter.printRatio("traveler_search_name", "BM_ModuleNamePrefix", "BM_BareNamePrefix");
            reporter.printRatio("traveler_search_phone", "BM_ModulePhoneContaining", "BM_BarePhoneContaining");
            reporter.printRatio("rescard_travelers_open", "BM_WindowRescardTravelersOpen",
                                "BM_BareRescardTravelersOpen");
        });
}
