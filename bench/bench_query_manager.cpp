// The profile manager's screen over 100,000 profiles, in one run, offscreen:
//  - a level-1 run (names starting with "Name 12", a few thousand rows) from
//    Refresh until the result grid has painted its first screen of rows (the
//    rest of the result is still being read then; "shown" is what the grid held),
//    against the same SELECT (the module's final statement) prepared once on
//    the bare Firebird API, run and fetched for one screen of rows;
//  - the same SELECT, run and fetched for one screen, its rows put into a
//    QStandardItemModel and painted in a plain QTableView of the grid's size;
//  - a level-1 run over every profile followed by Select All with the count
//    in the header, against the same SELECT read whole through the bare API.
// Ours goes through the real frame, client and server modules and the query
// wait; wall time, as the rows are read on a worker thread. Ends with
//   "ratio manager_level1_first_screen: <frame/bare API>"
//   "ratio manager_level1_first_screen_vs_plain_view: <frame/bare API and plain view>"
//   "first screen of a level-1 run over <n> profiles: <ms> ms"
//   "ratio manager_select_all_100k: <frame/bare API>"
// KV_BENCH_MANAGER_PROFILES (default 100,000) sets the number of profiles.

#include "features/activities/server/activityfiltertabsql.h"
#include "features/rescards/server/rescardfiltertabsql.h"
#include "bareselect.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "benchdatabase.h"
#include "benchprofileseed.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
using Buffer = TProfManagerQueryL3Buffer;

// The screen's parts a profile manager gives its frame: a name typed on level 1, decoded into level 2.
class NameFrame final : public TfrBaseFilter
{
public:
    NameFrame() { edName = new QLineEdit(this); }
    QLineEdit *edName;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override
    {
        auto &name = dynamic_cast<Buffer &>(buffer).tabGenInfo().profileName;
        name.text = edName->text();
        name.op = name.text.isEmpty() ? foNoOp : foStartsWith;
    }
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override
    {
        edName->setText(dynamic_cast<Buffer &>(buffer).tabGenInfo().profileName.text);
    }
};

class NameLine final : public TfrBaseFilterLevel1
{
public:
    NameLine() { edValue = new QLineEdit(this); }
    QLineEdit *edValue;

protected:
    QString GetFieldName1() const override { return QStringLiteral("NAME"); }
    QString GetFieldName2() const override { return {}; }
    QString GetFieldValue1() const override { return edValue->text(); }
    QString GetFieldValue2() const override { return {}; }
};

class NameQuery final : public TfmBaseQueryL2
{
public:
    NameQuery() { pcTabs->addTab(tsMain, QStringLiteral("General")); }
    QWidget *tsMain = new QWidget;
    NameFrame *frame = nullptr;
    void DecodeLevel1Query(const QString &, const QString &value, const QString &, const QString &) override
    {
        ShowActiveTab(tsMain);
        frame->edName->setText(value);
        SaveFramesToBuffer();
    }

protected:
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }
    void ShowActiveTab(QWidget *tabSheet) override
    {
        if (tabSheet == tsMain && !frame)
            frame = static_cast<NameFrame *>(AddFilterFrame(new NameFrame, tsMain));
    }
    void FillCommentsFrameOrder(QStringList &) override {}
    void GetAllRecordsComment(QString &text) override { text = QStringLiteral("All Profiles"); }
};

