/*
 * Tests the named JSON requests of client modules, with the server modules running in process. A
 * request goes through InvokeRESTMethod, which reports separately whether the name was known and
 * what the answer is; the fixture bundles both in one value. Dataset answers are turned back into
 * rows for checking, while changes are also checked in the database. The last test covers the
 * registry that finds a client class by the name of its server module.
 */
#include "shell/clientmoduleregistration.h"
#include "client/tdmappserverclient.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/testservermodules.h"

#include "common/failureof.h"
#include "clientmodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 1;

/// The groups table, whose keys come from a generator.
class TDMLocalGroupsForTest : public TDMLocalBaseUpdateDataset
{
public:
    using TDMLocalBaseUpdateDataset::TDMLocalBaseUpdateDataset;
    QString ClassName() const override { return QStringLiteral("TDMLocalGroupsForTest"); }
    // Supplies the server module that answers this client class when no remote server is in use.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<TdmServerTestGroups>();
    }
};

} // namespace

/// A client module answering named JSON requests as a JSON host calls it.
class InvokeRESTMethodTest : public ClientModuleFixture
{
protected:
    // The base fixture must come first since the rows are written to its database. Records 41
    // (Cruise) and 42 (Rail) are the only travel types, which the tests below count on.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from TRAVELTYPE");
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (41, 'Cruise', %1)")
                .arg(Agency));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (42, 'Rail', %1)")
                .arg(Agency));
        connectClient(Agency);
        m_module = CreateClientDM<TDMLocalTravelType>(m_manager.get());
    }

    // The module was created on the manager, so it is released before the manager and its session
    // are.
    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    // Keeps the two results apart: an unknown name leaves json empty and handled false.
    struct Answer
    {
        std::optional<JsonObject> json;
        bool handled = false;
    };

    Answer invoke(const QString &method, const JsonObject &arguments = {})
    {
        return invokeOn(*m_module, method, arguments);
    }

    // Static and taking the module as an argument, so that a test can also send requests to a
    // module other than the fixture's. The result parameter name is required by the call but not
    // passed on.
    static Answer invokeOn(TDMBaseLocalDatasnap &module, const QString &method, const JsonObject &arguments = {})
    {
        Answer answer;
        QString resultParamName;
        answer.json = module.InvokeRESTMethod(method, arguments, resultParamName, answer.handled);
        return answer;
    }

    /// The travel type names of a dataset answer, in row order.
    static QStringList namesOf(const JsonObject &answer)
    {
        // The converter fills an empty dataset from the JSON answer, so the names are read through
        // the same field access a client would use.
        DataSet rows;
        TDatasetJSONConverter::JSONObjectToDataset(answer, rows);
        QStringList names;
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.fieldByName("TravelType").asString();
        return names;
    }

    std::unique_ptr<TDMLocalTravelType> m_module;
};

TEST_F(InvokeRESTMethodTest, MethodNamesAreMatchedIgnoringCaseAndUnknownOnesAreLeftUnhandled)
{
    for (const QString name : {"runQuery", "RUNQUERY"}) {
        SCOPED_TRACE(name.toStdString());
        const Answer answer = invoke(name);
        EXPECT_TRUE(answer.handled);
        ASSERT_TRUE(answer.json);
        EXPECT_EQ(namesOf(*answer.json).size(), 2);
    }

    const Answer unknown = invoke("frobnicate");
    EXPECT_FALSE(unknown.handled);
    EXPECT_FALSE(unknown.json.has_value());
}

TEST_F(InvokeRESTMethodTest, LoadAnswersTheRecordNamedByRecNoOrDefaultParam)
{
    // The key may come as text under recNo or as a number under defaultParam. The second request
    // has an empty method name and is still handled, answering with the one record asked for.
    JsonObject byRecNo;
    byRecNo.append(NewJSONPairStr("recNo", "42"));
    EXPECT_EQ(namesOf(*invoke("load", byRecNo).json), QStringList{"Rail"});

    JsonObject byDefault;
    byDefault.append(NewJSONPairInt("defaultParam", 41));
    const Answer answer = invoke("", byDefault);
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(namesOf(*answer.json), QStringList{"Cruise"});
}

