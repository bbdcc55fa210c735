/*
 * Checks the marketing category and code modules together: the order in which they list their
 * rows, the keys and nulls they store and the count of profiles that use a code. The category
 * module reaches the code module through the source set in the fixture, so loading the categories
 * loads the codes as well. The order of the codes depends on their category's sort number first
 * and their own second. Rows are put into the tables by category() and code(), or through the
 * datasets followed by ApplyUpdates().
 */
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the code numbers in list order, so that one comparison checks both the content and the
// order.
std::vector<qint64> listedCodes(const TMarketingList &list)
{
    std::vector<qint64> codes;
    for (int i = 0; i < list.Count(); ++i)
        codes.push_back(list.Items(i).CodeID);
    return codes;
}

} // namespace

/// The marketing category and code modules on a real database.
class TdmMarketingClientsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that refer to codes go before the codes, and codes before the categories they refer
        // to.
        run("delete from PROFILEMARKETING");
        run("delete from MARKETINGCODE");
        run("delete from MARKETINGCATEGORY");
        connectClient(1);
        m_categories = CreateClientDM<TdmMarketingCategoriesClient>(m_manager.get());
        m_codes = CreateClientDM<TdmMarketingCodesClient>(m_manager.get());
        // The callback looks up m_codes when it is called, not here, so it gives whatever module
        // the fixture holds at that moment.
        m_categories->SetCodesSource([this] { return m_codes.get(); });
        m_categories->PrepareQuery();
        m_codes->PrepareQuery();
    }

    void TearDown() override
    {
        // The category module goes first because its callback refers to the code module.
        m_categories.reset();
        m_codes.reset();
        disconnectClient();
    }

    // The sort number is passed as SQL text, so that a test can give "null" as well as a number.
    static void category(qint64 number, const char *name, const char *sortNo)
    {
        run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (%1, '%2', %3)")
                .arg(number)
                .arg(QLatin1String(name), QLatin1String(sortNo)));
    }

    // The merge code is put into the statement as it is, so a text needs its own quotes, as in
    // "'SP'". The code value is made from the number: code 10 gets 'Code 10'.
    static void code(qint64 number, qint64 categoryNo, const char *sortNo, const char *mergeCode = "null")
    {
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) "
                           "values (%1, %2, 'Code %1', %3, %4)")
                .arg(number)
                .arg(categoryNo)
                .arg(QLatin1String(mergeCode), QLatin1String(sortNo)));
    }

    std::unique_ptr<TdmMarketingCategoriesClient> m_categories;
    std::unique_ptr<TdmMarketingCodesClient> m_codes;
};

TEST_F(TdmMarketingClientsTest, CategoriesAndCodesAreListedInDisplayOrderNullSortNumbersFirst)
{
    category(3, "Interests", "2");
    category(1, "When?", "2");
    category(2, "Destinations", "null");
    category(4, "Budget", "1");
    code(10, 1, "5", "'SP'");
    code(11, 1, "null");
    code(12, 2, "1");
    code(13, 3, "1");
    code(14, 4, "9");
    code(15, 99, "1"); // of a category that does not exist

    m_categories->LoadMarketingCategories();
    TMarkCatList &categories = m_categories->MarketingCategories();
    ASSERT_EQ(categories.Count(), 4);
    // Same sort number: by number.
    const std::vector<std::pair<qint64, qint64>> wanted = {{2, 0}, {4, 1}, {1, 2}, {3, 2}};
    // Category 2 has a null sort number, which reads as 0 and puts it first. Category 4 follows
    // with 1, then 1 and 3, which share the 2.
    for (int i = 0; i < categories.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(categories.CatNos(i), wanted[std::size_t(i)].first);
        EXPECT_EQ(categories.SortNos(i), wanted[std::size_t(i)].second);
    }
    EXPECT_EQ(categories.CatNameForCatNo(2), QStringLiteral("Destinations"));

    // Loading the categories loaded the codes.
    const TMarketingList &codes = m_codes->MarketingList();
    // Codes follow their categories: 12 of category 2, 14 of category 4, then 11 and 10 of
    // category 1, then 13 of category 3. Within category 1 the null of code 11 counts as 0 and
    // comes before the 5 of code 10. Code 14 has the highest sort number of its own and is still
    // second. Code 15 is left out because its category does not exist.
    EXPECT_EQ(listedCodes(codes), (std::vector<qint64>{12, 14, 11, 10, 13}));
    EXPECT_EQ(codes.Sorted(), TMSortType::mstNone);
    // Position 3 is code 10, the one code stored with a merge code.
    const TMarketingCode &spring = codes.Items(3);
    EXPECT_EQ(spring.MergeCode, QStringLiteral("SP"));
    EXPECT_EQ(spring.CatSortNo, 2);
    EXPECT_EQ(spring.CodeSortNo, 5);
    EXPECT_EQ(spring.CodeValue, QStringLiteral("Code 10"));
    EXPECT_TRUE(codes.Items(2).MergeCode.isEmpty()) << "a null merge code";
    EXPECT_EQ(codes.Items(2).CodeSortNo, 0);
    EXPECT_TRUE(spring.IsNotChecked());

    // A new category sort number reaches the codes with the next load of the categories.
    run("update MARKETINGCATEGORY set SORTNO = 0 where CATEGORYNO = 3");
    m_categories->LoadMarketingCategories();
    // Categories 2 and 3 now both have sort number 0, so the lower category number decides: code
    // 12 stays first and 13 moves up to second.
    EXPECT_EQ(listedCodes(m_codes->MarketingList()).front(), 12);
    EXPECT_EQ(m_codes->MarketingList().Items(1).CodeID, 13);
    EXPECT_EQ(m_codes->MarketingList().Items(1).CatSortNo, 0);
}

