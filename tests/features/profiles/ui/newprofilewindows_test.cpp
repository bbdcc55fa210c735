/*
 * Opens new profiles through real widgets in an MDI area and checks what the user and the database
 * then see. The fixture builds a session cache around a login with full profile rights, registers
 * the tabs and installs the window opener. A test gets a quick entry from openQuickEntry, fills it
 * with type and passes it to save, which clicks it through and returns the profile window found in
 * the area. Because save takes the first such window it meets, a test that saves twice has to
 * close the earlier window in between.
 */
#include "features/profiles/ui/historytabsregistration.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/profiletabsregistration.h"
#include "features/profiles/ui/remarkstabsregistration.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "ui/tvlprofileedit.h"
#include "ui/tibbranchcombobox.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Access bits and tab sets are separate grants keyed by two different enums, so a new profile kind
// needs an entry in both loops.
std::unique_ptr<TLoginSecurity> agentWithEveryProfileRight()
{
    auto login = std::make_unique<TLoginSecurity>();
    login->SetLoginName(QStringLiteral("agent1"));
    using K = TLoginSecurity::ProfileKind;
    using A = TLoginSecurity::AccessKind;
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    // Only the first element spells out std::pair; the braced ones after it take the type deduced
    // from it, so whichever element stands first must keep the explicit form.
    for (const auto &[kind, tabs] :
         {std::pair{K::Individual, DefaultIndividualProfileTabs}, {K::Commercial, DefaultCommercialProfileTabs},
          {K::Vendor, DefaultVendorProfileTabs}, {K::ServiceProvider, DefaultServiceProviderProfileTabs},
          {K::Agent, DefaultAgentProfileTabs}, {K::Other, DefaultOtherProfileTabs}})
        login->SetProfTabs(kind, tabs);
    for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
        login->SetAccess(kind, all);
    return login;
}

} // namespace

/**
 * New profiles made as the program makes them: the quick entry from the
 * application cache of agency 1's session, the tabs the profiles feature
 * registers, and the profile window opener in a main window's area.
 */
