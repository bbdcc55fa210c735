/*
 * Tests the private-label settings and what a change of edition sets off: clearing profile links,
 * replacing the marketing lists, adding more-field items and adding a web link. SetUp writes a
 * small old state for two agencies and connects as agency 1, so the rows of agency 2 show whether
 * an action reaches too far. ChangeEdition gets its modules and a callback for the new number
 * through an EditionChange built by change, and puts its questions to a RecordingConfirm with
 * prepared answers. The tests then compare the questions, the number handed to the callback and
 * the tables.
 */
#include "features/reference/client/tdmprivatelabelclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/reference/client/marketingpresets.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmurlsclient.h"
#include "platform/exception.h"
#include "util/iconfirm.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// Edition numbers as they stand in the PRIVATELABEL_LINKNO and PRIVLABEL_LINKNO columns. Several
// SQL texts below write 16 literally, so a changed DovrNo has to be changed there as well.
constexpr int VelorNo = 1;
constexpr int TavrelNo = 6;
constexpr int DovrNo = 16;
constexpr int LumerraNo = 18;
constexpr int CorvaneNo = 24;

/// Answers the questions from a queue (No when it runs dry) and records them.
class RecordingConfirm : public IConfirm
{
public:
    explicit RecordingConfirm(std::deque<bool> answers = {})
        : m_answers(std::move(answers))
    {
    }

    bool askYesNo(const QString &text) override
    {
        // The text is recorded before the queue is looked at, so a question without a prepared
        // answer shows up in the list too.
        questions << text;
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // Errors go into the same list as questions, so an unexpected one makes a comparison of the
    // number of questions fail.
    void showError(const QString &text) override { questions << text; }

    QStringList questions;

private:
    std::deque<bool> m_answers;
};

} // namespace

/// The private-label settings module and the edition actions on a real database, with two agencies' profiles.
class TdmPrivateLabelClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that hold links go before the rows they point to: selections before profiles and
        // codes, codes before categories, items before their category.
        run("delete from PROFILEMARKETING");
        run("delete from PROFILE where PROFILENO in (901, 902, 903)");
        run("delete from MARKETINGCODE");
        run("delete from MARKETINGCATEGORY");
        run("delete from MOREFIELDITEM");
        run("delete from MOREFIELDCAT");
        run("delete from URLS");
        // The old lists: one category with two codes, selected by a profile of each agency.
        run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Old', 1)");
        run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (11, 1, 'Old A')");
        run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (12, 1, 'Old B')");
        // 901 and 902 belong to agency 1, the connected one; 903 belongs to agency 2 and must keep
        // its links and its selection throughout.
        profile(901, 1);
        profile(902, 1);
        profile(903, 2);
        // Agency 1 starts with an unchecked selection and agency 2 with a checked one, so a check
        // that ignored the agency would find a checked code from the start.
        run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (901, 11, 'N', 1)");
        run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (903, 11, 'Y', 2)");
        connectClient(1);
        m_module = CreateClientDM<TdmPrivateLabelClient>(m_manager.get());
        m_categories = CreateClientDM<TdmMarketingCategoriesClient>(m_manager.get());
        m_codes = CreateClientDM<TdmMarketingCodesClient>(m_manager.get());
        // The callback reads m_codes each time it is called, so the categories module works with
        // whatever codes module the fixture holds at that moment.
        m_categories->SetCodesSource([this] { return m_codes.get(); });
        m_moreFields = CreateClientDM<TdmMoreFieldCatsClient>(m_manager.get());
        m_urls = CreateClientDM<TdmURLsClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_module.reset();
        // Goes before m_codes, because its callback hands out the pointer held there.
        m_categories.reset();
        m_codes.reset();
        m_moreFields.reset();
        m_urls.reset();
        disconnectClient();
    }

    static void profile(qint64 number, qint64 agency)
    {
        // The number fills both places marked %1, so 901 gets the name 'P901'.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'I', 'P%1', %2)")
                .arg(number)
                .arg(agency));
    }

    static void linkSegments(qint64 profileNo, int edition)
    {
        // Both link pairs name the same edition: profile 901 with edition 18 gets 18 and segment
        // 3, then 18 and segment 4. A test that needs two different links updates the row itself.
        run(QStringLiteral("update PROFILE set PRIVLABEL_LINKNO1 = %2, SEG_LINKNO1 = 3, PRIVLABEL_LINKNO2 = %2, "
                           "SEG_LINKNO2 = 4 where PROFILENO = %1")
                .arg(profileNo)
                .arg(edition));
    }

    static int count(const char *sql) { return value(QString::fromLatin1(sql)).toInt(); }

    /// The profiles still holding a segmentation link, by number.
    static QString linkedProfiles()
    {
        // Looks at one column of each link pair. A profile with nothing but SEG_LINKNO1 or
        // PRIVLABEL_LINKNO2 set is not listed, so a test of complete clearing has to check those
        // columns separately.
        return value("select list(PROFILENO, ',') from (select PROFILENO from PROFILE where PRIVLABEL_LINKNO1 is not "
                     "null or SEG_LINKNO2 is not null order by PROFILENO)")
            .toString();
    }

    TdmPrivateLabelClient::EditionChange change(int oldNumber, int newNumber)
    {
        // Sets what every change needs, with the US as the country; a test overwrites the country
        // and the synchronisation fields afterwards. The module pointers are borrowed from the
        // fixture, so the result must not outlive TearDown.
        TdmPrivateLabelClient::EditionChange c;
        c.oldNumber = oldNumber;
        c.newNumber = newNumber;
        c.country = TCountryCodeType::Ver_US;
        c.storeNumber = [this](int number) { m_stored << number; };
        c.marketingCategories = m_categories.get();
        c.moreFieldCats = m_moreFields.get();
        c.urls = m_urls.get();
        return c;
    }

    std::unique_ptr<TdmPrivateLabelClient> m_module;
    std::unique_ptr<TdmMarketingCategoriesClient> m_categories;
    std::unique_ptr<TdmMarketingCodesClient> m_codes;
    std::unique_ptr<TdmMoreFieldCatsClient> m_moreFields;
    std::unique_ptr<TdmURLsClient> m_urls;
    // The numbers handed to storeNumber, in order; it stays empty when a change is refused.
    QList<int> m_stored;
};

