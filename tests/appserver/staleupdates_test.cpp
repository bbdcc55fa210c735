#include "client/remoteproviderconnection.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "remote/remoteprovider.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace staleupdates {

const qint64 AgencyOne = 1;
const qint64 AgencyTwo = 2;

constexpr qint64 keyOf(qint64 agency)
{
    return agency * 100000 + 41;
}

/// One record kind saved by two agents from the same load.
struct StaleCase
{
    const char *module;
    const char *table;
    const char *key;
    /// Statements that seed the row of one agency, one a line: %1 the key, %2 the agency.
    const char *seed;
    /// The text column the first agent changes.
    const char *column;
    /// Another text column of the same row.
    const char *otherColumn;
};

const StaleCase StaleCases[] = {
    {"TdmServerProfile", "PROFILE", "PROFILENO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, OTHER, AGENCY_LINKNO) "
     "values (%1, 'C', 'Client of agency %2', 'First note', 'Other one', %2)",
     "NOTES", "OTHER"},
    {"TdmServerRescard", "RESCARD", "RESCARDNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Traveler', %2)\n"
     "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, TRIPLOCATOR, AGENCY_LINKNO) "
     "values (%1, %1, 0, 'Trip of agency %2', 'LOC1', %2)",
     "TRIPTITLE", "TRIPLOCATOR"},
    {"TdmServerActivity", "ACTIVITY", "ACTIVITYNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Client', %2)\n"
     "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, STATUS, SUBJECT, PRIVATE, "
     "LINKDETAILS, AGENCY_LINKNO) values (%1, 0, %1, 'ADMIN01', 0, 'Call agency %2', '0', 'one', %2)\n"
     "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
     "values (%1, %1, '2031-05-06 09:30:00', %2)",
     "SUBJECT", "LINKDETAILS"},
};

void PrintTo(const StaleCase &c, std::ostream *out)
{
    *out << c.module;
}

/// One agent: a login of agency one over its own channel, and the record it loaded.
struct Agent
{
    Agent(const QString &address, RemoteServerList &servers, const QString &module,
          const std::function<void(TDMAppServerClient &)> &logIn)
        : manager(std::make_unique<TcpAppServerConnection>(), servers)
    {
        manager.Connect(address);
        logIn(manager);
        provider = std::make_unique<RemoteProviderConnection>(manager.SQLConnection(), module);
    }

    void load(qint64 key, const QString &keyField)
    {
        Params params = provider->GetParams(QLatin1String(RemoteProvider::MainProvider));
        params.paramByName(QStringLiteral("RecNo")).setValue(key);
        rows = std::make_unique<DataSet>();
        provider->GetRecords(QLatin1String(RemoteProvider::MainProvider), params, *rows);
        rows->setLogChanges(true);
        ASSERT_TRUE(rows->locate(keyField, {key}));
    }

    void change(const QString &column, const QString &value)
    {
        rows->edit();
        rows->fieldByName(column).setAsString(value);
        rows->post();
    }

    /// "saved", "conflict" or the failure's text.
    QString save()
    {
        try {
            const RemoteProviderConnection::ApplyResult result =
                provider->ApplyUpdates(QLatin1String(RemoteProvider::MainProvider), *rows);
            return result.errorCount == 0 ? QStringLiteral("saved") : QStringLiteral("error count");
        } catch (const DatabaseLockConflictError &error) {
            return error.message().contains(QLatin1String("Record not found or changed by another user"))
                       ? QStringLiteral("conflict")
                       : error.message();
        } catch (const std::exception &error) {
            return messageOf(error);
        }
    }

    TDMAppServerClient manager;
    std::unique_ptr<RemoteProviderConnection> provider;
    std::unique_ptr<DataSet> rows;
};

class StaleSaveTest : public AppServerSessionTest, public ::testing::WithParamInterface<StaleCase>
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(AgencyOne);
        run(QStringLiteral("delete from USERSECURITYITEM"));
        for (const int login : {201, 202}) {
            for (const auto &[item, value] :
                 {std::pair{2, 7}, {3, 7}, {4, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {5000, 1}})
                run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                   "FIELDINTVALUE, AGENCY_LINKNO) values (%1, %2, 0, %3, %4)")
                        .arg(login)
                        .arg(item)
                        .arg(value)
                        .arg(AgencyOne));
        }
        AppServerSettings settings;
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        startServer(AgencyOne, settings);
        seed();
    }

    void TearDown() override
    {
        clear();
        AppServerSessionTest::TearDown();
    }

    void seed()
    {
        for (const qint64 agency : {AgencyOne, AgencyTwo}) {
            for (const QString &statement : QString::fromLatin1(GetParam().seed).split(u'\n'))
                run(statement.arg(keyOf(agency)).arg(agency));
        }
    }

    static void clear()
    {
        for (const char *table : {"ACTDATETIME", "ACTIVITY", "RESCARD", "PROFILE"})
            run(QStringLiteral("delete from %1 where AGENCY_LINKNO in (1, 2)").arg(QLatin1String(table)));
    }

    /// The stored value of `column` in the row of `agency`.
    static QString stored(const char *column, qint64 agency = AgencyOne)
    {
        const StaleCase &c = GetParam();
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction,
                        QStringLiteral("select %1 from %2 where %3 = %4 and AGENCY_LINKNO = %5")
                            .arg(QLatin1String(column), QLatin1String(c.table), QLatin1String(c.key))
                            .arg(keyOf(agency))
                            .arg(agency));
        row.execute(transaction);
        return row.next() ? row.value(0).toString() : QStringLiteral("(no row)");
    }

    std::unique_ptr<Agent> agent(const QString &login)
    {
        return std::make_unique<Agent>(serverAddress(), m_servers, QLatin1String(GetParam().module),
                                       [login](TDMAppServerClient &manager) { logIn(manager, login); });
    }

    RemoteServerList m_servers;
};

