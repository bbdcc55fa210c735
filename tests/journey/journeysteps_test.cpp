#include "journey.h"
#include "agentsday.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace journey;


// A new user's first start, as the README tells it: the program makes its database, the administrator
// logs in with the initial password and chooses a new one.
TEST_F(Journey, first_start)
{
    useHome(true);
    Messages messages;
    Program program;
    // A password shorter than the agency allows is refused with the rule; then the chosen one is taken.
    QMainWindow &main = program.logIn(AdminLogin, ReadmePassword, QStringList{QStringLiteral("ab1"), AdminPassword});
    screenshot(&main, QStringLiteral("01_first_start"));

    // The new-password dialog says why it came, and once refused, what the agency asks of a password.
    ASSERT_EQ(program.newPasswordTexts().size(), 2) << "the first login asks for a new password, twice";
    EXPECT_TRUE(program.newPasswordTexts().at(0).join(u' ').contains(QStringLiteral("must choose a new password")))
        << program.newPasswordTexts().at(0).join(u' ').toStdString();
    EXPECT_TRUE(program.newPasswordTexts().at(1).join(u' ').contains(QStringLiteral("7 characters")))
        << program.newPasswordTexts().at(1).join(u' ').toStdString();
    EXPECT_EQ(messages.seen(), QStringList{QStringLiteral("Password Not Long Enough\nA password needs at least 7 characters.")});
    messages.clear();
    // The window fills the screen it opens on, and a database made a minute ago is not warned of a backup.
    const QRect screen = main.screen()->availableGeometry();
    EXPECT_TRUE(main.isMaximized() || screen.contains(main.frameGeometry()))
        << "the main window fits the screen; it is " << main.frameGeometry().width() << "x"
        << main.frameGeometry().height();
    for (const QString &text : messages.seen())
        ADD_FAILURE() << "A message at the first login: " << text.toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from USERPROFILE where LOGINNAME = 'ADMIN' and PSWDLASTMOD is not null")).toInt(), 1);
}

