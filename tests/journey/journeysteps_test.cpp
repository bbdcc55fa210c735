#include "journey.h"

#include "shell/tfmmain.h"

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
    TfmMain &main = program.logIn(AdminLogin, ReadmePassword, AdminPassword);
    screenshot(&main, QStringLiteral("01_first_start"));

    EXPECT_FALSE(program.newPasswordTexts().isEmpty()) << "the first login asks for a new password";
    EXPECT_EQ(value(QStringLiteral("select count(*) from USERPROFILE where LOGINNAME = 'ADMIN' and PSWDLASTMOD is not null")).toInt(), 1);
}
