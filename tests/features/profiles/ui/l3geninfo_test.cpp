/*
 * Checks the general profile criteria, first on a frame with hand-made lists and no session, then
 * with a session, a cache and profiles in a test database. Criteria travel from a filled frame
 * through a buffer and its stream into a fresh frame, and both ends are compared by summary and
 * snapshot. The frame serves several managers: with SetAlwaysInclude the tab has no filter type to
 * choose, otherwise Does Have or Does NOT Have decides which operators are offered. The manager,
 * and the initialized state where it matters, are set before DoOnCreateFrame. The session tests
 * check found profile numbers, an agent preset for a restricted login and the report of an unknown
 * agent.
 */
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"

#include "features/activities/model/actmanagerquerybuffer.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/server/profilemanagersql.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "features/query/ui/l3framesnapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace l3geninfo {

using Frame = L3OnForm<TfrL3ProfFilterGenInfo>;

/// A frame with the agency's lists a test needs: two branches, two travel categories, two colours.
std::unique_ptr<Frame> genInfoFrame(TManager manager = TManager::mProfile)
{
    auto frame = std::make_unique<Frame>();
    // Set before DoOnCreateFrame, so that creation already knows which manager the frame belongs
    // to.
    frame->manager = manager;
    frame->DoOnCreateFrame();
    // The lists are handed over directly, which lets the tests without a session run without a
    // database or cache.
    frame->SetBranches({{1, QStringLiteral("Main")}, {2, QStringLiteral("North")}});
    frame->SetTravelCategories({QStringLiteral("Cruise"), QStringLiteral("Ski")});
    frame->SetColors({{QStringLiteral("Red"), 11}, {QStringLiteral("Blue"), 12}});
    // Comes last, so the cleared state is built on lists that are already filled.
    frame->ResetFrame();
    return frame;
}

// Starts at index 1 and so leaves out the first entry, the one for no operator. The result can be
// compared directly with the real operators.
QStringList offered(const TFieldOpBox &box)
{
    QStringList captions;
    for (int i = 1; i < box.count(); ++i)
        captions << box.itemText(i);
    return captions;
}

// The buffers of the profile and the activity manager both have this tab, so it is looked up by
// class name through their common base.
QStringList criteriaSummary(TManagerQueryBuffer &buffer)
{
    SummaryLines lines;
    buffer.GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2"))->FiltersToStrings(lines, false);
    return lines.texts();
}

