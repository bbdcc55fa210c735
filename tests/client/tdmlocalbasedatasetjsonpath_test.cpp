/*
 * Runs client data modules against a canned HTTP server and checks both the JSON they post and
 * what they make of the answers. A test first registers answers with on(), then creates a module
 * through the connected manager, so the module's calls arrive at CannedServer::answer(), which
 * looks the target up and wraps the stored object in an envelope. Afterwards the test reads the
 * module's dataset or return value and goes through the recorded requests. No database takes part,
 * so a saved change or a new key here is just what the table says.
 */
#include "client/tdmappserverclient.h"
#include "features/profiles/client/tdmlocalairlineprofile.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "client/testhttpserver.h"
#include "client/twinhttprequest.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <memory>

namespace {

/// The request body as the client sent it: UTF-8 JSON text ended by one NUL byte.
JsonObject bodyOf(const HttpTestRequest &request)
{
    QByteArray text = request.body;
    // At most one NUL is cut off, so a body of "{}" plus NUL parses as "{}", and a body without
    // the NUL is parsed unchanged.
    if (text.endsWith('\0'))
        text.chop(1);
    return ParseJSONObject(QString::fromUtf8(text));
}

/// An envelope with result code 0 and the members of `result` beside it.
HttpTestResponse envelope(JsonObject result)
{
    // `result` is the function's own copy, so the code is added without touching the caller's
    // object. An input of {"result":42} leaves as {"result":{"result":42,"resultcode":0}}: the
    // outer "result" is the envelope, the inner one the call's own answer.
    result.append(NewJSONPairInt(QStringLiteral("resultcode"), 0));
    JsonObject answer;
    answer.append(QStringLiteral("result"), JsonValue(std::move(result)));
    HttpTestResponse response;
    response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    response.body = answer.toJson().toUtf8();
    return response;
}

/// Parameter definitions as a server module's "getParams" answers them.
JsonObject definitions(bool withAllowCancel)
{
    Params params;
    params.createParam(ftLargeint, QStringLiteral("recNo"));
    params.createParam(ftBoolean, QStringLiteral("fullFieldNames"));
    params.createParam(ftBoolean, QStringLiteral("suppressNulls"));
    params.createParam(ftString, QStringLiteral("includeCols"));
    params.createParam(ftString, QStringLiteral("excludeCols"));
    params.createParam(ftBoolean, QStringLiteral("logView"));
    // AllowCancel is optional because its presence matters to the request: without it the client
    // sends a timeout with runQuery, and with it set to false the client sends none.
    if (withAllowCancel)
        params.createParam(ftBoolean, QStringLiteral("AllowCancel"));
    JsonObject answer;
    answer.append(QStringLiteral("params"),
                  JsonValue(*TDatasetJSONConverter::ParamsToJSON(params, false, false, true)));
    return answer;
}

/// Two travel types as dataset JSON.
JsonObject travelTypeRows()
{
    DataSet rows;
    FieldDefs defs;
    defs.add("TravelTypeNo", ftLargeint);
    defs.add("TravelType", ftString, 40);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    const std::pair<qint64, const char *> values[] = {{4, "Cruise"}, {9, "Fee"}};
    for (const auto &[key, name] : values) {
        // The row exists for the dataset after post(); append() just opens it for the two field
        // writes.
        rows.append();
        rows.fieldByName(QStringLiteral("TravelTypeNo")).setAsLargeInt(key);
        rows.fieldByName(QStringLiteral("TravelType")).setAsString(QString::fromLatin1(name));
        rows.post();
    }
    return TDatasetJSONConverter::DatasetToJSON(rows, QStringLiteral("TravelType"), false);
}

/// A JSON server that answers each call name from a table and keeps the requests.
class CannedServer
{
public:
    CannedServer()
        : m_server([this](const HttpTestRequest &request) { return answer(request); })
    {
    }

