/*
 * Tests the level 2 query dialogs for profiles and activities: what they show, what they refuse,
 * how they decode a level 1 choice, and which profiles a query finds. The form tests build a
 * dialog around a local login, call EnsureCreated, set controls and then press OK or call the
 * decoding directly. The view tests have a frame write its controls as CONTROL rows and load them
 * into a dialog. The run tests pass the stream of a dialog to the server module and compare the
 * profile numbers that come back with a small seeded set.
 */
#include "features/activities/ui/tfmactqueryl2.h"
#include "features/profiles/client/profilecolumntables.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/profiles/ui/tfmprofqueryl2.h"
#include "features/profiles/ui/tfrprofquerylevel1.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#if __has_include("features/profiles/ui/tfrproffiltertravhistory.h")
#include "features/profiles/ui/tfrproffiltertravhistory.h"
#endif

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/controlrows.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/velorctl.h"
#include "ui/vlcombochecklist.h"
#include "util/lookupstring.h"

#include "common/failureof.h"
#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "features/query/ui/viewrowsfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace profl2 {

// Compared with the whole text of the exception, so it has to match to the letter.
const QString AccessDenied =
    QStringLiteral("Your user login does not have sufficient rights to run this query. Access denied.");

// Hidden tabs are included, because count() and tabText() cover them too. That is why a test can
// find Segmentation in this list and still has to ask isTabVisible about it.
QStringList tabCaptions(const QTabWidget &tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    return captions;
}

TEST(ProfQueryL2Test, nine_tabs_and_no_segmentation_without_its_right)
{
    TLoginSecurity login;
    // The login has a name but no further rights, which is what keeps the Segmentation tab hidden
    // below.
    login.SetLoginName(QStringLiteral("ANN"));
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Profile Query Level 2"));
    EXPECT_EQ(tabCaptions(*form.pcTabs),
              (QStringList{"General Info", "Marketing", "Segmentation", "Activities", "Traveler/Contact", "Cards",
                           "Res Cards", "More Fields", "Travel History"}));
    EXPECT_FALSE(form.pcTabs->isTabVisible(form.pcTabs->indexOf(form.tabLumrSeg)));
    EXPECT_TRUE(form.pcTabs->isTabVisible(form.pcTabs->indexOf(form.tabGenInfo)));
    // The reset made the General Info frame at once.
    ASSERT_EQ(form.FilterFrames().size(), 1);
    EXPECT_EQ(form.FilterFrames().first(), form.frProfFilterGenInfo1());
    QStringList comments;
    form.GenComments(comments);
    // value(0) gives an empty string for an empty list, so missing comments fail this comparison
    // instead of reading past the end.
    EXPECT_EQ(comments.value(0), QStringLiteral("***  General Info  ______________________________________________"));
}

TEST(ProfQueryL2Test, an_unknown_agent_keeps_the_dialog_open_with_the_picker_focused)
{
    RecordingMessagePresenter presenter;
    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    form.show();
    TfrProfFilterGenInfo *gi = form.frProfFilterGenInfo1();
    // A name is typed without a profile number behind it, so pressing OK has to look for an agent
    // and finds none.
    gi->cbPrimaryAgent->SetText(QStringLiteral("Nobody"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("No Matching Agent Profiles Found.")});
    // A dialog that was not closed has the same result() as a cancelled one, so the visibility
    // check that follows is needed to show that it stayed open.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    // The form's own focusWidget() is asked, which works even when the window system has not made
    // the window active, as can happen in a test run.
    EXPECT_EQ(form.focusWidget(), gi->cbPrimaryAgent);
}