// The quick entry marks what the agency requires and refuses to go on without it; a name longer than its
// column stops at the column's size as it is typed.
TEST_F(Journey, quick_entry_refuses_what_is_missing_or_wrong)
{
    Day day;
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *marker = child<QWidget>(entry, QStringLiteral("lbManProfLastName"));
    ASSERT_NE(marker, nullptr) << "the last name is marked as required";
    EXPECT_TRUE(marker->isVisibleTo(entry));

    click(button(entry, QStringLiteral("Next")));
    EXPECT_EQ(day.messages.seen(),
              QStringList{QStringLiteral("Please complete missing required and/or recommended fields before continuing.")});
    EXPECT_NE(button(entry, QStringLiteral("Next")), nullptr) << "the quick entry stays on its first page";
    screenshot(entry->window(), QStringLiteral("02_quick_entry_refused"));

    QLineEdit *lastName = child<QLineEdit>(entry, QStringLiteral("edLastName"));
    typeInto(lastName, QString(200, u'W'));
    EXPECT_EQ(lastName->text().size(), 50) << "typing stops at the size of the profile's last name";

    day.messages.answerWith(QStringLiteral("Save"), QMessageBox::No);
    click(button(entry, QStringLiteral("Cancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfQuickEntryDSP")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE where PROFILETYPE_LINKCODE = 'I'")).toInt(), 0)
        << "nothing was saved";
}

// File > New > Leisure Profile: the client's name, address, phone and e-mail, then the primary traveler; OK saves
// the profile and opens it.
TEST_F(Journey, quick_entry_of_a_leisure_client)
{
    Day day;
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(entry, QStringLiteral("edLastName")), Client.lastName);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edFirstName")), Client.firstName);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edAddress1")), Client.address);
    typeInto(child<QComboBox>(entry, QStringLiteral("cbCity"))->lineEdit(), Client.city);
    typeInto(child<QComboBox>(entry, QStringLiteral("cbState"))->lineEdit(), Client.state);
    typeInto(child<QComboBox>(entry, QStringLiteral("cbZip"))->lineEdit(), Client.zip);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edACPhone")), Client.areaCode);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edNumberPhone")), Client.phone);
    screenshot(entry->window(), QStringLiteral("03_quick_entry_general"));
    click(button(entry, QStringLiteral("Next")));

    // The primary traveler starts as the client; the agent checks the names.
    QLineEdit *travelerFirst = child<QLineEdit>(entry, QStringLiteral("edTravFirstName"));
    QLineEdit *travelerLast = child<QLineEdit>(entry, QStringLiteral("edTravLastName"));
    ASSERT_NE(travelerFirst, nullptr);
    if (travelerFirst->text().isEmpty())
        typeInto(travelerFirst, Client.firstName);
    if (travelerLast->text().isEmpty())
        typeInto(travelerLast, Client.lastName);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edTravEmail")), Client.email);
    screenshot(entry->window(), QStringLiteral("03_quick_entry_traveler"));
    click(button(entry, QStringLiteral("OK")));

    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    screenshot(profile->window(), QStringLiteral("03_profile_window"));
    EXPECT_TRUE(profile->window()->windowTitle().contains(Client.lastName)) << profile->window()->windowTitle().toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());

    const QList<QVariantList> saved =
        rows(QStringLiteral("select PROFILENO, PROFILETYPE_LINKCODE, FIRSTNAME, NAME from PROFILE where LASTNAME = :LAST"),
             {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_EQ(saved.size(), 1) << "one profile of the client";
    const qint64 profileNo = saved.first().at(0).toLongLong();
    EXPECT_EQ(saved.first().at(1).toString(), QStringLiteral("I"));
    EXPECT_EQ(saved.first().at(2).toString(), Client.firstName);
    EXPECT_EQ(saved.first().at(3).toString(), Client.lastName + u'/' + Client.firstName) << "the name every list shows";
    EXPECT_EQ(value(QStringLiteral("select ADDRESS1 || '|' || CITY || '|' || STATE || '|' || ZIP from ADDRESS "
                                   "where PROFILE_LINKNO = :NO"),
                    {{QStringLiteral("NO"), profileNo}})
                  .toString(),
              QStringList({Client.address, Client.city, Client.state, Client.zip}).join(u'|'));
    EXPECT_EQ(value(QStringLiteral("select COMMVALUE from COMMUNICATION where PROFILE_LINKNO = :NO and COMMTYPE_LINKNO = 2"),
                    {{QStringLiteral("NO"), profileNo}})
                  .toString(),
              QStringLiteral("+ (%1) %2").arg(Client.areaCode, Client.phone));
    EXPECT_EQ(value(QStringLiteral("select c.COMMVALUE from COMMUNICATION c join PROFILEPASSENGER pp on "
                                   "pp.PASSENGER_LINKNO = c.PASSENGER_LINKNO where pp.PROFILE_LINKNO = :NO and "
                                   "c.COMMTYPE_LINKNO = 3"),
                    {{QStringLiteral("NO"), profileNo}})
                  .toString(),
              Client.email)
        << "the traveler's e-mail";
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILEPASSENGER pp join PASSENGER p on p.PASSENGERNO = "
                                   "pp.PASSENGER_LINKNO where pp.PROFILE_LINKNO = :NO and pp.ISPRIMARY = 'Y' and "
                                   "p.LASTNAME = :LAST"),
                    {{QStringLiteral("NO"), profileNo}, {QStringLiteral("LAST"), Client.lastName}})
                  .toInt(),
              1)
        << "the primary traveler";
}