class ProfileScreen final : public TfrQueryManager
{
public:
    explicit ProfileScreen(TDMAppServerClient *client) { SetAppServerClient(client); }
    NameLine *line() { return static_cast<NameLine *>(QueryFrameLevel1()); }
    TManager Manager() const override { return TManager::mProfile; }
    int GetViewManagerID() const override { return 0; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<Buffer>(); }
    QString ActiveSQL() { return GetCurrentSQL(); }

protected:
    void CloseRecordForm(qint64) override {}
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override { return new NameLine; }
    TfmBaseQueryL2 *CreateQueryFormLevel2() override { return new NameQuery; }
    TfmBaseQueryL3 *CreateQueryFormLevel3() override { return nullptr; }
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override
    {
        return CreateClientDM<TdmProfileManagerClient>(AppServerClient());
    }
    QString GetKeyFieldName() override { return QStringLiteral("PROFILENO"); }
    QString GetColumnsCaption() override { return QStringLiteral("Profile Columns"); }
    void LinkQueryFrameLevel1() override {}
    bool AutoQueryEnabled() override { return true; }
    void AddRecord(int, DataSet *) override {}
    void ModifyRecord(DataSet *) override {}
    void DeleteRecord() override {}
};

struct Bench
{
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<TDMAppServerClient> connections;
    std::unique_ptr<ProfileScreen> screen;
    QString firstScreenSQL;
    QString allSQL;
    int screenRows = 0;
    int allRows = 0;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

/// The rows of the screen's result read so far.
int shownRows()
{
    DataSet *rows = bench().screen->CurrentDataSet();
    return rows && rows->isActive() ? rows->recordCount() : 0;
}

void prepareDatabase(const QString &)
{
    const int profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_MANAGER_PROFILES", 100'000);
    // The same database as bench_profile_manager's: kept between runs.
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("profilemanager-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 50'000, [](int first, int last) {
                return BenchProfileSeed::profileBlock(first, last, Agency);
            });
        });
    Bench &b = bench();
    b.session = std::make_unique<BenchSession>(QStringLiteral("querymanager"), BenchDatabase::databasePath(), Agency,
                                               [](TBaseDatabaseDataModule &module) { grantEveryProfileRight(module); });
    b.connections = std::make_unique<TDMAppServerClient>();
    b.connections->Connect();
    b.connections->SetLocalDatabaseConnection(&b.session->module);
    b.screen = std::make_unique<ProfileScreen>(b.connections.get());
    b.screen->resize(1100, 800);
    b.screen->show();
    QCoreApplication::processEvents();
}

/// Runs level 1 for `name` and paints the grid's first screen; answers the rows the grid holds then (the rest
/// of the result is still being read).
int runLevel1(const QString &name)
{
    ProfileScreen &screen = *bench().screen;
    screen.line()->edValue->setText(name);
    screen.RefreshView();
    screen.gResults->viewport()->repaint();
    return shownRows();
}

void BM_ManagerLevel1FirstScreen(benchmark::State &state)
{
    Bench &b = bench();
    int rows = 0;
    for (auto _ : state)
        rows = runLevel1(QStringLiteral("Name 12"));
    TOPDBGrid &grid = *b.screen->gResults;
    b.screenRows = std::max(1, grid.viewport()->height() / std::max(1, grid.verticalHeader()->defaultSectionSize()));
    b.firstScreenSQL = b.screen->ActiveSQL();
    if (rows < b.screenRows)
        state.SkipWithError("the level-1 result is smaller than a screen");
    state.counters["shown"] = rows;
    state.counters["screen"] = b.screenRows;
}

void BM_BareLevel1FirstScreenPlainView(benchmark::State &state)
{
    Bench &b = bench();
    QTableView view;
    view.resize(b.screen->gResults->size());
    view.setWordWrap(false);
    view.verticalHeader()->setDefaultSectionSize(b.screen->gResults->verticalHeader()->defaultSectionSize());
    view.show();
    QCoreApplication::processEvents();
    int shown = 0;
    const auto showRows = [&view, &shown](const BareRowTexts &rows) {
        auto *model = new QStandardItemModel(int(rows.size()), rows.empty() ? 0 : int(rows.front().size()), &view);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                model->setItem(int(r), int(c), new QStandardItem(QString::fromStdString(rows[r][c])));
        QAbstractItemModel *previous = view.model();
        view.setModel(model);
        delete previous;
        view.viewport()->repaint();
        shown = model->rowCount();
    };
    QString sql = b.firstScreenSQL;
    std::vector<std::string> values;
    for (qsizetype at = sql.indexOf(QStringLiteral(":AGENCY")); at >= 0; at = sql.indexOf(QStringLiteral(":AGENCY"))) {
        sql.replace(at, 7, QStringLiteral("?"));
        values.push_back(std::to_string(Agency));
    }
    runBareSelect(state, BenchDatabase::databasePath(), "level-1 first screen in a plain view", sql.toStdString(), values,
                  0, b.screenRows, showRows);
    if (shown != b.screenRows)
        state.SkipWithError("the plain view showed another number of rows");
    state.counters["rows"] = shown;
}

