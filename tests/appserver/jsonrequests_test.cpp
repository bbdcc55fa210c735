/*
 * Sends named JSON requests to a running server and checks the answers, often as exact JSON text,
 * against rows written straight into the database. request splits a name into module and request,
 * sends it and strips the result code and text from the answer; failure returns the error message
 * instead. SetUp seeds and connects but does not log in, so a test calls logIn before its first
 * request. The save tests build a delta with an in-process module on a separate client and then
 * send that delta as JSON.
 */
#include "appserver/appserver.h"
#include "client/restmethodcall.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "client/tdmbaselocaldseditprovider.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/settings/client/tdmlocalbank.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"
#include "server/agencysettingsloader.h"
#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 0;

/// The rows of a dataset answer: the named column of each row, in row order.
QStringList columnOf(const JsonObject &answer, const char *column)
{
    // The answer is turned back into a data set, so a test reads fields by name and does not
    // depend on how the rows are laid out in the JSON.
    DataSet rows;
    TDatasetJSONConverter::JSONObjectToDataset(answer, rows);
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(QLatin1String(column)).asString();
    return values;
}

/// A workstation's activity editor over the activity server module, in process.
class ActivityEditor final : public TDMBaseLocalDSEditProvider
{
public:
    using TDMBaseLocalDSEditProvider::TDMBaseLocalDSEditProvider;

    QString ClassName() const override { return QStringLiteral("ActivityEditor"); }
    QString GetServerModuleName() const override { return QStringLiteral("TdmServerActivity"); }
    // The in-process client works on the object made here; GetServerModuleName gives the name of
    // the same module.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<TdmServerActivity>();
    }
};

} // namespace

/*
 * The named requests of the JSON path, sent as a client sends them to a real
 * application server on 127.0.0.1 over a real agency database.
 */
class JsonRequestsTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Referring tables are emptied first, for example ITININVDEFAULTS before BRANCH, and
        // ADDRINSTANCE before ADDRESS and PROFILE. Counts over a whole table, such as those of
        // BANK and ACTIVITY further down, rely on this empty start.
        for (const char *table : {"TRAVELTYPE", "BANK", "ITININVDEFAULTS", "BRANCH", "PROFILEPASSENGER", "PASSENGER",
                                  "CLIENTAGENT", "ADDRINSTANCE", "CC", "ADDRESS", "PROFILE", "ACTIVITY",
                                  "USERSECURITYITEM"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(Agency);
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (41, 'Cruise', %1)")
                .arg(Agency));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (42, 'Rail', %1)")
                .arg(Agency));
        // ADMIN01 reads, writes and deletes corporate profiles, reminders, notes and mailers.
        for (int item : {3, 9, 10, 11})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, 7, %2)")
                    .arg(item)
                    .arg(Agency));
        startServer(Agency);
        // Connected but not logged in: a test calls logIn itself and may choose another user, as
        // the session test does with AGENT01.
        m_manager = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
    }

    void TearDown() override
    {
        m_manager.reset();
        AppServerSessionTest::TearDown();
    }

    void logIn(const QString &user = QStringLiteral("ADMIN01"))
    {
        // The login goes out with an empty request name. The SessionID from its answer is stored
        // on the client, so that the requests after it belong to that session.
        const JsonObject answer = CallRESTMethod(
            *m_manager, QStringLiteral("login"), {},
            LoginRequestBody(user, ChannelPassword, {}, 2000, QStringLiteral("Kestrovane"), {}, {}));
        m_manager->SetSessionID(GetJSONPairValueAsString(answer, QStringLiteral("SessionID"), false));
    }

    /// The answer of request `call` ("<module>.<request>") with the named `arguments`, without its code and text.
    JsonObject request(const QString &call, const QString &arguments = QStringLiteral("{}"))
    {
        // Split at the first dot: Bank.getNewRecNo becomes Bank and getNewRecNo. A call without a
        // dot, such as TravelType, goes out whole with an empty request name, and defaultParam
        // then names the record to load.
        const qsizetype dot = call.indexOf(u'.');
        const JsonObject answer = CallRESTMethod(*m_manager, dot < 0 ? call : call.left(dot),
                                                 dot < 0 ? QString() : call.mid(dot + 1), ParseJSONObject(arguments));
        JsonObject pairs;
        // resultcode and resulttext are left out so that a test can compare the rest as exact
        // text; an answer that holds nothing else becomes {}.
        for (const JsonMember &member : answer) {
            if (member.name != u"resultcode" && member.name != u"resulttext")
                pairs.append(member);
        }
        return pairs;
    }

    QString failure(const QString &call, const QString &arguments = QStringLiteral("{}"))
    {
        // The answer itself is dropped. What comes back is the message of the Exception, which on
        // this path starts with "Error", the result code and a colon.
        return failureOf<Exception>([&] { request(call, arguments); });
    }

    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
};

