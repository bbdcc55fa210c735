#include "features/merge/client/mergeemailrecipients.h"
#include "features/merge/client/mergeemailrecord.h"
#include "features/merge/client/tdmmergeemailclient.h"
#include "platform/exception.h"

#include "../server/mergequeryfixture.h"

/// A step of a walk and what the window shows after it: the address and the count (not checked when null).
struct WalkStep
{
    const char *step;
    const char *address;
    const char *count;
};

class MergeEmailRecipientsTest : public MergeQueryFixture
{
protected:
    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        module = CreateClientDM<TdmMergeEmailClient>(m_connection.get());
        recipients = std::make_unique<MergeEmailRecipients>(*module);
    }

    void TearDown() override
    {
        recipients.reset();
        module.reset();
        MergeQueryFixture::TearDown();
    }

    void selectProfiles(TEmailOption option, const QList<qint64> &profiles)
    {
        module->SetEmailOption(option);
        QList<MergeEmailRecipients::GridRow> rows;
        for (qint64 profile : profiles)
            rows << MergeEmailRecipients::GridRow{profile, -1};
        recipients->UseSelectedRows(rows);
    }

    void walk(const std::vector<WalkStep> &steps)
    {
        for (const WalkStep &step : steps) {
            SCOPED_TRACE(step.step);
            const QString move = QLatin1String(step.step);
            if (move == u"first")
                recipients->First();
            else if (move == u"next")
                recipients->Next();
            else if (move == u"prior")
                recipients->Prior();
            else if (move == u"last")
                recipients->Last();
            EXPECT_EQ(recipients->RecipientAddress(), QLatin1String(step.address));
            if (step.count) {
                EXPECT_EQ(recipients->CountText(QStringLiteral("of")), QLatin1String(step.count));
            }
        }
    }

    std::unique_ptr<TdmMergeEmailClient> module;
    std::unique_ptr<MergeEmailRecipients> recipients;
};

TEST_F(MergeEmailRecipientsTest, selected_rows_pass_over_a_profile_without_address_and_learn_the_count_at_the_end)
{
    // Brown, Dunn (no address at all), Clark.
    selectProfiles(TEmailOption::eoProfileThenPrimaryPass, {2, 4, 3});
    walk({{"first", "brown@x", "1 of ?"},
          {"next", "clark@x", "2 of ?"},
          {"next", "clark@x", "2 of 2"},
          {"prior", "brown@x", "1 of 2"},
          {"last", "clark@x", "2 of 2"}});
    EXPECT_TRUE(recipients->IsEof());
    EXPECT_EQ(recipients->RecipientCount(), 3) << "the selected rows";
}

TEST_F(MergeEmailRecipientsTest, a_profile_with_two_addresses_gives_two_recipients)
{
    selectProfiles(TEmailOption::eoAll, {3});
    walk({{"first", "clark@x", "1 of ?"}, {"next", "pat@x", "2 of ?"}, {"next", "pat@x", "2 of 2"}});
    EXPECT_EQ(recipients->RecipientCount(), 1);
}

TEST_F(MergeEmailRecipientsTest, an_address_typed_over_survives_moving_away_and_back)
{
    selectProfiles(TEmailOption::eoProfileThenPrimaryPass, {2, 3});
    ASSERT_TRUE(recipients->First());
    recipients->EditAddress(QStringLiteral("bob.brown@typed"));
    walk({{"next", "clark@x", "2 of ?"}, {"prior", "bob.brown@typed", "1 of ?"}, {"next", "clark@x", "2 of ?"}});
}

TEST_F(MergeEmailRecipientsTest, no_selected_row_with_an_address_leaves_no_recipient)
{
    selectProfiles(TEmailOption::eoProfileThenPrimaryPass, {4});
    EXPECT_FALSE(recipients->First());
    EXPECT_EQ(recipients->Position(), -1);
    EXPECT_EQ(recipients->RecipientAddress(), QString());
    EXPECT_TRUE(recipients->IsEof());
}