    // A second call for the same target replaces the earlier answer. The target is the full
    // request path, such as "/kv/TravelType.runQuery", where "kv" matches the path that address()
    // hands out.
    void on(const QByteArray &target, JsonObject result)
    {
        QMutexLocker lock(&m_lock);
        m_answers.insert(target, std::move(result));
    }
    QString address() const { return m_server.url(QStringLiteral("kv")); }
    QList<HttpTestRequest> requests(const QByteArray &target) const
    {
        QList<HttpTestRequest> found;
        // Targets are compared whole, so getParams requests do not count among the runQuery
        // requests of the same module.
        for (const HttpTestRequest &request : m_server.requests()) {
            if (request.target == target)
                found << request;
        }
        return found;
    }

private:
    HttpTestResponse answer(const HttpTestRequest &request)
    {
        // The same lock guards on(), so a test may add answers while requests are being handled.
        QMutexLocker lock(&m_lock);
        const auto found = m_answers.constFind(request.target);
        // A call the test did not register gets status 404 instead of an empty success, so an
        // unexpected call does not pass as a good answer.
        if (found == m_answers.cend())
            return HttpTestResponse{404, {}, {}, false};
        // The stored object is copied into envelope(), so repeated requests for one target get the
        // same answer and "resultcode" does not pile up in the table.
        return envelope(*found);
    }

    mutable QMutex m_lock;
    QHash<QByteArray, JsonObject> m_answers;
    // Declared last, so it is built after the lock and the table that its handler uses, and
    // destroyed before them.
    TestHttpServer m_server;
};

} // namespace

class LocalDatasetJsonPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWinHTTPRequest::UseProxyServer({});
        m_manager = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_manager->ConnectHTTP(m_server.address());
    }

    RemoteServerList m_servers;
    CannedServer m_server;
    // Declared after m_server, so the manager is destroyed while the server it is connected to
    // still exists.
    std::unique_ptr<TDMAppServerClient> m_manager;
};

TEST_F(LocalDatasetJsonPathTest, RunQueryPostsTheValuesWithShortNamesAndLoadsTheAnswer)
{
    m_server.on("/kv/TravelType.getParams", definitions(false));
    m_server.on("/kv/TravelType.runQuery", travelTypeRows());

    auto travelTypes = CreateClientDM<TDMLocalTravelType>(m_manager.get());
    travelTypes->PrepareQuery();
    // Just recNo is set by the test. The fullFieldNames and suppressNulls values expected in the
    // body below come from the module itself, while includeCols, excludeCols and logView stay
    // null.
    travelTypes->ParamByName(QStringLiteral("recNo")).setAsLargeInt(4);
    travelTypes->RunQuery();

    DataSet &rows = travelTypes->MainCDS();
    ASSERT_EQ(rows.recordCount(), 2);
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("TravelType")).asString(), QStringLiteral("Cruise"));
    // Rows that arrive in an answer are not edits, so a later ApplyUpdates would have nothing to
    // send.
    EXPECT_EQ(rows.changeCount(), 0);

    const QList<HttpTestRequest> runs = m_server.requests("/kv/TravelType.runQuery");
    ASSERT_EQ(runs.size(), 1);
    const JsonObject body = bodyOf(runs.first());
    EXPECT_EQ(GetJSONPairValueAsInteger(body, QStringLiteral("timeout"), false), 5)
        << "a module without AllowCancel lets the server answer \"still running\"";
    const JsonValue *params = body.value(u"params");
    // value() answers a null pointer for a missing member, so this check must stop the test before
    // the pointer is used below.
    ASSERT_TRUE(params && params->isObject());
    EXPECT_EQ(params->object().toJson(),
              QStringLiteral("{\"recNo\":4,\"fullFieldNames\":false,\"suppressNulls\":true}"))
        << "only values, null ones left out";

    // A second module of the same server module builds its parameters from the process's cache.
    auto second = CreateClientDM<TDMLocalTravelType>(m_manager.get());
    EXPECT_EQ(second->GetParams().count(), travelTypes->GetParams().count());
    EXPECT_EQ(m_server.requests("/kv/TravelType.getParams").size(), 1);
}