TEST_F(JsonRequestsTest, RequestNamesIgnoreLetterCaseAndAnUnknownOneIsNotServed)
{
    logIn();
    // Three spellings, the last one with the server module's name TdmServerTravelType, reach the
    // same request and the same two rows.
    for (const char *call : {"TravelType.runQuery", "TRAVELTYPE.RUNQUERY", "TdmServerTravelType.runquery"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(columnOf(request(QLatin1String(call)), "TravelType"), (QStringList{"Cruise", "Rail"}));
    }
    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (61, 'Harbor', %1)").arg(Agency));
    run(QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (61, %1, 1005)").arg(Agency));
    // The stored number goes from 1005 to 1050, and the question that follows answers 1050 itself.
    // The update has no value to return, so {} is left of its answer.
    EXPECT_EQ(request("Bank.UpdateCheckNo", R"({"bankNo": 61, "checkNo": 1050})").toJson(), "{}");
    EXPECT_EQ(request("Bank.getnewcheckno", R"({"bankNo": 61})").toJson(), R"({"result":1050})");

    // A known module with a request it does not serve and an unknown module get the same refusal,
    // code 404, with the name spelled as it was sent.
    for (const char *call : {"TravelType.frobnicate", "Nothing.runQuery", "Bank.GetData", "Branch.load",
                             "UserProfile.CreateUser"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(failure(QLatin1String(call)),
                  QStringLiteral("Error 404: The application server has no method %1.").arg(QLatin1String(call)));
    }
}

TEST_F(JsonRequestsTest, LoadAnswersTheRecordNamedByRecNoOrDefaultParam)
{
    logIn();
    // The key comes as text here and as a number in the next call; both are read. That next call
    // names no request and finds its record through defaultParam.
    EXPECT_EQ(columnOf(request("TravelType.load", R"({"recNo": "42"})"), "TravelType"), QStringList{"Rail"});
    EXPECT_EQ(columnOf(request("TravelType", R"({"defaultParam": 41})"), "TravelType"), QStringList{"Cruise"});
}

TEST_F(JsonRequestsTest, GetParamsAnswersTheServerModulesParameterDefinitions)
{
    logIn();
    for (const char *call : {"TravelType.GETPARAMS", "Branch.getParams"}) {
        SCOPED_TRACE(call);
        const JsonObject answer = request(QLatin1String(call));
        // A missing member gives a null pointer, so the test stops here before it looks inside.
        const JsonValue *params = answer.value(u"params");
        ASSERT_NE(params, nullptr);
        ASSERT_TRUE(params->isObject());
        EXPECT_GT(params->object().count(), 0);
    }
    const JsonObject travelTypes = request("TravelType.getParams");
    EXPECT_NE(travelTypes.value(u"params")->object().value(u"recNo"), nullptr);
}

TEST_F(JsonRequestsTest, QueryParametersThatAreNotAnObjectAreRefused)
{
    logIn();
    // An array stands where an object is needed. The message ends with the value received, and the
    // class it names follows the module asked: TDMLocalTravelType or TDMLocalBranch.
    EXPECT_EQ(failure("TravelType.runQuery", R"({"params": []})"),
              "Error 1: TDMLocalTravelType.RunQueryJSON Error: Json Object expected, []");
    EXPECT_EQ(failure("Branch.runQuery", R"({"params": []})"),
              "Error 1: TDMLocalBranch.RunQueryJSON Error: Json Object expected, []");
}

TEST_F(JsonRequestsTest, KeysChangesAndDeletesGoThroughTheServerModule)
{
    logIn();
    // Kept as a yardstick: generated keys rise, so the key of the later save must be greater than
    // this one.
    const qint64 generated = GetJSONPairValueAsInteger(request("Bank.getNewRecNo"), "result", false);
    EXPECT_GT(generated, 0);

    // A delta made on a workstation, as it sends it.
    Session session = makeSession(Agency);
    RemoteServerList localServers;
    // A second client, in process on the same database, serves just to build the delta. Its module
    // is not told to save; the change reaches the table through m_manager and the server.
    TDMAppServerClient local(nullptr, localServers);
    local.Connect();
    local.SetLocalDatabaseConnection(session.get());
    auto bank = CreateClientDM<TDMLocalBank>(&local);
    // A new record starts under a temporary key, and the delta carries it. The save puts a
    // generated key in its place and answers that key as "result".
    const qint64 temporary = bank->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    DataSet &main = bank->MainCDS();
    main.fieldByName("BankNo").setAsLargeInt(temporary);
    main.fieldByName("Name").setAsString("Ferry Bank");
    main.post();
    JsonObject apply;
    apply.append(*TDatasetJSONConverter::DeltaDatasetToJSON(main));
    const qint64 saved = GetJSONPairValueAsInteger(request("Bank.applyUpdates", apply.toJson()), "result", false);
    EXPECT_GT(saved, generated);
    EXPECT_EQ(value("select NAME from BANK where BANKNO = " + QString::number(saved)).toString(), "Ferry Bank");

    // The key is sent as text inside the JSON. The answer carries a deletedMsg without text, and
    // the count below confirms that the row is gone.
    EXPECT_EQ(request("Bank.deleteRecord", QStringLiteral(R"({"recNo": "%1"})").arg(saved)).toJson(),
              R"({"deletedMsg":""})");
    EXPECT_EQ(value("select count(*) from BANK").toLongLong(), 0);
}

TEST_F(JsonRequestsTest, AProviderQueryAnswersTheRowsNamedAfterTheBusinessObjectWithoutAgencyOrNulls)
{
    run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (1, 'North', 1, %1)")
            .arg(Agency));
    run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO, INVSERVICEFEELABEL) "
                       "values (1, %1, 'Fee of North')")
            .arg(Agency));
    logIn();
    struct Case
    {
        const char *name;
        bool fullFieldNames;
        bool noMetadata;
    };
    for (const Case &c :
         {Case{"full names with metadata", true, false}, Case{"compact without metadata", false, true}}) {
        SCOPED_TRACE(c.name);
        const JsonObject answer =
            request("Branch.runQuery", QStringLiteral(R"({"params": {"FullFieldNames": %1, "noMetadata": %2}})")
                                           .arg(c.fullFieldNames ? "true" : "false", c.noMetadata ? "true" : "false"));
        const JsonObject &dataset = answer.value(u"dataset")->object();
        EXPECT_EQ(GetJSONPairValueAsString(dataset, "name", false), "Branch");
        // metaData must be absent exactly when noMetadata is set: the two sides of the comparison
        // are both true or both false.
        EXPECT_EQ(dataset.value(u"metaData") == nullptr, c.noMetadata);
        const QString text = answer.toJson();
        EXPECT_FALSE(text.contains(QLatin1String("null"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("\"Agency_LinkNo\""), Qt::CaseInsensitive));
        // Compact rows hold the value North but not the pair of "Name" and "North", so the pair
        // tells the two forms apart. The line below shows that the value is there in both.
        EXPECT_EQ(text.contains(QLatin1String("\"Name\":\"North\"")), c.fullFieldNames) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("North")));
    }
}