class NewProfileWindows : public CacheSessionFixture
{
protected:
    // The steps build on each other: the session comes before the cache, the cache before the
    // registrations that take it, and the area before the opener that receives its address.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"CHANGELOG", "ADDRINSTANCE", "COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "SPECIALDATE",
                         "PROFILEMARKETING", "PROFMOREFIELD", "PROFILETRVLCAT", "ADDRESS", "PROFILE", "PROFMANDATORY"});
        // Rights are given in two places, on the session here and on the cached login below.
        grantEveryRecordRight(*m_session);
        // These two items are replaced by factories: the login with full rights instead of a plain
        // one, and a select-profile client that talks to the in-process server.
        m_cache = makeCache({
            {TKSCache::Item::MyLogin, [] { return TKSCache::made<TLoginSecurity>(agentWithEveryProfileRight()); }},
            {TKSCache::Item::SelectProfile,
             [] {
                 return TKSCache::made<TdmSelectProfileClient>(
                     CreateClientDM<TdmSelectProfileClient>(ProcessAppServerClient()));
             }},
        });
        // The profile tabs as the program registers them at its start.
        RegisterMarketingAndHistoryTabs(*m_cache);
        RegisterProfileTabs();
        RegisterRemarksTabs(*m_cache);
        RegisterCommunicationsTab(*m_cache);
        m_area.resize(1000, 700);
        m_area.show();
        // The opener receives a function rather than a finished context, so the pointers into the
        // cache are collected when the function is called and not during set-up.
        m_opener = std::make_unique<ProfileWindowOpener>([this] { return context(); }, &m_area, nullptr);
        ProfileOpener::SetInstance(m_opener.get());
    }

    // Takes things down from the user to the used: forms first, then the opener, then the cache
    // whose objects they were given, and the session last.
    void TearDown() override
    {
        // The QPointer is null if the form has already deleted itself after a save or a cancel,
        // and deleting null does nothing; a form left open by a failed test is destroyed here.
        delete m_quickEntry.data();
        m_opener.reset();
        // Lets events still queued by closing windows run while the cache they may refer to
        // exists.
        QApplication::processEvents();
        m_cache.reset();
        CacheSessionFixture::TearDown();
    }

    // Apart from the connection, the context holds bare addresses of objects owned by m_cache, so
    // neither it nor a form made from it may be used after the cache is reset.
    ProfileFormContext context() const
    {
        ProfileFormContext made;
        made.connection = m_factory->dmDBConnection();
        made.login = &m_cache->MyLogin();
        made.globalSettings = &m_cache->GlobalSettings();
        made.environment = &m_cache->KSPEnviron();
        return made;
    }

    /// File > New > a profile type: the quick entry as the main window and the profile manager open it.
    TfmProfQuickEntryDSP &openQuickEntry(const char *letter)
    {
        // The form becomes a window of m_area and is owned there; m_quickEntry only watches it.
        // The reference returned below is therefore good only until the form closes itself.
        m_quickEntry = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(
            context(), QLatin1String(letter), QuickEntrySources::fromCache(*m_cache), &m_area);
        m_quickEntry->InitializeNewRecord();
        // Filling in the defaults of a new record must not count as an edit by the user, so the
        // changed mark is cleared after InitializeNewRecord and before the form is shown.
        m_quickEntry->SetRecordChanged(false);
        m_quickEntry->show();
        m_quickEntry->SetInitialFocus();
        return *m_quickEntry;
    }

    /// Next and OK until the quick entry has saved; the window that then shows the new profile.
    TfmProfileDSP *save(TfmProfQuickEntryDSP &form)
    {
        // One button serves as both Next and OK. Two presses are the most that are needed; if the
        // first one already saves, SaveOccurred ends the loop and the button is not pressed again.
        auto *nextOk = form.findChild<QPushButton *>(QStringLiteral("btnNextOK"));
        for (int press = 0; press < 2 && !form.SaveOccurred(); ++press)
            QTest::mouseClick(nextOk, Qt::LeftButton);
        // The form does not return the window it opened, so it is looked up by type among the
        // area's windows. Null means that nothing opened, which the callers report with the
        // recorded messages.
        for (QMdiSubWindow *sub : m_area.subWindowList())
            if (auto *window = qobject_cast<TfmProfileDSP *>(sub->widget()))
                return window;
        return nullptr;
    }

    // Sends key events instead of setting the text, so the edit reacts as it does to a user, and
    // the keys add to text already there. The ASSERT leaves only this helper: the calling test is
    // marked failed but carries on.
    static void type(QWidget *form, const char *edit, const QString &text)
    {
        auto *line = form->findChild<QLineEdit *>(QLatin1String(edit));
        ASSERT_NE(line, nullptr) << edit;
        QTest::keyClicks(line, text);
    }

    // Holds what would have been shown to the user. The title test requires only that errors is
    // empty, while the stricter tests require that shown is empty too.
    RecordingMessagePresenter messages;
    // Declared before the opener that keeps its address, so it is destroyed after it.
    QMdiArea m_area;
    std::unique_ptr<ProfileWindowOpener> m_opener;
    QPointer<TfmProfQuickEntryDSP> m_quickEntry;
};

// Runs one quick entry per profile letter. An individual is titled last name/first name, the other
// types by the profile name alone.
TEST_F(NewProfileWindows, a_new_profile_opens_titled_with_its_name_and_type)
{
    struct Case
    {
        const char *letter;
        // Object name of the line edit that takes the name: individuals have a last name, the
        // others a profile name.
        const char *edit;
        const char *name;
        const char *title;
    };
    const Case cases[] = {
        {"I", "edLastName", "Brown", "Brown/Anna - LEISURE"},
        {"C", "edProfileName", "Acme Travel", "Acme Travel - CORPORATE"},
        {"V", "edProfileName", "Blue Lines", "Blue Lines - VENDOR"},
        {"A", "edProfileName", "Sam Agent", "Sam Agent - AGENT"},
        {"O", "edProfileName", "Misc Co", "Misc Co - OTHER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        TfmProfQuickEntryDSP &form = openQuickEntry(c.letter);
        type(&form, c.edit, QString::fromLatin1(c.name));
        // Typed for all five types, so each form must have this edit. It reaches the title only
        // for "I", as Brown/Anna; for "C" the title stays "Acme Travel - CORPORATE".
        type(&form, "edFirstName", QStringLiteral("Anna"));
        TfmProfileDSP *window = save(form);
        ASSERT_NE(window, nullptr) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.title));
        // Clears the changed mark so that closing has no edits to ask about, then closes the
        // window so that save in the next pass cannot find this one.
        window->SetRecordChanged(false);
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
}

