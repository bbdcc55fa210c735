// A corporate profile (50 travelers, 6 addresses, 20 communications) opened in
// the profile window (offscreen, the profile module in process) until its
// General tab is filled, with 30,000 zip codes and 10,000 cities in the tab's
// lists, against the statements of the same load through the bare Firebird OO
// API, prepared once (the statements are read from the debug log of one
// window opening first). Then one General edit saved with Apply (the save and
// the reload that follows it) against the same statements of one Apply run the
// same way. The window's first paint (opened, shown and painted) is timed against the same statements
// followed by building and painting the same widgets as plain Qt widgets (each widget of the opened
// window made as the Qt class it derives from, the place combos over the same shared lists), and printed
// in milliseconds. Then one Apply that changes the profile row and one column of every traveler, address
// and communication (one call to the server, whose answer the window shows: no reload) against the
// statements of that Apply run the same way. Last, 100 Next moves of a window linked to a profile manager's
// result of 10,000 corporate profiles against the statements those moves
// ran, replayed prepared once, and the audit rows they wrote (the log names
// no statement of those), each committed on its own. Ends with the lines
//   "ratio profile_window_open: <window/bare API>"
//   "first paint profile_window: <milliseconds>"
//   "ratio profile_window_first_paint: <window/bare API plus the plain Qt form>"
//   "ratio profile_window_apply: <window/bare API>"
//   "ratio profile_apply_roundtrip: <window/bare API>"
//   "ratio profile_navigate_next: <window/bare API>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "benchwindow.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tibdatabasedatamodule.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QTabWidget>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;
constexpr qint64 ProfileNo = 1000;
constexpr int Travelers = 50;
constexpr int Addresses = 6;
constexpr int Communications = 20;
constexpr int ZipCodes = 30'000;
constexpr int Cities = 10'000;
constexpr qint64 FirstResultProfile = 100'000;
constexpr int ResultProfiles = 10'000;
constexpr int NextMoves = 100;

void prepareDatabase(const QString &folder)
{
    BenchDatabase::databasePath() = folder + QStringLiteral("/profilewindow.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, BenchDatabase::databasePath());
    FbTransaction transaction(attachment);
    const auto run = [&](const QString &sql) {
        FbStatement statement(attachment, transaction, sql);
        statement.execute(transaction);
    };
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, ISACTIVE, "
                       "AGENCY_LINKNO) values (%1, 'C', 'BENCH CORPORATION', 'BENCH1', 'Y', %2)")
            .arg(ProfileNo)
            .arg(Agency));
    for (int i = 1; i <= Travelers; ++i) {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) "
                           "values (%1, 'TRAVELER/NUMBER%1', 'TRAVELER', 'NUMBER%1', %2)")
                .arg(5000 + i)
                .arg(Agency));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4)")
                .arg(ProfileNo)
                .arg(5000 + i)
                .arg(QLatin1String(i == 1 ? "Y" : "N"))
                .arg(Agency));
    }
    for (int i = 1; i <= Addresses; ++i) {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, "
                           "AGENCY_LINKNO) values (%1, %2, '%3 Main Street', 'Town %3', 'S1', 'Z%3', 'USA', %4)")
                .arg(7000 + i)
                .arg(ProfileNo)
                .arg(i)
                .arg(Agency));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, %4)")
                .arg(ProfileNo)
                .arg(i <= 3 ? i : 5)
                .arg(7000 + i)
                .arg(Agency));
    }
    for (int i = 1; i <= Communications; ++i)
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                           "AGENCY_LINKNO) values (%1, %2, %3, 'value %1', '%4', %5)")
                .arg(9000 + i)
                .arg(ProfileNo)
                .arg(1 + i % 4)
                .arg(QLatin1String(i <= 4 ? "Y" : "N"))
                .arg(Agency));
    for (int i = 0; i < ResultProfiles; ++i)
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) "
                           "values (%1, 'C', 'RESULT CORPORATION %1', 'Y', %2)")
                .arg(FirstResultProfile + i)
                .arg(Agency));
    transaction.commit();
}

