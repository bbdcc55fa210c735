/*
 * Tests the rights editor of a user login: who may change what, which menu entries it offers, what
 * it refuses and what it stores. The tests prepare a TLoginSecurity, load it through editorFor,
 * and then read the controls, the recorded messages or a login object, often after changing
 * controls as a user would. The round trip saves an editor into one login, its rows into data sets
 * in memory and those into a second login, whose editor must look the same. Several tests are
 * tables of cases, each case with its own login and editor.
 */
#include "features/security/ui/tfmusersecuritylevel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "ui/tvlprofileedit.h"
#include "ui/vlcombochecklist.h"

#include "securityeditorfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace {

using Access = TLoginSecurity::AccessKind;
using Kind = TLoginSecurity::ProfileKind;
using R = TLoginSecurity::Restriction;

const qint64 EditorAgency = 61;
// The rows saved under this key live in data sets in memory, so no such login has to exist in the
// database; saving and loading just have to use the same key.
const qint64 LoginKey = 7;

// Builds an open data set without rows that plays the part of a stored table. The field
// definitions must be set before createDataSet. Text fields get a size of 150, the other types 0.
std::unique_ptr<DataSet> emptyRows(std::initializer_list<std::pair<const char *, FieldType>> fields)
{
    auto rows = std::make_unique<DataSet>();
    FieldDefs defs;
    for (const auto &[name, type] : fields)
        defs.add(QLatin1String(name), type, type == ftString ? 150 : 0);
    rows->setFieldDefs(defs);
    rows->createDataSet();
    return rows;
}

