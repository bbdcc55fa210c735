// Logging out and in again from the File menu, without a restart: as the same login and as others, after a
// wrong password too. Each login works as the first login of the day does and keeps nothing of the one before.

#include "agentsday.h"

#include <QLabel>

#include <memory>

using namespace journey;

namespace {

QString loginPane(const QMainWindow &main)
{
    return main.findChild<QLabel *>(QStringLiteral("pnLoginName"))->text();
}

void logOut(QMainWindow &main)
{
    choose(main, {QStringLiteral("File"), QStringLiteral("Log out")});
    EXPECT_EQ(loginPane(main), QString());
    EXPECT_FALSE(menuItem(main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled());
}

// Answers the login dialog's showings with `passwords` in turn: after a refusal it comes back for the next one.
void answerLoginDialog(const QString &login, QStringList passwords)
{
    whenDialog(QStringLiteral("fmLogin"), [login, passwords](QWidget *dialog) mutable {
        const QString password = passwords.takeFirst();
        if (!passwords.isEmpty())
            answerLoginDialog(login, passwords);
        answerLogin(dialog, login, password);
    });
}

// File > Log in, typing `passwords` in turn; the last one is the login's own.
void logIn(QMainWindow &main, const QString &login, const QStringList &passwords)
{
    answerLoginDialog(login, passwords);
    choose(main, {QStringLiteral("File"), QStringLiteral("Log in")});
}

QString userNameOf(const QString &login)
{
    return value(QStringLiteral("select USERNAME from USERPROFILE where LOGINNAME = :LOGIN"),
                 {{QStringLiteral("LOGIN"), login}})
        .toString();
}

// What the rights of a login show in the menus: the logins list, and the security groups.
struct Rights
{
    bool keepsLogins;
    bool keepsGroups;
};

// The main window works for `login` alone: the status bar names it, the menus follow its rights, the Query
// Manager finds the client, and My Login opens its own login from the database.
void expectLoggedInAs(QMainWindow &main, const QString &login, Rights rights)
{
    SCOPED_TRACE(login.toStdString());
    EXPECT_EQ(loginPane(main), QStringLiteral(" Login Name=") + login);
    EXPECT_TRUE(menuItem(main, {QStringLiteral("File"), QStringLiteral("Log out")})->isEnabled());
    EXPECT_EQ(menuItem(main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"), QStringLiteral("User List")})
                  != nullptr,
              rights.keepsLogins);
    EXPECT_EQ(menuItem(main, {QStringLiteral("Utilities"), QStringLiteral("User Logins"),
                              QStringLiteral("Group Security Level")})
                  != nullptr,
              rights.keepsGroups);

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr) << "the Query Manager opens on Profiles after the login";
    EXPECT_GE(findClientInLevel1(manager), 0) << "Level 1 lists the client";

    auto shown = std::make_shared<QStringList>();
    whenDialog(QStringLiteral("fmUserSettings"), [shown](QWidget *editor) {
        *shown << child<QLineEdit>(editor, QStringLiteral("edLoginName"))->text()
               << child<QLineEdit>(editor, QStringLiteral("edUserName"))->text();
        click(child<QAbstractButton>(editor, QStringLiteral("btnCancel")));
    });
    choose(main, {QStringLiteral("Utilities"), QStringLiteral("My Login")});
    ASSERT_EQ(shown->size(), 2) << "My Login opens";
    EXPECT_EQ(shown->at(0).toUpper(), login);
    EXPECT_EQ(shown->at(1), userNameOf(login));
}

} // namespace

TEST_F(Journey, logging_out_and_in_again_works_for_the_same_and_another_login)
{
    Day day;
    expectLoggedInAs(*day.main, AdminLogin, {true, true});
    const Rights agent{false, false};
    const Rights manager{true, false};
    // The login's reminders at a glance are its own: they go with its log out, and the next login still works.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("At A Glance")});
    ASSERT_NE(waitForShown(QStringLiteral("fmAtAGlance")), nullptr);

    logOut(*day.main);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmAtAGlance")));
    logIn(*day.main, AdminLogin, {AdminPassword});
    expectLoggedInAs(*day.main, AdminLogin, {true, true});
    EXPECT_EQ(day.messages.seen(), QStringList());

    // A wrong password after the log out is refused as at the first login; the right one then works.
    logOut(*day.main);
    logIn(*day.main, AgentLogin, {QStringLiteral("Travel0000"), AgentFirstPassword});
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Invalid Username/Password")});
    day.messages.clear();
    expectLoggedInAs(*day.main, AgentLogin, agent);
    screenshot(day.main, QStringLiteral("relogin_agent"));

    logOut(*day.main);
    logIn(*day.main, ManagerLogin, {ManagerPassword});
    expectLoggedInAs(*day.main, ManagerLogin, manager);
    EXPECT_EQ(day.messages.seen(), QStringList());
}

