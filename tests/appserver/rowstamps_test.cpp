/*
 * Seeds one record per test, starts an application server on it and logs in simulated agents that
 * load, edit and save that record through its client module. The parameter picks the record kind
 * and the transport, so the same two tests run for each pairing. After a save the tests compare
 * the module's own row with what a direct database query returns. Seeding has to be finished
 * before an agent is made, because agent() loads the record as soon as its login is done.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/iconfirm.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>
#include <utility>

/*
 * Res cards, invoices and activities carry the server's stamp of their last save. Through the real
 * client modules on a running application server (its channel and its JSON path): a window that
 * saves twice from one load is answered the new stamp each time and is never refused, and a save from
 * an older load is refused even when the other agent changed nothing but a large text, which the
 * loaded-value check cannot compare.
 */
namespace rowstamps {

constexpr qint64 Agency = 0;
// One key serves the profile, the record and an activity's date row, so the link columns in the
// seeds can reuse %1.
constexpr qint64 Key = 7301;

// Replaces the user's dialogs, so a save cannot wait for input. An error shown this way leaves no
// trace, so a failure has to surface through save()'s text or the stored row.
class AnswerYes final : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &) override {}
};

// Holds what differs between record kinds. The table and column names are pasted into SQL text, so
// they must be plain identifiers.
struct StampCase
{
    const char *name;
    const char *table;
    const char *keyColumn;
    /// Statements that seed the record, one a line; %1 the key.
    const char *seed;
    // The column for ordinary edits; the first test changes it twice and reads it back.
    const char *textColumn;
    /// A large text column (a blob).
    const char *largeTextColumn;
    // Creates the module on a connected, logged-in manager. The module may keep the IConfirm
    // reference, so the fixture passes a member that outlives its agents.
    std::function<std::unique_ptr<TDMBaseLocalDSEditProvider>(TDMAppServerClient *, IConfirm &)> client;
};

// The test parameters keep pointers into this array. A seed may contain a line break only between
// statements, since SetUp splits on it.
const StampCase StampCases[] = {
    {"Rescard", "RESCARD", "RESCARDNO",
     "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, AGENCY_LINKNO) values (%1, %1, 0, 'Lisbon', 0)",
     "TRIPTITLE", "AGENTREMARKS",
     [](TDMAppServerClient *manager, IConfirm &) -> std::unique_ptr<TDMBaseLocalDSEditProvider> {
         return CreateClientDM<TdmRescardClient>(manager);
     }},
    {"Invoice", "INVOICE", "INVOICENO",
     "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
     "PAYSTATUS_LINKCODE, INVOICEGROUP, AGENCY_LINKNO) values (%1, '2026-03-01', 1701, 0, 'S', %1, 'O', 'Group', 0)",
     "INVOICEGROUP", "REMARKS",
     [](TDMAppServerClient *manager, IConfirm &confirm) -> std::unique_ptr<TDMBaseLocalDSEditProvider> {
         return CreateClientDM<TDMLocalInvoice>(manager, confirm);
     }},
    {"Activity", "ACTIVITY", "ACTIVITYNO",
     "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, STATUS, SUBJECT, PRIVATE, "
     "AGENCY_LINKNO) values (%1, 0, %1, 'ADMIN01', 0, 'Call back', '0', 0)\n"
     "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
     "values (%1, %1, '2031-05-06 09:30:00', 0)",
     "SUBJECT", "REMARKS",
     [](TDMAppServerClient *manager, IConfirm &) -> std::unique_ptr<TDMBaseLocalDSEditProvider> {
         return CreateClientDM<TdmActivityClient>(manager);
     }},
};

enum class Path { Channel, Json };

struct StampParam
{
    const StampCase *kind;
    Path path;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of StampParam.
// Failures then read "Invoice over JSON" instead of a byte dump.
void PrintTo(const StampParam &param, std::ostream *out)
{
    *out << param.kind->name << (param.path == Path::Json ? " over JSON" : " over the channel");
}

/// One agent: a login over its own connection and the record module it edits with.
struct Agent
{
    // The order of these members matters: they are destroyed in reverse, so the module and the
    // methods go before the manager whose raw pointer they were given.
    std::unique_ptr<TDMAppServerClient> manager;
    std::unique_ptr<TDMLocalAppMethods> methods;
    std::unique_ptr<TDMBaseLocalDSEditProvider> module;