TEST_F(NewProfileWindows, the_quick_entry_is_a_window_of_the_main_area_until_it_saves_or_is_cancelled)
{
    // Counts by widget type, because after a save the area also holds a profile window.
    const auto quickEntryWindows = [this] {
        int count = 0;
        for (QMdiSubWindow *sub : m_area.subWindowList())
            count += qobject_cast<TfmProfQuickEntryDSP *>(sub->widget()) ? 1 : 0;
        return count;
    };
    // Cancelling comes first, so both passes begin in an area without a profile window.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "cancelled");
        TfmProfQuickEntryDSP &form = openQuickEntry("I");
        EXPECT_NE(qobject_cast<QMdiSubWindow *>(form.parentWidget()), nullptr);
        EXPECT_EQ(quickEntryWindows(), 1);
        if (saved) {
            type(&form, "edLastName", QStringLiteral("Brown"));
            EXPECT_NE(save(form), nullptr);
        } else {
            QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        }
        // The form may finish closing only when its queued events run, so they are handled before
        // counting.
        QApplication::processEvents();
        EXPECT_EQ(quickEntryWindows(), 0);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
}

// The General section's primary agent searches the agency's agents and its branch lists the agency's
// branches, as the program opens the quick entry: the agent typed is found and saved with the client.
TEST_F(NewProfileWindows, the_quick_entry_finds_the_agencys_agents_and_lists_its_branches)
{
    // Removes a row left by a run that stopped before its own clean-up at the end, since the
    // insert below uses the same number.
    run(QStringLiteral("delete from BRANCH where BRANCHNO = 7"));
    run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (7, 'Harbour Office', 1, 1)"));

    // The agent has to exist as a saved profile before the second quick entry can search for it.
    TfmProfQuickEntryDSP &agentEntry = openQuickEntry("A");
    type(&agentEntry, "edProfileName", QStringLiteral("Sam Agent"));
    TfmProfileDSP *agentWindow = save(agentEntry);
    ASSERT_NE(agentWindow, nullptr) << messages.shown.join(u'|').toStdString();
    // Read before the window closes, as the window may be gone afterwards.
    const qint64 agentNo = agentWindow->RecordNo();
    agentWindow->close();
    QApplication::processEvents();

    TfmProfQuickEntryDSP &form = openQuickEntry("I");
    auto *branch = form.findChild<TIBBranchComboBox *>(QStringLiteral("cbBranch"));
    ASSERT_NE(branch, nullptr);
    // findText answers -1 for a missing entry, so any index from 0 up proves that the branch is
    // listed, in the form "[number] name".
    EXPECT_GE(branch->findText(QStringLiteral("[7] Harbour Office")), 0) << "the agency's branch list";
    auto *agent = form.findChild<TVLProfileEdit *>(QStringLiteral("cbPrimaryAgent"));
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->isVisibleTo(&form));
    // Typing and leaving the field with Tab starts the lookup. It may settle on a match at once or
    // open a list to choose from, and only a visible list needs the Return key.
    agent->setFocus();
    QTest::keyClicks(agent, QStringLiteral("Sam"));
    QTest::keyClick(agent, Qt::Key_Tab);
    if (agent->List() && agent->List()->isVisible())
        QTest::keyClick(agent->List(), Qt::Key_Return);
    EXPECT_EQ(agent->text(), QStringLiteral("Sam Agent"));
    EXPECT_EQ(agent->ProfileNo(), agentNo);
    type(&form, "edLastName", QStringLiteral("Brown"));
    TfmProfileDSP *window = save(form);
    ASSERT_NE(window, nullptr) << messages.shown.join(u'|').toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    // Checks the stored link as well as the control, so an agent that is displayed but not saved
    // with the client fails here.
    EXPECT_EQ(value(QStringLiteral("select PRIMARYAGENT_LINKNO from PROFILE where PROFILENO = %1").arg(window->RecordNo()))
                  .toLongLong(),
              agentNo);
    run(QStringLiteral("delete from BRANCH where BRANCHNO = 7"));
}

