/*
 * Checks the row count and the key lists that a query module on the client gets from its server
 * module. The client class creates TdmServerTestGroupQuery through CreateLocalAppServer(), so its
 * calls end in that class's SQL over GROUPS. The list test also asks a second instance of the
 * server class directly, on the same session, and expects both answers to agree. SetUp provides
 * four rows of two group types, and the expected numbers follow from them.
 */
#include "client/tdmlocalbasequery.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/tdmserverbasequery.h"

#include "clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

const qint64 Agency = 1;

/// A query module over GROUPS with a group-type filter.
class TdmServerTestGroupQuery : public TdmServerBaseQuery
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseQuery::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("GROUPS"));
        defs.AddGeneratorField(QStringLiteral("GROUPNO"), QStringLiteral("GROUPNO_GEN"));
        defs.Add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
        defs.AddString(QStringLiteral("GROUPS"), 128);
        defs.AddAgencyLinkNo();
    }

    // "groupType" is the short name a caller uses; PrepareQuery() ties it to the column
    // GROUPTYPE_LINKNO.
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override
    {
        TdmServerBaseQuery::AddParamDefs(paramDefs, noChildDefs);
        paramDefs.AddLargeInt(QStringLiteral("groupType"));
    }

    QString PrepareQuery() override
    {
        // The base call comes first and its text is dropped, because the SQL is built again below
        // once both conditions are in Where().
        TdmServerBaseQuery::PrepareQuery();
        Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
        // A null groupType adds no filter: without parameters the list test gets types 7 and 8,
        // while 99 finds no row.
        Where().addIntParam(QStringLiteral("GROUPTYPE_LINKNO"), QStringLiteral("groupType"), 0);
        return BuildSelectSQL();
    }
};

class TDMLocalTestGroupQuery : public TDMLocalBaseQuery
{
public:
    using TDMLocalBaseQuery::TDMLocalBaseQuery;

    QString ClassName() const override { return QStringLiteral("TDMLocalTestGroupQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<TdmServerTestGroupQuery>();
    }
};

} // namespace

class TDMLocalBaseQueryTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from GROUPS");
        // Keys 21, 22 and 24 have type 7 and key 23 has type 8. "%1" stands twice in the text and
        // the first arg() fills both places, so the first row becomes (21, 7, 'G21', 1).
        for (auto [key, type] : {std::pair{21, 7}, {22, 7}, {23, 8}, {24, 7}})
            run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (%1, %2, 'G%1', %3)")
                    .arg(key)
                    .arg(type)
                    .arg(Agency));
        connectClient(Agency);
        m_module = CreateClientDM<TDMLocalTestGroupQuery>(m_manager.get());
    }

    void TearDown() override
    {
        // The module goes before the connection it was created on; left to the fixture's
        // destructor, it would outlive disconnectClient().
        m_module.reset();
        disconnectClient();
    }

    std::unique_ptr<TDMLocalTestGroupQuery> m_module;
};

TEST_F(TDMLocalBaseQueryTest, GetCountIsZeroBeforeTheQueryRunsAndTheRowCountAfter)
{
    EXPECT_EQ(m_module->GetCount(), 0);

    m_module->PrepareQuery();
    m_module->ParamByName("groupType").setAsLargeInt(7);
    m_module->RunQuery();
    EXPECT_EQ(m_module->GetCount(), 3);

    m_module->PrepareQuery();
    m_module->ParamByName("groupType").setAsLargeInt(99);
    // The second run has to replace the count of 3 from the first; a count kept from the earlier
    // query would show here.
    m_module->RunQuery();
    EXPECT_EQ(m_module->GetCount(), 0);
}

TEST_F(TDMLocalBaseQueryTest, GetRecNoListJSONAnswersTheServersListForTheParameters)
{
    struct Case
    {
        const char *name;
        std::optional<QJsonObject> params;
        const char *column;
    };
    const Case cases[] = {
        {"filtered", QJsonObject{{"groupType", 7}}, "GROUPNO"},
        {"no parameters", std::nullopt, "GROUPTYPE_LINKNO"},
        {"nothing matches", QJsonObject{{"groupType", 99}}, "GROUPNO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Missing parameters become an empty text, not "{}", which is how the server method is
        // told that there are none.
        const QString paramText = c.params ? QString::fromUtf8(QJsonDocument(*c.params).toJson(QJsonDocument::Compact))
                                           : QString();
        TdmServerTestGroupQuery reference;
        reference.SetDatabaseDM(m_session.get());
        // The server's text is parsed before the comparison, so member order and spacing do not
        // matter.
        const QJsonObject expected =
            QJsonDocument::fromJson(reference.GetRecNoListJSON(paramText, QLatin1String(c.column)).toUtf8()).object();

        EXPECT_EQ(m_module->GetRecNoListJSON(c.params, QLatin1String(c.column)), expected);
    }

    // Fixed values back up the comparison above, which would also hold if both sides gave the same
    // wrong list, or two empty objects.
    EXPECT_EQ(m_module->GetRecNoListJSON(QJsonObject{{"groupType", 7}}, "GROUPNO").value("values").toArray(),
              (QJsonArray{21, 22, 24}));
    // Four rows give two values, so the list holds distinct column values and not one entry per
    // row.
    EXPECT_EQ(m_module->GetRecNoListJSON(std::nullopt, "GROUPTYPE_LINKNO").value("values").toArray(),
              (QJsonArray{7, 8}));
}

TEST_F(TDMLocalBaseQueryTest, GetRecNoListJSONPassesTheServersRefusalOn)
{
    // The expected text names the server class, which shows that the refusal was raised there and
    // reached the caller unchanged.
    EXPECT_EQ(failureOf<Exception>([&] { m_module->GetRecNoListJSON(std::nullopt, {}); }),
              "TdmServerTestGroupQuery.GetRecNoList Error: Column Name Not Specified");
}