TEST_F(JsonRequestsTest, AnEditorAnswersLoadNewKeyAndDeleteRequests)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (501, 'C', 'Acme', %1)")
            .arg(Agency));
    logIn();

    const JsonObject loaded = request("Profile", R"({"defaultParam": 501})");
    // The record comes with its empty columns, still without the agency.
    EXPECT_TRUE(loaded.toJson().contains(QLatin1String("null")));
    EXPECT_FALSE(loaded.toJson().contains(QLatin1String("\"Agency_LinkNo\""), Qt::CaseInsensitive));
    EXPECT_EQ(columnOf(loaded, "Name"), QStringList{"Acme"});

    EXPECT_GT(GetJSONPairValueAsInteger(request("Profile.GETNEWRECNO"), "result", false), 0);

    // This module answers a delete with no members at all, where Bank answers with a deletedMsg.
    EXPECT_EQ(request("Profile.deleteRecord", R"({"recNo": "501"})").toJson(), "{}");
    EXPECT_EQ(value("select count(*) from PROFILE where PROFILENO = 501").toLongLong(), 0);
    // With the record gone the key names none.
    EXPECT_EQ(failure("Profile.load", R"({"recNo": 501})"), "Error 1: Record Not Found.");
}

TEST_F(JsonRequestsTest, AProviderSavesADeltaSentAsJSONAndAnswersTheNewKey)
{
    // The delta as a workstation makes it, in process.
    Session session = makeSession(Agency);
    // The in-process session is made without a login, so the rights seeded for ADMIN01 do not
    // serve it. Reading, writing and deleting are joined into one set and granted here for
    // reminders, notes and mailers.
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    session->KSUserPermissions().SetReminderAccessRights(all);
    session->KSUserPermissions().SetNotesAccessRights(all);
    session->KSUserPermissions().SetMailerAccessRights(all);
    RemoteServerList localServers;
    TDMAppServerClient local(nullptr, localServers);
    local.Connect();
    local.SetLocalDatabaseConnection(session.get());
    auto workstation = CreateClientDM<ActivityEditor>(&local);
    const qint64 temporary = workstation->LoadRecord(TDMBaseLocalDSEditProvider::NewTempRecNo);
    DataSet &edited = workstation->GetMainQueryDataset();
    edited.fieldByName("ActivityNo").setAsLargeInt(temporary);
    edited.fieldByName("ActType_LinkNo").setAsLargeInt(0);
    edited.fieldByName("UserName").setAsString("ANNA");
    edited.fieldByName("Subject").setAsString("Call back");
    edited.post();
    JsonObject apply;
    apply.append(*TDatasetJSONConverter::DeltaDatasetToJSON(edited));

    logIn();
    // This module answers the new key under "recNo", where Bank answers it under "result".
    const qint64 saved = GetJSONPairValueAsInteger(request("Activity.applyUpdates", apply.toJson()), "recNo", false);
    EXPECT_GT(saved, 0);
    EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = " + QString::number(saved)).toString(),
              "Call back");
    // A single row shows that the workstation's module did not store its edit as well; the record
    // came from the request alone.
    EXPECT_EQ(value("select count(*) from ACTIVITY").toLongLong(), 1);
    EXPECT_EQ(request("Activity.applyUpdates").toJson(), R"({"recNo":0})") << "no delta: nothing saved";
}