class L3GenInfoFrameTest : public ::testing::Test
{
protected:
    // Fixes the number and date formats, so texts typed into the edits are read the same way on
    // every machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Each case: the filled frame into a query buffer, through the level-3 stream into a fresh frame, which then
// shows what the first one showed. The profile manager's buffer always includes the tab; the activity
// manager's has the filter-type choice.
TEST_F(L3GenInfoFrameTest, criteria_come_back_through_the_filter_stream)
{
    struct Case
    {
        const char *name;
        // Selects the whole setting of a case: true takes the profile manager with its buffer and
        // no filter type, false the activity manager, where the fill chooses the filter type
        // itself.
        bool alwaysIncluded;
        std::function<void(TfrL3ProfFilterGenInfo &)> fill;
        // Looks at the buffer before it is streamed, so a wrong value can be traced to saving and
        // not to the stream.
        std::function<void(TProfGenInfoTabBuffer2 &)> check;
    };
    const Case cases[] = {
        {"names, title, profile numbers and types", true,
         [](TfrL3ProfFilterGenInfo &f) {
             // After a reset all types are checked. They are cleared first, so that checking index
             // 1 leaves exactly that one, which the check then finds as false at 0 and true at 1.
             f.ccProfileType->SetAllChecked(false);
             f.ccProfileType->SetChecked(1, true);
             f.neProfNoFrom->setText(QStringLiteral("10"));
             f.neProfNoTo->setText(QStringLiteral("20"));
             f.fbLastName->SetFieldOp(foInAny);
             f.edLastName->setText(QStringLiteral("SMITH,JONES"));
             f.fbFirstName->SetFieldOp(foIsNotBlank);
             f.fbCourtesyTitle->SetFieldOp(foInAny);
             f.cbCourtesyTitle->setText(QStringLiteral("DR.,MR."));
             f.fbProfileName->SetFieldOp(foNotContains);
             f.edProfileName->setText(QStringLiteral("Test"));
         },
         [](TProfGenInfoTabBuffer2 &b) {
             // The fill does not touch the filter type; the 1 comes from SetAlwaysInclude.
             EXPECT_EQ(b.mainFilterType, 1);
             EXPECT_FALSE(b.profileTypes[0]);
             EXPECT_TRUE(b.profileTypes[1]);
             EXPECT_EQ(b.lastName.op, foInAny);
             EXPECT_EQ(b.firstName.op, foIsNotBlank);
             // The comma-separated text becomes one entry for each title, here two.
             EXPECT_EQ(b.courtesyTitle.list.entries.size(), 2);
             EXPECT_EQ(b.courtesyTitle.list.mode, 1);
         }},
        {"an address: types, season, zip range, city, permission", true,
         [](TfrL3ProfFilterGenInfo &f) {
             f.chBillTo->setChecked(true);
             // Has to precede the months, which are disabled without a second address and would
             // load as the whole year.
             f.chSecondAddr->setChecked(true);
             // The months count from 0, so 10 and 2 mean November to March. The season runs over
             // the end of the year, and the start must not be swapped with the end because it is
             // larger.
             f.cbFromMonth->setCurrentIndex(10);
             f.cbToMonth->setCurrentIndex(2);
             f.cbAddrOp->setCurrentIndex(1);
             // The range is chosen by its caption, as its place in the list can vary; the buffer
             // then reports it as foInRange.
             f.fbZip->setCurrentIndex(f.fbZip->findText(QStringLiteral("Is From")));
             f.edZip->setText(QStringLiteral("33000"));
             f.edZipTo->setText(QStringLiteral("33999"));
             f.fbCity->SetFieldOp(foEqual);
             f.edCity->setText(QStringLiteral("Miami"));
             f.fbCountry->SetFieldOp(foIsBlank);
             f.cbAddrMarkPermit->setCurrentIndex(2);
             f.chAddrInvalid->setChecked(true);
         },
         [](TProfGenInfoTabBuffer2 &b) {
             EXPECT_EQ(b.zip.op, foInRange);
             EXPECT_EQ(b.zipTo.text(), QStringLiteral("33999"));
             EXPECT_EQ(b.fromMonth, 10);
             EXPECT_EQ(b.toMonth, 2);
             EXPECT_EQ(b.addrOp, 1);
             EXPECT_EQ(b.country.op, foIsBlank);
             EXPECT_EQ(b.addrMarkPermit, 2);
         }},
        {"branch, colours, travel categories, airline range, status, web fields", true,
         [](TfrL3ProfFilterGenInfo &f) {
             f.fbBranch->SetFieldOp(foNotInAny);
             // The entry has the form of the branch list, the number in brackets followed by two
             // blanks and the name. The stored record number 2 is that of the branch and not its
             // place in the list.
             f.cbBranch->setText(QStringLiteral("[2]  North"));
             f.fbColor->SetFieldOp(foInAny);
             // Checks by place in the list: 1 is Blue, which carries the number 12.
             f.ccColor->SetChecked(1, true);
             f.fbProfTravelCategory->SetFieldOp(foInAny);
             f.ccProfTravelCategory->SetChecked(0, true);
             f.fbAirlineNo->setCurrentIndex(f.fbAirlineNo->findText(QStringLiteral("Is From")));
             f.neAirlineNoFrom->setText(QStringLiteral("100"));
             f.neAirlineNoTo->setText(QStringLiteral("200"));
             f.cbProfStatus->setCurrentIndex(2);
             f.fbWebID->SetFieldOp(foStartsWith);
             f.edWebID->setText(QStringLiteral("web"));
             // No value goes with this operator; the buffer has just the operator to store.
             f.fbWebPassword->SetFieldOp(foIsNotBlank);
             f.cbPreferredVendor->setCurrentIndex(2);
         },
         [](TProfGenInfoTabBuffer2 &b) {
             ASSERT_EQ(b.branch.list.entries.size(), 1);
             EXPECT_EQ(b.branch.list.entries.first().recNo, 2);
             EXPECT_EQ(b.branch.op, foNotInAny);
             EXPECT_EQ(b.colorOp, foInAny);
             EXPECT_EQ(b.airlineNoFrom, 100);
             EXPECT_EQ(b.webPasswordOp, foIsNotBlank);
             EXPECT_EQ(b.profStatus, 2);
             EXPECT_EQ(b.preferredVendor, 2);
         }},
        {"does NOT have: special dates, audit users and dates", false,
         [](TfrL3ProfFilterGenInfo &f) {
             // Chosen first, since a later switch to Does NOT Have would drop negative operators
             // and could change what is already filled in.
             f.cbMainFilterType->setCurrentIndex(2);
             f.cbMonth1->setCurrentIndex(3);
             f.edDay1->setText(QStringLiteral("5"));
             // The second date has a month and a year but no day, so an incomplete date has to
             // survive the trip as well.
             f.cbMonth2->setCurrentIndex(4);
             f.edYear2->setText(QStringLiteral("2020"));
             f.fbProfCreateUser->SetFieldOp(foEqual);
             f.cbProfCreateUser->setText(QStringLiteral("ADMIN"));
             f.fbProfModDate->SetFieldOp(foIsBlank);
             // Under Does NOT Have this is the one test the web password still offers.
             f.fbWebPassword->SetFieldOp(foIsBlank);
             f.fbVendorID->SetFieldOp(foStartsWith);
             f.edVendorID->setText(QStringLiteral("V1"));
         },
         [](TProfGenInfoTabBuffer2 &b) {
             EXPECT_EQ(b.mainFilterType, 2);
             EXPECT_EQ(b.month1, 3);
             EXPECT_EQ(b.day1, QStringLiteral("5"));
             EXPECT_EQ(b.profCreateUser.op, foEqual);
             EXPECT_EQ(b.profModDateOp, foIsBlank);
             EXPECT_EQ(b.webPasswordOp, foIsBlank);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto filled = genInfoFrame(c.alwaysIncluded ? TManager::mProfile : TManager::mActivity);
        // Precedes the fill, because including the tab sets the filter type to 1 and brings up the
        // criteria.
        filled->SetAlwaysInclude(c.alwaysIncluded);
        c.fill(*filled);
        // Held through the base class, since the two managers use different buffer types while the
        // steps after this are the same.
        std::unique_ptr<TManagerQueryBuffer> buffer;
        std::unique_ptr<TManagerQueryBuffer> streamed;
        if (c.alwaysIncluded) {
            // The agency's lists reach the profile manager's buffer with its setup, not through the stream.
            ProfileManagerSetup setup;
            // The same names in the same order as in genInfoFrame, so a checked place means the
            // same category or colour in the frame and in both buffers.
            setup.travelCategories = {QStringLiteral("Cruise"), QStringLiteral("Ski")};
            setup.colors = {{QStringLiteral("Red"), 11, false}, {QStringLiteral("Blue"), 12, false}};
            buffer = std::make_unique<TProfManagerQueryL3Buffer>(setup);
            streamed = std::make_unique<TProfManagerQueryL3Buffer>(setup);
        } else {
            buffer = std::make_unique<TActManagerQueryL3Buffer>(ManagerLogin{});
            streamed = std::make_unique<TActManagerQueryL3Buffer>(ManagerLogin{});
        }
        filled->SaveToBuffer(*buffer);
        c.check(*dynamic_cast<TProfGenInfoTabBuffer2 *>(
            buffer->GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2"))));
        // The second buffer is read from the bytes alone; equal summaries show that the criteria
        // came through before a frame is involved.
        streamed->LoadFromStream(buffer->SaveToStream());
        EXPECT_EQ(criteriaSummary(*streamed), criteriaSummary(*buffer));

        auto loaded = genInfoFrame(c.alwaysIncluded ? TManager::mProfile : TManager::mActivity);
        // The new frame is not told whether the tab is always included. Loading has to set that
        // from the buffer, which the next check confirms.
        loaded->LoadFromBuffer(*streamed);
        EXPECT_EQ(loaded->AlwaysInclude(), c.alwaysIncluded);
        EXPECT_EQ(L3FrameSnapshot(*loaded), L3FrameSnapshot(*filled));
        // Loaded criteria are the starting point and not an edit, even though the frame now
        // differs from a cleared one.
        EXPECT_FALSE(loaded->FilterChanged());
    }
}

TEST_F(L3GenInfoFrameTest, always_included_tab_has_no_filter_type_and_clears_to_all_types_and_active)
{
    // The manager alone does not decide this: a frame of the profile manager also starts with the
    // filter-type choice until SetAlwaysInclude is called.
    auto frame = genInfoFrame();
    EXPECT_FALSE(frame->cbMainFilterType->isHidden());
    EXPECT_TRUE(frame->pnGenInfo->isHidden()) << "no criteria before a filter type is chosen";

    frame->SetAlwaysInclude(true);
    EXPECT_TRUE(frame->cbMainFilterType->isHidden());
    EXPECT_TRUE(frame->lblMainFilterType->isHidden());
    EXPECT_EQ(frame->cbMainFilterType->currentIndex(), 1);
    EXPECT_FALSE(frame->pnGenInfo->isHidden());

    // Moves several controls away from their cleared state, among them two whose cleared state is
    // not empty: all types checked and the status Active.
    frame->ccProfileType->SetChecked(0, false);
    frame->cbProfStatus->setCurrentIndex(0);
    frame->fbLastName->SetFieldOp(foEqual);
    frame->edLastName->setText(QStringLiteral("Smith"));
    frame->ResetFrame();
    EXPECT_EQ(frame->cbMainFilterType->currentIndex(), 1) << "clearing keeps Does Have";
    EXPECT_TRUE(frame->ccProfileType->AllChecked());
    EXPECT_EQ(frame->cbProfStatus->currentText(), QStringLiteral("Active"));
    EXPECT_EQ(frame->fbLastName->GetFieldOp(), foNoOp);
    EXPECT_TRUE(frame->edLastName->text().isEmpty());
    // Without an operator a value would mean nothing, so the edit is locked again as well as
    // emptied.
    EXPECT_TRUE(frame->edLastName->isReadOnly());
}

TEST_F(L3GenInfoFrameTest, does_not_have_offers_only_positive_operators_and_drops_the_others)
{
    // Uses the activity manager, where the user can switch between Does Have and Does NOT Have.
    auto frame = genInfoFrame(TManager::mActivity);
    frame->cbMainFilterType->setCurrentIndex(1);
    // Mixes operators that must go, Not In Any and Not Equal, with one that may stay, In Any. The
    // switch must tell them apart instead of clearing the lot.
    frame->fbBranch->SetFieldOp(foNotInAny);
    frame->cbBranch->setText(QStringLiteral("[1]  Main"));
    frame->fbCity->SetFieldOp(foInAny);
    frame->edCity->setText(QStringLiteral("Miami,Tampa"));
    frame->fbLastName->SetFieldOp(foNotEqual);
    frame->edLastName->setText(QStringLiteral("Smith"));
    frame->chPrimary->setChecked(true);
    frame->cbAddrOp->setCurrentIndex(1);

    frame->cbMainFilterType->setCurrentIndex(2);
    // Being disabled is not enough: the choice is also put back to 0, so that the earlier index 1
    // does not stay behind in a control the user can no longer reach.
    EXPECT_FALSE(frame->cbAddrOp->isEnabled());
    EXPECT_EQ(frame->cbAddrOp->currentIndex(), 0);
    for (const TFieldOpBox *box : {frame->fbLastName, frame->fbCity, frame->fbZip}) {
        EXPECT_FALSE(offered(*box).contains(QStringLiteral("Is NOT Equal to"))) << box->objectName().toStdString();
        EXPECT_FALSE(offered(*box).contains(QStringLiteral("Is NOT BLANK"))) << box->objectName().toStdString();
    }
    // The negative operator is dropped and not turned into its positive counterpart, which would
    // change the meaning of the filter without a word.
    EXPECT_EQ(frame->fbBranch->GetFieldOp(), foNoOp) << "Is NOT Equal to Any is dropped";
    EXPECT_TRUE(frame->cbBranch->text().isEmpty());
    EXPECT_EQ(frame->fbCity->GetFieldOp(), foInAny) << "a positive operator stays";
    EXPECT_EQ(frame->edCity->text(), QStringLiteral("Miami,Tampa"));
    EXPECT_EQ(frame->fbLastName->GetFieldOp(), foNoOp);
    EXPECT_TRUE(frame->edLastName->text().isEmpty());
}

// The web password is never compared or shown: its criterion is only whether there is one.
TEST_F(L3GenInfoFrameTest, the_web_password_offers_only_the_blank_tests)
{
    auto frame = genInfoFrame(TManager::mActivity);
    frame->cbMainFilterType->setCurrentIndex(1);
    // Compares the complete list, so an operator that needs a value, such as a comparison with
    // typed text, would make this fail.
    EXPECT_EQ(offered(*frame->fbWebPassword), (QStringList{QStringLiteral("Is BLANK"), QStringLiteral("Is NOT BLANK")}));
    frame->fbWebPassword->SetFieldOp(foIsNotBlank);
    frame->cbMainFilterType->setCurrentIndex(2);
    EXPECT_EQ(offered(*frame->fbWebPassword), QStringList{QStringLiteral("Is BLANK")});
    // Is NOT BLANK was chosen but is no longer on offer, so no operator remains; it does not fall
    // back to Is BLANK.
    EXPECT_EQ(frame->fbWebPassword->GetFieldOp(), foNoOp);
    // Searches the children by object name and expects none: there is no edit for a password, not
    // even a hidden one.
    EXPECT_EQ(frame->findChild<QLineEdit *>(QStringLiteral("edWebPassword")), nullptr);
}

TEST_F(L3GenInfoFrameTest, the_zip_range_exists_only_in_the_us_edition)
{
    struct Case
    {
        const char *name;
        TCountryCodeType edition;
        bool rangeOffered;
    };
    const Case cases[] = {
        {"US", TCountryCodeType::Ver_US, true},
        {"Canada", TCountryCodeType::Ver_Canada, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = genInfoFrame();
        frame->SetAlwaysInclude(true);
        // The edition is set after creation, so the list of zip operators has to adapt to it at
        // that point.
        frame->SetEdition(c.edition);
        // findText gives -1 where the entry is absent, so from also serves as the condition for
        // trying out the range below.
        const int from = frame->fbZip->findText(QStringLiteral("Is From"));
        EXPECT_EQ(from >= 0, c.rangeOffered);
        EXPECT_TRUE(frame->edZipTo->isHidden());
        if (from >= 0) {
            frame->fbZip->setCurrentIndex(from);
            EXPECT_FALSE(frame->edZipTo->isHidden());
            // Leaving the range must hide the upper limit again; otherwise it would stand beside
            // an operator that has just one value.
            frame->fbZip->SetFieldOp(foEqual);
            EXPECT_TRUE(frame->edZipTo->isHidden());
        }
    }
}

TEST_F(L3GenInfoFrameTest, second_address_months_follow_its_check_box_and_default_to_the_whole_year)
{
    auto frame = genInfoFrame();
    frame->SetAlwaysInclude(true);
    EXPECT_FALSE(frame->cbFromMonth->isEnabled());
    EXPECT_EQ(frame->cbFromMonth->currentIndex(), 0);
    // Indexes 0 and 11 are the first and the last month, so the default covers the whole year.
    EXPECT_EQ(frame->cbToMonth->currentIndex(), 11);
    frame->chSecondAddr->setChecked(true);
    EXPECT_TRUE(frame->cbFromMonth->isEnabled());
    EXPECT_TRUE(frame->cbToMonth->isEnabled());
    // The months differ from 0 and 11 here, so that unchecking the box has a changed season to
    // deal with.
    frame->cbFromMonth->setCurrentIndex(4);
    frame->cbToMonth->setCurrentIndex(6);
    frame->chSecondAddr->setChecked(false);
    EXPECT_FALSE(frame->cbFromMonth->isEnabled());
    EXPECT_FALSE(frame->cbToMonth->isEnabled());

    // A saved filter without a second address but with months loads the whole year.
    TProfManagerQueryL3Buffer buffer;
    // Written straight into the buffer, because the frame lets the user reach the months just
    // while the second address is checked. The check box value in the buffer keeps its default.
    buffer.tabGenInfo().fromMonth = 4;
    buffer.tabGenInfo().toMonth = 6;
    auto loaded = genInfoFrame();
    loaded->LoadFromBuffer(buffer);
    EXPECT_EQ(loaded->cbFromMonth->currentIndex(), 0);
    EXPECT_EQ(loaded->cbToMonth->currentIndex(), 11);
}

TEST_F(L3GenInfoFrameTest, a_day_without_a_month_is_removed_and_the_user_told)
{
    // Catches the message in a list, and must exist before CheckDay is called.
    RecordingMessagePresenter presenter;
    auto frame = genInfoFrame();
    frame->edDay1->setText(QStringLiteral("5"));
    // Called directly, as setting the text in code is not the same as a user leaving the field.
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("Please select a month before entering the day.")});
    EXPECT_TRUE(frame->edDay1->text().isEmpty());
    frame->cbMonth1->setCurrentIndex(2);
    frame->edDay1->setText(QStringLiteral("5"));
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    // The count stays at the one message from the first call: with a month chosen the same day
    // passes without another.
    EXPECT_EQ(presenter.informations.size(), 1);
}

TEST_F(L3GenInfoFrameTest, the_res_card_manager_offers_only_client_criteria)
{
    auto frame = genInfoFrame(TManager::mResCard);
    // The first two entries of the full list of profile types remain; the other types are not
    // offered here.
    EXPECT_EQ(frame->ccProfileType->Items(),
              TfrProfFilterGenInfo::ProfileTypeCaptions().mid(0, 2));
    // The controls still exist in the shared frame and are merely hidden, so the test asks for
    // their state. The casts bring different widget classes to one pointer type.
    for (QWidget *w : {static_cast<QWidget *>(frame->ccProfTravelCategory),
                       static_cast<QWidget *>(frame->neAirlineNoFrom), static_cast<QWidget *>(frame->edVendorID),
                       static_cast<QWidget *>(frame->cbPreferredVendor)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

// ---- with the agency's session

class L3GenInfoSessionTest : public CacheSessionFixture
{
protected:
    // Inserts the rows once for the suite. The agent 8001 comes first, since 8101 links to it;
    // 8102 has no agent and 8103 is a corporate profile.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        const char *const statements[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (8001, 'A', 'Own Agent', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (8101, 'I', 'Smith, Al', 'Smith', 8001, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (8102, 'I', 'Jones, Bo', 'Jones', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (8103, 'C', 'Brown Ltd', 'Brown', 1)",
        };
        for (const char *sql : statements)
            run(QString::fromLatin1(sql));
    }
    // Starts the session but leaves the cache to each test, because one of them needs a cache with
    // a login of its own.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        startSession(1);
    }

    // Runs the statement built from the buffer and returns the matching test profiles in ascending
    // order, each once. The buffer is used as given, so the caller has to settle the status
    // criterion in the frame.
    static QList<qint64> found(TProfManagerQueryL3Buffer &buffer)
    {
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtProfile;
        g.ManagerOverride = moProfile;
        QStringList sql;
        ProfileManagerSqlBuffer(buffer).BuildSQL(g, &sql, false, nullptr, false);
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, sql.join(u'\n'));
        // Binds the agency if the statement asks for it, since the text of the SQL depends on the
        // criteria.
        if (statement.hasParameter("AGENCY"))
            statement.bindValue("AGENCY", qint64(1));
        statement.execute(t);
        QList<qint64> keys;
        // Keeps keys strictly between 8100 and 8200, which leaves out the agent 8001 as well as
        // profiles that do not belong to this suite.
        while (statement.next())
            if (const qint64 key = statement.value(0).toLongLong(); key > 8100 && key < 8200)
                keys << key;
        // Sorting brings equal keys together, which std::unique needs, and gives the fixed order
        // that the expected lists use.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
};

TEST_F(L3GenInfoSessionTest, the_filter_finds_the_profiles_its_criteria_name)
{
    // Made before the frames, which draw on the session's data when they are set up.
    m_cache = makeCache();
    struct Case
    {
        const char *name;
        std::function<void(TfrL3ProfFilterGenInfo &)> fill;
        QList<qint64> profiles;
    };
    // The two names belong to 8101 and 8103, so 8102 drops out. Type index 1 selects the rows
    // stored with C. For the missing agent the type is narrowed to index 0, stored as I: of 8101
    // and 8102 the first has agent 8001, so 8102 is left, while 8103 without an agent is kept out
    // by its type.
    const Case cases[] = {
        {"last name equal to any of two",
         [](TfrL3ProfFilterGenInfo &f) {
             f.fbLastName->SetFieldOp(foInAny);
             f.edLastName->setText(QStringLiteral("Smith,Brown"));
         },
         {8101, 8103}},
        {"corporate profiles only",
         [](TfrL3ProfFilterGenInfo &f) {
             f.ccProfileType->SetAllChecked(false);
             f.ccProfileType->SetChecked(1, true);
         },
         {8103}},
        {"no primary agent",
         [](TfrL3ProfFilterGenInfo &f) {
             f.ccProfileType->SetAllChecked(false);
             f.ccProfileType->SetChecked(0, true);
             f.fbPrimaryAgent->SetFieldOp(foIsBlank);
         },
         {8102}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = genInfoFrame();
        frame->SetAlwaysInclude(true);
        // Clearing sets the status to Active, but the inserted profiles have none. Index 0 takes
        // the status out of the result, as each case is about another criterion.
        frame->cbProfStatus->setCurrentIndex(0);
        c.fill(*frame);
        TProfManagerQueryL3Buffer buffer;
        frame->SaveToBuffer(buffer);
        EXPECT_EQ(found(buffer), c.profiles);
    }
}

// A login kept to its own profiles finds its agent preset in a new filter of the profile manager, and may
// change it; once the form is set up, clearing leaves the agent to the user.
TEST_F(L3GenInfoSessionTest, own_profiles_login_finds_its_agent_preset_in_a_new_filter)
{
    // Replaces the login item of the cache by one that may see its own profiles only and whose
    // agent is 8001, the agent row inserted for the suite.
    m_cache = makeCache({{TKSCache::Item::MyLogin, [] {
                              auto login = std::make_unique<TLoginSecurity>();
                              login->SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true);
                              login->SetDefAgentProfile_LinkNo(8001);
                              return TKSCache::made<TLoginSecurity>(std::move(login));
                          }}});
    // Not taken from genInfoFrame, because the initialized state has to be false before the frame
    // is created and reset for the first time.
    auto frame = std::make_unique<Frame>();
    frame->SetInitialized(false);
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    EXPECT_EQ(frame->fbPrimaryAgent->GetFieldOp(), foEqual);
    EXPECT_TRUE(frame->fbPrimaryAgent->isEnabled());
    // The preset holds the profile number given to the login and not merely a name.
    EXPECT_EQ(frame->cbPrimaryAgent->Value(), 8001);
    EXPECT_FALSE(frame->cbPrimaryAgent->isReadOnly()) << "the user may change it";

    // From here on the same ResetFrame counts as clearing by the user, so it must empty the agent
    // instead of presetting it again.
    frame->SetInitialized(true);
    frame->ResetFrame();
    EXPECT_EQ(frame->fbPrimaryAgent->GetFieldOp(), foNoOp);
    EXPECT_TRUE(frame->cbPrimaryAgent->text().isEmpty());

    // Repeats the steps with the same login and differs in the manager, so a missing preset can be
    // put down to that.
    auto inActivities = std::make_unique<Frame>();
    inActivities->manager = TManager::mActivity;
    inActivities->SetInitialized(false);
    inActivities->DoOnCreateFrame();
    inActivities->ResetFrame();
    EXPECT_EQ(inActivities->fbPrimaryAgent->GetFieldOp(), foNoOp) << "the activity manager has its own rule";
}

TEST_F(L3GenInfoSessionTest, an_agent_name_that_matches_no_agent_is_reported)
{
    // The agent is looked up in the session's data, so the cache has to be in place before the
    // frame.
    m_cache = makeCache();
    auto frame = genInfoFrame();
    frame->SetAlwaysInclude(true);
    frame->fbPrimaryAgent->SetFieldOp(foEqual);
    frame->cbPrimaryAgent->SetText(QStringLiteral("Nobody Such"));
    // Setting the text does not look up the name by itself here; this call does, and it has to run
    // before validation can know that nothing matched.
    frame->cbPrimaryAgent->ResolveText();
    FilterErrors errors;
    // Validation collects its findings in errors: the line to show and the control it concerns.
    frame->ValidateFrame(errors);
    EXPECT_EQ(errors.lines, QStringList{QStringLiteral("No Matching Agent Profiles Found.")});
    // The reported control is the agent field, so a caller can lead the user to the place to
    // correct. The cast makes both sides plain widget pointers.
    EXPECT_EQ(errors.firstObject.data(), static_cast<QWidget *>(frame->cbPrimaryAgent));
}

} // namespace l3geninfo