/// The window's surroundings as after a login: rights on every type, the cached lists.
struct WindowWorld
{
    WindowWorld()
        : session(QStringLiteral("profilewindow"), BenchDatabase::databasePath(), Agency,
                  [](TBaseDatabaseDataModule &rights) {
                      grantEveryProfileRight(rights);
                      // The window's indicators list the profile's res cards.
                      rights.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
                  })
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        globalSettings.dmVelorSettings = &settings;
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        login.SetProfTabs(TLoginSecurity::ProfileKind::Commercial, DefaultCommercialProfileTabs);
        login.SetAccess(TLoginSecurity::AccessKind::ComProf, all);
        context.connection = &manager;
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        for (int i = 0; i < ZipCodes; ++i)
            sources.zipCodes << QStringLiteral("Z%1").arg(i);
        for (int i = 0; i < Cities; ++i)
            sources.cities << QStringLiteral("Town %1").arg(i);
        // The cache's place lists, shared by every window as in the program.
        sources.SharePlaceLists();
        ProfileTabRegistry::instance().Register(ProfileTabType::ptGeneral, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfGenInfoDSP(parent);
            frame->SetSources(sources);
            return frame;
        });
    }
    ~WindowWorld() { releasePooledConnections(); }

    /// Opens the profile; false unless the General tab shows it.
    bool open()
    {
        TfmProfileDSP window(context);
        window.LoadRecordNo(ProfileNo);
        auto *general = qobject_cast<TfrProfGenInfoDSP *>(window.TabFrame(ProfileTabType::ptGeneral));
        return general && general->edProfileName->text() == QLatin1String("BENCH CORPORATION")
               && general->cbZip->count() == ZipCodes;
    }

    /// One General edit saved with Apply; false unless the stored name is the new one and nothing was said.
    bool apply(TfmProfileDSP &window, int round)
    {
        auto *general = qobject_cast<TfrProfGenInfoDSP *>(window.TabFrame(ProfileTabType::ptGeneral));
        if (!general)
            return false;
        const QString text = QStringLiteral("Misc %1").arg(round);
        general->edMisc1->setText(text);
        window.SetRecordChanged(true);
        window.btnApplyClick();
        return messages.shown.isEmpty() && !window.RecordChanged() && general->edMisc1->text() == text;
    }

    /// The profile row and one column of every traveler, address and communication changed, saved with
    /// Apply; false unless the stored name is the new one and nothing was said.
    bool applyEveryRow(TfmProfileDSP &window, int round)
    {
        auto *general = qobject_cast<TfrProfGenInfoDSP *>(window.TabFrame(ProfileTabType::ptGeneral));
        if (!general)
            return false;
        const QString mark = round % 2 ? QStringLiteral(" A") : QStringLiteral(" B");
        general->edProfileName->setText(QStringLiteral("BENCH CORPORATION") + mark);
        TdmProfileClient &profile = *window.dmProfile();
        const std::pair<DataSet *, const char *> columns[] = {
            {&profile.dsPassenger(), "DEPT"}, {&profile.dsAddress(), "ADDRESS2"}, {&profile.dsProfileCommun(), "DESCRIPTION"}};
        for (const auto &[rows, column] : columns) {
            const Bookmark shown = rows->bookmark();
            for (rows->first(); !rows->eof(); rows->next()) {
                rows->edit();
                rows->fieldByName(QLatin1String(column)).setAsString(QStringLiteral("Changed") + mark);
                rows->post();
            }
            if (rows->bookmarkValid(shown))
                rows->gotoBookmark(shown);
        }
        window.SetRecordChanged(true);
        window.btnApplyClick();
        return messages.shown.isEmpty() && !window.RecordChanged()
               && general->edProfileName->text() == QStringLiteral("BENCH CORPORATION") + mark;
    }

    BenchSession session;
    TDMAppServerClient manager;
    BenchWindow::RecordingMessages messages;
    BenchWindow::Settings settings;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
    GeneralTabSources sources;
};

void BM_ProfileWindowOpen(benchmark::State &state)
{
    WindowWorld world;
    {
        StatementReplay::captured().load.clear();
        StatementReplay::StatementCapture capture;
        capture.collectInto(StatementReplay::captured().load);
        if (!world.open())
            state.SkipWithError("the General tab was not filled");
        capture.finish();
    }
    for (auto _ : state) {
        if (!world.open())
            state.SkipWithError("the General tab was not filled");
    }
    state.counters["statements"] = double(StatementReplay::captured().load.size());
}