TEST_F(JsonRequestsTest, TheSessionMethodsAnswerTheirValuesUnderResult)
{
    // Set before the login, so the session has the value from its start; KSAgentProfileNo below
    // answers 88.
    run("update USERPROFILE set KSPDEFAGENTPROFILE_LINKNO = 88 where USERPROFILENO = 201");
    logIn(QStringLiteral("AGENT01"));
    struct Case
    {
        const char *request;
        QString answer;
    };
    // The answers are compared as exact JSON text, so the type counts as well as the value:
    // EUAEnabled must answer false and not 0. The numbers 201 and 1 are the profile and the
    // authorization of AGENT01, the user logged in above.
    const Case cases[] = {
        {"GetUserProfileNo", R"({"result":201})"},
        {"getuserauthorization", R"({"result":1})"},
        {"GETAPPTYPE", R"({"result":2000})"},
        {"KSAgentProfileNo", R"({"result":88})"},
        {"GetCountryVersionNo", R"({"result":0})"},
        {"EUAEnabled", R"({"result":false})"},
        {"EOPDate", R"({"result":""})"},
        {"GetDBPath", QStringLiteral(R"({"result":"%1"})").arg(databasePath())},
        {"GetExceptionMsg", R"({"result":""})"},
        {"getParams", R"({"params":{}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(request(QStringLiteral("TVelorAppServerMethods.") + QLatin1String(c.request)).toJson(), c.answer);
    }
    // The version depends on the database, so the test sets a lower bound and no exact number.
    EXPECT_GE(GetJSONPairValueAsInteger(request("TVelorAppServerMethods.GETTABLEVERSION"), "result", false),
              AgencySettingsLoader::MinTableVersion);
    // A query on the session methods has nothing to run: it ends in an Abstract Error, which comes
    // back with result code 1.
    EXPECT_EQ(failure("TVelorAppServerMethods.runQuery"), "Error 1: Abstract Error");
}

TEST_F(JsonRequestsTest, TheUserProfileRequestsAnswerTheListsAndPasswordServices)
{
    // A third login with KSPENABLED 'N', which tells the two lists below apart.
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, AGENCY_LINKNO) "
                       "values (203, 'OFF', 1, 'N', %1)")
            .arg(Agency));
    logIn();
    const QString all = GetJSONPairValueAsString(request("UserProfile.getuserlist"), "Value", false);
    // With includedisabled true the answer holds the enabled logins and leaves OFF out.
    const QString enabled =
        GetJSONPairValueAsString(request("UserProfile.GETUSERLIST", R"({"includedisabled": true})"), "Value", false);
    for (const char *login : {"AGENT01", "ADMIN01"}) {
        EXPECT_TRUE(all.contains(QLatin1String(login))) << all.toStdString();
        EXPECT_TRUE(enabled.contains(QLatin1String(login))) << enabled.toStdString();
    }
    // Without the flag the request reads it as false: the list of every login.
    EXPECT_TRUE(all.contains(QLatin1String("OFF")));
    EXPECT_FALSE(enabled.contains(QLatin1String("OFF")));

    EXPECT_EQ(GetJSONPairValueAsString(request("UserProfile.GeneratePassword"), "Value", false).size(), 15);
    // The password abc12 has five characters and is refused for its length.
    EXPECT_EQ(failure("UserProfile.CHECKPASSWORDSTRENGTH",
                      R"({"loginname": "AGENT01", "PASSWORD": "abc12", "strength": 1})"),
              "Error 1: Password Not Long Enough");
}