TEST_F(TdmPrivateLabelClientTest, HomePageOfTheEditionIsReadAndSendsTheLoginOnlyForUpperCaseY)
{
    // Nothing has been loaded yet, so the getter raises an error that names the dataset.
    EXPECT_EQ(failureOf<Exception>([&] { m_module->HomePageLabel(); }),
              QStringLiteral("TdmPrivateLabelClient.%1 is not open.").arg(m_module->GetMainQueryDataset().name()));
    // With an empty name the expected text above would be built without it as well and could still
    // match.
    EXPECT_NE(m_module->GetMainQueryDataset().name(), QString());

    run("update PRIVLABELSETTINGS set SENDLOGINPARAMS = 'y' where PRIVATELABEL_LINKNO = 16");
    run("update PRIVLABELSETTINGS set SENDLOGINPARAMS = 'Y' where PRIVATELABEL_LINKNO = 17");
    struct Case
    {
        int number;
        bool hasRow;
        bool sendLogin;
    };
    // Edition 3 has no settings row. Once loaded, the getters return empty texts for it and false
    // for the login, unlike the error raised before loading.
    const Case cases[] = {{3, false, false}, {16, true, false}, {17, true, true}, {18, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        m_module->PrepareQuery();
        // The edition is set after PrepareQuery and before LoadPrivateLabel, the order kept at
        // each load in these tests.
        m_module->SetPrivateLabelNo(c.number);
        m_module->LoadPrivateLabel();
        const QString label =
            value(QStringLiteral("select HOMEPAGELABEL from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = %1")
                      .arg(c.number))
                .toString();
        EXPECT_EQ(m_module->HomePageLabel(), label);
        EXPECT_EQ(m_module->HomePageLabel().isEmpty(), !c.hasRow);
        EXPECT_EQ(m_module->HomePageURL().isEmpty(), !c.hasRow);
        EXPECT_EQ(m_module->SendLogin(), c.sendLogin);
    }
}

TEST_F(TdmPrivateLabelClientTest, AnEditIsStoredAndAnInsertedOrDeletedRowEndsTheApply)
{
    m_module->PrepareQuery();
    m_module->SetPrivateLabelNo(DovrNo);
    m_module->LoadPrivateLabel();
    DataSet &rows = m_module->GetMainQueryDataset();
    rows.edit();
    rows.fieldByName(QStringLiteral("HOMEPAGEURL")).setAsString(QStringLiteral("https://dovr.example/"));
    rows.post();
    m_module->ApplyUpdates(QStringLiteral("Home Page"));
    EXPECT_EQ(value("select HOMEPAGEURL from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = 16").toString(),
              QStringLiteral("https://dovr.example/"));
    // The label was not edited and must survive the update of the address beside it.
    EXPECT_EQ(value("select HOMEPAGELABEL from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = 16").toString(),
              QStringLiteral("DOVR Home"));

    const int rowsBefore = count("select count(*) from PRIVLABELSETTINGS");
    // An insert together with an edit: neither is stored.
    m_module->PrepareQuery();
    m_module->SetPrivateLabelNo(DovrNo);
    m_module->LoadPrivateLabel();
    // rows still refers to the module's dataset after preparing and loading again; its content is
    // new, the object is the same.
    rows.edit();
    rows.fieldByName(QStringLiteral("HOMEPAGELABEL")).setAsString(QStringLiteral("Changed"));
    rows.post();
    rows.append();
    rows.fieldByName(QStringLiteral("PRIVATELABEL_LINKNO")).setAsLargeInt(99);
    rows.post();
    EXPECT_TRUE(failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Home Page")); })
                    .contains(QStringLiteral("PrivLabelSettings Insert Not Allowed.")));
    // The count shows that the insert was refused, the label that the edit made before it was not
    // kept either.
    EXPECT_EQ(count("select count(*) from PRIVLABELSETTINGS"), rowsBefore);
    EXPECT_EQ(value("select HOMEPAGELABEL from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = 16").toString(),
              QStringLiteral("DOVR Home"));

    // The rows are loaded afresh, so the next apply is about the deletion and not about the
    // refused insert.
    m_module->PrepareQuery();
    m_module->SetPrivateLabelNo(DovrNo);
    m_module->LoadPrivateLabel();
    rows.first();
    rows.deleteRow();
    EXPECT_TRUE(failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Home Page")); })
                    .contains(QStringLiteral("PrivLabelSettings Deletion Not Allowed.")));
    EXPECT_EQ(count("select count(*) from PRIVLABELSETTINGS"), rowsBefore);
}

TEST_F(TdmPrivateLabelClientTest, ProfileChecksAndTheClearingSeeOnlyTheSessionsAgency)
{
    // Agency 2's profile is linked elsewhere and has a checked code: agency 1 sees neither.
    linkSegments(903, TavrelNo);
    EXPECT_FALSE(m_module->CheckProfSegCodeExistThatNotPrivNo(LumerraNo));
    EXPECT_FALSE(m_module->CheckAnyProfMarkExist());

    linkSegments(901, LumerraNo);
    // Both links of 901 name edition 18, so nothing differs when 18 is asked about; the same links
    // count as foreign when asked about 16.
    EXPECT_FALSE(m_module->CheckProfSegCodeExistThatNotPrivNo(LumerraNo));
    EXPECT_TRUE(m_module->CheckProfSegCodeExistThatNotPrivNo(DovrNo));
    // Only the second link names another edition.
    run("update PROFILE set PRIVLABEL_LINKNO1 = null, PRIVLABEL_LINKNO2 = 16 where PROFILENO = 901");
    // The first link is null here, so looking at it alone would find nothing.
    EXPECT_TRUE(m_module->CheckProfSegCodeExistThatNotPrivNo(LumerraNo));
    run("update PROFILEMARKETING set CHECKED = 'Y' where PROFILE_LINKNO = 901");
    EXPECT_TRUE(m_module->CheckAnyProfMarkExist());

    // Gives agency 1 a second linked profile, so the clearing has to cover more than one row.
    linkSegments(902, LumerraNo);
    m_module->ClearProfileSegmentationLinks();
    EXPECT_EQ(linkedProfiles(), QStringLiteral("903"));
    // Covers the columns that linkedProfiles does not look at.
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO in (901, 902) and (SEG_LINKNO1 is not null or "
                    "PRIVLABEL_LINKNO2 is not null or SEG_LINKNO2 is not null)"),
              0);
}

