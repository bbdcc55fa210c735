/*
 * Checks a client module that loads an agency's travel types once and then answers lookups from
 * memory. The tables are seeded a single time for the whole suite, which works because the tests
 * only read them. Tests call load() with an agency, which connects, prepares and loads, and then
 * compare lists flattened to text by typeEntries(). The last test swaps in a server half that can
 * be made to fail, to see what the lookups answer after a broken reload.
 */
#include "features/settings/client/tdmtraveltypeclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmtravelcatdefaultsclient.h"
#include "features/settings/server/tdmservertraveltype.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// "text:object" of every entry, joined by "|".
QString typeEntries(const LookupList &list)
{
    // The blank entry at the head of a category's list has no text and object 0, so it reads ":0".
    QStringList parts;
    for (const LookupList::Item &item : list)
        parts << item.text + u':' + QString::number(item.object);
    return parts.join(u'|');
}

/// The travel types behind a database that fails while `failing` is set.
class FailingServerTravelType : public TdmServerTravelType
{
public:
    explicit FailingServerTravelType(const bool &failing)
        : m_failing(failing)
    {
    }

    DataSet &InternalGetData(const Params *params, bool noCache) override
    {
        // Throws before the inherited method is asked, so a list it may have cached cannot hide
        // the failure.
        if (m_failing)
            throw Exception(QStringLiteral("Database unavailable"));
        return TdmServerTravelType::InternalGetData(params, noCache);
    }

private:
    const bool &m_failing;
};

class FailingTravelTypeClient : public TdmTravelTypeClient
{
public:
    FailingTravelTypeClient(TDMAppServerClient *manager, const bool &failing)
        : TdmTravelTypeClient(manager)
        , m_failing(failing)
    {
    }

    // This override is how the failing server gets behind the client; it hands on the same flag
    // reference.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<FailingServerTravelType>(m_failing);
    }

private:
    const bool &m_failing;
};

} // namespace

class TdmTravelTypeClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // Types refer to categories by number, so they are deleted first and inserted last.
        run("delete from TRAVELTYPE");
        run("delete from TRAVELCATEGORY");
        // Category 9 is stored with blanks around its name and is still expected as Miscellaneous.
        // Category 11 is expected in none of the category lists.
        const char *categories[] = {"(1, 'Air')",      "(2, 'Hotel')",     "(3, 'Car')",          "(5, 'Tour')",
                                    "(9, ' Other  ')", "(10, 'Insurance')", "(11, 'Service Fee')"};
        for (const char *category : categories)
            run(QStringLiteral("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values %1")
                    .arg(QLatin1String(category)));
        // Number, category, name, print indicator, default submit-to, default flag, agency. Agency 2 numbers its
        // types on its own and has a default car type.
        const char *types[] = {
            "(1, 1, 'Domestic Air', 'Y', 'C', 'N', 1)", "(2, 1, 'International Air', null, 'S', 'Y', 1)",
            "(3, 2, 'Hotel', 'N', 'A', 'Y', 1)",        "(6, 2, 'Resort', 'N', null, 'Y', 1)",
            "(4, 9, 'Misc', '', null, 'N', 1)",         "(1, 2, 'Agency Two Hotel', 'Y', 'A', 'Y', 2)",
            "(5, 3, 'Agency Two Car', 'Y', null, 'Y', 2)",
        };
        for (const char *type : types)
            run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                               "DEFAULTSUBMITTO, ISDEFAULT, AGENCY_LINKNO) values %1")
                    .arg(QLatin1String(type)));
    }

    void TearDown() override
    {
        // The module uses the manager's connection and goes first. A test that has already reset
        // it does no harm, as resetting an empty unique_ptr does nothing.
        m_module.reset();
        disconnectClient();
    }

    // The returned reference belongs to m_module and ends with its next reset or the next call of
    // load().
    TdmTravelTypeClient &load(qint64 agency)
    {
        // Whole travel-type lists are cached per alias and agency: each test reads its own.
        const char *test = testing::UnitTest::GetInstance()->current_test_info()->name();
        connectClient(agency, u'/' + QString::fromLatin1(test));
        m_module = CreateClientDM<TdmTravelTypeClient>(m_manager.get());
        m_module->PrepareQuery();
        m_module->LoadTravelTypes();
        return *m_module;
    }

    std::unique_ptr<TdmTravelTypeClient> m_module;
};

