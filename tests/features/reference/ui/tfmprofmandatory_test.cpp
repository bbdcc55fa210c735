/*
 * Opens the required-fields window for a chosen profile type and compares its rows, tabs, summary
 * text and saved rules with what the database and the client module hold. Rules are seeded as SQL
 * rows, open() builds the window from m_sources, and the test then sets lists by index and clicks
 * OK or Cancel. Results are read back by two routes, straight from the tables and through the
 * module's cached rules, so that a difference between the two shows. Seeding has to come before
 * open(), because the expected lists and summary are those of the rows present when the window is
 * prepared.
 */
#include "features/reference/ui/tfmprofmandatory.h"

#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/model/tmarketinglist.h"

#include "common/qtprinters.h"
#include "requiredfieldsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

// The window works on raw pointers in m_sources that lead to other members of this fixture, so
// those members have to outlive m_form.
class TfmProfMandatoryTest : public RequiredFieldsFixture
{
protected:
    void SetUp() override
    {
        RequiredFieldsFixture::SetUp();
        m_module = CreateClientDM<TdmProfileMandatoryClient>(m_manager.get());
        // The lambda reads m_sources.edition at the time it is called, so a test that changes the
        // edition later changes it for the module and the window together.
        m_module->SetEditionSource([this] { return m_sources.edition; });
        m_marketing.AddCat(QStringLiteral("Hobbies"), 5, 1);
        m_marketing.AddCat(QStringLiteral("Diet"), 7, 2);
        // Number 2 is the inactive one, which leaves Field 1 and Field 3 as the rows a test can
        // expect.
        for (int number : {1, 2, 3}) {
            auto cat = std::make_unique<TMoreFieldsCat>(number);
            cat->SetCategoryName(QStringLiteral("Field %1").arg(number));
            cat->SetIsActive(number != 2);
            m_moreFieldCats.Add(std::move(cat));
        }
        m_sources.rules = m_module.get();
        m_sources.marketingCategories = &m_marketing;
        m_sources.moreFieldCategories = &m_moreFieldCats;
        m_sources.edition = TCountryCodeType::Ver_US;
    }

    // The order matters: the window goes first because it points at the module, and the module
    // goes before the base fixture takes down what it was created with.
    void TearDown() override
    {
        m_form.reset();
        m_module.reset();
        RequiredFieldsFixture::TearDown();
    }

    // A second call replaces the window, so a reference from an earlier call is dangling
    // afterwards. Tests that compare two profile types copy the numbers they need first.
    TfmProfMandatory &open(TProfType type)
    {
        m_form = std::make_unique<TfmProfMandatory>(m_sources);
        m_form->Prepare(type);
        return *m_form;
    }

    // Writes one PROFMANDATORY row with a single flag column filled; the other flags are left out
    // of the insert. The letter selects the profile type (I, C and V are used here), and the flag
    // is M for Required or O for Optional. The key is what the category rule tables refer to, as
    // with 40 in the tests below.
    static void seedRule(qint64 key, const char *letter, const char *column, const char *flag)
    {
        run(QStringLiteral("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, %1) "
                           "values (%2, 2000, '%3', '%4')")
                .arg(QLatin1String(column))
                .arg(key)
                .arg(QLatin1String(letter), QLatin1String(flag)));
    }

    // Reads a flag from the table itself, bypassing the module's cache. NULL is turned into an
    // empty string and padding is trimmed, so a rule that was not set compares equal to "".
    static QString stored(const char *letter, const char *column)
    {
        return value(QStringLiteral("select coalesce(%1, '') from PROFMANDATORY where PROFILETYPE_LINKCODE = '%2'")
                         .arg(QLatin1String(column), QLatin1String(letter)))
            .toString()
            .trimmed();
    }