TEST_F(MergeEmailRecipientsTest, the_blind_copies_list_each_address_once_per_profile)
{
    // Clark twice among the selected rows; Adams's travelers each once.
    selectProfiles(TEmailOption::eoAll, {1, 3, 2, 3});
    EXPECT_EQ(recipients->BlindCopyAddresses(),
              QStringList({"tom@x", "uma@x", "clark@x", "pat@x", "brown@x"}));
    EXPECT_EQ(recipients->Position(), 1) << "the walk is back at the first";
}

TEST_F(MergeEmailRecipientsTest, the_rescard_list_keeps_one_row_per_address_and_profile_and_takes_edits)
{
    // Clark is selected twice: his two addresses are listed once each.
    selectProfiles(TEmailOption::eoAll, {3, 2, 3});
    recipients->BuildRescardRecipientList();
    ASSERT_TRUE(recipients->InRescardMode());
    walk({{"first", "clark@x", "1 of 3"}, {"next", "pat@x", "2 of 3"}, {"next", "brown@x", "3 of 3"}});
    recipients->EditAddress(QStringLiteral("bob@typed"));
    walk({{"prior", "pat@x", "2 of 3"}, {"next", "bob@typed", "3 of 3"}});
}

TEST_F(MergeEmailRecipientsTest, the_module_rows_of_a_profile_are_walked_with_their_count)
{
    module->SetEmailOption(TEmailOption::eoAll);
    module->SetProfileNo(1);
    module->PrepareForSelectedCommNos({});
    ASSERT_EQ(module->RunMergeQuery(), 2);
    recipients->UseModuleRows();
    walk({{"first", "tom@x", "1 of 2"}, {"next", "uma@x", "2 of 2"}, {"next", "uma@x", "2 of 2"},
          {"prior", "tom@x", "1 of 2"}, {"last", "uma@x", "2 of 2"}});
}