TEST_F(TdmPrivateLabelClientTest, PresetsReplaceBothListsAndTheAgencysSelectionsOfTheOldCodes)
{
    TPrivateLabelSetupList wanted;
    // The expected lists come from the function that supplies the presets, so the test checks how
    // they are installed and not their wording. The assertion below keeps an empty set from
    // passing unnoticed.
    FillPrivateLabelMarketingPresets(TPrivateLabelID::privDovr, TCountryCodeType::Ver_US, wanted);
    ASSERT_GT(wanted.Count(), 0);
    m_module->InitPrivateLabelMarketingCategories(TPrivateLabelID::privDovr, TCountryCodeType::Ver_US,
                                                  *m_categories);

    // The categories in list order, names cut to 20 characters; the codes whole, empty merge IDs null.
    const TMarkCatList &categories = m_categories->MarketingCategories();
    ASSERT_EQ(categories.Count(), wanted.Count());
    int codes = 0;
    bool longName = false;
    for (int i = 0; i < wanted.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(categories.CatNames(i), wanted.GetItem(i).CategoryName.left(20));
        // Without at least one name over 20 characters the comparison with left(20) would say
        // nothing about cutting.
        longName |= wanted.GetItem(i).CategoryName.size() > 20;
        // The module keeps the codes of all categories in one flat list, so its size is compared
        // with the sum over the categories.
        codes += wanted.GetItem(i).Count();
    }
    EXPECT_TRUE(longName) << "the list shows the cut";
    const TMarketingList &list = m_codes->MarketingList();
    ASSERT_EQ(list.Count(), codes);
    // The first code is compared by value and merge ID, the others through their number.
    const TMCCodeAndID &first = wanted.GetItem(0).GetItem(0);
    EXPECT_EQ(list.Items(0).CodeValue, first.CodeValue);
    EXPECT_EQ(list.Items(0).MergeCode, first.MergeID);
    EXPECT_EQ(count("select count(*) from MARKETINGCODE where MERGECODE = ''"), 0);
    // The old category had SORTNO 1, while the installed ones have none.
    EXPECT_EQ(count("select count(*) from MARKETINGCATEGORY where DESCRIPTION = 'Old' or SORTNO is not null"), 0);

    // Agency 1's selection went with its code; agency 2's row is not agency 1's to touch.
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where AGENCY_LINKNO = 1"), 0);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where AGENCY_LINKNO = 2"), 1);

    // A country without standard presets keeps the lists; so does privUnknown.
    m_module->InitPrivateLabelMarketingCategories(TPrivateLabelID::privVELOR, TCountryCodeType::Ver_Mexico,
                                                  *m_categories);
    m_module->InitPrivateLabelMarketingCategories(TPrivateLabelID::privUnknown, TCountryCodeType::Ver_US,
                                                  *m_categories);
    EXPECT_EQ(count("select count(*) from MARKETINGCATEGORY"), wanted.Count());
    // A number that is no supported edition raises an error, whereas privUnknown returns quietly
    // and changes nothing.
    EXPECT_EQ(failureOf<Exception>([&] {
                  m_module->InitPrivateLabelMarketingCategories(TPrivateLabelID(42), TCountryCodeType::Ver_US,
                                                                *m_categories);
              }),
              QStringLiteral("Private Label Type Not Supported"));
}