/// Everything the editor shows, one line per control, to compare two editors.
QStringList stateOf(TfmUserSecurityLevel &editor)
{
    // The controls are read in a fixed order, so two lists can be compared line by line and a
    // difference points at its control.
    QStringList state;
    for (int i = 0; i < int(R::Count); ++i) {
        // RestrictionBox can give null, so a restriction without a box is left out of the state.
        if (QCheckBox *box = editor.RestrictionBox(R(i)))
            state << box->objectName() + (box->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    state << QStringLiteral("view own activities %1 using %2")
                 .arg(editor.chViewOwnActivities()->isChecked())
                 .arg(editor.cbViewOwnActType()->currentText());
    // Walks all levels of the tree, and the iterator gives null at the end. The number is the
    // check state: 0 unchecked, 1 partially checked, 2 checked.
    for (QTreeWidgetItemIterator it(editor.tvMenu()); *it; ++it)
        state << (*it)->text(0) + u' ' + QString::number(int((*it)->checkState(0)));
    for (int i = 0; i < int(Access::Count); ++i)
        state << QStringLiteral("access %1: %2").arg(i).arg(editor.AccessList(Access(i))->currentIndex());
    for (int i = 0; i < int(Kind::Count); ++i)
        state << QStringLiteral("tabs %1: %2").arg(i).arg(editor.TabList(Kind(i))->text());
    for (int row = 0; row < editor.chAccAdlBranches()->count(); ++row)
        state << editor.chAccAdlBranches()->item(row)->text() + u' '
                     + QString::number(int(editor.chAccAdlBranches()->item(row)->checkState()));
    state << QStringLiteral("limit %1").arg(editor.chLimitBranches()->isChecked());
    for (int row = 0; row < editor.lvAgents()->count(); ++row)
        state << QStringLiteral("agent ") + editor.lvAgents()->item(row)->text();
    return state;
}

/// Adds an agent profile through the search edit, as if it had been chosen in its list.
void addAgent(TfmUserSecurityLevel &editor, const QString &name, qint64 profileNo)
{
    // The name and number have to be in the search edit before the click, since Add takes the
    // agent from there. Going through the button also runs the check for agents already listed.
    editor.edtAgentSearch()->SetProfileNameAndNo(name, profileNo);
    editor.btnAgentAdd()->click();
}

} // namespace

class TfmSecurityLevelTest : public SecurityEditorFixture
{
protected:
    void SetUp() override
    {
        SecurityEditorFixture::SetUp();
        openAgency(EditorAgency);
    }

    /// An editor of the user editor kind, loaded with `login`.
    std::unique_ptr<TfmUserSecurityLevel> editorFor(TLoginSecurity &login, SecurityFormSources sources = sysdbaSources())
    {
        // The form is initialized with the login before the rights are loaded into it. The sources
        // arrive by value, so a test can alter its own copy for a single editor.
        auto editor = std::make_unique<TfmUserSecurityLevel>(MainMenuTree(), std::move(sources));
        editor->InitializeSecurityForm(login);
        editor->LoadFromSecurity(login);
        return editor;
    }

    /// Takes the editor's rights back and through the stored rows into a second login object.
    void roundTrip(TfmUserSecurityLevel &editor, TLoginSecurity &first, TLoginSecurity &second)
    {
        // The agent list is saved by a call of its own; without it the second login would come
        // back without agents.
        editor.SaveToSecurity(first);
        editor.SaveAgentRightsToSecurity(first);
        // Each row holds the owner, two field numbers and an integer. Everything but the agents
        // has to pass through these rows.
        auto items = emptyRows({{"USERPROFILE_LINKNO", ftLargeint},
                                {"FIELDNO1", ftInteger},
                                {"FIELDNO2", ftInteger},
                                {"FIELDINTVALUE", ftInteger}});
        first.SaveFlagsToUserTable(LoginKey, *items);
        auto agents = emptyRows({{"USERPROFILE_LINKNO", ftLargeint}, {"PROFILE_LINKNO", ftLargeint}, {"NAME", ftString}});
        first.SaveToUserAgentsTable(LoginKey, *agents);
        // The second login gets the same name and menu names as the first before loading. Beyond
        // that it knows only what the rows contain.
        prepareLogin(second, first.LoginName());
        second.LoadFlagsFromUserTable(LoginKey, *items);
        second.LoadFromUserAgentsTable(LoginKey, *agents);
    }
};

TEST_F(TfmSecurityLevelTest, OnlySysdbaEditingAnotherLoginCanChangeAnything)
{
    struct Case
    {
        const char *name;
        const char *myLogin;
        const char *editedLogin;
        bool editable;
    };
    // Two conditions have to hold: the session is SYSDBA, and the edited login is not. The second
    // case breaks the latter, the last two break the former.
    const Case cases[] = {
        {"SYSDBA edits another login", "SYSDBA", "CLERK", true},
        {"SYSDBA edits itself", "SYSDBA", "SYSDBA", false},
        {"an administrator edits another login", "BOSS", "CLERK", false},
        {"a login edits itself", "CLERK", "CLERK", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        prepareLogin(login, QLatin1String(c.editedLogin));
        SecurityFormSources sources = sysdbaSources();
        sources.myLoginName = QLatin1String(c.myLogin);
        auto editor = editorFor(login, sources);
        editor->show();
        // One control of each kind is checked for following the mode. The credit-limit box can be
        // enabled here only because sysdbaSources turns prompting on.
        EXPECT_EQ(editor->ReadOnlyMode(), !c.editable);
        EXPECT_EQ(editor->btnOK()->isEnabled(), c.editable);
        EXPECT_EQ(editor->AccessList(Access::ResCard)->isEnabled(), c.editable);
        EXPECT_EQ(editor->RestrictionBox(R::DisableDashboard)->isEnabled(), c.editable);
        EXPECT_EQ(editor->RestrictionBox(R::AllowInvoiceExceedClientCreditLimit)->isEnabled(), c.editable);
        EXPECT_EQ(editor->TabList(Kind::Agent)->isEnabled(), c.editable);
        EXPECT_EQ(editor->chAccAdlBranches()->isEnabled(), c.editable);
        EXPECT_EQ(editor->btnAgentAdd()->isEnabled(), c.editable);
        // The tree stays readable, but its boxes cannot change; SYSDBA's own tree is empty.
        EXPECT_EQ(editor->tvMenu()->isEnabled(), true);
        if (QLatin1String(c.editedLogin) == QLatin1String("SYSDBA")) {
            EXPECT_EQ(editor->tvMenu()->topLevelItemCount(), 0);
        } else {
            ASSERT_NE(editor->MenuNodeOf(QStringLiteral("Export1")), nullptr);
            // The tree itself stays enabled, so the lock sits on the items: without this flag a
            // click cannot change an item's box.
            EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("Export1"))->flags().testFlag(Qt::ItemIsUserCheckable),
                      c.editable);
        }
    }
}