TEST(ProfQueryL2Test, a_login_that_may_not_see_type_other_cannot_ask_for_it)
{
    RecordingMessagePresenter presenter;
    TLoginSecurity login;
    login.SetFlag(TLoginSecurity::Restriction::DisableViewProfilesTypeOther, true);
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    form.show();
    TVLComboCheckList *types = form.frProfFilterGenInfo1()->ccProfileType;
    // The list still offers Other to this login; the refusal comes when OK is pressed.
    types->SetChecked(types->Items().indexOf(QStringLiteral("Other")), true);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("No permissions to view profiles of type Other")});
    EXPECT_TRUE(form.isVisible());
    // An empty Profile Type level-1 choice checks every type but Other for that login.
    form.DecodeLevel1Query(QStringLiteral("Profile Type"), QString(), QStringLiteral("Profile Type"), QString());
    EXPECT_EQ(types->CheckedCount(), 5);
    EXPECT_FALSE(form.frProfFilterGenInfo1()->ProfileTypeChecked(QStringLiteral("Other")));
}

#if __has_include("features/profiles/ui/tfrproffiltertravhistory.h")
// Client-sales totals are travel-history criteria: they need clients, vendors or agents alone.
TEST(ProfQueryL2Test, travel_history_criteria_refuse_a_mix_of_profile_types)
{
    RecordingMessagePresenter presenter;
    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    form.show();
    // A frame is made when its tab is opened: after creation only General Info has one. The tab
    // must therefore be shown before ExistingFrame can return its frame.
    form.pcTabs->setCurrentWidget(form.tabTravelHistory);
    auto *history = qobject_cast<TfrProfFilterTravHistory *>(form.ExistingFrame(form.tabTravelHistory));
    ASSERT_NE(history, nullptr);
    // One amount is enough to make travel history a criterion, and with it the rule about profile
    // types applies.
    history->deClientSalesTotalFrom->setText(QStringLiteral("100"));
    TfrProfFilterGenInfo *gi = form.frProfFilterGenInfo1();
    gi->ccProfileType->SetChecked(0, true); // Leisure
    gi->ccProfileType->SetChecked(2, true); // Vendor
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.informations,
              QStringList{QStringLiteral(
                  "You have selected Travel History filters but entered an invalid Profile Type.\r\n\r\n"
                  "Please enter either:\r\n    Clients (Leisure and/or Corporate)\r\n    Vendor\r\n    Agent\r\n\r\n"
                  "You CANNOT mix profile types.")});
    // The dialog turns to the tab where the profile types are chosen, away from the travel history
    // the test had opened.
    EXPECT_EQ(form.pcTabs->currentWidget(), form.tabGenInfo);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);

    // Leisure stays checked, so adding Corporate gives two types again. Both are clients, and that
    // pair is accepted where Leisure with Vendor was not.
    gi->ccProfileType->SetChecked(2, false);
    gi->ccProfileType->SetChecked(1, true); // Corporate
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The one message is from the first attempt, so the second press of OK raised none.
    EXPECT_EQ(presenter.informations.size(), 1);
}
#endif