TEST_P(StaleSaveTest, ASaveFromAnOlderLoadIsRefusedAndWritesNothing)
{
    const StaleCase &c = GetParam();
    const QString key = QLatin1String(c.key);
    struct Variant
    {
        const char *name;
        const char *column;
    };
    const Variant variants[] = {{"the same column", c.column}, {"another column", c.otherColumn}};
    for (const Variant &variant : variants) {
        SCOPED_TRACE(variant.name);
        std::unique_ptr<Agent> first = agent(QStringLiteral("ADMIN01"));
        std::unique_ptr<Agent> second = agent(QStringLiteral("AGENT01"));
        first->load(keyOf(AgencyOne), key);
        second->load(keyOf(AgencyOne), key);
        const QString otherBefore = stored(c.otherColumn);
        const QString otherAgency = stored(c.column, AgencyTwo);

        first->change(QLatin1String(c.column), QStringLiteral("Saved by A"));
        ASSERT_EQ(first->save(), QStringLiteral("saved"));
        second->change(QLatin1String(variant.column), QStringLiteral("Typed by B"));
        EXPECT_EQ(second->save(), QStringLiteral("conflict"));

        EXPECT_EQ(stored(c.column), QStringLiteral("Saved by A"));
        EXPECT_EQ(stored(c.otherColumn), otherBefore);
        EXPECT_EQ(stored(c.column, AgencyTwo), otherAgency);
        // The refused agent's edit is still pending in what it holds.
        EXPECT_EQ(second->rows->fieldByName(QLatin1String(variant.column)).asString(), QStringLiteral("Typed by B"));
        EXPECT_GT(second->rows->changeCount(), 0);

        // A fresh load saves.
        second->load(keyOf(AgencyOne), key);
        second->change(QLatin1String(variant.column), QStringLiteral("Typed again by B"));
        EXPECT_EQ(second->save(), QStringLiteral("saved"));
        EXPECT_EQ(stored(variant.column), QStringLiteral("Typed again by B"));
        clear();
        seed();
    }
}

TEST_P(StaleSaveTest, OfTwoSavesAtTheSameMomentExactlyOneIsStored)
{
    const StaleCase &c = GetParam();
    const QString key = QLatin1String(c.key);
    std::unique_ptr<Agent> first = agent(QStringLiteral("ADMIN01"));
    std::unique_ptr<Agent> second = agent(QStringLiteral("AGENT01"));
    for (int pair = 0; pair < 30; ++pair) {
        SCOPED_TRACE(pair);
        first->load(keyOf(AgencyOne), key);
        second->load(keyOf(AgencyOne), key);
        const QString mine = QStringLiteral("A%1").arg(pair);
        const QString theirs = QStringLiteral("B%1").arg(pair);
        first->change(QLatin1String(c.column), mine);
        second->change(QLatin1String(c.column), theirs);
        std::atomic<int> ready{0};
        QString firstAnswer;
        QString secondAnswer;
        auto saveTogether = [&ready](Agent &agent, QString &answer) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            answer = agent.save();
        };
        std::thread one(saveTogether, std::ref(*first), std::ref(firstAnswer));
        std::thread two(saveTogether, std::ref(*second), std::ref(secondAnswer));
        one.join();
        two.join();
        const QStringList answers{firstAnswer, secondAnswer};
        ASSERT_EQ(answers.count(QStringLiteral("saved")), 1) << answers.join(u',').toStdString();
        ASSERT_EQ(answers.count(QStringLiteral("conflict")), 1) << answers.join(u',').toStdString();
        EXPECT_EQ(stored(c.column), firstAnswer == u"saved" ? mine : theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(RecordKinds, StaleSaveTest, ::testing::ValuesIn(StaleCases),
                         [](const ::testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.module); });

} // namespace staleupdates