TEST_F(TfmSecurityLevelTest, TheMenuTreeLeavesOutTheRightsCommandsAndTheMenusWithoutRights)
{
    struct Case
    {
        const char *name;
        TCountryCodeType country;
        bool travelTypesShown;
        bool pccListSet;
    };
    const Case cases[] = {
        {"standard", TCountryCodeType::Ver_US, true, false},
        {"travel types hidden, PCC list set", TCountryCodeType::Ver_US, false, true},
        {"Ver_LAD", TCountryCodeType::Ver_LAD, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        prepareLogin(login, QStringLiteral("CLERK"));
        SecurityFormSources sources = sysdbaSources();
        sources.countryCode = c.country;
        sources.gdsProfilePccsSet = c.pccListSet;
        // Only TravelTypes1 is ever reported hidden. The lambda refers to c, so neither it nor the
        // editor may outlive this pass of the loop.
        sources.menuItemVisible = [&](const QString &name) { return name != u"TravelTypes1" || c.travelTypesShown; };
        auto editor = editorFor(login, sources);
        // The top menus are the same in all three cases; the differences between the cases lie
        // below them.
        QStringList tops;
        for (int i = 0; i < editor->tvMenu()->topLevelItemCount(); ++i)
            tops << editor->tvMenu()->topLevelItem(i)->text(0);
        EXPECT_EQ(tops, QStringList({"File", "Reports", "Merge To", "Workstation Defaults", "Global Defaults",
                                     "Utilities"}));
        for (const char *leftOut : {"Exit1", "N1", "UserList1", "UserGroupList1", "UserLogins1",
                                    "CreditCardEncryptionKey1", "LumerraCustomizePublications1", "PurgeCreditCards1"})
            EXPECT_EQ(editor->MenuNodeOf(QLatin1String(leftOut)), nullptr) << leftOut;
        ASSERT_NE(editor->MenuNodeOf(QStringLiteral("GeneralSetup1")), nullptr);
        EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("GeneralSetup1"))->text(0), QStringLiteral("General Setup"));
        // Comparing the presence with the flag tests both directions: the entry is there when its
        // source allows it and missing when it does not.
        EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("TravelTypes1")) != nullptr, c.travelTypesShown);
        EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("miTeskarProfiles")) != nullptr, c.pccListSet);
        const bool lad = c.country == TCountryCodeType::Ver_LAD;
        EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("Inventory1")) == nullptr, lad);
        EXPECT_EQ(editor->MenuNodeOf(QStringLiteral("InventoryReports1")) == nullptr, lad);
        // In this country the inventory reports are stored disabled whatever the tree shows.
        editor->SaveToSecurity(login);
        // A node that is missing cannot be unchecked, so SaveToSecurity has to add this name
        // itself. In the other two cases it must stay out of the list.
        EXPECT_EQ(login.DisabledMenuItemNames().contains(QStringLiteral("INVENTORYREPORTS1")), lad);
    }
}