TEST_F(LocalDatasetJsonPathTest, AllowCancelFalseSendsNoTimeout)
{
    m_server.on("/kv/AirlineProfile.getParams", definitions(true));
    // The rows do not fit an airline module by name, but the test looks at the request alone, so
    // any loadable dataset will do.
    m_server.on("/kv/AirlineProfile.runQuery", travelTypeRows());

    auto airlines = CreateClientDM<TdmLocalAirlineProfile>(m_manager.get());
    airlines->PrepareQuery();
    airlines->ParamByName(QStringLiteral("AllowCancel")).setAsBoolean(false);
    airlines->RunQuery();

    const QList<HttpTestRequest> runs = m_server.requests("/kv/AirlineProfile.runQuery");
    ASSERT_EQ(runs.size(), 1);
    // The member must be absent altogether; a timeout of 0 would fail here too.
    EXPECT_EQ(bodyOf(runs.first()).value(u"timeout"), nullptr);
}

TEST_F(LocalDatasetJsonPathTest, WritesPostTheirNamedCallsAndReadTheAnswerMembers)
{
    m_server.on("/kv/TravelType.getParams", definitions(false));
    m_server.on("/kv/TravelType.runQuery", travelTypeRows());
    JsonObject applied;
    applied.append(NewJSONPairInt(QStringLiteral("result"), 42));
    m_server.on("/kv/TravelType.applyUpdates", applied);
    JsonObject deleted;
    deleted.append(NewJSONPairStr(QStringLiteral("deletedMsg"), QStringLiteral("In use")));
    m_server.on("/kv/TravelType.deleteRecord", deleted);
    JsonObject key;
    // This is 2^53 + 1, which a double cannot hold: it would come back as 9007199254740992. The
    // last check of the test therefore fails if the key passes through floating point anywhere
    // between the answer and GetNewRecNo().
    key.append(NewJSONPairInt(QStringLiteral("result"), 9007199254740993));
    m_server.on("/kv/TravelType.getNewRecNo", key);

    auto travelTypes = CreateClientDM<TDMLocalTravelType>(m_manager.get());
    travelTypes->PrepareQuery();
    travelTypes->RunQuery();
    DataSet &rows = travelTypes->MainCDS();
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("TravelType")).setAsString(QStringLiteral("Ocean Cruise"));
    // Posting the edit leaves one pending change, which is what ApplyUpdates() sends as the delta.
    rows.post();

    EXPECT_EQ(travelTypes->ApplyUpdates(), 42);
    EXPECT_EQ(rows.changeCount(), 0) << "the sent change counts as saved";
    const QList<HttpTestRequest> applies = m_server.requests("/kv/TravelType.applyUpdates");
    ASSERT_EQ(applies.size(), 1);
    const QString delta = bodyOf(applies.first()).toJson();
    EXPECT_TRUE(delta.startsWith(QStringLiteral("{\"deltaDataset\":"))) << delta.toStdString();
    EXPECT_TRUE(delta.contains(QStringLiteral("Ocean Cruise"))) << delta.toStdString();

    // The first save cleared the pending change, so this call answers 0 on its own. The request
    // count staying at 1 proves that the 0 did not come from the server, whose canned answer is
    // 42.
    EXPECT_EQ(travelTypes->ApplyUpdates(), 0) << "nothing pending: nothing sent";
    EXPECT_EQ(m_server.requests("/kv/TravelType.applyUpdates").size(), 1);

    // The returned text is the "deletedMsg" member of the answer, here a reason for the record
    // being in use.
    EXPECT_EQ(travelTypes->DeleteRecord(17), QStringLiteral("In use"));
    EXPECT_EQ(bodyOf(m_server.requests("/kv/TravelType.deleteRecord").first()).toJson(),
              QStringLiteral("{\"recNo\":17}"));
    EXPECT_EQ(travelTypes->GetNewRecNo(), 9007199254740993);
}
