/*
 * Checks query modules that page, sort, restrict by key lists and feed one another. The suite
 * fills GROUPS once with 2510 rows and the tests only read them. A request passes BeforeGetData,
 * which can end it early, and then ExecuteMainQuery, which has PrepareQuery build one statement
 * for each chunk of keys. Expected keys follow from the data: in agency 1, key k has type k mod 3
 * and description D followed by k mod 7.
 */
#include "server/tdmserverbasequery.h"

#include "data/json/datasetjsonconverter.h"

#include "servermodulefixture.h"
#include "common/failureof.h"

#include <memory>

namespace {

/// A query module over GROUPS that applies a key list in chunks, as concrete query modules do.
class TdmServerTestGroupQuery : public TdmServerBaseQuery
{
public:
    // An empty list means no restriction by key, not an empty result.
    RecNoArray keys;
    // Counts the statements run over the life of the module. It is not reset between requests, so
    // a test that asks twice sets it back itself.
    int runs = 0;
    /// Appended to the SELECT by tests that need the database's row order fixed.
    QString fixedOrder;

    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseQuery::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("GROUPS"));
        defs.AddGeneratorField(QStringLiteral("GROUPNO"), QStringLiteral("GROUPNO_GEN"));
        defs.Add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
        defs.AddString(QStringLiteral("GROUPS"), 128);
        defs.AddString(QStringLiteral("DESCRIPTION"), 80);
        defs.AddAgencyLinkNo();
    }

    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override
    {
        TdmServerBaseQuery::AddParamDefs(paramDefs, noChildDefs);
        paramDefs.AddLargeInt(QStringLiteral("groupType"));
    }

    void ExecuteMainQuery() override
    {
        // The index is left at the end of the list by the request before, and without the reset a
        // second request would begin there.
        m_keyIndex = 0;
        // Runs at least once, because an empty key list still needs its one unrestricted
        // statement. With 2510 keys the index moves to 1000, 2000 and 2510, and then the loop
        // ends.
        do {
            TdmServerBaseQuery::ExecuteMainQuery();
            ++runs;
        } while (m_keyIndex < keys.size());
    }

    QString PrepareQuery() override
    {
        TdmServerBaseQuery::PrepareQuery();
        Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
        Where().addIntParam(QStringLiteral("GROUPTYPE_LINKNO"), QStringLiteral("groupType"), 0);
        // Adds the next chunk of keys and moves m_keyIndex past it. ExecuteMainQuery depends on
        // that progress to finish.
        AddInRecNoWhere(keys, QStringLiteral("GROUPNO"), m_keyIndex);
        return BuildSelectSQL() + fixedOrder;
    }

private:
    int m_keyIndex = 0;
};

/// The same query restricted by a nested parameter group answered by a sub-query module.
class TdmServerTestGroupByTypeQuery : public TdmServerTestGroupQuery
{
public:
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override
    {
        TdmServerTestGroupQuery::AddParamDefs(paramDefs, noChildDefs);
        // The nested group has definitions of its own, so its groupType does not clash with the
        // parameter of the same name one level up.
        TVelorParamDef &sameType = paramDefs.AddChild(QStringLiteral("sameType"));
        sameType.ChildDefs()->AddLargeInt(QStringLiteral("groupType"));
    }

    bool BeforeGetData() override
    {
        // The keys are a member and would otherwise carry over from the previous request.
        keys.clear();
        // False means that the sub-query found nothing. Going on would be wrong, since the empty
        // key list would then be taken as no restriction and return all groups of the agency.
        if (!ApplySubQuery(m_subQuery, QStringLiteral("sameType"), keys, QStringLiteral("GROUPNO")))
            return false;
        return TdmServerTestGroupQuery::BeforeGetData();
    }

private:
    TdmServerTestGroupQuery m_subQuery;
};

QList<qint64> keysOf(DataSet &rows)
{
    QList<qint64> keys;
    // A dataset that is not open counts as one without rows.
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("GROUPNO").asLargeInt();
    return keys;
}

// Both ends are included; a first key above the last gives an empty list.
QList<qint64> range(qint64 first, qint64 last)
{
    QList<qint64> keys;
    for (qint64 key = first; key <= last; ++key)
        keys << key;
    return keys;
}