    /// The shown rows of a scroll box, top to bottom: "caption@top".
    static QStringList shownRows(const QScrollArea *box)
    {
        // isHidden() tells whether a list was hidden explicitly. isVisible() would be false for
        // the whole window here, since most tests read the rows without showing it.
        QList<const QComboBox *> lists;
        for (const QComboBox *list : box->widget()->findChildren<QComboBox *>())
            if (!list->isHidden())
                lists << list;
        // findChildren() follows the object tree, not the screen, so the rows are sorted by their
        // vertical position before they are compared.
        std::sort(lists.begin(), lists.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        QStringList rows;
        for (const QComboBox *list : lists)
            rows << list->objectName().mid(2) + u'@' + QString::number(list->y());
        return rows;
    }

    /// Whether each shown list stands exactly one step (24) below the one before, from the first row's place.
    static bool withoutGaps(const QScrollArea *box)
    {
        // The places expected are 12, 36, 60 and so on. A hidden row that kept its place would put
        // the next one at 60 instead of 36, and the check fails there. A box with no shown rows
        // passes.
        int expected = 12;
        for (const QString &row : shownRows(box)) {
            if (row.section(u'@', 1).toInt() != expected)
                return false;
            expected += 24;
        }
        return true;
    }

    std::unique_ptr<TdmProfileMandatoryClient> m_module;
    TMarkCatList m_marketing;
    TMoreFieldsCats m_moreFieldCats;
    TfmProfMandatory::Sources m_sources;
    std::unique_ptr<TfmProfMandatory> m_form;
};

TEST_F(TfmProfMandatoryTest, EachProfileTypeShowsItsRowsAndTabsWithoutGaps)
{
    // One profile type with what its window must show: travelerTab is the title of tab 2, while
    // marketing and moreFields tell whether tabs 3 and 4 are visible and whether the summary has
    // their sections.
    struct Case
    {
        TProfType type;
        const char *title;
        const char *travelerTab;
        QList<ProfField> hidden;
        bool marketing;
        bool moreFields;
    };
    // The hidden rows come in three sets, each shared by two types. Individual and commercial
    // differ in title and in one caption, agent and other in title and in the More Fields tab.
    const QList<ProfField> leisureHidden{ProfField::VendorID, ProfField::AgentRemarks, ProfField::TravCat};
    const QList<ProfField> vendorHidden{ProfField::PrimAgent, ProfField::SpecialDate1, ProfField::SpecialDate2};
    const QList<ProfField> agentHidden{ProfField::VendorID, ProfField::AgentRemarks, ProfField::PrimAgent,
                                       ProfField::WebID,    ProfField::WebPass,      ProfField::ReferredBy,
                                       ProfField::TravCat};
    const Case cases[] = {
        {TProfType::ptIndividual, "Required Leisure Profile Fields", "Travelers", leisureHidden, true, true},
        {TProfType::ptCommercial, "Required Corporate Profile Fields", "Travelers", leisureHidden, true, true},
        {TProfType::ptVendor, "Required Vendor Profile Fields", "Contacts", vendorHidden, true, false},
        {TProfType::ptServiceProvider, "Required Service Provider Profile Fields", "Contacts", vendorHidden, true,
         false},
        {TProfType::ptAgent, "Required Agent Profile Fields", "Contacts", agentHidden, false, true},
        {TProfType::ptOther, "Required Other Profile Fields", "Contacts", agentHidden, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        TfmProfMandatory &form = open(c.type);
        EXPECT_EQ(form.windowTitle(), c.title);
        EXPECT_EQ(form.Tabs()->tabText(2), c.travelerTab);
        EXPECT_EQ(form.Tabs()->isTabVisible(3), c.marketing);
        EXPECT_EQ(form.Tabs()->isTabVisible(4), c.moreFields);
        // List and caption are separate widgets, so both are checked; a caption left behind would
        // stand beside another row's list.
        for (ProfField field : c.hidden) {
            EXPECT_TRUE(form.RuleList(field)->isHidden()) << form.RuleList(field)->objectName().toStdString();
            EXPECT_TRUE(form.RuleCaption(field)->isHidden());
        }
        EXPECT_TRUE(withoutGaps(form.GeneralBox())) << shownRows(form.GeneralBox()).join(u' ').toStdString();
        EXPECT_TRUE(withoutGaps(form.TravelersBox())) << shownRows(form.TravelersBox()).join(u' ').toStdString();
        EXPECT_TRUE(withoutGaps(form.CommunicationsBox()));
        // Each caption stays level with its list.
        for (ProfField field : {ProfField::BranchNo, ProfField::Remarks, ProfField::PassGender})
            EXPECT_EQ(form.RuleCaption(field)->y() - form.RuleList(field)->y(), 4);
        // The summary has to agree with the tabs: a section for a tab that is not shown would list
        // rules the user cannot reach.
        const QString summary = form.Summary()->toPlainText();
        EXPECT_EQ(summary.contains(QStringLiteral("*** Marketing")), c.marketing);
        EXPECT_EQ(summary.contains(QStringLiteral("*** More Fields")), c.moreFields);
        EXPECT_TRUE(summary.startsWith(QStringLiteral("*** General-------------------------------")));
        EXPECT_TRUE(summary.contains(QStringLiteral("*** ") + QLatin1String(c.travelerTab)));
        // One caption depends on the type without its row being hidden: the same field reads
        // Position for a commercial profile and Relationship for the others.
        EXPECT_EQ(form.RuleCaption(ProfField::PassRelationship)->text(),
                  c.type == TProfType::ptCommercial ? "Position" : "Relationship");
    }
}

TEST_F(TfmProfMandatoryTest, VendorRowsBelowTheHiddenOnesMoveUpAndTheScreenShowsThem)
{
    seedRule(40, "I", "CITY", "M");
    seedRule(41, "V", "VENDORID", "O");
    // The values used here are the key of the PROFMANDATORY row (40), the category number (7,
    // Diet) and the flag as the last one.
    run("insert into MARKMANDATORY values (1001, 40, 7, 1, 'O')");
    TfmProfMandatory &leisure = open(TProfType::ptIndividual);
    // The positions are copied as numbers now because opening the vendor window below destroys
    // this one.
    const int leisureBranch = leisure.RuleList(ProfField::BranchNo)->y();
    const int leisureRemarks = leisure.RuleList(ProfField::Remarks)->y();
    shoot(&leisure, "required-leisure-profile-fields");
    TfmProfMandatory &vendor = open(TProfType::ptVendor);
    shoot(&vendor, "required-vendor-profile-fields");
    EXPECT_EQ(vendor.RuleList(ProfField::BranchNo)->y(), leisureBranch - 24) << "Primary Agent's place is taken";
    // Leisure hides Vendor ID above Remarks; the vendor hides Primary Agent and the two special dates instead.
    EXPECT_EQ(vendor.RuleList(ProfField::Remarks)->y(), leisureRemarks + 24 - 3 * 24);
    EXPECT_FALSE(vendor.RuleList(ProfField::VendorID)->isHidden());
    // The "*" marks stand beside their captions.
    QWidget *comm = vendor.CommunicationsBox()->widget();
    const QLabel *mark = comm->findChild<QLabel *>(QStringLiteral("lblStarEmail"));
    ASSERT_NE(mark, nullptr);
    // The mark shares its caption's top, and its right edge meets the caption's left edge. Both
    // have to move together when rows above are hidden.
    EXPECT_EQ(mark->y(), vendor.RuleCaption(ProfField::PrimEmailAddr)->y());
    EXPECT_EQ(mark->x() + mark->width(), vendor.RuleCaption(ProfField::PrimEmailAddr)->x());
}

TEST_F(TfmProfMandatoryTest, ARuleOnAHiddenRowSurvivesASaveAndIsNotSummed)
{
    // Primary Agent has no row in the vendor window, so this rule can be neither seen nor changed
    // there. A save that wrote only the shown rows' values would lose it.
    seedRule(70, "V", "PRIMAGENT", "M");
    TfmProfMandatory &form = open(TProfType::ptVendor);
    EXPECT_FALSE(form.Summary()->toPlainText().contains(QStringLiteral("Primary Agent")));
    // Index 2 is Optional and index 1 Required; index 0 is the blank entry for no rule. The
    // summary follows a change made from code, without the activated signal.
    form.RuleList(ProfField::City)->setCurrentIndex(2);
    EXPECT_TRUE(form.Summary()->toPlainText().contains(QStringLiteral("City = Optional")));
    form.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(stored("V", "PRIMAGENT"), "M");
    EXPECT_EQ(stored("V", "CITY"), "O");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The stored flag alone would not show that the module's cache took the change, so the rule is
    // asked of the module as well.
    EXPECT_EQ(m_module->GetProfMandatory(TProfType::ptVendor).Flag(ProfField::City), "O") << "loaded again";
}

TEST_F(TfmProfMandatoryTest, BirthdayDayAndYearComeWithARequiredMonth)
{
    TfmProfMandatory &form = open(TProfType::ptIndividual);
    QComboBox *day = form.RuleList(ProfField::PassBDay);
    QComboBox *month = form.RuleList(ProfField::PassBMonth);
    QComboBox *year = form.RuleList(ProfField::PassBYear);
    // setCurrentIndex() does not send activated, which Qt keeps for choices made by the user. The
    // pick has to send it by hand for the birthday rules to run.
    const auto pick = [](QComboBox *list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    const auto rules = [&] { return QStringList{day->currentText(), month->currentText(), year->currentText()}; };
    // The steps build on each other. A year makes both day and month Required, whereas the day
    // picked further down brings in the month alone and leaves the year blank.
    pick(year, 2);
    EXPECT_EQ(rules(), QStringList({"Required", "Required", "Optional"}));
    pick(month, 2);
    EXPECT_EQ(rules(), QStringList({"", "Optional", ""})) << "a month that is not required takes day and year away";
    pick(day, 2);
    EXPECT_EQ(rules(), QStringList({"Optional", "Required", ""}));
    // The month already stands at Required, so only the activated signal has an effect here; the
    // Optional day must come through it unchanged.
    pick(month, 1);
    EXPECT_EQ(rules(), QStringList({"Optional", "Required", ""})) << "a required month keeps the day";
    EXPECT_TRUE(form.Summary()->toPlainText().contains(QStringLiteral("Birthday Month = Required")));
}

TEST_F(TfmProfMandatoryTest, EditionsAndAgencySettingsShowTheMiscAndIDRows)
{
    // The inputs are edition, the two agency settings and the profile type; the last four flags
    // are the rows expected from that combination.
    struct Case
    {
        TCountryCodeType edition;
        bool membership;
        bool associate;
        TProfType type;
        bool misc1, misc2, membershipShown, associateShown;
    };
    // Australia shows both Misc rows, AMEA only the first, and the US and UK cases neither. The UK
    // case has both ID settings on but a vendor profile, so the settings alone do not bring the ID
    // rows up.
    const Case cases[] = {
        {TCountryCodeType::Ver_Australia, false, false, TProfType::ptIndividual, true, true, false, false},
        {TCountryCodeType::Ver_AMEA, true, false, TProfType::ptIndividual, true, false, true, false},
        {TCountryCodeType::Ver_US, false, true, TProfType::ptCommercial, false, false, false, true},
        {TCountryCodeType::Ver_UK, true, true, TProfType::ptVendor, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.edition));
        // The sources are changed before open(), because the window is built from them and the
        // module reads the same edition.
        m_sources.edition = c.edition;
        m_sources.displayMembershipId = c.membership;
        m_sources.displayAssociateId = c.associate;
        TfmProfMandatory &form = open(c.type);
        EXPECT_EQ(!form.RuleList(ProfField::Misc1)->isHidden(), c.misc1);
        EXPECT_EQ(!form.RuleList(ProfField::Misc2)->isHidden(), c.misc2);
        EXPECT_EQ(!form.RuleList(ProfField::ProfileID)->isHidden(), c.membershipShown);
        EXPECT_EQ(!form.RuleCaption(ProfField::ProfileID)->isHidden(), c.membershipShown);
        EXPECT_EQ(!form.RuleList(ProfField::TravelerID)->isHidden(), c.associateShown);
        EXPECT_EQ(form.RuleCaption(ProfField::ProfileID)->text(), "Membership ID");
        EXPECT_TRUE(withoutGaps(form.GeneralBox()));
        EXPECT_TRUE(withoutGaps(form.TravelersBox()));
    }
}

TEST_F(TfmProfMandatoryTest, CategoryRulesOfRemovedOrInactiveCategoriesAreDroppedAtTheNextSave)
{
    seedRule(40, "I", "LASTNAME", "M");
    run("insert into MARKMANDATORY values (1001, 40, 5, 1, 'M')");
    // Category 9 is not in m_marketing, so this rule has no row on the screen and the save has
    // nothing to keep it by.
    run("insert into MARKMANDATORY values (1002, 40, 9, 1, 'O')"); // no such category any more
    run("insert into MOREFIELDMANDATORY values (1001, 40, 1, 'O')");
    run("insert into MOREFIELDMANDATORY values (1002, 40, 2, 'M')"); // an inactive category
    TfmProfMandatory &form = open(TProfType::ptIndividual);
    // The two marketing rows are Hobbies and Diet; Diet has no rule yet and gets one below.
    EXPECT_EQ(form.MarketingBox()->Count(), 2);
    EXPECT_EQ(form.MoreFieldsBox()->Count(), 2) << "the inactive category has no row";
    EXPECT_EQ(form.MarketingBox()->ComboOfCatNo(5)->currentText(), "Required");
    EXPECT_EQ(form.MoreFieldsBox()->ComboOfCatNo(1)->currentText(), "Optional");
    const QString summary = form.Summary()->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("Hobbies = Required")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Field 1 = Optional")));
    EXPECT_FALSE(summary.contains(QStringLiteral("Field 2")));
    form.MarketingBox()->ComboOfCatNo(7)->setCurrentIndex(1);
    form.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // The inner select sorts the rows before list() joins them, so the text compared does not
    // depend on their order in the table. Rule 9 is gone, 5 is kept and 7 is new.
    EXPECT_EQ(value("select list(CATEGORY_LINKNO || '=' || CODEVALUE) from (select * from MARKMANDATORY "
                    "order by CATEGORY_LINKNO)")
                  .toString(),
              "5=M,7=M");
    EXPECT_EQ(value("select list(MOREFIELDCAT_LINKNO || '=' || CODEVALUE) from MOREFIELDMANDATORY").toString(), "1=O");
    EXPECT_EQ(stored("I", "LASTNAME"), "M");
}

// Changes three kinds of rule before cancelling: one that had a value, one that had none and one
// for a marketing category. Each is then looked for in the tables and in the module's cache.
TEST_F(TfmProfMandatoryTest, CancelAfterChangesWritesNothingAndLeavesTheCacheAsLoaded)
{
    seedRule(40, "C", "CITY", "O");
    TfmProfMandatory &form = open(TProfType::ptCommercial);
    form.RuleList(ProfField::City)->setCurrentIndex(1);
    form.RuleList(ProfField::LastName)->setCurrentIndex(1);
    form.MarketingBox()->ComboOfCatNo(5)->setCurrentIndex(2);
    form.btnCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored("C", "CITY"), "O");
    EXPECT_EQ(stored("C", "LASTNAME"), "");
    EXPECT_EQ(value("select count(*) from MARKMANDATORY").toInt(), 0);
    const TProfManditoryField &cached = m_module->GetProfMandatory(TProfType::ptCommercial);
    EXPECT_EQ(cached.Flag(ProfField::City), "O");
    EXPECT_EQ(cached.Flag(ProfField::LastName), "");
    EXPECT_EQ(cached.Marketing().Count(), 0);
    // A change still pending in the dataset would not show in the tables yet, but could go out
    // with a later save.
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);
}

