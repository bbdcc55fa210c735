#include "journey.h"

#include "shell/tfmmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

using namespace journey;

namespace {

// What every step after the first starts with: the program, logged in as `login`.
struct Day
{
    explicit Day(const QString &login = AdminLogin, const QString &password = AdminPassword)
    {
        useHome(false);
        main = &program.logIn(login, password);
    }

    Messages messages;
    Program program;
    TfmMain *main = nullptr;
};

// The client the agent takes on, as typed.
const struct
{
    QString lastName = QStringLiteral("Whitaker");
    QString firstName = QStringLiteral("Nora");
    QString address = QStringLiteral("12 Harbour Street");
    QString city = QStringLiteral("Boston");
    QString state = QStringLiteral("MA");
    QString zip = QStringLiteral("02110");
    QString areaCode = QStringLiteral("617");
    QString phone = QStringLiteral("5550142");
    QString email = QStringLiteral("nora.whitaker@example.com");
} Client;

} // namespace

/// A step of the journey; the run on a shared database needs the tests' Firebird server.
class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (onServer() && qEnvironmentVariableIsEmpty("KV_FIREBIRD_SERVER"))
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to share the database (test.sh starts one).";
    }
};

// A new user's first start, as the README tells it: the program makes its database, the administrator
// logs in with the initial password and chooses a new one.
TEST_F(Journey, first_start)
{
    useHome(true);
    Messages messages;
    Program program;
    // A password shorter than the agency allows is refused with the rule; then the chosen one is taken.
    TfmMain &main = program.logIn(AdminLogin, ReadmePassword, QStringList{QStringLiteral("ab1"), AdminPassword});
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
        rows(QStringLiteral("select PROFILENO, PROFILETYPE_LINKCODE, FIRSTNAME, ISACTIVE from PROFILE where LASTNAME = :LAST"),
             {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_EQ(saved.size(), 1) << "one profile of the client";
    const qint64 profileNo = saved.first().at(0).toLongLong();
    EXPECT_EQ(saved.first().at(1).toString(), QStringLiteral("I"));
    EXPECT_EQ(saved.first().at(2).toString(), Client.firstName);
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

// The administrator gives the agent a login and the agency a security group through Utilities, then logs out.
// The agency's main office and its travel types came with the database.
TEST_F(Journey, the_administrator_sets_up_the_agency)
{
    Day day;
    whenDialog(QStringLiteral("fmUserAdmin"), [](QWidget *users) {
        whenDialog(QStringLiteral("fmUserSettings"), [](QWidget *editor) {
            typeInto(child<QLineEdit>(editor, QStringLiteral("edLoginName")), AgentLogin.toLower());
            typeInto(child<QLineEdit>(editor, QStringLiteral("edUserName")), QStringLiteral("Maria Travis"));
            typeInto(child<QLineEdit>(editor, QStringLiteral("edPassword")), AgentFirstPassword);
            typeInto(child<QLineEdit>(editor, QStringLiteral("edVerifyPassword")), AgentFirstPassword);
            screenshot(editor, QStringLiteral("07_new_login"));
            click(child<QAbstractButton>(editor, QStringLiteral("btnOK")));
        });
        click(child<QAbstractButton>(users, QStringLiteral("btnAdd")));
        screenshot(users, QStringLiteral("07_user_list"));
        click(child<QAbstractButton>(users, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"), QStringLiteral("User List")});
    EXPECT_EQ(value(QStringLiteral("select USERNAME from USERPROFILE where LOGINNAME = :LOGIN"),
                    {{QStringLiteral("LOGIN"), AgentLogin}})
                  .toString(),
              QStringLiteral("Maria Travis"));

    whenDialog(QStringLiteral("fmGroupAdmin"), [](QWidget *groups) {
        whenDialog(QStringLiteral("fmGroupSecurityLevel"), [](QWidget *editor) {
            typeInto(child<QLineEdit>(editor, QStringLiteral("edGroupName")), QStringLiteral("Agents"));
            click(child<QAbstractButton>(editor, QStringLiteral("btnOK")));
        });
        click(child<QAbstractButton>(groups, QStringLiteral("btnAdd")));
        click(child<QAbstractButton>(groups, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"), QStringLiteral("Group Security Level")});
    EXPECT_EQ(day.messages.seen(), QStringList());

    EXPECT_EQ(value(QStringLiteral("select NAME from BRANCH where AGENCY_LINKNO = 1")).toString(), QStringLiteral("Main Office"));
    EXPECT_GE(value(QStringLiteral("select count(*) from TRAVELTYPE")).toInt(), 10);

    choose(*day.main, {QStringLiteral("File"), QStringLiteral("Log out")});
    EXPECT_FALSE(day.main->LoggedIn());
}

// The agent's first login: the password the administrator gave is replaced by one of her own.
TEST_F(Journey, the_agent_logs_in)
{
    useHome(false);
    Messages messages;
    Program program;
    TfmMain &main = program.logIn(AgentLogin, AgentFirstPassword, AgentPassword);
    screenshot(&main, QStringLiteral("08_agent_logged_in"));
    EXPECT_EQ(messages.seen(), QStringList());
    EXPECT_EQ(main.StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=") + AgentLogin);
    EXPECT_EQ(menuItem(main, {QStringLiteral("Utilities"), QStringLiteral("User Logins")}), nullptr)
        << "an agent does not keep the logins";
}