void BM_BareProfileLoad(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, BenchDatabase::databasePath(), true);
}

/// The plain Qt classes the baseline form is made of, the first a widget derives from.
enum class PlainKind { Label, LineEdit, ComboBox, PlainTextEdit, CheckBox, PushButton, GroupBox, TabWidget, Other };

/// The form of the opened window, widget by widget: what plain Qt class to make and, for the
/// place combos, which shared list it shows.
struct PlainWidget
{
    PlainKind kind;
    /// The place combo's name (cbZip, cbCity, cbState), empty for the rest.
    QString placeList;
};

std::vector<PlainWidget> &plainForm()
{
    static std::vector<PlainWidget> widgets;
    return widgets;
}

PlainKind plainKindOf(const QWidget *widget)
{
    const std::pair<const char *, PlainKind> kinds[] = {
        {"QLabel", PlainKind::Label},       {"QLineEdit", PlainKind::LineEdit},
        {"QComboBox", PlainKind::ComboBox}, {"QPlainTextEdit", PlainKind::PlainTextEdit},
        {"QCheckBox", PlainKind::CheckBox}, {"QAbstractButton", PlainKind::PushButton},
        {"QGroupBox", PlainKind::GroupBox}, {"QTabWidget", PlainKind::TabWidget}};
    for (const auto &[name, kind] : kinds)
        if (widget->inherits(name))
            return kind;
    return PlainKind::Other;
}

/// Reads the form of `window`: every widget it shows that is no part of another control.
void recordPlainForm(QWidget &window)
{
    plainForm().clear();
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        // The parts of a control (a combo's edit, a tab bar's scroll buttons) come with the control.
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            part = part || up->inherits("QComboBox") || up->inherits("QTabBar") || up->inherits("QAbstractSpinBox");
        const PlainKind kind = plainKindOf(widget);
        if (part || kind == PlainKind::Other)
            continue;
        const QString name = widget->objectName();
        const bool place = name == QLatin1String("cbZip") || name == QLatin1String("cbCity") || name == QLatin1String("cbState");
        plainForm().push_back({kind, place ? name : QString()});
    }
}

/// The recorded form made of plain Qt widgets in a grid, two columns wide.
std::unique_ptr<QWidget> buildPlainForm(const GeneralTabSources &sources)
{
    const auto placeModel = [&sources](const QString &name) -> QAbstractItemModel * {
        if (name == QLatin1String("cbZip"))
            return sources.zipModel.get();
        if (name == QLatin1String("cbCity"))
            return sources.cityModel.get();
        return name == QLatin1String("cbState") ? sources.stateModel.get() : nullptr;
    };
    auto form = std::make_unique<QWidget>();
    form->resize(1000, 700);
    auto *tabs = new QTabWidget(form.get());
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("General"));
    auto *grid = new QGridLayout(page);
    int cell = 0;
    for (const PlainWidget &plain : plainForm()) {
        QWidget *made = nullptr;
        switch (plain.kind) {
        case PlainKind::Label: made = new QLabel(QStringLiteral("Caption")); break;
        case PlainKind::LineEdit: made = new QLineEdit(QStringLiteral("Text")); break;
        case PlainKind::ComboBox: {
            auto *combo = new QComboBox;
            combo->setEditable(true);
            if (QAbstractItemModel *model = placeModel(plain.placeList)) {
                // A long list: the combo is not sized to its widest entry, which would measure every one.
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(12);
                combo->setModel(model);
            }
            made = combo;
            break;
        }
        case PlainKind::PlainTextEdit: made = new QPlainTextEdit(QStringLiteral("Text")); break;
        case PlainKind::CheckBox: made = new QCheckBox(QStringLiteral("Check")); break;
        case PlainKind::PushButton: made = new QPushButton(QStringLiteral("Button")); break;
        case PlainKind::GroupBox: made = new QGroupBox(QStringLiteral("Group")); break;
        case PlainKind::TabWidget: made = new QTabWidget; break;
        case PlainKind::Other: continue;
        }
        grid->addWidget(made, cell / 2, cell % 2);
        ++cell;
    }
    tabs->resize(form->size());
    return form;
}

