/*
 * Checks the profile window and its opener against a real client and server session: who may open
 * a profile, what the window shows for a profile type, and how it warns, saves and closes. A
 * window is built from a context of connection, login rights, settings and environment, then
 * filled by LoadRecordNo. Tabs come from a global registry in which the suite registers plain
 * frames for some tab types and leaves attachments out on purpose. Tests change rights or settings
 * before loading, since a load is where they are put to use. Most checks read widgets, collected
 * messages or the database afterwards.
 */
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/rescards/client/rescardsclientregistration.h"

#include "profilewindowfixture.h"

#include "client/clientmodulefixture.h"
#include "client/tdmbaselocaldatasnap.h"
#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace profilewindowtest {

using ProfileWindowSettings = profilewindowfixture::WindowSettings;
using ProfileWindowMessages = profilewindowfixture::WindowMessages;

// A plain tab frame: the window shows only tabs that have one.
class PlainTab : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
    void LoadFrameFromData() override { ++loads; }
    int loads = 0;
};

// The window with the two questions to the world outside answered by the test.
class ProbeWindow : public TfmProfileDSP
{
public:
    using TfmProfileDSP::TfmProfileDSP;
    qint64 balance = 0;
    int balanceAsked = 0;
    bool attachmentsOpen = false;

protected:
    // The window asks this during a load when it considers the credit limit. Counting the
    // questions lets a test tell "asked and found low enough" from "not asked at all".
    qint64 ProfileOpenBalance() override
    {
        ++balanceAsked;
        return balance;
    }
    bool AnyAttachmentsOpen() const override { return attachmentsOpen; }
};

// This is above 4,294,967,295, the largest unsigned 32-bit number. Cut to 32 bits it would become
// 705,032,704, so a narrowed number anywhere on the way would miss the profile.
constexpr qint64 BigProfileNo = 5'000'000'000;

} // namespace profilewindowtest

using namespace profilewindowtest;

// Gives the tests an empty profile table, a connected client and a login with full rights on the
// six access kinds, which single tests then cut back. The context keeps pointers to members of the
// fixture, so windows made from it must not outlive the test; those listed in `windows` are
// deleted in TearDown.
class ProfileWindow : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The registry is shared by the whole process, so the tabs are registered once for the
        // suite and not per test. A tab type that is missing from the list below has no frame, and
        // several tests count on that for attachments.
        ClientModuleFixture::SetUpTestSuite();
        // The profile's res cards come from the res cards feature, as the program registers it.
        RegisterRescardsClient();
        for (ProfileTabType tab : {ProfileTabType::ptGeneral, ProfileTabType::ptTravelers, ProfileTabType::ptCards,
                                   ProfileTabType::ptResCards, ProfileTabType::ptRemarks})
            ProfileTabRegistry::instance().Register(tab, [](QWidget *parent) { return new PlainTab(parent); });
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that refer to profiles are removed before the profiles themselves.
        for (const char *table : {"CHANGELOG", "ADDRINSTANCE", "ADDRESS", "PROFILEPASSENGER", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        globalSettings.dmVelorSettings = &settingsValues;
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        // Tab sets are held per profile kind, and vendors and service providers are separate kinds
        // although both are stored as type V.
        const std::pair<K, ProfileTabTypes> tabs[] = {
            {K::Individual, DefaultIndividualProfileTabs}, {K::Commercial, DefaultCommercialProfileTabs},
            {K::Vendor, DefaultVendorProfileTabs},         {K::ServiceProvider, DefaultServiceProviderProfileTabs},
            {K::Agent, DefaultAgentProfileTabs},           {K::Other, DefaultOtherProfileTabs}};
        for (const auto &[kind, set] : tabs)
            login.SetProfTabs(kind, set);
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, all);
    }

    void TearDown() override
    {
        // A window that was destroyed on closing has turned its QPointer null, and deleting null
        // does nothing. The rest must go while the connection they were loaded through still
        // exists.
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        disconnectClient();
    }

    // Inserts one profile. `more` and `values` extend the column and value lists and bring their
    // own leading comma: ", PRIMARYAGENT_LINKNO" with ", 50" ends the statement in "AGENCY_LINKNO,
    // PRIMARYAGENT_LINKNO) values (10, 'I', 'OWN/CLIENT', 1, 50)". Both must name the same number
    // of columns. The text is pasted in unescaped, so names must not contain a single quote.
    static void seed(qint64 profileNo, const char *type, const char *name, const QString &more = {},
                     const QString &values = {}, qint64 agency = 1)
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO%1) "
                           "values (%2, '%3', '%4', %5%6)")
                .arg(more)
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name))
                .arg(agency)
                .arg(values));
    }

    // Reads the table and not the window's data set, so an edit shows up here after a real save
    // and not before.
    static QString storedName(qint64 profileNo)
    {
        return value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(profileNo)).toString();
    }

    /// The window's answer for `profileNo`: "opens", or what refused it.
    QString openingOf(ProfileWindowOpener &opener, qint64 profileNo)
    {
        // Clearing first keeps messages of an earlier opening out of the joined answer.
        presenter.shown.clear();
        try {
            ProfileOpener::Request request;
            request.profileNo = profileNo;
            QWidget *window = opener.ShowProfileForm(request);
            if (!window)
                return presenter.shown.join(u'|');
            windows << window;
            return QStringLiteral("opens");
        } catch (const Exception &error) {
            return error.message();
        }
    }

    // Finds a label by object name at any depth. An unknown name gives null, and the callers use
    // the result unchecked.
    static QLabel *label(QWidget *window, const char *name) { return window->findChild<QLabel *>(QLatin1String(name)); }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    ProfileWindowSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
    ProfileWindowMessages presenter;
    QList<QPointer<QWidget>> windows;
};