// A profile's remarks kind is rich text before any remarks are written; Apply reads the untyped remarks as empty.
TEST_F(NewProfileWindows, apply_saves_a_new_profile_whose_remarks_were_never_typed)
{
    TfmProfQuickEntryDSP &form = openQuickEntry("I");
    type(&form, "edLastName", QStringLiteral("Brown"));
    TfmProfileDSP *window = save(form);
    ASSERT_NE(window, nullptr) << messages.shown.join(u'|').toStdString();
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(window->TabFrame(ProfileTabType::ptGeneral));
    ASSERT_NE(general, nullptr);
    // Searched for inside the General frame rather than the whole window, so an edit of the same
    // name on another tab cannot be picked. The typing is also what makes Apply available.
    type(general, "edMiddleName", QStringLiteral("Jo"));
    auto *apply = window->findChild<QPushButton *>(QStringLiteral("btnApply"));
    ASSERT_TRUE(apply->isEnabled());

    QTest::mouseClick(apply, Qt::LeftButton);

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    // A successful Apply keeps the window open and clears its changed mark.
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_EQ(value(QStringLiteral("select MIDDLEINIT from PROFILE where PROFILENO = %1").arg(window->RecordNo()))
                  .toString(),
              QStringLiteral("Jo"));
}

// The bar holds more tabs than it shows: choosing one already in sight keeps every tab where it was.
TEST_F(NewProfileWindows, choosing_a_tab_in_sight_leaves_the_tab_bar_as_it_was)
{
    TfmProfQuickEntryDSP &form = openQuickEntry("I");
    type(&form, "edLastName", QStringLiteral("Brown"));
    TfmProfileDSP *window = save(form);
    ASSERT_NE(window, nullptr) << messages.shown.join(u'|').toStdString();
    // Maximized in the area, as windows open while the manager fills it.
    window->parentWidget()->showMaximized();
    // Tab positions are meaningful only after the maximized window has been laid out and shown, so
    // the rectangles are read after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTabBar *bar = window->Notebook()->tabBar();
    // The notebook's page is the widget around the frame, hence parentWidget; passing the frame
    // itself would give -1.
    const int firstShown = window->Notebook()->indexOf(window->TabFrame(ProfileTabType::ptGeneral)->parentWidget());
    // Steps back over hidden tabs at the end to the last one that takes up room in the bar.
    int lastTab = bar->count() - 1;
    while (lastTab > firstShown && !bar->isTabVisible(lastTab))
        --lastTab;
    // If this tab ended within the bar there would be nothing to scroll, and the checks below
    // would pass without proving anything.
    ASSERT_GT(bar->tabRect(lastTab).right(), bar->width()) << "the tabs fit the bar; nothing to scroll";
    int tried = 0;
    for (int i = firstShown + 1; i < lastTab; ++i) {
        const QRect rect = bar->tabRect(i);
        // Keeps to tabs that lie wholly in the left half of the bar. With a bar 900 wide, a tab
        // ending at 440 is tried and one ending at 460 is skipped.
        if (!bar->isTabVisible(i) || !bar->isTabEnabled(i) || rect.left() < 0 || rect.right() > bar->width() / 2)
            continue;
        SCOPED_TRACE(bar->tabText(i).toStdString());
        // Taken again for each tab just before the click. An equal left edge afterwards means that
        // the bar did not scroll.
        const int firstLeft = bar->tabRect(firstShown).left();
        QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(bar->currentIndex(), i);
        EXPECT_EQ(bar->tabRect(firstShown).left(), firstLeft);
        EXPECT_EQ(bar->tabRect(i).left(), rect.left());
        ++tried;
    }
    // Fails if the filter above skipped nearly all the tabs, so the loop cannot succeed by doing
    // nothing.
    EXPECT_GE(tried, 3);
}