namespace {

// Utilities > User Logins > User List, Add: a login with its name, password, rights and authorization.
void addLogin(QMainWindow &main, const QString &login, const QString &name, const QString &password,
              const QString &securityLevel, const QString &authorization, const QString &screen)
{
    whenDialog(QStringLiteral("fmUserAdmin"), [=](QWidget *users) {
        whenDialog(QStringLiteral("fmUserSettings"), [=](QWidget *editor) {
            typeInto(child<QLineEdit>(editor, QStringLiteral("edLoginName")), login.toLower());
            typeInto(child<QLineEdit>(editor, QStringLiteral("edUserName")), name);
            typeInto(child<QLineEdit>(editor, QStringLiteral("edPassword")), password);
            typeInto(child<QLineEdit>(editor, QStringLiteral("edVerifyPassword")), password);
            chooseItem(child<QComboBox>(editor, QStringLiteral("cbSecurityLevel")), securityLevel);
            chooseItem(child<QComboBox>(editor, QStringLiteral("cbAuth")), authorization);
            screenshot(editor, screen);
            click(child<QAbstractButton>(editor, QStringLiteral("btnOK")));
        });
        click(child<QAbstractButton>(users, QStringLiteral("btnAdd")));
        click(child<QAbstractButton>(users, QStringLiteral("btnOK")));
    });
    choose(main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"), QStringLiteral("User List")});
}

QString userNameOf(const QString &login)
{
    return value(QStringLiteral("select USERNAME from USERPROFILE where LOGINNAME = :LOGIN"),
                 {{QStringLiteral("LOGIN"), login}})
        .toString();
}

} // namespace

// The administrator makes a security group for the agents, who keep leisure clients, vendors, agents and res
// cards, and gives the agent a login in it through Utilities, then logs out. The agency's main office and its
// travel types came with the database.
TEST_F(Journey, the_administrator_sets_up_the_agency)
{
    Day day;
    whenDialog(QStringLiteral("fmGroupAdmin"), [](QWidget *groups) {
        whenDialog(QStringLiteral("fmGroupSecurityLevel"), [](QWidget *editor) {
            typeInto(child<QLineEdit>(editor, QStringLiteral("edGroupName")), QStringLiteral("Agents"));
            chooseTab(child<QTabWidget>(editor, QStringLiteral("pcSecurity")), QStringLiteral("Profile Rights"));
            for (const char *kind : {"cbIndvidual", "cbVendor", "cbAgent"})
                chooseItem(child<QComboBox>(editor, QLatin1String(kind)), QStringLiteral("Read/Write"));
            chooseTab(child<QTabWidget>(editor, QStringLiteral("pcSecurity")), QStringLiteral("Res Card Rights"));
            chooseItem(child<QComboBox>(editor, QStringLiteral("cbResCard")), QStringLiteral("Read/Write"));
            screenshot(editor, QStringLiteral("07_security_group"));
            click(child<QAbstractButton>(editor, QStringLiteral("btnOK")));
        });
        click(child<QAbstractButton>(groups, QStringLiteral("btnAdd")));
        click(child<QAbstractButton>(groups, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"), QStringLiteral("Group Security Level")});
    EXPECT_EQ(day.messages.seen(), QStringList());

    addLogin(*day.main, AgentLogin, QStringLiteral("Maria Travis"), AgentFirstPassword, QStringLiteral("Agents"),
             QStringLiteral("User"), QStringLiteral("07_new_login"));
    EXPECT_EQ(userNameOf(AgentLogin), QStringLiteral("Maria Travis"));
    // The office manager keeps the agency's logins herself.
    addLogin(*day.main, ManagerLogin, QStringLiteral("Olivia Boss"), ManagerPassword, QStringLiteral("Agents"),
             QStringLiteral("Manager"), QStringLiteral("07_manager_login"));
    EXPECT_EQ(userNameOf(ManagerLogin), QStringLiteral("Olivia Boss"));
    EXPECT_EQ(day.messages.seen(), QStringList());

    EXPECT_EQ(value(QStringLiteral("select NAME from BRANCH where AGENCY_LINKNO = 1")).toString(), QStringLiteral("Main Office"));
    EXPECT_GE(value(QStringLiteral("select count(*) from TRAVELTYPE")).toInt(), 10);

    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    // Logged out, the status bar names no login and the commands that need one are disabled.
    EXPECT_EQ(day.main->findChild<QLabel *>(QStringLiteral("pnLoginName"))->text(), QString());
    EXPECT_FALSE(menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled());
}

// The agent's first login, with the password the administrator gave her.
TEST_F(Journey, the_agent_logs_in)
{
    HomeInUse home;
    Messages messages;
    Program program;
    QMainWindow &main = program.logIn(AgentLogin, AgentFirstPassword);
    screenshot(&main, QStringLiteral("08_agent_logged_in"));
    EXPECT_EQ(messages.seen(), QStringList());
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=") + AgentLogin);
    EXPECT_EQ(menuItem(main, {QStringLiteral("Utilities"), QStringLiteral("User Logins")}), nullptr)
        << "an agent does not keep the logins";
}

// The office manager adds a login for a new agent through the same user list; the rights editors stay the
// administrator's.
TEST_F(Journey, the_office_manager_adds_a_login)
{
    Day day(ManagerLogin, ManagerPassword);
    EXPECT_EQ(menuItem(*day.main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"),
                                   QStringLiteral("Group Security Level")}),
              nullptr)
        << "security groups are the administrator's";
    addLogin(*day.main, QStringLiteral("ASMITH"), QStringLiteral("Alan Smith"), QStringLiteral("Travel7788"),
             QStringLiteral("Agents"), QStringLiteral("User"), QStringLiteral("08_login_by_the_manager"));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(userNameOf(QStringLiteral("ASMITH")), QStringLiteral("Alan Smith"));
}

// The client is found again by her last name in Level 1, in Level 2 (its Refresh and its filter) and in the
// Dashboard's finder, and opened from the result.
TEST_F(Journey, finding_the_client_again)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr) << "the Query Manager opens on Profiles";
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    EXPECT_GE(findClientInLevel1(manager), 0) << "Level 1 lists the client";
    screenshot(day.main, QStringLiteral("04_level1"));

    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 2"));
    click(child<QAbstractButton>(manager, QStringLiteral("btnRefreshL2")));
    EXPECT_GE(waitForRow(results, Client.lastName), 0) << "Level 2's Refresh lists the active profiles";
    whenDialog(QStringLiteral("fmProfQueryL2"), [](QWidget *filter) {
        typeInto(child<QLineEdit>(filter, QStringLiteral("edLastName")), Client.lastName.left(3));
        screenshot(filter, QStringLiteral("04_level2_filter"));
        click(child<QAbstractButton>(filter, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(manager, QStringLiteral("btnFilterL2")));
    EXPECT_TRUE(child<QWidget>(manager, QStringLiteral("mmLevel2"))->property("plainText").toString().contains(
        QStringLiteral("Last Starts With \"%1\"").arg(Client.lastName.left(3))));
    EXPECT_GE(waitForRow(results, Client.lastName), 0) << "Level 2's last-name filter lists the client";
    screenshot(day.main, QStringLiteral("04_level2"));

    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Dashboard")});
    QWidget *finder = waitForShown(QStringLiteral("frDashQueryLevel11"));
    ASSERT_NE(finder, nullptr) << "the Dashboard's Find A Profile";
    typeInto(child<QLineEdit>(finder, QStringLiteral("edProfField1")), Client.lastName);
    click(button(finder, QStringLiteral("Find")));
    EXPECT_GE(waitForRow(qobject_cast<QAbstractItemView *>(waitForShown(QStringLiteral("gDashProfile"))), Client.lastName), 0)
        << "the Dashboard's finder lists the client";
    screenshot(day.main, QStringLiteral("04_dashboard"));

    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Profile Manager")});
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << "Go To opens the client";
    EXPECT_EQ(profile->window()->windowTitle(),
              QStringLiteral("Kestrovane - [%1/%2 - LEISURE]").arg(Client.lastName, Client.firstName));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The agent edits the client: Apply saves and keeps the window, Ok saves and closes it; reopened, the edits show.
TEST_F(Journey, editing_and_saving_the_client)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    typeInto(child<QLineEdit>(profile, QStringLiteral("edMiddleName")), QStringLiteral("J"));
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList()) << "Apply saves a profile whose remarks were never typed";
    EXPECT_EQ(value(QStringLiteral("select MIDDLEINIT from PROFILE where LASTNAME = :LAST"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toString(),
              QStringLiteral("J"));
    typeInto(child<QLineEdit>(profile, QStringLiteral("edAddress2")), QStringLiteral("Suite 4"));
    click(child<QAbstractButton>(profile, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    EXPECT_EQ(day.messages.seen(), QStringList());

    profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edMiddleName"))->text(), QStringLiteral("J"));
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edAddress2"))->text(), QStringLiteral("Suite 4"));
    screenshot(profile->window(), QStringLiteral("05_profile_edited"));
}

// The next working day the agent logs in and finds the client as she was saved.
TEST_F(Journey, the_next_day_everything_is_still_there)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edMiddleName"))->text(), QStringLiteral("J"));
    EXPECT_EQ(child<QLineEdit>(profile, QStringLiteral("edAddress2"))->text(), QStringLiteral("Suite 4"));
    // Her res cards: the administrator's of day one, and the agent's from the profile window, from the File menu
    // and the one booked in French.
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *rescards = waitForShown(QStringLiteral("frProfResCardsDSP"));
    ASSERT_NE(rescards, nullptr);
    auto *list = rescards->findChild<QAbstractItemView *>();
    EXPECT_TRUE(waitUntil([list] { return list->model()->rowCount() == 4; })) << "the client's four res cards";
    EXPECT_EQ(value(QStringLiteral("select count(*) from PAYMENT")).toInt(), 1) << "the payment taken";
    EXPECT_EQ(day.messages.seen(), QStringList());
    screenshot(profile->window(), QStringLiteral("15_next_day"));
}