/// Sets the request's values by name (null QVariant clears one).
void setParams(TdmServerBaseQuery &module, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    // Values stay in the module's parameters, so a later call need only name those that change.
    Params &params = module.GetParams();
    for (const auto &[name, value] : values)
        params.paramByName(QString::fromLatin1(name)).setValue(value);
}

} // namespace

class TdmServerBaseQueryTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Worked example: key 7 becomes type 1, name G0007 and description D0. Type 1 therefore
        // holds the keys 1, 4, 7 and so on up to 2500.
        run("delete from GROUPS");
        // 2500 groups of agency 1 with types 0, 1, 2 in turn, and ten of agency 2.
        run("execute block as declare i integer = 1; begin "
            "while (i <= 2500) do begin "
            "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) "
            "values (:i, mod(:i, 3), 'G' || lpad(:i, 4, '0'), 'D' || mod(:i, 7), 1); "
            "i = i + 1; end end");
        // These all have type 1, so a filter on that type does not keep them out; only the agency
        // condition does.
        run("execute block as declare i integer = 3001; begin "
            "while (i <= 3010) do begin "
            "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (:i, 1, 'G' || :i, 2); "
            "i = i + 1; end end");
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // Declared before m_module and so destroyed after it, which keeps the module's pointer to the
    // session valid to the end.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerTestGroupQuery m_module;
};