TEST_F(TdmMarketingClientsTest, NewRowsTakeGeneratorKeysUnlessPositiveAndAnEmptyMergeCodeIsStoredNull)
{
    m_categories->LoadMarketingCategories();
    DataSet &categoryRows = m_categories->GetMainQueryDataset();
    const qint64 temporary = m_categories->InsertMarketingCategory();
    EXPECT_LT(temporary, 0);
    categoryRows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("When?"));
    categoryRows.post();
    m_categories->InsertMarketingCategory();
    // Overwrites the negative temporary key with a positive one. Such a key is kept by the save,
    // while the row left with its temporary key gets one from the generator.
    categoryRows.fieldByName(QStringLiteral("CATEGORYNO")).setAsLargeInt(700);
    categoryRows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Kept key"));
    categoryRows.post();
    m_categories->ApplyUpdates(QStringLiteral("Marketing Categories"));
    EXPECT_EQ(value("select count(*) from MARKETINGCATEGORY where CATEGORYNO = 700").toInt(), 1);
    const qint64 generated = value("select CATEGORYNO from MARKETINGCATEGORY where DESCRIPTION = 'When?'").toLongLong();
    EXPECT_GT(generated, 0);
    EXPECT_NE(generated, 700);

    m_codes->LoadMarketingCodes();
    DataSet &codeRows = m_codes->GetMainQueryDataset();
    const qint64 key = m_codes->InsertMarketingCode();
    // A new code starts with its temporary key as sort number too, until a value is set, as the 4
    // below.
    EXPECT_EQ(codeRows.fieldByName(QStringLiteral("CODESORTNO")).asLargeInt(), key);
    codeRows.fieldByName(QStringLiteral("CATEGORY_LINKNO")).setAsLargeInt(700);
    codeRows.fieldByName(QStringLiteral("CODEVALUE")).setAsString(QStringLiteral("Spring"));
    codeRows.fieldByName(QStringLiteral("MERGECODE")).setAsString(QString());
    codeRows.fieldByName(QStringLiteral("CODESORTNO")).setAsLargeInt(4);
    codeRows.post();
    m_codes->ApplyUpdates(QStringLiteral("Marketing Codes"));
    EXPECT_EQ(value("select count(*) from MARKETINGCODE where CODEVALUE = 'Spring' and MERGECODE is null "
                    "and SORTNO = 4 and CODENO > 0")
                  .toInt(),
              1);

    // An edit writes the sort number through CODESORTNO and a cleared merge code as null.
    run("update MARKETINGCODE set MERGECODE = 'SP'");
    // The merge code was set directly in the table, so the rows are loaded again. Otherwise the
    // dataset would still hold the null, and clearing it below would prove nothing.
    m_codes->LoadMarketingCodes();
    // The table was emptied by the fixture and one code was saved since, so the first row is
    // 'Spring'.
    codeRows.first();
    codeRows.edit();
    codeRows.fieldByName(QStringLiteral("CODESORTNO")).setAsLargeInt(8);
    codeRows.fieldByName(QStringLiteral("MERGECODE")).setAsString(QString());
    codeRows.post();
    m_codes->ApplyUpdates(QStringLiteral("Marketing Codes"));
    EXPECT_EQ(value("select count(*) from MARKETINGCODE where SORTNO = 8 and MERGECODE is null").toInt(), 1);
}

TEST_F(TdmMarketingClientsTest, ProfilesUsingACodeAreTheCheckedRowsOfTheSessionsAgency)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (801, 'I', 'A', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (802, 'I', 'B', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (803, 'I', 'C', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (804, 'I', 'D', 2)");
    const char *rows[] = {"801, 40, 'Y', 1", "802, 40, 'N', 1", "803, 40, 'Y', 1", "804, 40, 'Y', 2",
                          "801, 41, 'Y', 1"};
    for (const char *row : rows)
        run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                           "values (%1)")
                .arg(QLatin1String(row)));

    // Code 40 has four rows, but that of profile 802 is not checked and that of 804 belongs to
    // agency 2, which leaves 801 and 803.
    EXPECT_EQ(m_codes->NumberOfProfilesUsingCode(40), 2);
    EXPECT_EQ(m_codes->NumberOfProfilesUsingCode(41), 1);
    EXPECT_EQ(m_codes->NumberOfProfilesUsingCode(42), 0);

    // The same code gives 2 through the local database, so the 0 shows that a module connected
    // remotely does not count at all.
    auto remote = CreateClientDM<TdmMarketingCodesClient>(m_manager.get());
    remote->ConnectRemote(nullptr, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(remote->NumberOfProfilesUsingCode(40), 0) << "not asked of an application server";

    // The fixture does not empty PROFILE, so the test removes its own profiles, after the
    // marketing rows that refer to them.
    run("delete from PROFILEMARKETING");
    run("delete from PROFILE where PROFILENO between 801 and 804");
}