// Each level-1 choice and the criteria it becomes.
TEST(ProfQueryL2Test, level1_choices_decode_to_their_criteria)
{
    // A single form serves all the cases, so decoding must also clear what the case before left
    // behind. The empty E-mail case shows it: the type index goes back to 0 after the previous
    // case set it to 3, as the agent goes from 501 back to 0.
    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    TfrProfFilterGenInfo *gi = form.frProfFilterGenInfo1();
    struct Case
    {
        const char *field;
        const char *value;
        // Runs after the decoding and looks at the form through references, so the form has to
        // outlive the table of cases.
        std::function<void()> check;
    };
    // For an agent the last bracketed number counts: `Smith, Al [12] [501]` gives 501, and a name
    // without brackets gives 0. The number 4294967297 is 2 to the power of 32 plus 1; cut to 32
    // bits it would become 1, so the case shows that the full width is kept.
    const Case cases[] = {
        {"Phone", "+1 (212) 555",
         [&] {
             EXPECT_EQ(gi->cbCommType->currentText(), QStringLiteral("Phone"));
             // The phone text is spread over three edits: 1 from behind the plus sign, 212 from
             // inside the parentheses and 555 from the rest. The comment checked below puts the
             // parts together again in the same form.
             EXPECT_EQ(gi->edCC->text(), QStringLiteral("1"));
             EXPECT_EQ(gi->edAC->text(), QStringLiteral("212"));
             EXPECT_EQ(gi->edPS->text(), QStringLiteral("555"));
             QStringList lines;
             form.GenComments(lines);
             EXPECT_TRUE(lines.contains(QStringLiteral("Communication Entry Starts With \"+1 (212) 555\"")))
                 << qPrintable(lines.join(u'\n'));
             // The cast is to a reference, so a buffer of another class throws and fails the test;
             // a pointer would be null and crash it.
             EXPECT_EQ(dynamic_cast<TProfManagerQueryL3Buffer &>(form.QueryBuffer()).tabCommunication().commType, 1);
         }},
        {"Primary Agent", "Smith [4294967297]", [&] { EXPECT_EQ(gi->cbPrimaryAgent->Value(), 4294967297LL); }},
        {"Primary Agent", "Smith, Al [12] [501]", [&] { EXPECT_EQ(gi->cbPrimaryAgent->Value(), 501); }},
        {"Primary Agent", "Smith", [&] { EXPECT_EQ(gi->cbPrimaryAgent->Value(), 0); }},
        {"Profile Type", "V",
         [&] {
             EXPECT_EQ(gi->ccProfileType->CheckedCount(), 1);
             EXPECT_TRUE(gi->ProfileTypeChecked(QStringLiteral("Vendor")));
         }},
        {"Profile No.", "42",
         [&] {
             // A single number fills both ends of the range, so the query covers 42 to 42.
             EXPECT_EQ(gi->neProfNoFrom->text(), QStringLiteral("42"));
             EXPECT_EQ(gi->neProfNoTo->text(), QStringLiteral("42"));
         }},
        {"Interface ID", "abc1", [&] { EXPECT_EQ(gi->edInterfaceID->text(), QStringLiteral("ABC1")); }},
        {"Profile Name/Company", "Acme", [&] { EXPECT_EQ(gi->edProfileName->text(), QStringLiteral("Acme")); }},
        {"E-mail", "bo@",
         [&] {
             EXPECT_EQ(gi->cbCommType->currentIndex(), 3);
             EXPECT_EQ(gi->edComm1->text(), QStringLiteral("bo@"));
         }},
        {"E-mail", "", [&] { EXPECT_EQ(gi->cbCommType->currentIndex(), 0); }},
        {"Zip Code", "10001", [&] { EXPECT_EQ(gi->edZip->currentText(), QStringLiteral("10001")); }},
    };
    for (const Case &c : cases) {
        // The checks sit in lambdas far from this loop, so the trace is needed to tell which field
        // and value a failure belongs to.
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // The second choice repeats the field with an empty value and must not undo the first.
        form.DecodeLevel1Query(QString::fromLatin1(c.field), QString::fromLatin1(c.value),
                               QString::fromLatin1(c.field), QString());
        c.check();
    }
    // A bracketed part that is no whole number names no agent: the user is told, nothing crashes.
    EXPECT_EQ(failureOf<Exception>([&] {
                  form.DecodeLevel1Query(QStringLiteral("Primary Agent"), QStringLiteral("Smith [x]"),
                                         QStringLiteral("Last Name"), QStringLiteral("Smith"));
              }),
              QStringLiteral("No Matching Agent Profiles Found."));
}

// The chooser shows Membership ID in the user's language; the decoding knows it by that caption.
TEST(ProfQueryL2Test, level1_knows_membership_id_by_its_translated_caption)
{
    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    // Other keys keep their default text, so the caption Last Name is still recognised in English
    // beside the translated one. The form is already created, so the caption is looked up at
    // decoding time.
    SetTranslationLookup([](const QString &key, const QString &defaultValue) {
        return key == QLatin1String("DISPLAY_PROFILEIDTEXT") ? QStringLiteral("N° de membre") : defaultValue;
    });
    form.DecodeLevel1Query(QStringLiteral("N° de membre"), QStringLiteral("M-77"), QStringLiteral("Last Name"),
                           QStringLiteral("Dupont"));
    // The lookup is shared by the process, so it is removed as soon as the decoding is done and
    // does not reach the tests that follow.
    SetTranslationLookup({});
    EXPECT_EQ(form.frProfFilterGenInfo1()->edProfileID->text(), QStringLiteral("M-77"));
    EXPECT_EQ(form.frProfFilterGenInfo1()->edLastName->text(), QStringLiteral("Dupont"));
}

