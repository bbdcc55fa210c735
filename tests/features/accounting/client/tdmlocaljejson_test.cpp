/*
 * Runs the same journal operations on two modules, one working directly on the database and one
 * sending JSON over HTTP, and expects the same outcome text from both. The HTTP side ends in this
 * very process, where the test server passes a request on to the direct module's dispatcher, so
 * both paths change one database. The journal is therefore seeded anew before each run, and the
 * text compared joins the result or error with the questions put to the user. A second test calls
 * the dispatcher without HTTP to check request names and absent keys.
 */
#include "data/json/jsonutils.h"
#include "remote/restform.h"

#include "client/testhttpserver.h"
#include "dispatcherhost.h"
#include "jeclientfixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

namespace {

// Later than both pending entries of seedJournal (March 1 and 20), so a count up to this date
// gives 2.
const QDateTime JsonAsOf(QDate(2026, 3, 31), QTime(0, 0));

/// The answer of `action` as text, or "raised: <message>" (the JSON path's "Error <code>: " taken off).
QString jeOutcomeOf(const std::function<QString()> &action)
{
    try {
        return action();
    } catch (const std::exception &error) {
        QString message = messageOf(error);
        // Over HTTP a message arrives as "Error 1: Record Not Found.", in process without the
        // prefix. Taking off its 9 characters lets one expected text serve both paths; an error
        // with another code keeps its prefix and fails the comparison.
        if (message.startsWith(QLatin1String("Error 1: ")))
            message.remove(0, 9);
        return QStringLiteral("raised: ") + message;
    }
}

} // namespace

/*
 * The journal module on the JSON path talks to a host that hands every
 * request to another journal module's dispatcher, in process on the same
 * database: each operation answers on both sides alike, so the requests and
 * keys the one sends are those the other reads and answers.
 */
class TDMLocalJEJsonTest : public JEClientFixture
{
protected:
    void SetUp() override
    {
        JEClientFixture::SetUp();
        // The server has to exist before the client connects, since the address comes from url(),
        // and the client module is created last because it works through the connected manager.
        m_host = std::make_unique<TestHttpServer>([this](const HttpTestRequest &request) { return answer(request); });
        m_jsonManager = std::make_unique<TDMAppServerClient>();
        m_jsonManager->ConnectHTTP(m_host->url());
        m_overJson = CreateClientDM<TDMLocalJE>(m_jsonManager.get(), m_confirm);
    }

    // Takes things down in the reverse order of SetUp. The host goes before the base class part
    // because answer() uses m_je, which comes from the base fixture.
    void TearDown() override
    {
        m_overJson.reset();
        m_jsonManager.reset();
        m_host.reset();
        JEClientFixture::TearDown();
    }

    /// The host's side: "<module>.<request>" with the named arguments goes to the dispatcher.
    HttpTestResponse answer(const HttpTestRequest &request)
    {
        const QString target = QString::fromUtf8(request.target);
        // Keeps the part after the last slash, such as "JE.VoidJE", for the test to compare.
        // Without a slash lastIndexOf gives -1 and the whole target is kept.
        m_requests << target.mid(target.lastIndexOf(u'/') + 1);
        return answerThroughDispatcher(*m_je, request);
    }

    /// A posted year end (2025-12-31) and pending entries of 2026-03-01 and 2026-03-20.
    static void seedJournal()
    {
        seedLedger();
        addEntry(3, QDate(2025, 12, 31), {{Cash, 10000, 0}, {Sales, 0, 10000}}, "Year end", QDate(2026, 1, 2));
        addEntry(1, QDate(2026, 3, 1), {{Cash, 10000, 0}, {Sales, 0, 10000}});
        addEntry(1, QDate(2026, 3, 20), {{Cash, 2500, 0}, {Sales, 0, 2500}});
    }

    // Sums up the journal in one line, as "type:remarks:state" in order of record number, followed
    // by the cash balance. The trim is needed because iif pads 'open' to the length of 'posted'.
    static QString journal()
    {
        return value("select list(JETYPE_LINKNO || ':' || REMARKS || ':' || trim(iif(POSTDATE is null, 'open', 'posted')), "
                     "',') from (select * from JE order by JERECORDNO)")
                   .toString()
               + QStringLiteral(" cash=")
               + QString::number(count(QStringLiteral("select BALANCE from GLDETAIL where GL_LINKNO = %1").arg(Cash)));
    }

    std::unique_ptr<TestHttpServer> m_host;
    std::unique_ptr<TDMAppServerClient> m_jsonManager;
    std::unique_ptr<TDMLocalJE> m_overJson;
    QStringList m_requests;
};