TEST_F(TdmServerBaseQueryTest, PagingReturnsTheRequestedWindowOfRows)
{
    // A database may return rows in any order unless told otherwise, and a window can only be
    // compared once the order is fixed.
    m_module.fixedOrder = QStringLiteral(" order by GROUPNO");
    struct Case
    {
        const char *name;
        int startingRow;
        int rowCount;
        int topRows;
        int endRow;
        QList<qint64> keys;
    };
    // Rows count from 1, and a start of 0 acts like 1. Start 5 with 10 rows ends at 5 + 10 - 1 =
    // 14. TopRows 7 then cuts the rows to 5 to 7 but leaves EndRow at 14, just as 2504 is reported
    // although the table ends at 2500.
    const Case cases[] = {
        {"first ten", 0, 10, 0, 10, range(1, 10)},
        {"ten from the fifth", 5, 10, 0, 14, range(5, 14)},
        {"top rows only", 0, 0, 3, 0, range(1, 3)},
        {"top rows cut the window", 5, 10, 7, 14, range(5, 7)},
        {"window past the end", 2495, 10, 0, 2504, range(2495, 2500)},
        {"no row count is no limit", 2498, -1, 0, 0, range(2498, 2500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params request;
        request.createParam(ftInteger, QStringLiteral("StartingRow")).setValue(c.startingRow);
        request.createParam(ftInteger, QStringLiteral("RowCount")).setValue(c.rowCount);
        request.createParam(ftInteger, QStringLiteral("TopRows")).setValue(c.topRows);
        DataSet &rows = m_module.GetData(&request);
        EXPECT_EQ(m_module.EndRow(), c.endRow);
        EXPECT_EQ(keysOf(rows), c.keys);
    }
}

TEST_F(TdmServerBaseQueryTest, SortByOrdersTheResultOnBothPaths)
{
    // The fixed order can stay in the statement here because GetData sorts the rows after reading
    // them.
    m_module.fixedOrder = QStringLiteral(" order by GROUPNO");
    setParams(m_module, {{"groupType", qint64(1)}, {"RowCount", 6}, {"SortBy", "description,GROUPNO"}});
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    // The first six of the whole sorted result, not the first six rows sorted: type 1 with description D0
    // are the keys 7 apart 21.
    EXPECT_EQ(keysOf(rows), (QList<qint64>{7, 28, 49, 70, 91, 112}));
    // Only the window changes; groupType and SortBy still hold from the first call. The 119th key
    // of D0 is 7 + 118 * 21 = 2485, the last one before D1 begins.
    setParams(m_module, {{"StartingRow", 119}, {"RowCount", 3}});
    // 119 groups of type 1 have D0: rows 119 to 121 cross into D1 (keys 1, 22, …).
    EXPECT_EQ(keysOf(m_module.GetData(&m_module.GetParams())), (QList<qint64>{2485, 1, 22}));
    // On the JSON path the sorting is part of the statement, and a fixed order appended to it
    // would get in the way.
    m_module.fixedOrder.clear();

    const QString text = m_module.GetDataJSON(R"({"groupType": 1, "TopRows": 4, "SortBy": "DESCRIPTION,groupno",
                                                  "StartingRow": 100, "RowCount": 1})");
    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(text, fromJson);
    // The JSON path lets the database order and stops after TopRows; the window parameters play no part.
    EXPECT_EQ(keysOf(fromJson), (QList<qint64>{7, 28, 49, 70}));
}

TEST_F(TdmServerBaseQueryTest, ColumnNamesOutsideTheFieldDefinitionsAreRefusedBeforeAnySqlRuns)
{
    struct Case
    {
        const char *name;
        const char *json;
        QString message;
    };
    // One unknown name is enough to fail the request, and the message lists just the unknown ones:
    // GROUPS is a column and is left out of it. The text with the semicolon has no comma and so
    // counts as a single name.
    const Case cases[] = {
        {"unknown sort column", R"({"SortBy": "GROUPS,NOSUCH"})",
         "One or more specified Sort Columns are invalid: NOSUCH"},
        {"SQL in the sort text", R"({"SortBy": "1; delete from GROUPS"})",
         "One or more specified Sort Columns are invalid: 1; delete from GROUPS"},
        {"unknown include column", R"({"includeCols": "GROUPS,NOPE,Other"})",
         "One or more specified Include Columns are invalid: NOPE,Other"},
        {"unknown exclude column", R"({"excludeCols": "NOPE"})",
         "One or more specified Exclude Columns are invalid: NOPE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { m_module.GetDataJSON(QString::fromUtf8(c.json)); }), c.message);
        // Each case runs a second time through GetData, and the reset keeps values of the JSON
        // request from reaching it.
        m_module.GetParamDefs().ResetValues(true);
        m_module.GetParamDefs().Params().paramByName(QStringLiteral("TopRows")).setValue(1);
        EXPECT_EQ(failureOf<Exception>([&] {
                      TDatasetJSONConverter::JSONToParamDefs(QString::fromUtf8(c.json), m_module.GetParamDefs());
                      m_module.GetData(&m_module.GetParams());
                  }),
                  c.message);
    }
    // 2500 and 10 rows are all still there, so none of the refused texts reached the database.
    EXPECT_EQ(value("select count(*) from GROUPS").toLongLong(), 2510);

    // The exclude list is not looked at when an include list is given.
    const QString text = m_module.GetDataJSON(R"({"includeCols": "GROUPNO", "excludeCols": "NOPE", "TopRows": 1})");
    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(text, fromJson);
    EXPECT_EQ(fromJson.recordCount(), 1);
}

TEST_F(TdmServerBaseQueryTest, KeyListOverOneThousandRunsInChunksAndGivesTheRowsOfOneList)
{
    // Every key of both agencies, and type 1: the rows of agency 1 of that type.
    m_module.keys = range(1, 2500) + range(3001, 3010);
    setParams(m_module, {{"groupType", qint64(1)}});
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    EXPECT_EQ(m_module.runs, 3) << "2510 keys make chunks of 1000, 1000 and 510";
    QList<qint64> found = keysOf(rows);
    // No order is requested and the rows come from three statements, so they are sorted before the
    // comparison.
    std::sort(found.begin(), found.end());

    TdmServerTestGroupQuery oneList;
    oneList.SetDatabaseDM(m_session.get());
    // Exactly 1000 keys is the most that fits one chunk, and a single run is expected. Of these
    // keys, 1, 4 and so on up to 1000 have type 1, which makes 334.
    oneList.keys = range(1, 1000);
    setParams(oneList, {{"groupType", qint64(1)}});
    QList<qint64> expected;
    for (qint64 key = 1; key <= 2500; key += 3)
        expected << key;
    EXPECT_EQ(found, expected);
    EXPECT_EQ(keysOf(oneList.GetData(&oneList.GetParams())), expected.mid(0, 334));
    EXPECT_EQ(oneList.runs, 1);
}

TEST_F(TdmServerBaseQueryTest, RecNoListHoldsTheDistinctKeysOfTheSessionsAgency)
{
    RecNoArray list;
    // The column name matches in lower case too. The list is an output: later calls reuse it, and
    // each comparison shows that the former content was replaced.
    m_module.GetRecNoList(nullptr, R"({"groupType": 2})", list, QStringLiteral("groupno"));
    QList<qint64> expected;
    for (qint64 key = 2; key <= 2500; key += 3)
        expected << key;
    EXPECT_EQ(list, expected);

    m_module.GetRecNoList(nullptr, {}, list, QStringLiteral("GROUPTYPE_LINKNO"));
    // Thousands of rows share these three types, and each value is listed once, in ascending
    // order.
    EXPECT_EQ(list, (RecNoArray{0, 1, 2}));

    auto other = makeSession(2);
    TdmServerTestGroupQuery otherAgency;
    otherAgency.SetDatabaseDM(other.get());
    otherAgency.GetRecNoList(nullptr, {}, list, QStringLiteral("GROUPNO"));
    EXPECT_EQ(list, range(3001, 3010));

    EXPECT_EQ(m_module.GetRecNoListJSON(R"({"groupType": 99})", QStringLiteral("GROUPNO")), R"({"values":[]})");
    // Ten values have nine commas between them, and the JSON around them holds no other.
    EXPECT_EQ(otherAgency.GetRecNoListJSON({}, QStringLiteral("GROUPNO")).count(u','), 9);

    // The column name becomes part of the statement text, so both an empty name and one that is no
    // column are refused.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetRecNoList(nullptr, {}, list, {}); }),
              "TdmServerTestGroupQuery.GetRecNoList Error: Column Name Not Specified")
        << "named after the concrete class";
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetRecNoList(nullptr, {}, list, QStringLiteral("1) from RDB$DATABASE --")); }),
              "TdmServerTestGroupQuery.GetRecNoList Error: Invalid Column Name Specified, 1) from RDB$DATABASE --");
}