    DataSet &row() { return module->GetMainQueryDataset(); }

    // Changes only the client's dataset; nothing is stored until save() applies it.
    void change(const char *column, const QString &value)
    {
        row().edit();
        row().fieldByName(QLatin1String(column)).setAsString(value);
        row().post();
    }

    /// "saved" or the failure's text.
    QString save()
    {
        try {
            module->ApplyUpdates(QStringLiteral("Record"));
            return QStringLiteral("saved");
        } catch (const std::exception &error) {
            return messageOf(error);
        }
    }
};

class RowStampTest : public AppServerSessionTest, public ::testing::WithParamInterface<StampParam>
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Rows left by an interrupted run would collide with the fixed key inserted below.
        clear();
        seedUsers(Agency);
        // The rights to view and change every record kind here.
        run(QStringLiteral("delete from USERSECURITYITEM"));
        // Only the first pair spells out its type and the others convert to it. {9, 7} becomes a
        // row with FIELDNO1 9 and FIELDINTVALUE 7.
        for (const auto &[item, value] :
             {std::pair{2, 7}, {3, 7}, {4, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {5000, 1}})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, %2, %3)")
                    .arg(item)
                    .arg(value)
                    .arg(Agency));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'C', 'Ann', 0)")
                .arg(Key));
        for (const QString &statement : QString::fromLatin1(GetParam().kind->seed).split(u'\n'))
            run(statement.arg(Key));
        startServer(Agency, 60000);
    }

    void TearDown() override
    {
        // The clients are destroyed before their rows are deleted and before the base fixture is
        // torn down.
        m_agents.clear();
        clear();
        AppServerSessionTest::TearDown();
    }

    static void clear()
    {
        // Linking rows go before the rows they refer to: ACTDATETIME before ACTIVITY, and PROFILE
        // last.
        for (const char *table : {"ACTDATETIME", "ACTIVITY", "INVOICE", "RESCARD", "CHANGELOG", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    // The returned reference stays valid until TearDown: the vector holds pointers, so adding a
    // second agent moves the pointers but not the first Agent.
    Agent &agent()
    {
        auto made = std::make_unique<Agent>();
        const bool json = GetParam().path == Path::Json;
        made->manager = std::make_unique<TDMAppServerClient>(
            json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
        if (json)
            made->manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            made->manager->Connect(serverAddress());
        made->methods = CreateClientDM<TDMLocalAppMethods>(made->manager.get());
        made->manager->SetLocalAppMethodsDM(made->methods.get());
        QString sessionId;
        QString message;
        EXPECT_EQ(made->methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN01"),
                                       ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {},
                                       sessionId, message),
                  0)
            << message.toStdString();
        made->module = GetParam().kind->client(made->manager.get(), m_confirm);
        made->module->LoadRecord(Key);
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_EQ(made->row().fieldByName(QLatin1String(GetParam().kind->keyColumn)).asLargeInt(), Key);
        m_agents.push_back(std::move(made));
        return *m_agents.back();
    }

    // Opens a new read-only transaction on each call, bypassing the clients, and returns an
    // invalid QVariant when the row is missing.
    static QVariant stored(const char *column)
    {
        const StampCase &kind = *GetParam().kind;
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction,
                        QStringLiteral("select %1 from %2 where %3 = %4")
                            .arg(QLatin1String(column), QLatin1String(kind.table), QLatin1String(kind.keyColumn))
                            .arg(Key));
        row.execute(transaction);
        return row.next() ? row.value(0) : QVariant();
    }

    /// The stored stamp, as the UTC wall clock it holds.
    static QDateTime storedStamp()
    {
        // Relabels the digits as UTC instead of converting them: 14:30 read with a local zone of
        // UTC+2 becomes 14:30 UTC, not 12:30.
        const QDateTime stamp = stored("ROWSTAMP").toDateTime();
        return stamp.isValid() ? QDateTime(stamp.date(), stamp.time(), QTimeZone::utc()) : QDateTime();
    }

    AnswerYes m_confirm;
    RemoteServerList m_servers;
    std::vector<std::unique_ptr<Agent>> m_agents;
};

TEST_P(RowStampTest, TwoSavesFromOneLoadAreBothStoredAndTheClientHoldsTheStoredStamp)
{
    const StampCase &kind = *GetParam().kind;
    Agent &editor = agent();
    // The seed sets no ROWSTAMP, so the first save also covers a row that was never stamped.
    EXPECT_TRUE(editor.row().fieldByName(QStringLiteral("ROWSTAMP")).isNull());

    editor.change(kind.textColumn, QStringLiteral("First save"));
    ASSERT_EQ(editor.save(), QStringLiteral("saved"));
    const QDateTime first = storedStamp();
    ASSERT_TRUE(first.isValid());
    // Two minutes tolerate a slow run, yet a stamp written in a local time one hour off UTC would
    // be 3600 seconds away and fail.
    EXPECT_LE(qAbs(first.secsTo(QDateTime::currentDateTimeUtc())), 120) << first.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(editor.row().fieldByName(QStringLiteral("ROWSTAMP")).asDateTime().toMSecsSinceEpoch(),
              first.toMSecsSinceEpoch());

    editor.change(kind.textColumn, QStringLiteral("Second save"));
    ASSERT_EQ(editor.save(), QStringLiteral("saved"));
    EXPECT_EQ(stored(kind.textColumn).toString(), QStringLiteral("Second save"));
    // Both saves may fall within one clock tick, so an equal stamp is accepted.
    EXPECT_GE(storedStamp(), first);
    EXPECT_EQ(editor.row().fieldByName(QStringLiteral("ROWSTAMP")).asDateTime().toMSecsSinceEpoch(),
              storedStamp().toMSecsSinceEpoch());
}

TEST_P(RowStampTest, ASaveFromAnOlderLoadIsRefusedWhenOnlyALargeTextWasChangedMeanwhile)
{
    const StampCase &kind = *GetParam().kind;
    // Both agents load before either one saves, so B's copy is out of date once A has saved.
    Agent &first = agent();
    Agent &second = agent();

    first.change(kind.largeTextColumn, QStringLiteral("Remarks saved by A"));
    ASSERT_EQ(first.save(), QStringLiteral("saved"));
    second.change(kind.largeTextColumn, QStringLiteral("Remarks typed by B"));
    const QString answer = second.save();
    EXPECT_TRUE(answer.contains(QLatin1String("Record not found or changed by another user"))) << answer.toStdString();
    EXPECT_EQ(stored(kind.largeTextColumn).toString(), QStringLiteral("Remarks saved by A"));
    // What B typed is still there to save again.
    EXPECT_EQ(second.row().fieldByName(QLatin1String(kind.largeTextColumn)).asString(),
              QStringLiteral("Remarks typed by B"));
    // The refused change has to stay pending, or a later save would have nothing to send.
    EXPECT_GT(second.row().changeCount(), 0);
}

std::vector<StampParam> stampParams()
{
    std::vector<StampParam> params;
    for (const StampCase &kind : StampCases)
        for (const Path path : {Path::Channel, Path::Json})
            params.push_back({&kind, path});
    return params;
}

// GoogleTest allows no spaces in these names, so PrintTo's wording cannot be reused; the result
// is, for example, InvoiceOverJson.
INSTANTIATE_TEST_SUITE_P(RecordKinds, RowStampTest, ::testing::ValuesIn(stampParams()),
                         [](const ::testing::TestParamInfo<StampParam> &info) {
                             return std::string(info.param.kind->name)
                                    + (info.param.path == Path::Json ? "OverJson" : "OverChannel");
                         });

} // namespace rowstamps