TEST_F(TDMLocalJEJsonTest, EveryForwardedOperationAnswersOverTheJsonPathAsInProcess)
{
    const QString asked = QStringLiteral("yes/no: Void Year-End 12/31/2025?|yes/no: Items Have Been Posted, Continue?");
    const struct
    {
        const char *name;
        QList<bool> answers;
        std::function<QString(TDMLocalJE &)> call;
        QString expected;
        QStringList requests;
    } cases[] = {
        {"count, post, count", {},
         [](TDMLocalJE &m) {
             // With true the call only counts: the posting after it still finds 2 entries, and the
             // last count finds 0. The seeded postings then add 10000 + 2500 to cash, which gives
             // 12500.
             const qint64 pending = m.PostJournalEntries(JsonAsOf, true);
             const qint64 posted = m.PostJournalEntries(JsonAsOf, false);
             const qint64 left = m.PostJournalEntries(JsonAsOf, true);
             return QStringLiteral("%1 %2 %3 ").arg(pending).arg(posted).arg(left) + journal();
         },
         "2 2 0 3:Year end:posted,1:Receipt:posted,1:Receipt:posted cash=12500",
         {"PostJournalEntries", "PostJournalEntries", "PostJournalEntries"}},
        {"void, Yes and Yes", {true, true},
         [](TDMLocalJE &m) {
             // Voiding turns the year end into type 1 and adds a posted reversal. Cash ends at
             // -10000 because the year end was seeded as already posted without touching the
             // balance, so only the reversal counts.
             m.VoidJE(3);
             return journal();
         },
         "1:Year end:posted,1:Receipt:open,1:Receipt:open,1:Rev Year end:posted cash=-10000 " + asked,
         {"CheckVoidJE", "VoidJE"}},
        {"void, Yes then No", {true, false},
         [](TDMLocalJE &m) {
             m.VoidJE(3);
             return journal();
         },
         "3:Year end:posted,1:Receipt:open,1:Receipt:open cash=0 " + asked, {"CheckVoidJE"}},
        {"void of a type with no entry", {},
         [](TDMLocalJE &m) {
             m.VoidJE(2);
             return journal();
         },
         "raised: Record Not Found.", {"CheckVoidJE"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding and clearing the questions inside the lambda gives both paths the same start.
        // When the call raises, journal() is never reached and the outcome is the error text
        // alone.
        const auto run = [&](TDMLocalJE &module) {
            seedJournal();
            m_confirm.asked.clear();
            m_confirm.script = c.answers;
            const QString outcome = jeOutcomeOf([&] { return c.call(module); });
            return m_confirm.asked.isEmpty() ? outcome : outcome + u' ' + m_confirm.asked.join(u'|');
        };
        EXPECT_EQ(run(*m_je), c.expected) << "in process";
        // Drops what the previous case sent, so that only this case's requests are compared. A
        // void refused at the second question must stop after CheckVoidJE.
        m_requests.clear();
        EXPECT_EQ(run(*m_overJson), c.expected) << "over JSON";
        QStringList sent;
        for (const QString &request : m_requests)
            sent << request.mid(request.lastIndexOf(u'.') + 1);
        EXPECT_EQ(sent, c.requests);
        for (const QString &request : m_requests)
            // The server module's name without its "TdmServer" prefix.
            EXPECT_TRUE(request.startsWith(QLatin1String("JE."), Qt::CaseInsensitive))
                << request.toStdString();
    }
}

TEST_F(TDMLocalJEJsonTest, TheDispatcherReadsMissingKeysAsEmptyAndKnowsItsOwnNamesOnly)
{
    seedJournal();
    QString resultName;
    bool handled = false;
    // Without an entry named, every pending entry up to the date.
    const std::optional<JsonObject> counted = m_je->InvokeRESTMethod(
        "postjournalentries", ParseJSONObject("{\"AsOfDate\": \"2026-03-31T00:00:00.000\", \"CountOnly\": true}"),
        resultName, handled);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(counted.has_value());
    // The two seeded pending entries; the year end is already posted and does not count. The
    // request name is in lower case here and in upper case below, and both are found.
    EXPECT_EQ(counted->toJson(), "{\"result\":2}");

    const std::optional<JsonObject> check =
        m_je->InvokeRESTMethod("CHECKVOIDJE", ParseJSONObject("{\"JETypeNo\": 3}"), resultName, handled);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(GetJSONPairValueAsBoolean(*check, "IsPosted", false), true);
    EXPECT_TRUE(GetJSONPairValueAsString(*check, "ToDate", false).startsWith("2025-12-31")) << check->toJson().toStdString();
    EXPECT_TRUE(m_confirm.asked.isEmpty()) << "the host asks nothing";

    // An unknown name gives no object and handled false. The flag is shared by the calls and was
    // true after the first one, so the dispatcher has to write the false itself.
    EXPECT_FALSE(m_je->InvokeRESTMethod("InsertJE", JsonObject(), resultName, handled).has_value());
    EXPECT_FALSE(handled);
    EXPECT_FALSE(m_je->InvokeRESTMethod("applyUpdates", JsonObject(), resultName, handled).has_value());
    EXPECT_FALSE(handled);
}