TEST(ActQueryL2Test, the_twelve_level1_kinds_check_their_types)
{
    const QString open = QStringLiteral("Not Completed/Not Responded");
    const QString closed = QStringLiteral("Completed/Responded");
    struct Case
    {
        const char *kind;
        bool notes, reminders, mailers;
        // The caption of the completion choice. Rows without such a limit use a null string, which
        // QString treats as equal to an empty one.
        QString completed;
        bool alarm;
    };
    // Mailers use the same two completion texts as reminders: a mailer without a response counts
    // as open, one with a response as closed. The alarm flag is set for one kind, which otherwise
    // decodes like Open Reminders Only.
    const Case cases[] = {
        {"Notes and Open Reminders", true, true, false, open, false},
        {"Notes and Closed Reminders", true, true, false, closed, false},
        {"All Notes and All Reminders", true, true, false, {}, false},
        {"All Notes", true, false, false, {}, false},
        {"Open Reminders Only", false, true, false, open, false},
        {"Open Reminders with Alarms", false, true, false, open, true},
        {"Closed Reminders Only", false, true, false, closed, false},
        {"All Reminders", false, true, false, {}, false},
        {"Mailers w/o Responses", false, false, true, open, false},
        {"Mailers w/ Responses", false, false, true, closed, false},
        {"All Mailers", false, false, true, {}, false},
        {"All Notes, Reminders, and Mailers", true, true, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const TfmActQueryL2::KindChoice choice = TfmActQueryL2::DecodeActivityKind(QString::fromLatin1(c.kind));
        EXPECT_TRUE(choice.matched);
        EXPECT_EQ(choice.notes, c.notes);
        EXPECT_EQ(choice.reminders, c.reminders);
        EXPECT_EQ(choice.mailers, c.mailers);
        EXPECT_EQ(choice.completed, c.completed);
        EXPECT_EQ(choice.alarm, c.alarm);
    }
    // Differs from `All Notes` in case alone, so the match is exact. A kind that is not recognised
    // leaves all the flags false, and `matched` lets the caller tell it from a real choice.
    const TfmActQueryL2::KindChoice none = TfmActQueryL2::DecodeActivityKind(QStringLiteral("all notes"));
    EXPECT_FALSE(none.matched || none.notes || none.reminders || none.mailers || none.alarm);
}

TEST(ActQueryL2Test, the_profile_tab_takes_part_only_with_a_criterion)
{
    // The Profile tab comes from the profiles feature, so it has to be registered before the
    // dialog is built.
    RegisterProfileGeneralInfoFilterTab();
    TLoginSecurity login;
    login.SetLoginName(QStringLiteral("SYSDBA"));
    TfmActQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    EXPECT_EQ(tabCaptions(*form.pcTabs), (QStringList{"Activity", "Profile"}));
    // Refers to the buffer inside the form, so the effect of each later SaveFramesToBuffer can be
    // read here without fetching it again.
    auto &genInfo = *dynamic_cast<TProfGenInfoTabBuffer2 *>(
        form.QueryBuffer().GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2")));
    form.SaveFramesToBuffer();
    // An untouched frame leaves the filter type at 0, which keeps the tab out of the query. One
    // last name turns it to 1 below.
    EXPECT_EQ(genInfo.mainFilterType, 0);
    qobject_cast<TfrProfFilterGenInfo *>(form.frProfFilterGenInfo1())->edLastName->setText(QStringLiteral("Smith"));
    form.SaveFramesToBuffer();
    EXPECT_EQ(genInfo.mainFilterType, 1);
    QStringList comments;
    // The reset has to clear the last name again; otherwise the comments would list it and not the
    // single line for an unfiltered query.
    form.ResetForm();
    form.GenComments(comments);
    EXPECT_EQ(comments, QStringList{QStringLiteral("All Activities")});
}

TEST(ActQueryL2Test, a_login_kept_to_its_agent_sees_the_agent_fixed)
{
    RegisterProfileGeneralInfoFilterTab();
    TLoginSecurity login;
    login.SetLoginName(QStringLiteral("ANN"));
    login.SetViewOwnActivitiesOnly(2);
    // The picker must show this number after creation, before the user has done anything, and must
    // not let it be changed.
    login.SetDefAgentProfile_LinkNo(501);
    TfmActQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    TFilterProfileEdit *agent = qobject_cast<TfrProfFilterGenInfo *>(form.frProfFilterGenInfo1())->cbPrimaryAgent;
    EXPECT_EQ(agent->Value(), 501);
    EXPECT_TRUE(agent->isReadOnly());
    EXPECT_FALSE(agent->isEnabled());
}

// Views are read from CONTROL rows stored in the database.
class ProfQueryL2ViewsTest : public ViewRowsFixture
{
protected:
    /// A stored view whose General Info names agent `agentNo`, plus a row of no frame's thousand.
    DataSet &viewNamingAgent(qint64 agentNo)
    {
        const qint64 dialog = newDialog();
        // A frame outside any dialog writes the rows, so the stored view has the layout the
        // dialog's own General Info frame reads. It is created and reset first, so that controls
        // not set here hold their defaults.
        TfrProfFilterGenInfo frame;
        frame.DoOnCreateFrame();
        frame.ResetFrame();
        frame.cbPrimaryAgent->SetProfileNameAndNo(QStringLiteral("Bob Agent"), agentNo);
        frame.edLastName->setText(QStringLiteral("Smith"));
        frame.SaveControlsToDataSet(controls(), dialog);
        // Append takes the address of the text, so it needs a named variable that lives through
        // the call.
        const QString text = QStringLiteral("x");
        // Loading has to pass over this row. The view of agent 501 contains it as well and must
        // still open.
        ControlRows::Append(controls(), QStringLiteral("CBPROFFIELDS1"), dialog, 10005, &text, nullptr);
        return storeAndReload();
    }

};

TEST_F(ProfQueryL2ViewsTest, a_restricted_login_cannot_open_a_view_of_another_agent)
{
    TLoginSecurity login;
    login.SetLoginName(QStringLiteral("ANN"));
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true);
    login.SetDefAgentProfile_LinkNo(501);
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    TfrProfFilterGenInfo *gi = form.frProfFilterGenInfo1();

    // The refused view is tried first on a fresh form, so the next two checks show that neither
    // the number nor the name of agent 502 stayed behind.
    EXPECT_EQ(failureOf<Exception>([&] { form.ReadControlsFromDataset(viewNamingAgent(502)); }), AccessDenied);
    EXPECT_EQ(gi->cbPrimaryAgent->Value(), 0);
    EXPECT_TRUE(gi->cbPrimaryAgent->text().isEmpty());

    form.ReadControlsFromDataset(viewNamingAgent(501));
    EXPECT_EQ(gi->cbPrimaryAgent->Value(), 501);
    EXPECT_EQ(gi->edLastName->text(), QStringLiteral("Smith"));
    // Reading a view fills the query buffer along with the controls: the values are there although
    // the test did not call SaveFramesToBuffer.
    auto &buffer = dynamic_cast<TProfManagerQueryL3Buffer &>(form.QueryBuffer());
    EXPECT_EQ(buffer.tabGenInfo().primaryAgentNo, 501);
    EXPECT_EQ(buffer.tabGenInfo().lastName.text, QStringLiteral("Smith"));
}

// The dialog's stream, run by the profile manager on a seeded agency, finds the hand-checked profiles.
class ProfQueryL2RunTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
        // Both runs look for Leisure profiles of agency 1 whose last name starts with Smi, which
        // leaves 7001 and 7002. The others fail one condition each: 7003 is a vendor, 7004 has
        // another last name and 7005 belongs to agency 2. Keep it so when adding rows, as a lost
        // condition then shows up as one extra number.
        const char *const statements[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (7001, 'I', 'Smith, Al', 'Smith', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (7002, 'I', 'Smithers, Bo', 'Smithers', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (7003, 'V', 'Smith Tours', 'Smith', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (7004, 'I', 'Jones, Cy', 'Jones', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (7005, 'I', 'Smith, Zed', 'Smith', 1, 2)",
        };
        FbTransaction t(database());
        for (const char *sql : statements)
            execute(t, QString::fromLatin1(sql));
        // The query runs in a session of its own, and rows that are not committed would be
        // invisible to its transaction.
        t.commit();
    }
};

// The profile manager server with its column list hooks set, as a run needs them to know its
// columns.
class ProfileManagerRun : public TdmProfileManagerServer
{
public:
    ProfileManagerRun()
    {
        // The first hook makes the list the others work on. The static_cast in the third is valid
        // only because the first one creates a TProfManagerColList, so the two must be changed
        // together.
        SetColumnListHooks({[] { return std::unique_ptr<TColList>(TKSPColList::Make<TProfManagerColList>()); },
                            [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); },
                            [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
    }
};

TEST_F(ProfQueryL2RunTest, a_level2_run_returns_the_hand_checked_profiles)
{
    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    TfrProfFilterGenInfo *gi = form.frProfFilterGenInfo1();
    // The search is by the start of the name: Smi finds both Smith and Smithers.
    gi->edLastName->setText(QStringLiteral("Smi"));
    gi->ccProfileType->SetChecked(0, true); // Leisure
    gi->cbProfStatus->setCurrentIndex(0);
    // OK is not pressed here, so the controls have to be moved to the buffer by hand before the
    // stream is made.
    form.SaveFramesToBuffer();

    // The session is for agency 1, which is what leaves out profile 7005. It is declared before
    // the module that gets its plain pointer and is therefore destroyed after it.
    auto session = makeSession(1);
    grantEveryRecordRight(*session);
    ProfileManagerRun module;
    module.SetDatabaseDM(session.get());
    // The stream is the module's input and has to be assigned before the query runs.
    module.FilesLevel2() = form.SaveToStream();
    module.RunLevel2Query();
    QList<qint64> keys;
    DataSet &rows = module.CurrentL2Dataset();
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    // The order of the rows is not under test, so the numbers are sorted before they are compared.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<qint64>{7001, 7002}));
}

// The manager's quick filter runs as the level-2 form decodes it: the chooser's caption and value.
TEST_F(ProfQueryL2RunTest, a_quick_filter_run_returns_the_hand_checked_profiles)
{
    TfrProfQueryLevel1 quick;
    quick.SetSources({});
    quick.DoOnCreateFrame();
    // The field is chosen before its value is entered. The second pair takes its value from the
    // type list and not from an edit, since its field is Profile Type.
    quick.cbProfFields1->setCurrentText(QStringLiteral("Last Name"));
    quick.edProfField1->setText(QStringLiteral("Smi"));
    quick.cbProfFields2->setCurrentText(QStringLiteral("Profile Type"));
    quick.ccProfType2->setCurrentText(QStringLiteral("Leisure"));

    TLoginSecurity login;
    TfmProfQueryL2 form(nullptr, &login);
    form.EnsureCreated();
    // Takes the captions and values just as the quick filter reports them, so a change in how the
    // filter words them breaks this test and not just the one that decodes fixed texts.
    form.DecodeLevel1Query(quick.FieldName1(), quick.FieldValue1(), quick.FieldName2(), quick.FieldValue2());

    auto session = makeSession(1);
    grantEveryRecordRight(*session);
    ProfileManagerRun module;
    module.SetDatabaseDM(session.get());
    // The stream comes from the same SaveToStream as in the level 2 run but goes through the level
    // 1 input, query and result. The same two profiles are expected, so the two paths have to
    // agree.
    module.FilesLevel1() = form.SaveToStream();
    module.RunLevel1Query();
    QList<qint64> keys;
    DataSet &rows = module.qLevel1().Rows();
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<qint64>{7001, 7002})) << "Leisure profiles of this agency whose last name starts so";
}

} // namespace profl2