TEST_F(TfmSecurityLevelTest, WhatTheEditorShowsComesBackThroughTheStoredRows)
{
    // change works on the controls, while check gets the login read back from the rows, not the
    // one the editor saved into.
    struct Case
    {
        const char *name;
        std::function<void(TfmUserSecurityLevel &)> change;
        std::function<void(const TLoginSecurity &)> check;
    };
    const Case cases[] = {
        {"a whole top node", [](TfmUserSecurityLevel &e) {
             // Unchecking the top node takes along everything below it, so ten names are expected:
             // MERGETO1 and the nine under it.
             e.MenuNodeOf(QStringLiteral("MergeTo1"))->setCheckState(0, Qt::Unchecked);
         },
         [](const TLoginSecurity &l) {
             EXPECT_EQ(l.DisabledMenuItemNames(),
                       QStringList({"MERGETO1", "MERGETOLABELS1", "MERGETODOCUMENTTEMPLATES1", "MERGETOPNR1",
                                    "MERGETOEMAIL2", "FILE2", "REMINDER2", "NOTE2", "MAILER2", "SUBMITFILE1"}));
         }},
        {"one child only", [](TfmUserSecurityLevel &e) {
             // The parent becomes partially checked, and that does not count as disabled: EXPORT1
             // alone is stored, while FILE1 stays allowed.
             e.MenuNodeOf(QStringLiteral("Export1"))->setCheckState(0, Qt::Unchecked);
             EXPECT_EQ(e.MenuNodeOf(QStringLiteral("File1"))->checkState(0), Qt::PartiallyChecked);
         },
         [](const TLoginSecurity &l) { EXPECT_EQ(l.DisabledMenuItemNames(), QStringList({"EXPORT1"})); }},
        {"access lists", [](TfmUserSecurityLevel &e) {
             // The index runs 0, 1, 2, 0 and so on, so all three levels occur. The check shows
             // their meaning: 0 is read, 1 adds write, 2 adds delete.
             for (int i = 0; i < int(Access::Count); ++i)
                 e.AccessList(Access(i))->setCurrentIndex(i % 3);
         },
         [](const TLoginSecurity &l) {
             EXPECT_EQ(l.Access(Access::IndProf), TSecAccessTypes(TSecAccessType::atRead));
             EXPECT_EQ(l.Access(Access::ComProf), TSecAccessType::atRead | TSecAccessType::atWrite);
             EXPECT_EQ(l.Access(Access::VenProf),
                       TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
         }},
        {"tab lists", [](TfmUserSecurityLevel &e) {
             e.TabList(Kind::Individual)->SetChecked(1, false); // Communications
             // Clears the whole list before checking one tab, so the expected set has exactly one
             // member.
             e.TabList(Kind::Agent)->SetAllChecked(false);
             e.TabList(Kind::Agent)->SetChecked(0, true); // General Info
         },
         [](const TLoginSecurity &l) {
             // Starts from the default set and takes out the tab unchecked above. The expected set
             // is without ptLumrSeg too, although this case does not uncheck it.
             ProfileTabTypes individual = DefaultIndividualProfileTabs;
             individual.remove(ProfileTabType::ptCommunications);
             individual.remove(ProfileTabType::ptLumrSeg);
             EXPECT_EQ(l.IndProfTabs(), individual);
             EXPECT_EQ(ProfileTabsToStored(l.IndProfTabs()), ProfileTabsToStored(individual));
             EXPECT_EQ(l.AgtProfTabs(), ProfileTabTypes({ProfileTabType::ptGeneral}));
         }},
        {"branches", [](TfmUserSecurityLevel &e) {
             // Row 1 is South, whose number is 2, so "2" is stored: the branch number as text, not
             // the row. Checking a branch also turns the limit on by itself.
             e.chAccAdlBranches()->item(1)->setCheckState(Qt::Checked);
             EXPECT_TRUE(e.chLimitBranches()->isChecked());
         },
         [](const TLoginSecurity &l) {
             EXPECT_EQ(l.BranchesAllowed(), QStringList({"2"}));
             EXPECT_TRUE(l.UseBranchRestrictions());
         }},
        {"view own activities by primary agent", [](TfmUserSecurityLevel &e) {
             // Two controls make up one stored value: the box with primary agent chosen gives 2,
             // and the box alone, as in the next case, gives 1 for the login name.
             e.chViewOwnActivities()->setChecked(true);
             e.cbViewOwnActType()->setCurrentText(TfmSecurityLevel::ProfilePrimaryAgentText());
         },
         [](const TLoginSecurity &l) { EXPECT_EQ(l.ViewOwnActivitiesOnly(), 2); }},
        {"view own activities by login name", [](TfmUserSecurityLevel &e) { e.chViewOwnActivities()->setChecked(true); },
         [](const TLoginSecurity &l) { EXPECT_EQ(l.ViewOwnActivitiesOnly(), 1); }},
        {"every restriction reversed", [](TfmUserSecurityLevel &e) {
             // Flips the boxes instead of checking them, so one that starts checked is tested as
             // well.
             for (int i = 0; i < int(R::Count); ++i) {
                 if (QCheckBox *box = e.RestrictionBox(R(i)))
                     box->setChecked(!box->isChecked());
             }
         },
         [](const TLoginSecurity &l) {
             EXPECT_TRUE(l.DisableDashboard());
             EXPECT_TRUE(l.MaskCreditCardNos());
             EXPECT_TRUE(l.AllowInvoiceExceedClientCreditLimit());
             EXPECT_TRUE(l.ViewOwnProfilesOnly());
             // The one inverted box: checked means the ability is taken away.
             EXPECT_FALSE(l.AbilityViewInvoiceInMSWord());
         }},
        {"agents", [](TfmUserSecurityLevel &e) {
             e.RestrictionBox(R::ViewOwnProfilesOnly)->setChecked(true);
             // The agents are added with Wells first, but the login returns them sorted by name,
             // so Adams with 901 leads.
             addAgent(e, QStringLiteral("Wells, Tom"), 902);
             addAgent(e, QStringLiteral("Adams, Ann"), 901);
         },
         [](const TLoginSecurity &l) {
             EXPECT_EQ(l.AgentsAllowed(), (QList<TLoginSecurity::AllowedAgent>{{QStringLiteral("Adams, Ann"), 901},
                                                                               {QStringLiteral("Wells, Tom"), 902}}));
         }},
    };
    RecordingMessagePresenter messages; // answers the card warning with OK
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity first;
        prepareLogin(first, QStringLiteral("CLERK"));
        first.SetNewUser();
        auto editor = editorFor(first);
        c.change(*editor);
        EXPECT_TRUE(editor->ChangedSettings());
        // Taken before saving, so it records the editor as the user left it.
        const QStringList shown = stateOf(*editor);
        TLoginSecurity second;
        roundTrip(*editor, first, second);
        c.check(second);
        auto reloaded = editorFor(second);
        // check looks at a few values only. This comparison covers the whole editor and also finds
        // a right that was stored but is not shown again.
        EXPECT_EQ(stateOf(*reloaded), shown);
    }
}