TEST_F(MergeEmailRecipientsTest, the_module_rows_are_fetched_a_page_at_a_time_and_the_count_waits_for_the_end)
{
    // Adams's two addresses, one row a page.
    struct Case
    {
        const char *name;
        std::vector<WalkStep> steps;
    };
    const Case cases[] = {
        {"Last fetches the rest", {{"first", "tom@x", "1 of ?"}, {"last", "uma@x", "2 of 2"}, {"prior", "tom@x", "1 of 2"},
          {"last", "uma@x", "2 of 2"}}},
        {"Next fetches the next page; past the end the count is known",
         {{"first", "tom@x", "1 of ?"}, {"next", "uma@x", nullptr}, {"next", "uma@x", "2 of 2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        module->SetPageRows(1);
        module->SetEmailOption(TEmailOption::eoAll);
        module->SetProfileNo(1);
        module->PrepareForSelectedCommNos({});
        ASSERT_EQ(module->RunMergeQuery(), 1) << "opening reads one page";
        EXPECT_EQ(module->RecipientRows().recordCount(), 1);
        EXPECT_FALSE(module->AllFetched());
        recipients->UseModuleRows();
        walk(c.steps);
        EXPECT_TRUE(recipients->IsEof());
        EXPECT_EQ(module->RecipientRows().recordCount(), 2);
    }

    // The number of recipients is the number of every row: asking for it fetches them.
    module->PrepareForSelectedCommNos({});
    ASSERT_EQ(module->RunMergeQuery(), 1);
    recipients->UseModuleRows();
    recipients->First();
    EXPECT_EQ(recipients->RecipientCount(), 2);
    EXPECT_EQ(recipients->CountText(QStringLiteral("of")), QStringLiteral("1 of 2"));
    EXPECT_FALSE(recipients->IsEof());
}

TEST_F(MergeEmailRecipientsTest, chosen_communications_that_give_nothing_still_give_one_empty_recipient)
{
    module->SetEmailOption(TEmailOption::eoAll);
    module->SetProfileNo(4);
    module->SetForceEmptyRecord(true);
    module->PrepareForSelectedCommNos({});
    ASSERT_EQ(module->RunMergeQuery(), 1);
    recipients->UseModuleRows();
    walk({{"first", "", "1 of 1"}});
    recipients->EditAddress(QStringLiteral("dee@typed"));
    EXPECT_EQ(recipients->RecipientAddress(), QStringLiteral("dee@typed"));
}

TEST(MergeEmailAddressValue, a_tab_joined_value_gives_the_travelers_part_only_when_it_was_tested)
{
    struct Case
    {
        const char *name;
        QString email;
        QVariant testValue;
        QString address;
    };
    const Case cases[] = {
        {"no tab: as stored", QStringLiteral(" ann@x "), QStringLiteral("x"), QStringLiteral(" ann@x ")},
        {"tested: the part before the tab", QStringLiteral("trav@x\t prof@x "), QStringLiteral("trav@x"),
         QStringLiteral("trav@x")},
        {"blank test: the part after it, trimmed", QStringLiteral("trav@x\t prof@x "), QStringLiteral("   "),
         QStringLiteral("prof@x")},
        {"null test: the part after it", QStringLiteral("\tprof@x"), QVariant(), QStringLiteral("prof@x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldDefs defs;
        defs.add(QStringLiteral("EMAILVALUE"), ftString, 200);
        defs.add(QStringLiteral("TEST_COMMVALUE"), ftString, 200);
        DataSet row;
        row.setFieldDefs(defs);
        row.createDataSet();
        row.append();
        row.fieldByName(QStringLiteral("EMAILVALUE")).setAsString(c.email);
        if (c.testValue.isValid())
            row.fieldByName(QStringLiteral("TEST_COMMVALUE")).setAsString(c.testValue.toString());
        row.post();
        EXPECT_EQ(MergeEmailRecipients::ReadAddressValue(row), c.address);
    }
}

TEST(MergeEmailRecordColumns, the_bodies_fields_choose_the_merge_records_columns)
{
    using MergeEmailRecord::Columns;
    struct Case
    {
        const char *name;
        QString html;
        QString plain;
        bool linked;
        bool permit;
        Columns columns;
    };
    const Case cases[] = {
        {"nothing mentioned", QStringLiteral("<p>Hi</p>"), QStringLiteral("Hi"), false, false, {}},
        {"a traveler field in the plain body", {}, QStringLiteral("«Traveler/Contact First Name»"), false, false,
         {.travelers = true}},
        {"a linked traveler", {}, {}, true, false, {.travelers = true}},
        {"phone, fax and e-mail", QStringLiteral("«Phone» «FAX»"), QStringLiteral("«E-mail»"), false, true,
         {.phone = true, .fax = true, .email = true, .marketingPermissionOnly = true}},
        {"Email counts in the HTML view only", {}, QStringLiteral("«Email»"), false, false, {}},
        {"Email in the HTML view", QStringLiteral("«Email»"), {}, false, false, {.email = true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeEmailRecord::ColumnsFor(c.html, c.plain, c.linked, c.permit), c.columns);
    }
}

TEST(MergeEmailRecordKeys, a_row_gives_its_profile_and_traveler_or_fails_without_a_profile_column)
{
    const auto rowOf = [](DataSet &row, const QStringList &columns, const QVariantList &values) {
        FieldDefs defs;
        for (const QString &column : columns)
            defs.add(column, ftLargeint);
        row.setFieldDefs(defs);
        row.createDataSet();
        row.append();
        for (int i = 0; i < columns.size(); ++i) {
            if (values.at(i).isValid())
                row.fieldByName(columns.at(i)).setAsLargeInt(values.at(i).toLongLong());
        }
        row.post();
    };
    DataSet traveler;
    rowOf(traveler, {"PROFILE_LINKNO", "PASSENGER_LINKNO"}, {QVariant(7), QVariant(70)});
    EXPECT_EQ(MergeEmailRecord::KeysOfRow(traveler), (MergeEmailRecord::Keys{7, 70}));
    DataSet profile;
    rowOf(profile, {"PROFILENO", "PASSENGERNO"}, {QVariant(8), QVariant()});
    EXPECT_EQ(MergeEmailRecord::KeysOfRow(profile), (MergeEmailRecord::Keys{8, MergeEmailRecord::NoTraveler}));
    DataSet none;
    rowOf(none, {"RESCARDNO"}, {QVariant(1)});
    try {
        MergeEmailRecord::KeysOfRow(none);
        FAIL() << "a row without a profile column was taken";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Field = nil"));
    }
}