void BM_ProfileWindowFirstPaint(benchmark::State &state)
{
    WindowWorld world;
    {
        TfmProfileDSP window(world.context);
        window.LoadRecordNo(ProfileNo);
        window.show();
        recordPlainForm(window);
    }
    for (auto _ : state) {
        TfmProfileDSP window(world.context);
        window.LoadRecordNo(ProfileNo);
        window.show();
        benchmark::DoNotOptimize(window.grab());
    }
    state.counters["widgets"] = double(plainForm().size());
}

void BM_BareLoadPlainFormFirstPaint(benchmark::State &state)
{
    // The place lists shared as the program's cache shares them, before the timing.
    WindowWorld world;
    if (plainForm().empty())
        state.SkipWithError("no form was recorded");
    StatementReplay::runCapturedLoad(state, BenchDatabase::databasePath(), true, [&world] {
        std::unique_ptr<QWidget> form = buildPlainForm(world.sources);
        form->show();
        benchmark::DoNotOptimize(form->grab());
    });
    state.counters["widgets"] = double(plainForm().size());
}

void BM_ProfileWindowApply(benchmark::State &state)
{
    WindowWorld world;
    MessagePresenter *previous = MessagePresenter::setInstance(&world.messages);
    {
        TfmProfileDSP window(world.context);
        window.LoadRecordNo(ProfileNo);
        int round = 0;
        {
            // The benchmark library runs this function more than once: the baseline replays one Apply.
            StatementReplay::captured().save.clear();
            StatementReplay::StatementCapture capture;
            capture.collectInto(StatementReplay::captured().save);
            if (!world.apply(window, round++))
                state.SkipWithError("the Apply did not save");
            capture.finish();
        }
        for (auto _ : state) {
            if (!world.apply(window, round++))
                state.SkipWithError("the Apply did not save");
        }
    }
    MessagePresenter::setInstance(previous);
    state.counters["statements"] = double(StatementReplay::captured().save.size());
}

void BM_BareProfileApply(benchmark::State &state)
{
    StatementReplay::runCapturedSave(state, BenchDatabase::databasePath(), true);
}

std::vector<StatementReplay::Statement> &everyRowApplyStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

void BM_ProfileApplyRoundTrip(benchmark::State &state)
{
    WindowWorld world;
    MessagePresenter *previous = MessagePresenter::setInstance(&world.messages);
    {
        TfmProfileDSP window(world.context);
        window.LoadRecordNo(ProfileNo);
        // Two Applies before the timing: the rows may already hold what the first writes.
        int round = 0;
        if (!world.applyEveryRow(window, round++))
            state.SkipWithError("the Apply did not save");
        {
            everyRowApplyStatements().clear();
            StatementReplay::StatementCapture capture;
            capture.collectInto(everyRowApplyStatements());
            if (!world.applyEveryRow(window, round++))
                state.SkipWithError("the Apply did not save");
            capture.finish();
        }
        for (auto _ : state) {
            if (!world.applyEveryRow(window, round++))
                state.SkipWithError("the Apply did not save");
        }
    }
    MessagePresenter::setInstance(previous);
    state.counters["statements"] = double(everyRowApplyStatements().size());
}

void BM_BareProfileApplyRoundTrip(benchmark::State &state)
{
    StatementReplay::runBare(state, BenchDatabase::databasePath(), everyRowApplyStatements(), false, true);
}

/// The profile manager's result: the 10,000 corporate profiles in number order.
void fillResult(DataSet &rows)
{
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    defs.add(QStringLiteral("PROFILETYPE_LINKCODE"), ftString, 1);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    for (int i = 0; i < ResultProfiles; ++i) {
        rows.append();
        rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(FirstResultProfile + i);
        rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QStringLiteral("C"));
        rows.post();
    }
    rows.first();
}

std::vector<StatementReplay::Statement> &navigationStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/// The change-log rows one Next move wrote (the profile view's audit row), counted over the captured moves.
int &auditRowsPerMove()
{
    static int rows = 0;
    return rows;
}

qint64 changeLogRows()
{
    FbAttachment attachment;
    attachment.attach(BenchDatabase::databasePath(), BenchDatabase::sysdbaLogin());
    FbTransaction transaction(attachment, {.readOnly = true});
    FbStatement statement(attachment, transaction, QStringLiteral("select count(*) from CHANGELOG"));
    statement.execute(transaction);
    statement.next();
    return statement.value(0).toLongLong();
}

