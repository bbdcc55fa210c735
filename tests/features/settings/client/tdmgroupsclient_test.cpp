/*
 * Runs the groups module against the database and checks its pick lists, type numbers and saves.
 * SetUp seeds the groups of two agencies, connects for agency 1, prepares the query and loads the
 * groups, so each test starts from loaded rows. Pick lists are built from those loaded rows, while
 * SQL shows what was really stored. A failed save must leave the stored groups as they were.
 */
#include "features/settings/client/tdmgroupsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 GroupsAgency = 1;

/// "text:object" of every entry, joined by "|".
QString groupEntries(const LookupList &list)
{
    QStringList parts;
    for (const LookupList::Item &item : list)
        parts << item.text + u':' + QString::number(item.object);
    return parts.join(u'|');
}

} // namespace

class TdmGroupsClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from GROUPS");
        // Keys above the generator's. Agency 1 has groups of every type, one client group inactive; agency 2
        // has its own.
        const char *groups[] = {
            "(1001, 4, 'Zeta Vendors', 'Y', 1)", "(1002, 4, 'Alpha Vendors', 'Y', 1)", "(1003, 2, 'Leisure', 'Y', 1)",
            "(1004, 2, 'Corporate', 'Y', 1)",    "(1005, 2, 'Old Clients', 'N', 1)",   "(1006, 1, 'Agents', 'Y', 1)",
            "(1007, 3, 'Misc', 'Y', 1)",         "(1008, 5, 'Invoices', 'Y', 1)",      "(1009, 6, 'Payments', 'Y', 1)",
            "(1010, 7, 'Both', 'Y', 1)",         "(1011, 8, 'Trips', 'Y', 1)",         "(1012, 9, 'Stock', 'Y', 1)",
            "(1021, 2, 'Beta Clients', 'Y', 2)", "(1022, 4, 'Alpha Vendors', 'Y', 2)",
        };
        for (const char *group : groups)
            run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) "
                               "values %1")
                    .arg(QLatin1String(group)));
        connectClient(GroupsAgency);
        m_module = CreateClientDM<TdmGroupsClient>(m_manager.get());
        // The query is prepared before the groups are loaded, and both need the connection made
        // above.
        m_module->PrepareQuery();
        m_module->LoadGroups();
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    // Names in alphabetical order, read straight from the table, so pending changes in the module
    // do not appear.
    static QString stored(qint64 agency)
    {
        return value(QStringLiteral("select list(GROUPS, '|') from (select GROUPS from GROUPS "
                                    "where AGENCY_LINKNO = %1 order by GROUPS)")
                         .arg(agency))
            .toString();
    }

    QString picked(TGroupTypes types)
    {
        LookupList list;
        // An entry that must be gone afterwards: GetZRDGroups replaces the list and does not add
        // to it.
        list.add(QStringLiteral("stale"), 99);
        m_module->GetZRDGroups(list, types);
        return groupEntries(list);
    }

    std::unique_ptr<TdmGroupsClient> m_module;
};