TEST_F(TfmSecurityLevelTest, WithoutCreditLimitPromptingTheCreditBoxesAreOffDisabledAndSavedFalse)
{
    TLoginSecurity login;
    prepareLogin(login, QStringLiteral("CLERK"));
    // Both flags start as true, so the unchecked boxes below are due to the missing prompting and
    // not to the login.
    login.SetFlag(R::DisableViewClientCreditLimitBalance, true);
    login.SetFlag(R::AllowInvoiceExceedClientCreditLimit, true);
    SecurityFormSources sources = sysdbaSources();
    sources.creditLimitPrompting = false;
    auto editor = editorFor(login, sources);
    editor->show();
    for (R which : {R::DisableViewClientCreditLimitBalance, R::AllowInvoiceExceedClientCreditLimit}) {
        EXPECT_FALSE(editor->RestrictionBox(which)->isChecked());
        EXPECT_FALSE(editor->RestrictionBox(which)->isEnabled());
    }
    // Saving writes the cleared boxes over the true flags, so opening and saving an editor without
    // prompting drops both settings.
    editor->SaveToSecurity(login);
    EXPECT_FALSE(login.DisableViewClientCreditLimitBalance());
    EXPECT_FALSE(login.AllowInvoiceExceedClientCreditLimit());
}