// The session's default agent is 50. With "own only" set, leisure, corporate and agent profiles
// open if they belong to agent 50, have no primary agent or are that agent; vendors, providers and
// others are not filtered. The bar on type Other is a separate right. A profile of agency 2 is
// reported like a deleted one, so its existence is not revealed.
TEST_F(ProfileWindow, the_server_decides_who_may_see_a_profile_by_restriction_type_and_primary_agent)
{
    const QString agentSeen = QStringLiteral(", PRIMARYAGENT_LINKNO");
    seed(10, "I", "OWN/CLIENT", agentSeen, QStringLiteral(", 50"));
    seed(11, "I", "NOBODYS/CLIENT");
    seed(12, "C", "OTHER AGENTS CORP", agentSeen, QStringLiteral(", 60"));
    seed(13, "C", "OWN CORP", agentSeen, QStringLiteral(", 50"));
    seed(50, "A", "OWN AGENT");
    seed(60, "A", "OTHER AGENT");
    // Both rows are of type V; the value of SERVICEPROVIDERONLY separates the vendor (N) from the
    // provider (S).
    seed(20, "V", "A VENDOR", QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'N'"));
    seed(21, "V", "A PROVIDER", QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'S'"));
    seed(30, "O", "AN OTHER");
    seed(40, "I", "AGENCY TWO/CLIENT", {}, {}, 2);

    const QString opens = QStringLiteral("opens");
    const QString notOwn = QStringLiteral("You do not have permission to view this Profile.");
    const QString noOther = QStringLiteral("No permissions to view profiles of type Other");
    const QString missing =
        QStringLiteral("Profile does not exist. May have been deleted by another user. Refresh your query to verify.");
    struct Case
    {
        const char *name;
        bool ownOnly;
        bool otherBarred;
        qint64 profileNo;
        QString result;
    };
    const Case cases[] = {
        {"own only: leisure of an allowed agent", true, false, 10, opens},
        {"own only: leisure without a primary agent", true, false, 11, opens},
        {"own only: corporate of another agent", true, false, 12, notOwn},
        {"own only: corporate of an allowed agent", true, false, 13, opens},
        {"own only: the allowed agent itself", true, false, 50, opens},
        {"own only: another agent", true, false, 60, notOwn},
        {"own only: any vendor", true, false, 20, opens},
        {"own only: any service provider", true, false, 21, opens},
        {"own only: any other", true, false, 30, opens},
        {"unrestricted: another agent's corporate", false, false, 12, opens},
        {"Other barred: an other", false, true, 30, noOther},
        {"Other barred: a leisure profile", false, true, 11, opens},
        {"no profile", false, false, -1, QStringLiteral("No profile selected!")},
        {"a deleted profile", false, false, 999, missing},
        {"another agency's profile", false, false, 40, missing},
    };
    ProfileWindowOpener opener(context, nullptr, nullptr);
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    // The rights belong to the server session, not to the client's login object, and are changed
    // while the client stays connected. The next load has to respect the new values.
    rights.SetDefAgentProfile_LinkNo(50);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rights.SetViewOwnProfilesOnly(c.ownOnly);
        rights.SetDisableViewProfilesTypeOther(c.otherBarred);
        EXPECT_EQ(openingOf(opener, c.profileNo), c.result);
        // Windows that did open are deleted here, so for them too the opener must have let go of
        // the pointer before OpenWindow is asked.
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        windows.clear();
        EXPECT_EQ(opener.OpenWindow(c.profileNo), nullptr) << "a refused window is released";
    }

    // Any load, not just the window's, is refused.
    rights.SetViewOwnProfilesOnly(true);
    // Loads through a bare data module with no window involved, which shows that the check belongs
    // to the load. Profile 12 has primary agent 60.
    std::unique_ptr<TdmProfileClient> direct = CreateClientDM<TdmProfileClient>(m_manager.get());
    // Stays empty if the load goes through, and the comparison below then fails.
    QString refusal;
    try {
        direct->LoadProfile(12, false);
    } catch (const Exception &error) {
        refusal = error.message();
    }
    EXPECT_EQ(refusal, notOwn);
}

TEST_F(ProfileWindow, an_open_profile_comes_to_the_front_unreloaded_also_above_32_bits)
{
    seed(BigProfileNo, "C", "BIG CORP");
    ProfileWindowOpener opener(context, nullptr, nullptr);
    ProfileOpener::Request request;
    request.profileNo = BigProfileNo;
    auto *first = qobject_cast<TfmProfileDSP *>(opener.ShowProfileForm(request));
    ASSERT_NE(first, nullptr);
    windows << first;
    EXPECT_EQ(first->RecordNo(), BigProfileNo);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("BIG CORP - CORPORATE"));
    EXPECT_EQ(label(first, "lblProfileNoValue")->text(), QStringLiteral("5000000000"));

    // Three names are now possible, and they tell the outcomes apart: BIG CORP as loaded, NOT
    // RELOADED in the window's data set, CHANGED ELSEWHERE in the table. A second opening that
    // read the profile again would replace the local edit with the table's name.
    DataSet &main = first->dmProfile()->GetMainQueryDataset();
    main.edit();
    main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("NOT RELOADED"));
    main.post();
    run(QStringLiteral("update PROFILE set NAME = 'CHANGED ELSEWHERE' where PROFILENO = %1").arg(BigProfileNo));

    QWidget *again = opener.ShowProfileForm(request);
    EXPECT_EQ(again, first);
    EXPECT_EQ(main.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("NOT RELOADED"));
    EXPECT_EQ(opener.OpenWindow(BigProfileNo), first);

    // The changed mark is set by hand, so the check does not depend on whether a data set edit
    // sets it.
    first->SetRecordChanged(true);
    QWidget *found = nullptr;
    EXPECT_TRUE(opener.ProfileHasUnsavedChanges(BigProfileNo, &found));
    EXPECT_EQ(found, first);
    // Position 0 also shows that opening the profile twice produced no message of its own.
    EXPECT_EQ(presenter.shown.value(0), QStringLiteral("Please save changes to profile before continuing."));
    // No window is open for this number, so there is nothing to save; the window argument may be
    // left out.
    EXPECT_FALSE(opener.ProfileHasUnsavedChanges(BigProfileNo + 1));

    // An old picture is removed first, so a file found afterwards comes from this run. grab()
    // renders the widget without it having to be shown on screen.
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("profile-window-corporate.png"));
    QFile::remove(shot);
    first->resize(900, 560);
    ASSERT_TRUE(first->grab().save(shot));
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(ProfileWindow, the_type_sets_header_wording_tabs_and_read_only_mode)
{
    seed(1, "I", "LEISURE/ONE");
    seed(2, "C", "CORPORATE ONE");
    seed(3, "V", "VENDOR ONE", QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'N'"));
    seed(4, "V", "PROVIDER ONE", QStringLiteral(", SERVICEPROVIDERONLY"), QStringLiteral(", 'S'"));
    seed(5, "A", "AGENT ONE");
    seed(6, "O", "OTHER ONE");
    // Read without write on leisure, vendors and agents.
    login.SetAccess(TLoginSecurity::AccessKind::IndProf, TSecAccessType::atRead);
    // This right covers vendors proper. Service providers have their own, which is why profile 3
    // becomes read-only below and profile 4 does not.
    login.SetAccess(TLoginSecurity::AccessKind::VenProf, TSecAccessType::atRead);
    login.SetAccess(TLoginSecurity::AccessKind::AgtProf, TSecAccessType::atRead);
    struct Case
    {
        qint64 profileNo;
        const char *type;
        const char *header;
        const char *primaryTitle;
        const char *travelersTab;
        bool readOnly;
        bool cardsTab;
    };
    // The type is the one the window reports, not the stored code: profile 4 is saved as V and
    // answers S.
    const Case cases[] = {
        {1, "I", "Leisure", "Primary Traveler:", "Travelers", true, true},
        {2, "C", "Corporate", "Primary Traveler:", "Travelers", false, true},
        {3, "V", "Vendor", "Primary Contact:", "Contacts", true, false},
        {4, "S", "Service Provider", "Primary Contact:", "Contacts", false, false},
        {5, "A", "Agent", "Primary Contact:", "Contacts", true, true},
        {6, "O", "Other", "Primary Contact:", "Contacts", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TfmProfileDSP window(context);
        EXPECT_TRUE(window.LoadRecordNo(c.profileNo));
        EXPECT_EQ(window.ProfileType(), c.type);
        EXPECT_EQ(label(&window, "lbMainProfileType")->text(), c.header);
        EXPECT_EQ(label(&window, "lblPrimaryTraveler")->text(), c.primaryTitle);
        // isHidden() tells whether a label was hidden explicitly. isVisible() would be false for
        // all labels here, as the window itself is not shown.
        EXPECT_EQ(label(&window, "lblPrimaryAgent")->isHidden(), c.type != QLatin1String("I") && c.type != QLatin1String("C"));
        EXPECT_EQ(label(&window, "lblMarketingCodes")->isHidden(), c.type == QLatin1String("O"));
        EXPECT_EQ(window.ReadOnlyMode(), c.readOnly);
        EXPECT_TRUE(window.IsTabVisible(ProfileTabType::ptTravelers));
        QTabWidget *notebook = window.Notebook();
        // The page in the notebook is the parent of the tab frame, so the caption has to be looked
        // up through parentWidget().
        EXPECT_EQ(notebook->tabText(notebook->indexOf(window.TabFrame(ProfileTabType::ptGeneral)->parentWidget())),
                  QStringLiteral("General Info"));
        // GoToTab makes the tab current, and the next line reads the current caption: one tab type
        // is worded Travelers or Contacts depending on the profile type.
        EXPECT_TRUE(window.GoToTab(ProfileTabType::ptTravelers));
        EXPECT_EQ(notebook->tabText(notebook->currentIndex()), c.travelersTab);
        EXPECT_EQ(window.TabFrame(ProfileTabType::ptTravelers)->ReadOnlyMode(), c.readOnly);
        EXPECT_EQ(window.IsTabVisible(ProfileTabType::ptCards), c.cardsTab);
        EXPECT_TRUE(window.IsTabVisible(ProfileTabType::ptAttachments));
        EXPECT_FALSE(window.IsTabEnabled(ProfileTabType::ptAttachments)) << "no frame is registered for it";
        // Some types may lack this tab, and GoToTab then returns false. For leisure, vendor and
        // agent this frame differs from the travelers frame, which follows the window's read-only
        // mode.
        if (window.GoToTab(ProfileTabType::ptResCards)) {
            EXPECT_FALSE(window.TabFrame(ProfileTabType::ptResCards)->ReadOnlyMode()) << "res cards stay editable";
        }
    }
}

TEST_F(ProfileWindow, a_new_profile_shows_only_the_tabs_that_need_no_saved_profile)
{
    // NewProfile returns a window that the caller owns. Tabs that hang on a stored profile number,
    // such as travelers and cards, have to wait for the first save.
    std::unique_ptr<TfmProfileDSP> window(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
    // False means that no record was loaded; the window stays usable as a new record.
    EXPECT_FALSE(window->LoadRecordNo(-1));
    EXPECT_TRUE(window->IsNewRecord());
    EXPECT_TRUE(window->IsTabVisible(ProfileTabType::ptGeneral));
    EXPECT_TRUE(window->IsTabVisible(ProfileTabType::ptRemarks));
    EXPECT_FALSE(window->IsTabVisible(ProfileTabType::ptTravelers));
    EXPECT_FALSE(window->IsTabVisible(ProfileTabType::ptCards));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("New Profile"));
}

TEST_F(ProfileWindow, the_credit_limit_warning_needs_the_setting_a_limit_and_an_exceeding_balance)
{
    const QString warning = QStringLiteral("This profile has exceeded their credit limit.");
    struct Case
    {
        const char *name;
        bool prompting;
        int limitCents;
        qint64 balance;
        bool warned;
        bool balanceAsked;
    };
    // The balance has to be greater than the limit: 15000 against 10000 warns, 10000 against 10000
    // does not. A limit of 0 or below counts as none, and then, as with prompting off, the balance
    // is not even asked for.
    const Case cases[] = {
        {"over the limit", true, 10000, 15000, true, true},
        {"at the limit", true, 10000, 10000, false, true},
        {"under the limit", true, 10000, 5000, false, true},
        {"no limit", true, 0, 15000, false, false},
        {"a negative limit", true, -100, 15000, false, false},
        {"prompting off", false, 10000, 15000, false, false},
    };
    qint64 profileNo = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The number is raised before use, so the cases get their own profiles from 101 to 106.
        seed(++profileNo, "C", "CREDIT CORP", QStringLiteral(", CREDITLIMIT"), QStringLiteral(", %1").arg(c.limitCents));
        settingsValues.values.creditLimitPrompting = c.prompting;
        presenter.shown.clear();
        ProbeWindow window(context);
        window.balance = c.balance;
        window.LoadRecordNo(profileNo);
        EXPECT_EQ(presenter.shown.contains(warning), c.warned);
        // The number of questions per load is left open; it matters just whether there was one.
        EXPECT_EQ(window.balanceAsked > 0, c.balanceAsked);
        // Every load warns again (navigation reloads too).
        presenter.shown.clear();
        window.LoadRecordNo(profileNo);
        EXPECT_EQ(presenter.shown.contains(warning), c.warned);
    }
}

TEST_F(ProfileWindow, closing_a_changed_window_asks_unless_it_was_opened_for_a_traveler)
{
    const QString question = QStringLiteral("Save changes before closing?");
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        qint64 gotoPassengerNo;
        bool attachmentsOpen;
        bool asked;
        bool closed;
        bool saved;
    };
    // In the two traveler cases the prepared answer is Cancel, which would keep the window open if
    // the question came up, so closing proves that it did not. An open attachment brings a
    // different question first; answering No there stops the close before saving is discussed.
    const Case cases[] = {
        {"Yes saves and closes", QMessageBox::Yes, 0, false, true, true, true},
        {"No closes without saving", QMessageBox::No, 0, false, true, true, false},
        {"Cancel keeps the window", QMessageBox::Cancel, 0, false, true, false, false},
        {"adding a traveler saves unasked", QMessageBox::Cancel, -1, false, false, true, true},
        {"opening a traveler saves unasked", QMessageBox::Cancel, 77, false, false, true, true},
        {"an open attachment and No keeps the window", QMessageBox::No, 0, true, false, false, false},
    };
    qint64 profileNo = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seed(++profileNo, "C", "BEFORE");
        // A save needs a primary address.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)")
                .arg(profileNo));
        // The address takes the profile's number as its own, so the cases do not collide. This row
        // ties it to the profile under address type 1.
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, %1, 1)")
                .arg(profileNo));
        // Created on the heap because closing may destroy it. The raw pointer is not touched after
        // close(), and TearDown deletes a window that Cancel or No kept alive.
        auto *window = new ProbeWindow(context);
        QPointer<QWidget> guard(window);
        windows << guard;
        window->LoadRecordNo(profileNo);
        window->SetGotoPassengerNoAfterLoad(c.gotoPassengerNo);
        window->attachmentsOpen = c.attachmentsOpen;
        DataSet &main = window->dmProfile()->GetMainQueryDataset();
        // The new name goes into the data set alone. Whether the table reads AFTER or BEFORE at
        // the end therefore shows if closing saved it.
        main.edit();
        main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("AFTER"));
        main.post();
        window->SetRecordChanged(true);
        presenter.asked.clear();
        presenter.answer = c.answer;
        // close() returns false when the window refuses the close event.
        EXPECT_EQ(window->close(), c.closed);
        EXPECT_EQ(presenter.asked.contains(question), c.asked);
        if (c.attachmentsOpen) {
            EXPECT_TRUE(presenter.asked.value(0).endsWith(QStringLiteral("\nContinue to close?")));
        }
        EXPECT_EQ(storedName(profileNo), c.saved ? QStringLiteral("AFTER") : QStringLiteral("BEFORE"));
    }
}