TEST_F(TfmProfMandatoryTest, OnASynchronisedCopyEveryListAndOKAreDisabled)
{
    m_sources.syncCopy = true;
    TfmProfMandatory &form = open(TProfType::ptIndividual);
    EXPECT_FALSE(form.btnOK()->isEnabled());
    EXPECT_TRUE(form.btnCancel()->isEnabled());
    // The lists are counted because the loop would also pass if it found none.
    int lists = 0;
    for (const QComboBox *list : form.findChildren<QComboBox *>()) {
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        ++lists;
    }
    // findChildren() returns hidden lists too, so the sum does not depend on the profile type's
    // hidden rows. The last two pairs are Hobbies and Diet, and Field 1 and Field 3; adding a
    // category to SetUp changes the sum.
    EXPECT_EQ(lists, 28 + 6 + 23 + 2 + 2);
}

TEST_F(TfmProfMandatoryTest, ARefusedSaveShowsTheReasonAndChangesNothing)
{
    seedRule(40, "I", "CITY", "O");
    refuseUpdatesOf("PROFMANDATORY");
    TfmProfMandatory &form = open(TProfType::ptIndividual);
    // The window must be shown for the isVisible() check further down to mean that the failed save
    // left it open.
    form.show();
    form.RuleList(ProfField::City)->setCurrentIndex(1);
    form.btnOK()->click();
    // This has to be an ASSERT, since first() on an empty list is not allowed and the test must
    // stop before it.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().contains(QStringLiteral("The rules are locked by the office")));
    EXPECT_TRUE(form.isVisible()) << "the choices stay on the screen";
    EXPECT_EQ(stored("I", "CITY"), "O");
    // The cache must fall back to the flag in the table; otherwise the next window would show
    // Required although nothing was stored.
    EXPECT_EQ(m_module->GetProfMandatory(TProfType::ptIndividual).Flag(ProfField::City), "O");
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0) << "nothing of it is left for the next save";
}