TEST_F(JsonRequestsTest, TheProfileQuestionsAnswerUnderTheirMembers)
{
    // The numbers differ so that each answer can be traced to its column: RATE1 1250 and
    // OUTSIDERATE 300 come back as Rate1 and Rate2, GL_LINKNO 44 and GL2_LINKNO 45 as GL1 and GL2,
    // and UNAPPLIEDBALANCE 7700 as Result.
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, OUTSIDERATE, "
                       "GL_LINKNO, GL2_LINKNO, GL2RATE, UNAPPLIEDBALANCE, AGENCY_LINKNO) values (10, 'C', 'Acme', "
                       "'ACME1', 1250, 300, 44, 45, 2500, 7700, %1)")
            .arg(Agency));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, AGENCY_LINKNO) "
                       "values (20, 'A', 'Agent Smith', 'AG1', 800, %1)")
            .arg(Agency));
    run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) "
                       "values (5, 10, 'ON', 'Canada', %1)")
            .arg(Agency));
    // This row ties profile 10 to address 5. GETPROFILEPROVINCE needs it to get from the profile
    // to the state ON.
    run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                       "values (10, 1, 5, %1)")
            .arg(Agency));
    logIn();
    struct Case
    {
        const char *request;
        const char *arguments;
        const char *answer;
    };
    // CheckInterfaceID answers false because ACME1 belongs to profile 10, the very one asked
    // about, so there is no clash. GETGLNUMBERS is sent profileno in lower case and still finds
    // profile 10. Agent 999 does not exist and yields zeros rather than a failure. Spelling and
    // order of the members count, since the text is compared as a whole: some requests answer
    // "result" and others "Result".
    const Case cases[] = {
        {"CheckInterfaceID", R"({"ID": "ACME1", "ProfileType": "C", "ProfileNo": 10})", R"({"result":false})"},
        {"findprofilebyid", R"({"ID": "ACME1", "ProfileType": "C"})", R"({"Result":10})"},
        {"GETRATEINFO", R"({"ProfileNo": 10})", R"({"Rate1":1250,"Rate2":300,"InterfaceId":"ACME1"})"},
        {"GETCCNUMBERS", R"({"ProfileNo": 10})", R"({"result":""})"},
        {"GETBANKNUMBERS", "{}", R"({"result":""})"},
        {"GETGLNUMBERS", R"({"profileno": 10})", R"({"GL1":44,"GL2":45,"GL2Rate":2500,"GLBranchNo":-1})"},
        {"GETUNAPPLIEDBALANCE", R"({"ProfileNo": 10})", R"({"Result":7700})"},
        {"GETPROFILEPROVINCE", R"({"ProfileNo": 10})", R"({"result":"ON","ProfileName":"Acme"})"},
        {"PROFILEHASCLIENTAGENTS", R"({"ProfileNo": 10})", R"({"result":false})"},
        {"GETAGENTRATEINFO", R"({"AgentNo": 999})",
         R"({"Rate":0,"Amount":0,"ProfileInsideRate":0,"ProfileOutsideRate":0,"TTInsideRate":0,"TTOutsideRate":0,)"
         R"("TTInsideAmt":0,"TTOutsideAmt":0,"InterfaceID":""})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(request(QStringLiteral("Profile.") + QLatin1String(c.request), QLatin1String(c.arguments)).toJson(),
                  QLatin1String(c.answer));
    }
    // The record requests of the profile editor stand beside them.
    EXPECT_EQ(columnOf(request("Profile.load", R"({"recNo": 10})"), "Name"), QStringList{"Acme"});
}