TEST_F(ProfileWindow, the_close_button_does_nothing_while_a_profile_opens)
{
    seed(300, "C", "OPEN CORP");
    auto *window = new TfmProfileDSP(context);
    QPointer<TfmProfileDSP> guard(window);
    windows << QPointer<QWidget>(window);
    window->LoadRecordNo(300);
    window->show();
    // An opener that presses Close on another profile window while it opens.
    struct ClickingOpener : ProfileOpener
    {
        // A QPointer turns null if the click destroys the window, so the check after it can tell a
        // deleted window from a hidden one without touching freed memory.
        QPointer<TfmProfileDSP> target;
        bool closedMeanwhile = false;
        QWidget *ShowProfileForm(const Request &) override
        {
            // The click is handled at once, while OpenProfile is still waiting for this function
            // to return, which is the moment when the button must have no effect.
            target->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            closedMeanwhile = target.isNull() || target->isHidden();
            return target;
        }
        bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }
    } opener;
    opener.target = window;
    ProfileOpener *previous = ProfileOpener::SetInstance(&opener);
    EXPECT_EQ(ProfileOpener::OpenProfile(300), window);
    // The local opener is taken out before the checks, because a failing ASSERT leaves the
    // function and would otherwise keep a pointer to a dead object registered.
    ProfileOpener::SetInstance(previous);
    EXPECT_FALSE(opener.closedMeanwhile);
    // The block has to be lifted once OpenProfile is done; otherwise the click below would do
    // nothing and the following check would fail for the wrong reason.
    ASSERT_TRUE(ProfileOpener::CloseButtonEnabled());
    // The size is set just before closing, as the close is what hands it on. The unusual 654 by
    // 432 is unlikely to match a default size.
    window->resize(654, 432);
    window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    EXPECT_TRUE(guard.isNull() || guard->isHidden());

    // The size is taken up on construction, with no profile loaded.
    TfmProfileDSP next(context);
    EXPECT_EQ(next.size(), QSize(654, 432)) << "every profile window takes the place the last one left";
}

