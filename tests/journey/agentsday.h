#pragma once

#include "journey.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

#include <gtest/gtest.h>

/*
 * What the steps of an agent's day share: the day's start (the program,
 * logged in), the client she takes on, and the way she finds her again.
 */
namespace journey {

// The home folder the steps before left, in use before the program starts.
struct HomeInUse
{
    HomeInUse() { useHome(false); }
};

// What every step after the first starts with: the program, logged in as `login`.
struct Day
{
    explicit Day(const QString &login = AdminLogin, const QString &password = AdminPassword)
    {
        main = &program.logIn(login, password);
    }

    HomeInUse home;
    Messages messages;
    Program program;
    QMainWindow *main = nullptr;
};

// The client the agent takes on, as typed.
inline const struct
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

// The profile manager of the Query Manager window, which opens on Profiles after the login.
inline QWidget *profileManager()
{
    return waitForShown(QStringLiteral("frProfileManager"));
}

// Level 1: the last name typed into the first filter lists the client after a moment, without Find.
inline int findClientInLevel1(QWidget *manager)
{
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    chooseItem(child<QComboBox>(manager, QStringLiteral("cbProfFields1")), QStringLiteral("Last Name"));
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), Client.lastName.left(4));
    return waitForRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), Client.lastName);
}

// Finds the client in Level 1 and opens her profile with Go To.
inline QWidget *openClient(Day &day)
{
    QWidget *manager = profileManager();
    if (!manager)
        return nullptr;
    const int row = findClientInLevel1(manager);
    if (row < 0)
        return nullptr;
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    click(button(day.main, QStringLiteral("Go To")));
    return waitForShown(QStringLiteral("fmProfileDSP"));
}


} // namespace journey

/// A step of the journey; the run on a shared database needs the tests' Firebird server.
class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (journey::onServer() && qEnvironmentVariableIsEmpty("KV_FIREBIRD_SERVER"))
            GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to share the database (test.sh starts one).";
    }
};