void BM_ManagerSelectAll100k(benchmark::State &state)
{
    Bench &b = bench();
    int rows = 0;
    for (auto _ : state) {
        runLevel1(QStringLiteral("Name"));
        b.screen->SelectAll();
        rows = shownRows();
    }
    b.allSQL = b.screen->ActiveSQL();
    b.allRows = rows;
    if (b.screen->lblHeader->text() != QStringLiteral("Profiles  (%1)").arg(rows) || rows == 0)
        state.SkipWithError("Select All did not show the row count");
    state.counters["rows"] = rows;
}

/// The module's statement with its agency parameters as markers, run on a bare attachment, `maxRows` rows read
/// (every row when negative) as a client keeps them; answers the rows read.
int bareRun(benchmark::State &state, const char *name, const QString &moduleSql, int maxRows)
{
    QString sql = moduleSql;
    std::vector<std::string> values;
    for (qsizetype at = sql.indexOf(QStringLiteral(":AGENCY")); at >= 0; at = sql.indexOf(QStringLiteral(":AGENCY"))) {
        sql.replace(at, 7, QStringLiteral("?"));
        values.push_back(std::to_string(Agency));
    }
    return int(runBareSelect(state, BenchDatabase::databasePath(), name, sql.toStdString(), values, 0, maxRows).size());
}

void BM_BareLevel1FirstScreen(benchmark::State &state)
{
    Bench &b = bench();
    const int rows = bareRun(state, "level-1 first screen", b.firstScreenSQL, b.screenRows);
    if (rows != b.screenRows)
        state.SkipWithError("the bare API read another number of rows");
    state.counters["rows"] = rows;
}

void BM_BareSelectAll100k(benchmark::State &state)
{
    Bench &b = bench();
    const int rows = bareRun(state, "select all", b.allSQL, -1);
    if (rows != b.allRows)
        state.SkipWithError("the bare API read another number of rows than the frame");
    state.counters["rows"] = rows;
}

// The frame runs first: the baselines take its statements and row counts.
BENCHMARK(BM_ManagerLevel1FirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareLevel1FirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareLevel1FirstScreenPlainView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ManagerSelectAll100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSelectAll100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The profile filter borrows the activity and res card tabs as the program's does.
    LendActivityFilterTabSql();
    LendResCardFilterTabSql();
    // The manager's columns are the groups the features register at start-up.
    RegisterProfilesClient();
    RegisterRescardsClient();
    const int result = BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase,
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("manager_level1_first_screen", "BM_ManagerLevel1FirstScreen",
                                "BM_BareLevel1FirstScreen");
            reporter.printRatio("manager_level1_first_screen_vs_plain_view", "BM_ManagerLevel1FirstScreen",
                                "BM_BareLevel1FirstScreenPlainView");
            if (const double firstScreen = reporter.seconds("BM_ManagerLevel1FirstScreen"); firstScreen > 0)
                std::printf("first screen of a level-1 run over %d profiles: %.1f ms\n",
                            BenchDatabase::sizeFromEnvironment("KV_BENCH_MANAGER_PROFILES", 100'000),
                            firstScreen * 1000.0);
            reporter.printRatio("manager_select_all_100k", "BM_ManagerSelectAll100k", "BM_BareSelectAll100k");
            Bench &b = bench();
            b.screen.reset();
            b.connections.reset();
            b.session.reset();
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
    return result;
}