TEST_F(ProfileWindow, the_logins_default_tab_of_the_type_is_shown_when_it_can_be)
{
    seed(400, "C", "DEFAULT TAB CORP");
    struct Case
    {
        const char *name;
        int defaultTab;
        ProfileTabType shown;
    };
    // A default is followed if the tab has a frame. Attachments has none, 22 lies outside the tab
    // types and -1 stands for no choice, so these three fall back to the general tab.
    const Case cases[] = {
        {"the cards tab", int(ProfileTabType::ptCards), ProfileTabType::ptCards},
        {"a tab without a frame", int(ProfileTabType::ptAttachments), ProfileTabType::ptGeneral},
        {"a number past the tabs", 22, ProfileTabType::ptGeneral},
        {"no default", -1, ProfileTabType::ptGeneral},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Defaults are kept per kind, and type C reads the one for Commercial. It must be set
        // before the window loads.
        login.SetDefProfTab(TLoginSecurity::ProfileKind::Commercial, c.defaultTab);
        TfmProfileDSP window(context);
        window.LoadRecordNo(400);
        TfrBaseRecord *frame = window.TabFrame(c.shown);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(window.Notebook()->currentWidget(), frame->parentWidget());
    }
}

TEST_F(ProfileWindow, the_res_cards_tab_lists_the_profiles_res_cards_and_reads_them_again_on_refresh)
{
    // The fixture does not empty RESCARD, so this test removes its own three rows before it starts
    // and again at the end.
    run("delete from RESCARD where RESCARDNO in (77001, 77002, 77003)");
    seed(7700, "I", "LEE/ANN");
    seed(7701, "I", "OTHER/BOB");
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, AGENCY_LINKNO) "
        "values (77001, 7700, 0, 'PARIS', '2026-01-03', 1)");
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, AGENCY_LINKNO) "
        "values (77002, 7701, 0, 'OSLO', '2026-01-04', 1)");
    ProfileWindowOpener opener(context, nullptr, nullptr);
    ProfileOpener::Request request;
    request.profileNo = 7700;
    auto *shown = qobject_cast<TfmProfileDSP *>(opener.ShowProfileForm(request));
    ASSERT_NE(shown, nullptr);
    windows << shown;
    DataSet *rows = shown->GetRescardsDataSet();
    ASSERT_NE(rows, nullptr);
    // Card 77002 belongs to profile 7701 and must not appear, which leaves 77001 alone.
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->fieldByName(QStringLiteral("RESCARDNO")).asLargeInt(), 77001);

    // Added after the first read: the list keeps showing one card until the refresh reads it again
    // and finds 77001 and 77003. The data set is fetched anew after the refresh instead of going
    // through the earlier pointer.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, CREATEDATE, AGENCY_LINKNO) "
        "values (77003, 7700, 0, 'ROME', '2026-01-05', 1)");
    EXPECT_EQ(shown->GetRescardsDataSet()->recordCount(), 1) << "read once until refreshed";
    shown->RefreshRescardsDataset();
    EXPECT_EQ(shown->GetRescardsDataSet()->recordCount(), 2);
    run("delete from RESCARD where RESCARDNO in (77001, 77002, 77003)");
}