TEST_F(TdmGroupsClientTest, PickListsHoldTheActiveGroupsOfTheRequestedTypesInTypeOrderThenByName)
{
    using enum TGroupType;
    struct Case
    {
        const char *name;
        TGroupTypes types;
        const char *expected;
    };
    // The number after each name is the group's type, not its key. Types come in a fixed order, 4,
    // 2, 3, 1, 5, 6, 8, 9, whatever order was asked for, and names are sorted within a type. The
    // inactive "Old Clients" never appears.
    const Case cases[] = {
        {"client and vendor: vendors first", {gtClient, gtVendor},
         "Alpha Vendors:4|Zeta Vendors:4|Corporate:2|Leisure:2"},
        {"invoice-payment groups are never loaded", {gtInvoicePayment}, ""},
        {"requested in any order", {gtInventory, gtAgent, gtResCard}, "Agents:1|Trips:8|Stock:9"},
        {"no types: every type but invoice-payment",
         {},
         "Alpha Vendors:4|Zeta Vendors:4|Corporate:2|Leisure:2|Misc:3|Agents:1|Invoices:5|Payments:6|Trips:8|"
         "Stock:9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picked(c.types), QString::fromLatin1(c.expected));
    }
}

TEST_F(TdmGroupsClientTest, GroupTypeNumbersFollowTheStoredNumbersAndAnUnknownTypeRaises)
{
    using enum TGroupType;
    const std::pair<TGroupType, qint64> cases[] = {
        {gtClient, 2}, {gtVendor, 4},          {gtAgent, 1},   {gtOther, 3},     {gtInvoice, 5},
        {gtPayment, 6}, {gtInvoicePayment, 7}, {gtResCard, 8}, {gtInventory, 9},
    };
    for (const auto &[type, number] : cases)
        EXPECT_EQ(TdmGroupsClient::GetGroupTypeNo(type), number) << int(type);
    // 42 matches no enumerator, and the message must carry the number itself.
    EXPECT_EQ(failureOf<Exception>([] { TdmGroupsClient::GetGroupTypeNo(static_cast<TGroupType>(42)); }),
              "GroupType of 42 is unknown");
}

TEST_F(TdmGroupsClientTest, ANewGroupIsSavedAtOnceInTheSessionsAgencyWithAGeneratorKey)
{
    // No ApplyUpdates call follows; the queries below find the row because AddNewGroup saves it
    // itself.
    m_module->AddNewGroup(QStringLiteral("Honeymoons"), TGroupType::gtClient);

    EXPECT_EQ(value("select AGENCY_LINKNO || ':' || GROUPTYPE_LINKNO || ':' || ISACTIVE from GROUPS "
                    "where GROUPS = 'Honeymoons'")
                  .toString(),
              "1:2:Y");
    EXPECT_GT(value("select GROUPNO from GROUPS where GROUPS = 'Honeymoons'").toLongLong(), 0);
    // Until the next load the new group stands last, behind "Leisure"; LoadGroups then sorts it in
    // before it.
    EXPECT_EQ(picked({TGroupType::gtClient}), "Corporate:2|Leisure:2|Honeymoons:2");
    m_module->LoadGroups();
    EXPECT_EQ(picked({TGroupType::gtClient}), "Corporate:2|Honeymoons:2|Leisure:2");

    // The name is taken in this agency: nothing is added and nothing stays pending.
    EXPECT_TRUE(failureOf<Exception>([&] {
                    m_module->AddNewGroup(QStringLiteral("Corporate"), TGroupType::gtClient);
                }).startsWith("Error Saving Groups: "));
    // The refused row must not stay pending, or the next save would send it again and fail as
    // well.
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);
    EXPECT_EQ(picked({TGroupType::gtClient}), "Corporate:2|Honeymoons:2|Leisure:2");

    // Agency 2 has a "Beta Clients" of its own; agency 1 may add one too.
    m_module->AddNewGroup(QStringLiteral("Beta Clients"), TGroupType::gtClient);
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPS = 'Beta Clients'").toLongLong(), 2);
}

TEST_F(TdmGroupsClientTest, EditingAGroupIsRefusedAndTheWholeSaveChangesNothing)
{
    DataSet &rows = m_module->GetMainQueryDataset();
    // A valid new group is put in the same save as the forbidden edit, to show that it is not
    // stored on its own.
    m_module->InsertGroup();
    rows.fieldByName(QStringLiteral("GROUPTYPE_LINKNO")).setAsLargeInt(2);
    rows.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Students"));
    rows.post();
    // Key 1003 is "Leisure" of agency 1. Stopping here if it is missing keeps the edit from
    // landing on another row.
    ASSERT_TRUE(rows.locate(QStringLiteral("GROUPNO"), {qlonglong(1003)}));
    rows.edit();
    rows.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Holidays"));
    rows.post();

    const QString before = stored(GroupsAgency);
    const QString failure = failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Groups")); });
    EXPECT_TRUE(failure.startsWith("Error Saving Groups: ")) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith("GROUPS Update Not Allowed.")) << failure.toStdString();
    // Neither "Students" nor "Holidays" was stored: the refused update takes the insert down with
    // it.
    EXPECT_EQ(stored(GroupsAgency), before);
}

TEST_F(TdmGroupsClientTest, ADeletedGroupLeavesTheOtherAgencysGroupOfTheSameName)
{
    DataSet &rows = m_module->GetMainQueryDataset();
    // Key 1002 is agency 1's "Alpha Vendors"; agency 2's group of that name has key 1022 and must
    // survive.
    ASSERT_TRUE(rows.locate(QStringLiteral("GROUPNO"), {qlonglong(1002)}));
    rows.deleteRow();
    m_module->ApplyUpdates(QStringLiteral("Groups"));

    EXPECT_FALSE(stored(GroupsAgency).contains("Alpha Vendors"));
    EXPECT_EQ(stored(2), "Alpha Vendors|Beta Clients");
}