TEST_F(TdmPrivateLabelClientTest, AFailureWhileInstallingLeavesTheOldListsAndSelections)
{
    // One stage fails at a time, chosen by a generator that every attachment reads at once.
    run("create generator PRESET_FAIL_STAGE");
    // gen_id with step 0 reads the generator without moving it. The division by zero makes the
    // statement fail when the stage matches: 1 while the old codes are deleted, 2 while categories
    // are inserted, 3 while codes are inserted.
    run("create trigger PRESET_FAIL_EMPTY for MARKETINGCODE active before delete as declare x integer; "
        "begin if (gen_id(PRESET_FAIL_STAGE, 0) = 1) then x = 1/0; end");
    run("create trigger PRESET_FAIL_CATEGORY for MARKETINGCATEGORY active before insert as declare x integer; "
        "begin if (gen_id(PRESET_FAIL_STAGE, 0) = 2) then x = 1/0; end");
    run("create trigger PRESET_FAIL_CODE for MARKETINGCODE active before insert as declare x integer; "
        "begin if (gen_id(PRESET_FAIL_STAGE, 0) = 3) then x = 1/0; end");
    const char *const messages[] = {"Unable to empty table.  Reason: ", "Error Saving MARKETINGCATEGORY changes.  Reason: ",
                                    "Error Saving MARKETINGCODES changes.  Reason: "};
    for (int stage = 1; stage <= 3; ++stage) {
        const QString message = QString::fromLatin1(messages[stage - 1]);
        SCOPED_TRACE(message.toStdString());
        run(QStringLiteral("set generator PRESET_FAIL_STAGE to %1").arg(stage));
        QString failure;
        try {
            m_module->InitPrivateLabelMarketingCategories(TPrivateLabelID::privDovr, TCountryCodeType::Ver_US,
                                                          *m_categories);
            // Reached when the installation went through; this text does not start with the
            // expected message, so the check below fails.
            failure = QStringLiteral("(no failure)");
        } catch (const std::exception &error) {
            failure = messageOf(error);
        }
        // Stage 0 matches none of the triggers, so they stay quiet until the next round.
        run("set generator PRESET_FAIL_STAGE to 0");
        EXPECT_TRUE(failure.startsWith(message)) << failure.toStdString();
        EXPECT_GT(failure.size(), message.size()) << "the reason follows";
        // At stage 3 the old lists are already deleted and new categories inserted. Finding
        // category 1 alone again means that all steps are undone together.
        EXPECT_EQ(value("select list(CATEGORYNO) from MARKETINGCATEGORY").toString(), QStringLiteral("1"));
        EXPECT_EQ(count("select count(*) from MARKETINGCODE where CODENO in (11, 12)"), 2);
        EXPECT_EQ(count("select count(*) from MARKETINGCODE"), 2);
        // The selections of both agencies are still there, including the one on code 11.
        EXPECT_EQ(count("select count(*) from PROFILEMARKETING"), 2);
    }
}