/// The statements of one audit row as the program writes it, each in a transaction of its own: the
/// connection's agency and login (which the change log's trigger reads), then the row.
std::vector<StatementReplay::Statement> auditRowStatements()
{
    return {
        {"insert into TMP_AGENCYCONNECTION (AGENCY_LINKNO, LOGINNAME) values (?, ?)", {"1", "BENCH"}, {false, false}},
        {"insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, FIELDNAME, OLDVALUE, "
         "NEWVALUE, AGENCY_LINKNO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"PROFILE", "2026-01-01 12:00:00", "View", "100000", "", "", "", "", "1"},
         {false, false, false, false, false, false, false, false, false}},
    };
}

/// 100 Next moves; false unless the window shows the profile 100 rows further on.
bool nextMoves(TfmProfileDSP &window)
{
    const qint64 start = window.RecordNo();
    for (int i = 0; i < NextMoves; ++i)
        window.NavigateNext();
    return window.RecordNo() == start + NextMoves;
}

void BM_ProfileWindowNavigateNext(benchmark::State &state)
{
    WindowWorld world;
    MessagePresenter *previous = MessagePresenter::setInstance(&world.messages);
    {
        DataSet result;
        fillResult(result);
        TfmProfileDSP window(world.context);
        window.LoadRecordNo(FirstResultProfile);
        window.SetProfManagerDataSet(&result);
        {
            navigationStatements().clear();
            const qint64 logRowsBefore = changeLogRows();
            StatementReplay::StatementCapture capture;
            capture.collectInto(navigationStatements());
            if (!nextMoves(window))
                state.SkipWithError("Next did not move through the result");
            capture.finish();
            auditRowsPerMove() = int((changeLogRows() - logRowsBefore + NextMoves / 2) / NextMoves);
        }
        for (auto _ : state) {
            if (!nextMoves(window))
                state.SkipWithError("Next did not move through the result");
        }
    }
    MessagePresenter::setInstance(previous);
    if (!world.messages.shown.isEmpty())
        state.SkipWithError("a message was shown");
    state.counters["statements"] = double(navigationStatements().size());
}

void BM_BareNavigateNext(benchmark::State &state)
{
    // The reads of the moves replayed in one transaction; the audit rows the moves wrote, each committed
    // on its own as a move commits its row.
    StatementReplay::Bare audit(BenchDatabase::databasePath());
    std::vector<StatementReplay::Bare::Prepared> auditRow = audit.prepareAll(auditRowStatements());
    const auto writeAuditRows = [&] {
        for (int move = 0; move < NextMoves * auditRowsPerMove(); ++move) {
            Firebird::ITransaction *transaction = audit.start(false);
            for (StatementReplay::Bare::Prepared &statement : auditRow)
                audit.run(transaction, statement);
            transaction->commit(&audit.status);
        }
    };
    StatementReplay::runBare(state, BenchDatabase::databasePath(), navigationStatements(), true, true,
                             writeAuditRows);
    for (StatementReplay::Bare::Prepared &statement : auditRow)
        audit.release(statement);
    state.counters["audit rows a move"] = double(auditRowsPerMove());
}

BENCHMARK(BM_ProfileWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileWindowFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadPlainFormFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileWindowApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileApplyRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileApplyRoundTrip)->Unit(benchmark::kMillisecond);
// 10,000 rows hold the first 100 moves and 90 timed rounds of 100.
BENCHMARK(BM_ProfileWindowNavigateNext)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareNavigateNext)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase,
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("profile_window_open", "BM_ProfileWindowOpen", "BM_BareProfileLoad");
            if (const double paint = reporter.seconds("BM_ProfileWindowFirstPaint"); paint > 0)
                std::printf("first paint profile_window: %.1f ms\n", paint * 1000);
            reporter.printRatio("profile_window_first_paint", "BM_ProfileWindowFirstPaint",
                                "BM_BareLoadPlainFormFirstPaint");
            reporter.printRatio("profile_window_apply", "BM_ProfileWindowApply", "BM_BareProfileApply");
            reporter.printRatio("profile_apply_roundtrip", "BM_ProfileApplyRoundTrip", "BM_BareProfileApplyRoundTrip");
            reporter.printRatio("profile_navigate_next", "BM_ProfileWindowNavigateNext", "BM_BareNavigateNext");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