TEST_F(TdmTravelTypeClientTest, TravelTypesAreListedPerCategory)
{
    TdmTravelTypeClient &types = load(1);
    struct Case
    {
        const char *name;
        qint64 category;
        const char *expected;
    };
    const Case cases[] = {
        {"every type, no empty entry", -1, "Domestic Air:1|International Air:2|Hotel:3|Resort:6|Misc:4"},
        {"a category's types after the empty entry", 1, ":0|Domestic Air:1|International Air:2"},
        {"a category without types", 5, ":0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LookupList list;
        // The call must replace what the list holds; if it only appended, "stale:99" would lead
        // the result.
        list.add(QStringLiteral("stale"), 99);
        types.GetTravelTypePerCat(list, c.category);
        EXPECT_EQ(typeEntries(list), QString::fromLatin1(c.expected));
    }
    // Each entry pairs a type number with 1 or 0. Only 'Y' gives 1; null, 'N' and the empty string
    // all give 0.
    EXPECT_EQ(typeEntries(types.VaviRezezPrintInd()), "1:1|2:0|3:0|6:0|4:0");
}

TEST_F(TdmTravelTypeClientTest, CategoriesAreListedOnceByNumberWithOtherShownAsMiscellaneous)
{
    TdmTravelTypeClient &types = load(1);
    LookupList list;
    types.GetTravelCats(list);
    // Air and Hotel have two types each and appear once, while Car, Tour and Insurance appear
    // although agency 1 has no types in them.
    EXPECT_EQ(typeEntries(list), "Air:1|Hotel:2|Car:3|Tour:5|Miscellaneous:9|Insurance:10");

    NumberedTextList numbered;
    types.GetTravelCats(numbered);
    EXPECT_EQ(numbered.size(), 6);
    EXPECT_EQ(numbered.at(4), (NumberedText{"Miscellaneous", 9}));
}

TEST_F(TdmTravelTypeClientTest, SingleTypeLookupsAnswerFromMemoryWithoutMovingTheCursor)
{
    TdmTravelTypeClient &types = load(1);
    DataSet &rows = types.GetMainQueryDataset();
    // Starts from the last row, so a lookup that left the cursor on the first one would be noticed
    // at the end.
    rows.last();
    const int position = rows.recNo();

    struct Case
    {
        qint64 type;
        const char *submitTo;
        const char *print;
    };
    // 'C' reads as VaviRezez and 'S' as Supplier, while 'A' (type 3), null (type 4) and the
    // unknown type 99 all give an empty text.
    const Case cases[] = {
        {1, "VaviRezez", "Y"}, {2, "Supplier", ""}, {3, "", "N"}, {4, "", ""}, {99, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(types.GetDefaultSubmitToForTravelType(c.type), QString::fromLatin1(c.submitTo));
        EXPECT_EQ(types.GetVaviRezezPrintForTravelType(c.type), QString::fromLatin1(c.print));
    }

    // Without a default the number is -1 and the name is emptied. Category 9 has a type that is
    // not flagged, 5 has no types, and 3 has a default only at agency 2.
    const std::pair<qint64, std::pair<qint64, const char *>> defaults[] = {
        {1, {2, "International Air"}}, {9, {-1, ""}}, {5, {-1, ""}}, {3, {-1, ""}}};
    for (const auto &[category, expected] : defaults) {
        qint64 number = 0;
        QString name = QStringLiteral("stale");
        types.GetDefaultTravelTypeForCategory(category, number, name);
        EXPECT_EQ(number, expected.first) << category;
        EXPECT_EQ(name, QString::fromLatin1(expected.second)) << category;
    }
    EXPECT_TRUE(types.GetSubmitToDefExist());
    EXPECT_EQ(rows.recNo(), position);
}

TEST_F(TdmTravelTypeClientTest, AnotherAgencysTravelTypesAndDefaultsNeverReachTheSession)
{
    TdmTravelTypeClient &types = load(2);
    LookupList list;
    types.GetTravelTypePerCat(list, -1);
    EXPECT_EQ(typeEntries(list), "Agency Two Hotel:1|Agency Two Car:5");
    // Agency 2's types carry only 'A' or null as submit-to, and neither counts here.
    EXPECT_FALSE(types.GetSubmitToDefExist());
    // Both loads in this test use the same alias, because it is built from the test's name, so
    // only the agency keeps their cached lists apart. The reference `types` is dead from here on.
    m_module.reset();
    disconnectClient();

    load(1);
    DataSet &defaults = m_module->dmTravelCatDefaults().GetMainQueryDataset();
    QStringList categoryDefaults;
    for (defaults.first(); !defaults.eof(); defaults.next())
        categoryDefaults << defaults.fieldByName(QStringLiteral("TRAVELCATEGORYNO")).asString() + u':'
                                + defaults.fieldByName(QStringLiteral("TRAVELTYPE")).asString();
    // Category 2 appears twice, once for each of its defaults. Category 3 has an empty name,
    // although agency 2 has a default car type.
    EXPECT_EQ(categoryDefaults.join(u'|'), "1:International Air|2:Hotel|2:Resort|3:|5:|9:|10:");
    qint64 number = 0;
    QString name;
    m_module->GetDefaultTravelTypeForCategory(3, number, name);
    EXPECT_EQ(number, -1);
}

TEST_F(TdmTravelTypeClientTest, AfterAFailedLoadTheLookupsFindNothing)
{
    connectClient(1, QStringLiteral("/failing"));
    // Declared before the client, so it is destroyed after the client that refers to it.
    bool failing = false;
    auto types = CreateClientDM<FailingTravelTypeClient>(m_manager.get(), failing);
    types->PrepareQuery();
    types->LoadTravelTypes();
    // Proves that the first load filled the memory, so the empty answers below are the result of
    // the failure.
    ASSERT_EQ(types->GetDefaultSubmitToForTravelType(1), "VaviRezez");

    failing = true;
    EXPECT_EQ(failureOf<Exception>([&] { types->LoadTravelTypes(); }), "Database unavailable");
    LookupList list;
    types->GetTravelTypePerCat(list, -1);
    // A successful load never puts a blank entry into the list for -1, so an empty list means that
    // no type is left from the first load.
    EXPECT_TRUE(list.isEmpty());
    types->GetTravelCats(list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(types->VaviRezezPrintInd().isEmpty());
    EXPECT_EQ(types->GetDefaultSubmitToForTravelType(1), "");
    EXPECT_FALSE(types->GetSubmitToDefExist());
}