TEST_F(TdmServerBaseQueryTest, NestedGroupRestrictsTheMainQueryThroughItsSubQuery)
{
    TdmServerTestGroupByTypeQuery module;
    module.SetDatabaseDM(m_session.get());
    module.fixedOrder = QStringLiteral(" order by GROUPNO");
    TVelorParamDefs &defs = module.GetParamDefs();
    // Set on the nested group, this value becomes the groupType of the sub-query. The keys of type
    // 2 that it finds restrict the main query, whose first two rows are then 2 and 5.
    defs.ParamDefByName(QStringLiteral("sameType")).ChildDefs()->Params().paramByName(QStringLiteral("groupType")).setValue(qint64(2));
    defs.Params().paramByName(QStringLiteral("TopRows")).setValue(2);
    DataSet &rows = module.GetData(&module.GetParams());
    EXPECT_EQ(module.runs, 1) << "834 keys fit one chunk";
    EXPECT_EQ(keysOf(rows), (QList<qint64>{2, 5}));

    module.runs = 0;
    // No group has type 99, so the sub-query returns no keys and BeforeGetData ends the request
    // with an empty result.
    defs.ParamDefByName(QStringLiteral("sameType")).ChildDefs()->Params().paramByName(QStringLiteral("groupType")).setValue(qint64(99));
    EXPECT_EQ(module.GetData(&module.GetParams()).recordCount(), 0);
    EXPECT_EQ(module.runs, 0) << "no key can match: the main query does not run";
}

// Uses a static function on plain lists, so it needs neither the fixture nor a session. Both
// inputs have to be in ascending order.
TEST(TdmServerBaseQueryLists, IntersectionKeepsTheNumbersOfBothAscendingLists)
{
    struct Case
    {
        const char *name;
        RecNoArray a;
        RecNoArray b;
        RecNoArray both;
    };
    // The last number, 9007199254740993, is 2 to the power of 53 plus 1. A double cannot hold it,
    // so a detour through floating point would change it.
    const Case cases[] = {
        {"overlap", {1, 3, 5, 7, 9}, {2, 3, 4, 9, 11}, {3, 9}},
        {"one empty", {}, {1, 2}, {}},
        {"disjoint", {1, 2}, {3, 4}, {}},
        {"large keys", {-5, 4294967296LL, 9007199254740993LL}, {4294967296LL, 9007199254740993LL}, {4294967296LL, 9007199254740993LL}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a number that belongs to no case, to show that old content is dropped. The
        // second call swaps the inputs and reuses the filled list, so the outcome must not depend
        // on the order of the arguments.
        RecNoArray result{42};
        TdmServerBaseQuery::IntersectRecNoLists(c.a, c.b, result);
        EXPECT_EQ(result, c.both);
        TdmServerBaseQuery::IntersectRecNoLists(c.b, c.a, result);
        EXPECT_EQ(result, c.both);
    }
}