TEST_F(TdmPrivateLabelClientTest, ChangingTheEditionAsksInOrderAndRunsTheChosenActions)
{
    linkSegments(901, LumerraNo);
    linkSegments(903, LumerraNo);
    struct Case
    {
        const char *name;
        int oldNumber;
        int newNumber;
        // The cases combine this with syncCopy: 0 and false outside a scheme, 1 and false for the
        // main database, 2 and true for a synchronised copy.
        qint64 syncGUIDNo;
        bool syncCopy;
        std::deque<bool> answers;
        bool checkedCode;
        /// The questions asked, by their first words.
        QStringList asked;
        // Refusing the segmentation or the scheme warning stops the change. Refusing a question
        // about the presets leaves the lists alone, but the edition still changes.
        bool changed;
        bool linksCleared;
        bool presetsInstalled;
    };
    // Beginnings of the questions, in the order in which they can come up: segmentation, scheme,
    // presets, checked codes.
    const QString seg = QStringLiteral("Changing the edition");
    const QString sync = QStringLiteral("This database is the main database");
    const QString presets = QStringLiteral("Do you want to replace");
    const QString checked = QStringLiteral("Selected marketing codes");
    // In "outside synchronisation", 18 becomes 16: yes to the segmentation warning clears agency
    // 1's links, no to the presets keeps the old lists, and 16 is stored. A synchronised copy gets
    // the first question alone, and its links stay.
    const Case cases[] = {
        {"standard to standard", VelorNo, CorvaneNo, 0, false, {}, false, {}, true, false, false},
        {"no to the segmentation warning", LumerraNo, DovrNo, 0, false, {false}, false, {seg}, false, false, false},
        {"outside synchronisation", LumerraNo, DovrNo, 0, false, {true, false}, false, {seg, presets}, true, true,
         false},
        {"main database of a scheme", LumerraNo, DovrNo, 1, false, {true, true, false}, false, {seg, sync, presets},
         true, true, false},
        {"no to the scheme warning", LumerraNo, DovrNo, 1, false, {true, false}, false, {seg, sync}, false, false,
         false},
        {"synchronised copy", LumerraNo, DovrNo, 2, true, {true}, false, {seg}, true, false, false},
        {"no to the checked codes", VelorNo, DovrNo, 0, false, {true, false}, true, {presets, checked}, true, false,
         false},
        {"country without standard presets", DovrNo, VelorNo, 0, false, {}, false, {}, true, false, false},
        // Last: the lists are replaced.
        {"yes to both", VelorNo, DovrNo, 0, false, {true, true}, true, {presets, checked}, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the question about checked codes depends on it.
        run(QStringLiteral("update PROFILEMARKETING set CHECKED = '%1' where PROFILE_LINKNO = 901")
                .arg(c.checkedCode ? QStringLiteral("Y") : QStringLiteral("N")));
        m_stored.clear();
        RecordingConfirm confirm(c.answers);
        TdmPrivateLabelClient::EditionChange edition = change(c.oldNumber, c.newNumber);
        edition.syncGUIDNo = c.syncGUIDNo;
        edition.syncCopyEnabled = c.syncCopy;
        // The case is recognised by its name, so the text must match the one in the table.
        // Otherwise the change would run with the US as its country.
        if (QLatin1String(c.name) == QLatin1String("country without standard presets"))
            edition.country = TCountryCodeType::Ver_Mexico;

        EXPECT_EQ(m_module->ChangeEdition(edition, confirm), c.changed);
        // Stops the test on a different number of questions, because the loop below reads both
        // lists by the same index.
        ASSERT_EQ(confirm.questions.size(), c.asked.size()) << confirm.questions.join(u'|').toStdString();
        for (qsizetype i = 0; i < c.asked.size(); ++i)
            EXPECT_TRUE(confirm.questions[i].startsWith(c.asked[i])) << confirm.questions[i].toStdString();
        // Comparing the whole list also shows that the number is stored once, and not at all after
        // a refusal.
        EXPECT_EQ(m_stored, c.changed ? QList<int>{c.newNumber} : QList<int>{});
        // Agency 2's profile keeps its links whatever happens.
        EXPECT_EQ(linkedProfiles(), c.linksCleared ? QStringLiteral("903") : QStringLiteral("901,903"));
        EXPECT_EQ(count("select count(*) from MARKETINGCATEGORY where DESCRIPTION = 'Old'"), c.presetsInstalled ? 0 : 1);
        if (c.presetsInstalled) {
            EXPECT_EQ(count("select count(*) from PROFILEMARKETING where AGENCY_LINKNO = 1"), 0);
            // The old category is gone now, and a further case would start from a different state.
            // A case that installs presets therefore has to be the last one.
            return;
        }
        // Restores the links of 901 that a case may have cleared, so the next one starts from the
        // same state.
        linkSegments(901, LumerraNo);
    }
}

TEST_F(TdmPrivateLabelClientTest, LumerraAddsItsPreferredLanguageOnceReusingACategoryOfTheSameName)
{
    // The single yes is for the presets. An old edition of VelorNo brings no segmentation warning,
    // so one question is expected.
    RecordingConfirm confirm({true});
    ASSERT_TRUE(m_module->ChangeEdition(change(VelorNo, LumerraNo), confirm));
    ASSERT_EQ(confirm.questions.size(), 1);
    EXPECT_TRUE(confirm.questions[0].contains(QStringLiteral("Lumerra")));
    const QStringList items = PrivateLabelMoreFieldItems(TPrivateLabelID::privLumerra, QStringLiteral("Preferred Language"));
    ASSERT_EQ(items.size(), 5);
    const auto storedItems = [] {
        // Finds the category in either spelling, in capitals or not. Ordering by item number gives
        // the order of insertion, which is compared with the order of the presets.
        return value("select list(ITEMVALUE, '|') from (select I.ITEMVALUE from MOREFIELDITEM I join MOREFIELDCAT C "
                     "on C.MOREFIELDCATNO = I.MOREFIELDCAT_LINKNO where upper(C.CATEGORY) = 'PREFERRED LANGUAGE' "
                     "order by I.MOREFIELDITEMNO)")
            .toString();
    };
    EXPECT_EQ(storedItems(), items.join(u'|'));
    EXPECT_EQ(count("select count(*) from MOREFIELDCAT where CATEGORY = 'Preferred Language' and FORMATTYPE = 1 "
                    "and MAXLENGTH = 0 and ISACTIVE = 'Y'"),
              1);
    EXPECT_EQ(count("select count(*) from MARKETINGCATEGORY where DESCRIPTION = 'Old'"), 0) << "presets installed";

    // A second run finds the category and its items and adds nothing: still one category with five
    // items.
    m_module->InitPrivateLabelMoreFields(TPrivateLabelID::privLumerra, *m_moreFields);
    EXPECT_EQ(count("select count(*) from MOREFIELDCAT"), 1);
    EXPECT_EQ(count("select count(*) from MOREFIELDITEM"), 5);

    // A category of the name in capitals, holding one of the items in other letters, is reused.
    run("delete from MOREFIELDITEM");
    run("delete from MOREFIELDCAT");
    // A category of another name comes first, so taking the first row instead of matching the name
    // would put the items in the wrong place.
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (1, 'Seat')");
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (2, 'PREFERRED LANGUAGE')");
    run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (1, 2, 'uk english')");
    m_module->InitPrivateLabelMoreFields(TPrivateLabelID::privLumerra, *m_moreFields);
    EXPECT_EQ(count("select count(*) from MOREFIELDCAT"), 2);
    // One of the five items is there already and four are added. If letter case counted in the
    // comparison, 'uk english' would not be recognised and there would be six.
    EXPECT_EQ(count("select count(*) from MOREFIELDITEM where MOREFIELDCAT_LINKNO = 2"), 5);
    EXPECT_EQ(count("select count(*) from MOREFIELDITEM where upper(ITEMVALUE) = 'UK ENGLISH'"), 1);

    // Another edition adds nothing.
    m_module->InitPrivateLabelMoreFields(TPrivateLabelID::privDovr, *m_moreFields);
    EXPECT_EQ(count("select count(*) from MOREFIELDITEM"), 5);
}

TEST_F(TdmPrivateLabelClientTest, AFirstEditionOfTavrelAddsThePartnersWebLink)
{
    // With no prepared answers each question gets a no, and the changes must go through all the
    // same.
    RecordingConfirm confirm;
    // The old number -1 stands for no edition so far, the condition under which the link is added.
    ASSERT_TRUE(m_module->ChangeEdition(change(-1, TavrelNo), confirm));
    EXPECT_EQ(count("select count(*) from URLS where TITLE = 'Tavrel Web site' and LOGINNAME is null "
                    "and AGENCY_LINKNO = 1"),
              1);
    // Not a first edition, or a synchronised copy: no link.
    run("delete from URLS");
    ASSERT_TRUE(m_module->ChangeEdition(change(VelorNo, TavrelNo), confirm));
    TdmPrivateLabelClient::EditionChange copy = change(-1, TavrelNo);
    copy.syncCopyEnabled = true;
    copy.syncGUIDNo = 2;
    ASSERT_TRUE(m_module->ChangeEdition(copy, confirm));
    // Nothing is deleted between the two changes, so this one count covers both.
    EXPECT_EQ(count("select count(*) from URLS"), 0);
}