TEST_F(InvokeRESTMethodTest, GetParamsAnswersTheServerModulesParameterDefinitions)
{
    const Answer answer = invoke("GETPARAMS");
    EXPECT_TRUE(answer.handled);
    const JsonValue *params = answer.json->value(u"params");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(params->isObject());
    EXPECT_NE(params->object().value(u"recNo"), nullptr);
}

TEST_F(InvokeRESTMethodTest, KeysChangesAndDeletesGoThroughTheServerModule)
{
    run("delete from GROUPS");
    auto groups = CreateClientDM<TDMLocalGroupsForTest>(m_manager.get());
    // Takes a key from the generator without saving a record. The record saved later must
    // therefore get a higher key, which is what the comparison with generated checks.
    const Answer newKey = invokeOn(*groups, "getNewRecNo");
    EXPECT_TRUE(newKey.handled);
    const qint64 generated = GetJSONPairValueAsInteger(*newKey.json, "result", false);
    EXPECT_GT(generated, 0);

    // A delta made on the client, as a remote workstation would send it.
    const qint64 temporary = groups->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    DataSet &main = groups->MainCDS();
    main.fieldByName("GROUPNO").setAsLargeInt(temporary);
    main.fieldByName("GROUPTYPE_LINKNO").setAsLargeInt(7);
    main.fieldByName("GROUPS").setAsString("Ferry");
    main.post();
    JsonObject apply;
    apply.append(*TDatasetJSONConverter::DeltaDatasetToJSON(main));
    const Answer applied = invokeOn(*groups, "applyUpdates", apply);
    EXPECT_TRUE(applied.handled);
    const qint64 saved = GetJSONPairValueAsInteger(*applied.json, "result", false);
    EXPECT_GT(saved, generated);
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = " + QString::number(saved)).toString(), "Ferry");

    JsonObject remove;
    remove.append(NewJSONPairStr("recNo", QString::number(saved)));
    const Answer deleted = invokeOn(*groups, "deleteRecord", remove);
    EXPECT_TRUE(deleted.handled);
    // An empty deletedMsg stands for a deletion that went through, and the row count confirms it.
    EXPECT_EQ(GetJSONPairValueAsString(*deleted.json, "deletedMsg", false), "");
    EXPECT_EQ(value("select count(*) from GROUPS").toLongLong(), 0);
}

TEST_F(InvokeRESTMethodTest, QueryParametersThatAreNotAnObjectAreRefused)
{
    // An array is valid JSON but has no named members to read parameters from; the error names the
    // module class and quotes the value, here [].
    const JsonValue notAnObject(JsonArray{});
    EXPECT_EQ(failureOf<Exception>([&] { m_module->RunQueryJSON(&notAnObject, false, false, 0); }),
              "TDMLocalTravelType.RunQueryJSON Error: Json Object expected, []");
}

TEST_F(InvokeRESTMethodTest, TheClassRegistryFindsModulesByServerModuleNameAndRefusesRepeats)
{
    // Called twice to show that repeating the whole registration does no harm, unlike registering
    // a single class again, which raises at the end of this test.
    RegisterClientModules();
    RegisterClientModules();

    // The lookup uses the server module's name and ignores letter case; an unknown name gives
    // null, and a hit gives a function that makes the client module on a manager.
    const auto *travelTypes = TDMBaseLocalDatasnap::FindDMClass("tdmservertraveltype");
    ASSERT_NE(travelTypes, nullptr);
    const std::unique_ptr<TDMBaseLocalDatasnap> made = (*travelTypes)(m_manager.get());
    EXPECT_EQ(made->ClassName(), "TDMLocalTravelType");
    EXPECT_EQ(TDMBaseLocalDatasnap::FindDMClass("TdmServerNothing"), nullptr);

    EXPECT_EQ(failureOf<Exception>([] { TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>(); }),
              "Duplicates not allowed");
}