TEST_F(TfmSecurityLevelTest, CanAcceptSettingsRefusesWithTheProgramsTexts)
{
    const QString branchText = QStringLiteral("Please select which branches to limit user. Or uncheck limit branches.");
    const QString primaryAgentText = QStringLiteral(
        "You must change the View Own Activities Only option to use Profile Primary Agent on the Other Restrictions "
        "tab in order to use the Agent Rights feature.");
    const QString viewOwnText = QStringLiteral(
        "You must check at least one of these options on the Other Restrictions tab in order to use the Agent Rights "
        "feature: \n\nView Own Profiles Only\nView Own Res Cards Only\nView Own Activities Only Using: Profile Primary "
        "Agent");
    struct Case
    {
        const char *name;
        std::function<void(TfmUserSecurityLevel &)> change;
        QString expected; // empty: accepted
    };
    const Case cases[] = {
        {"nothing changed", [](TfmUserSecurityLevel &) {}, {}},
        {"limit without a branch", [](TfmUserSecurityLevel &e) { e.chLimitBranches()->setChecked(true); }, branchText},
        {"limit with a branch",
         [](TfmUserSecurityLevel &e) { e.chAccAdlBranches()->item(0)->setCheckState(Qt::Checked); }, {}},
        {"agents with activities by login name",
         [](TfmUserSecurityLevel &e) {
             // The box is checked while "Using:" still offers the login name. Adding the agent
             // afterwards takes that choice away, yet the editor still refuses until Profile
             // Primary Agent is chosen.
             e.chViewOwnActivities()->setChecked(true);
             addAgent(e, QStringLiteral("Adams, Ann"), 901);
         },
         primaryAgentText},
        {"agents without a view-own restriction",
         [](TfmUserSecurityLevel &e) { addAgent(e, QStringLiteral("Adams, Ann"), 901); }, viewOwnText},
        {"agents with own res cards only",
         [](TfmUserSecurityLevel &e) {
             // One view-own restriction is enough for the Agent Rights feature; the other two can
             // stay off.
             e.RestrictionBox(R::ViewOwnResCardsOnly)->setChecked(true);
             addAgent(e, QStringLiteral("Adams, Ann"), 901);
         },
         {}},
        {"agents with activities by primary agent",
         [](TfmUserSecurityLevel &e) {
             // Here primary agent is chosen explicitly after the agent was added, which meets the
             // rule that the case by login name breaks.
             addAgent(e, QStringLiteral("Adams, Ann"), 901);
             e.chViewOwnActivities()->setChecked(true);
             e.cbViewOwnActType()->setCurrentText(TfmSecurityLevel::ProfilePrimaryAgentText());
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        TLoginSecurity login;
        prepareLogin(login, QStringLiteral("CLERK"));
        auto editor = editorFor(login);
        c.change(*editor);
        EXPECT_EQ(editor->CanAcceptSettings(), c.expected.isEmpty());
        EXPECT_EQ(messages.informations, c.expected.isEmpty() ? QStringList() : QStringList({c.expected}));
        // A refusal over branches also brings their tab to the front, where the choice has to be
        // made.
        if (c.expected == branchText) {
            EXPECT_EQ(editor->pcSecurity()->tabText(editor->pcSecurity()->currentIndex()), QStringLiteral("Branch Rights"));
        }
    }
}

TEST_F(TfmSecurityLevelTest, TheAgentListAddsRemovesAndSelectsAllByItsRules)
{
    RecordingMessagePresenter messages;
    TLoginSecurity login;
    prepareLogin(login, QStringLiteral("CLERK"));
    auto editor = editorFor(login);
    QListWidget &agents = *editor->lvAgents();
    const auto names = [&] {
        QStringList list;
        for (int row = 0; row < agents.count(); ++row)
            list << agents.item(row)->text();
        return list;
    };
    // With no agents, "Using:" offers the login name; once agents are listed it is gone.
    EXPECT_GE(editor->cbViewOwnActType()->findText(TfmSecurityLevel::ActivityLoginNameText()), 0);
    // The agents arrive in reverse of the expected order. Two names that differ only in case are
    // separate agents with their own numbers, and the one with the capital comes first.
    addAgent(*editor, QStringLiteral("wells, Tom"), 903);
    addAgent(*editor, QStringLiteral("Wells, Tom"), 902);
    addAgent(*editor, QStringLiteral("Adams, Ann"), 901);
    EXPECT_EQ(names(), QStringList({"Adams, Ann", "Wells, Tom", "wells, Tom"}));
    EXPECT_EQ(editor->cbViewOwnActType()->findText(TfmSecurityLevel::ActivityLoginNameText()), -1);
    // The same name and number again: the editor reports it and leaves the list as it was.
    addAgent(*editor, QStringLiteral("Adams, Ann"), 901);
    EXPECT_EQ(messages.informations, QStringList({"Adams, Ann already exists in list."}));
    EXPECT_TRUE(editor->AgentRightsChanged());

    // One button has two roles. The first click starts edit mode and shows Select All; the next
    // removes the checked agents and ends the mode.
    EXPECT_EQ(editor->btnAgentEdit()->text(), QStringLiteral("Edit List"));
    // isHidden is used because this editor is never shown, so isVisible would be false for its
    // children in either mode.
    EXPECT_TRUE(editor->chSelectAll()->isHidden());
    editor->btnAgentEdit()->click();
    EXPECT_EQ(editor->btnAgentEdit()->text(), QStringLiteral("Remove Selected"));
    EXPECT_FALSE(editor->chSelectAll()->isHidden());
    editor->chSelectAll()->setChecked(true);
    for (int row = 0; row < agents.count(); ++row)
        EXPECT_EQ(agents.item(row)->checkState(), Qt::Checked);
    // Select All follows the rows: one unchecked row clears it without unchecking the others, so
    // checking that row again is enough to set it.
    agents.item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(editor->chSelectAll()->isChecked());
    agents.item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(editor->chSelectAll()->isChecked());
    // Rows 0 and 2 stay checked, so "Adams, Ann" and "wells, Tom" are removed and row 1, "Wells,
    // Tom", remains.
    agents.item(1)->setCheckState(Qt::Unchecked);
    editor->btnAgentEdit()->click();
    EXPECT_EQ(names(), QStringList({"Wells, Tom"}));
    EXPECT_EQ(editor->btnAgentEdit()->text(), QStringLiteral("Edit List"));
    EXPECT_TRUE(editor->chSelectAll()->isHidden());
    // Removes the last agent as well. Removal has to update the "Using:" list just as adding does,
    // since the login name is offered again once no agent is left.
    editor->btnAgentEdit()->click();
    editor->chSelectAll()->setChecked(true);
    editor->btnAgentEdit()->click();
    EXPECT_EQ(agents.count(), 0);
    EXPECT_GE(editor->cbViewOwnActType()->findText(TfmSecurityLevel::ActivityLoginNameText()), 0);
}

TEST_F(TfmSecurityLevelTest, UncheckingTheBranchLimitAsksAndTheCardBoxWarns)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        RecordingMessagePresenter messages;
        // This one answer serves both questions asked below, the branch question and the card
        // warning.
        messages.answer = yes ? QMessageBox::Yes : QMessageBox::No;
        TLoginSecurity login;
        prepareLogin(login, QStringLiteral("CLERK"));
        // Branch "1" is North, shown in row 0. The switch is set along with the list, so the
        // editor opens with a limit in force.
        login.SetBranchesAllowed({QStringLiteral("1")});
        login.SetUseBranchRestrictions(true);
        auto editor = editorFor(login);
        EXPECT_EQ(editor->chAccAdlBranches()->item(0)->checkState(), Qt::Checked);
        // With Yes the limit goes and row 0 is unchecked; with No the box is checked again and row
        // 0 keeps its check. Either way just one question is asked, so putting the box back must
        // not ask again.
        editor->chLimitBranches()->setChecked(false);
        EXPECT_EQ(messages.questions, QStringList({"Uncheck all selected Branches?"}));
        EXPECT_EQ(editor->chLimitBranches()->isChecked(), !yes);
        EXPECT_EQ(editor->chAccAdlBranches()->item(0)->checkState(), yes ? Qt::Unchecked : Qt::Checked);

        editor->RestrictionBox(R::MaskCreditCardNos)->setChecked(true);
        // value(1) gives an empty text if no second question was asked, so the comparison fails
        // instead of reading past the end of the list.
        EXPECT_EQ(messages.questions.value(1),
                  QStringLiteral("By checking \"Disable ability to view full Credit Card Numbers\"  for this User, "
                                 "Credit entries will not be included in Merge to PNR and Tide Wire, since the full "
                                 "Credit Number must result at the end of these features."));
        EXPECT_EQ(editor->RestrictionBox(R::MaskCreditCardNos)->isChecked(), yes);
        EXPECT_EQ(editor->RestrictionBox(R::MaskCreditCardNos)->text(),
                  QStringLiteral("Disable ablity to view full Credit Card Numbers"));
    }
}

// Not a check: pictures of the two busiest tabs for a person to look at.
TEST_F(TfmSecurityLevelTest, SavesScreenshotsOfTheMenuAndRestrictionTabs)
{
    TLoginSecurity login;
    prepareLogin(login, QStringLiteral("CLERK"));
    login.SetNewUser();
    auto editor = editorFor(login);
    // Puts a partially checked File menu into the picture.
    editor->MenuNodeOf(QStringLiteral("Export1"))->setCheckState(0, Qt::Unchecked);
    editor->resize(900, 620);
    editor->show();
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &[tab, file] : {std::pair{"Menu Options", "security-menu-options.png"},
                                    std::pair{"Other Restrictions", "security-other-restrictions.png"}}) {
        // The tab is found by its caption, so the test does not depend on the tab order. It has to
        // be selected before grab(), which draws the editor as it stands.
        for (int i = 0; i < editor->pcSecurity()->count(); ++i) {
            if (editor->pcSecurity()->tabText(i) == QLatin1String(tab))
                editor->pcSecurity()->setCurrentIndex(i);
        }
        const QString path = folder + u'/' + QLatin1String(file);
        ASSERT_TRUE(editor->grab().save(path));
        std::cout << "screenshot: " << path.toStdString() << '\n';
    }
}
