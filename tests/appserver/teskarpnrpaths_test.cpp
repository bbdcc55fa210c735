/*
 * Checks that Teskar PNR documents convert to the same Tidewire XML whether the client module
 * reaches its server module in process, over the TCP channel or over JSON requests. The
 * parameterized fixture builds one connection manager per test, choosing the route from the
 * parameter, and creates the client module on it. A conversion that goes to the server needs logIn
 * first, while the in-process route works without it. Expected texts come from calling the parser
 * classes directly, so both sides must be given equal settings. A second fixture repeats the
 * comparison against a server program running on its own database.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "features/pnrimport/client/pnrimportclientregistration.h"
#include "features/pnrimport/client/tdmlocalteskarpnr.h"
#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/json/jsonutils.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "serverprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <thread>

namespace teskarpaths {

// InProcess gives the manager a database session of this process, Channel gives it a TCP
// connection, and Json gives it no connection object but an HTTP address.
enum class Path { InProcess, Channel, Json };

// Reads the file as UTF-8 from the directory in KV_PNR_FIXTURES, which must be a string literal
// because it is joined to the slash at compile time. A file that cannot be opened gives an empty
// string, so a test that needs real content has to check for that itself.
QString fixtureText(const char *name)
{
    QFile file(QStringLiteral(KV_PNR_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The program registers the client module as it starts; so does this suite, once.
void registerOnce()
{
    // The flag is static and so shared by every test of the process; each SetUp calls this
    // function, and only the first call registers.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPnrImportClient(); });
}

// Gives the expected text by running the parser with no client module or server in between. The
// three settings must match the arguments that convert passes (US, XG and 2), or the two sides
// would be comparing different conversions.
QString webServicesXml(const QString &itinerary)
{
    TeskarWsSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    settings.GSTCode = QStringLiteral("XG");
    settings.CountryCode = 2;
    TPnrRescard rescard;
    TParsePNRFuncs(settings).ParseTeskarWebServicesXml(itinerary, rescard);
    return rescard.ToTidewireXml();
}

} // namespace teskarpaths

using namespace teskarpaths;

/// The Teskar PNR conversions in process and through a real application server on 127.0.0.1.
class TeskarPnrPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<Path>
{
protected:
    // The client module comes last because it is created on a manager that is already connected.
    // No login is made here, which lets a test also try the server routes without a session.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        registerOnce();
        seedUsers(0);
        if (GetParam() == Path::InProcess) {
            m_session = makeSession(0);
            m_manager = std::make_unique<TDMAppServerClient>();
            m_manager->Connect();
            // The manager gets a plain pointer; the fixture keeps the session alive until TearDown
            // has destroyed the manager.
            m_manager->SetLocalDatabaseConnection(m_session.get());
        } else {
            startServer(0, 60000);
            const bool json = GetParam() == Path::Json;
            // Json passes a null connection because that route is opened by ConnectHTTP with the
            // server's HTTP port, while Channel connects to the server's own address.
            m_manager = std::make_unique<TDMAppServerClient>(json ? nullptr : std::make_unique<TcpAppServerConnection>(),
                                                             m_servers);
            if (json)
                m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
            else
                m_manager->Connect(serverAddress());
        }
        m_teskar = CreateClientDM<TdmLocalTeskarPNR>(m_manager.get());
    }

    // In process nothing is done, since the local database connection already stands. On the other
    // routes the login module is created, handed to the manager and used to log in; Login answers
    // 0 on success, and on failure its message is shown.
    void logIn()
    {
        if (GetParam() == Path::InProcess)
            return;
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("AGENT01"),
                                   ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, 0, {}, {}, sessionId,
                                   message),
                  0)
            << message.toStdString();
    }

    // Takes things down in reverse order of use: the client module, the login while the manager is
    // still connected, the manager, and then the session the manager was using. The login module
    // is null in process and in the test that skips logIn, hence the check before Logout.
    void TearDown() override
    {
        m_teskar.reset();
        if (m_methods && m_methods->LoggedIn())
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    // Passes the same US, XG and 2 that webServicesXml sets and leaves the parameters between them
    // empty. Exceptions come through to the caller, which the refusal checks rely on.
    QString convert(const QString &itinerary)
    {
        return m_teskar->ParseTeskarWebServicesXmlToTidewireXml(itinerary, QStringLiteral("US"), {}, {}, {},
                                                               QStringLiteral("XG"), 2);
    }

    RemoteServerList m_servers;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TdmLocalTeskarPNR> m_teskar;
};

// Beyond the two comparisons this covers two edges: an empty document gives an empty string and
// not an error, and a document type declaration raises, which on the server routes means that the
// refusal has to reach the client as an exception.
TEST_P(TeskarPnrPathsTest, each_path_answers_as_the_parser_does)
{
    logIn();
    const QString itinerary = fixtureText("teskar_ws_itinerary.xml");
    ASSERT_FALSE(itinerary.isEmpty());
    EXPECT_EQ(convert(itinerary), webServicesXml(itinerary));
    EXPECT_EQ(convert(QString()), QString());

    const QString answer = fixtureText("teskar_ws_full.xml");
    TPnrRescard direct;
    // Only the tax code is set for the direct reader, so the empty strings and the 0 sent below
    // must have the same effect as settings left untouched.
    TeskarParseSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    TeskarGetReservation(settings).ParseGetReservationXML(answer, direct);
    EXPECT_EQ(m_teskar->ParseTeskarGetReservationXmlToTidewireXml(answer, QStringLiteral("US"), {}, {}, {}, {}, 0),
              direct.ToTidewireXml());
    EXPECT_THROW(convert(QStringLiteral("<!DOCTYPE a><a/>")), std::exception);
}

// The limit is inclusive. For a document of size 5000 the limit is first set to 5000, where it
// must convert, and then to 4999, where the error must say that it is larger than 4999 bytes.
TEST_P(TeskarPnrPathsTest, both_conversions_keep_to_the_one_document_limit)
{
    logIn();
    const QString itinerary = fixtureText("teskar_ws_itinerary.xml");
    const QString answer = fixtureText("teskar_ws_full.xml");
    ASSERT_FALSE(itinerary.isEmpty());
    ASSERT_FALSE(answer.isEmpty());
    // The limit is static state of the server module, not of one instance, so the old value is
    // kept here and put back at the end.
    const qsizetype before = TdmServerTeskarPNR::MaxDocumentBytes();
    EXPECT_EQ(before, DefaultMaxTeskarDocumentBytes);
    // One row per conversion lets both run through the same steps; the callable hides their
    // different argument lists.
    struct Conversion
    {
        const char *name;
        QString document;
        std::function<QString(const QString &)> convert;
    };
    const Conversion conversions[] = {
        {"web services", itinerary, [this](const QString &text) { return convert(text); }},
        {"GetReservation", answer,
         [this](const QString &text) {
             return m_teskar->ParseTeskarGetReservationXmlToTidewireXml(text, QStringLiteral("US"), {}, {}, {}, {}, 0);
         }},
    };
    for (const Conversion &conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        // The size is counted in UTF-16 units while the limit is worded in bytes; the two agree
        // for plain ASCII text.
        TdmServerTeskarPNR::SetMaxDocumentBytes(conversion.document.size());
        EXPECT_FALSE(conversion.convert(conversion.document).isEmpty());
        TdmServerTeskarPNR::SetMaxDocumentBytes(conversion.document.size() - 1);
        // A try block is used because the wording of the message is checked as well, down to the
        // limit it names.
        try {
            conversion.convert(conversion.document);
            ADD_FAILURE() << "a document above the limit was converted";
        } catch (const std::exception &error) {
            EXPECT_TRUE(messageOf(error).contains(QStringLiteral("larger than %1 bytes").arg(conversion.document.size() - 1)))
                << messageOf(error).toStdString();
        }
    }
    // Without this the next route's run of the same test would no longer find the default limit at
    // its start.
    TdmServerTeskarPNR::SetMaxDocumentBytes(before);
}

TEST_P(TeskarPnrPathsTest, a_call_without_login_is_refused)
{
    const QString itinerary = fixtureText("teskar_ws_itinerary.xml");
    // In process the workstation's own database login stands; the server asks for its session's.
    if (GetParam() == Path::InProcess)
        EXPECT_EQ(convert(itinerary), webServicesXml(itinerary));
    else
        EXPECT_THROW(convert(itinerary), std::exception);
}


// Requests are made by name on the client module itself. The spelling in capitals must find the
// same method, and an empty parameter object asks for the conversion of an empty document, which
// gives an empty value.
TEST_P(TeskarPnrPathsTest, the_json_names_dispatch_ignoring_case_and_missing_parameters_read_empty)
{
    logIn();
    TdmLocalTeskarPNR *teskar = m_teskar.get();
    QString resultName;
    bool handled = false;
    const std::optional<JsonObject> empty =
        teskar->InvokeRESTMethod(QStringLiteral("PARSETESKARWEBSERVICESXMLTOTIDEWIREXML"), JsonObject(), resultName, handled);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(GetJSONPairValueAsString(*empty, QStringLiteral("value"), false), QString());

    JsonObject params;
    params.append(QStringLiteral("itinXML"), JsonValue(fixtureText("teskar_ws_itinerary.xml")));
    params.append(QStringLiteral("tax1Code"), JsonValue(QStringLiteral("US")));
    params.append(QStringLiteral("GSTCode"), JsonValue(QStringLiteral("XG")));
    params.append(QStringLiteral("countryCode"), JsonValue(2));
    const std::optional<JsonObject> answer = teskar->InvokeRESTMethod(
        QStringLiteral("parseTeskarWebServicesXMLToTidewireXML"), params, resultName, handled);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(GetJSONPairValueAsString(*answer, QStringLiteral("value"), false),
              webServicesXml(fixtureText("teskar_ws_itinerary.xml")));

    // Starts as true so that the check below proves an unknown name sets the flag to false and
    // does not just leave it alone.
    handled = true;
    EXPECT_FALSE(teskar->InvokeRESTMethod(QStringLiteral("somethingElse"), params, resultName, handled).has_value());
    EXPECT_FALSE(handled);
}

// Each of four threads makes 20 conversions, 80 in all, with a new module for every one. The last
// output of each thread is compared with a single conversion made before the threads start.
TEST(TeskarPnrJsonDispatch, four_threads_converting_at_once_give_the_one_by_one_outputs)
{
    const QString itinerary = fixtureText("teskar_ws_itinerary.xml");
    const QString expected = webServicesXml(itinerary);
    // Sized before the threads start and not changed in length while they run; each thread writes
    // its own element only, so no lock is needed.
    std::vector<QString> outputs(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < outputs.size(); ++i) {
        // The index is copied because the loop goes on changing it; the other variables are taken
        // by reference and outlive the threads thanks to the joins.
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                TdmServerTeskarPNR module;
                outputs[i] = module.ParseTeskarWebServicesXmlToTidewireXml(itinerary, QStringLiteral("US"), {}, {},
                                                                           {}, QStringLiteral("XG"), 2);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &output : outputs)
        EXPECT_EQ(output, expected);
}

/// The conversions through the stand-alone server program, which serves only the server libraries' modules.
class TeskarPnrProgramTest : public ::testing::Test
{
public:
    // Builds the database once for the suite. The user row needs the key that createAgencyDatabase
    // returns, and the inner block ends the statement and the transaction before the attachment is
    // detached.
    static void SetUpTestSuite()
    {
        folder() = std::make_unique<QTemporaryDir>();
        FbAttachment attachment;
        const CipherKey key = createAgencyDatabase(attachment, databasePath(), QStringLiteral("TeskarPnrProgramTest"));
        {
            FbTransaction transaction(attachment);
            FbStatement insert(attachment, transaction, userInsert(301, QStringLiteral("AGENT01"), 1, 0, key));
            insert.execute(transaction);
            transaction.commit();
        }
        // The embedded engine keeps a database to one process: the program opens it once this one lets go.
        attachment.detach();
        releasePooledConnections();
    }
    static void TearDownTestSuite() { folder().reset(); }

protected:
    static QString databasePath() { return folder()->filePath(QStringLiteral("teskarprogram.fdb")); }

private:
    // Returns a reference to a static pointer so that the suite's set-up can fill it and its
    // tear-down can reset it, which deletes the directory. databasePath dereferences it and is
    // valid only between the two.
    static std::unique_ptr<QTemporaryDir> &folder()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }
};

TEST_F(TeskarPnrProgramTest, the_server_program_answers_both_conversions_as_the_readers_do)
{
    registerOnce();
    // Declared before the manager and the modules, so it is destroyed after them and the program
    // outlives its client's connection.
    ServerProcess server(databasePath());
    RemoteServerList servers;
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), servers);
    manager.Connect(server.address());
    auto methods = CreateClientDM<TDMLocalAppMethods>(&manager);
    manager.SetLocalAppMethodsDM(methods.get());
    auto teskar = CreateClientDM<TdmLocalTeskarPNR>(&manager);
    QString sessionId;
    QString message;
    ASSERT_EQ(methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("AGENT01"),
                             ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, 0, {}, {}, sessionId, message),
              0)
        << message.toStdString();

    const QString answer = fixtureText("teskar_ws_full.xml");
    ASSERT_FALSE(answer.isEmpty());
    TPnrRescard direct;
    TeskarParseSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    TeskarGetReservation(settings).ParseGetReservationXML(answer, direct);
    const QString served =
        teskar->ParseTeskarGetReservationXmlToTidewireXml(answer, QStringLiteral("US"), {}, {}, {}, {}, 0);
    EXPECT_FALSE(served.isEmpty());
    EXPECT_EQ(served, direct.ToTidewireXml());
    EXPECT_EQ(teskar->ParseTeskarGetReservationXmlToTidewireXml({}, {}, {}, {}, {}, {}, 0), QString());
    EXPECT_THROW(teskar->ParseTeskarGetReservationXmlToTidewireXml(QStringLiteral("<!DOCTYPE a><a/>"), {}, {}, {},
                                                                   {}, {}, 0),
                 std::exception);

    const QString itinerary = fixtureText("teskar_ws_itinerary.xml");
    EXPECT_EQ(teskar->ParseTeskarWebServicesXmlToTidewireXml(itinerary, QStringLiteral("US"), {}, {}, {},
                                                             QStringLiteral("XG"), 2),
              webServicesXml(itinerary));
    methods->Logout();
}

// The returned names end the test names, as in each_path_answers_as_the_parser_does/Channel, and
// GoogleTest requires them to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Paths, TeskarPnrPathsTest, ::testing::Values(Path::InProcess, Path::Channel, Path::Json),
                         [](const ::testing::TestParamInfo<Path> &info) {
                             switch (info.param) {
                             case Path::InProcess: return std::string("InProcess");
                             case Path::Channel: return std::string("Channel");
                             case Path::Json: return std::string("Json");
                             }
                             return std::string();
                         });
