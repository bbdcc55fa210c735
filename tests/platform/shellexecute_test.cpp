/*
 * Exercises ShellExecuteAndWait with the shell and with programs that cannot start. The return
 * value tells whether the program started, and the exit code argument carries either its result
 * or, on failure, the errno value. Each call starts from a code that its case does not expect, so
 * a code left unset shows up.
 */
#include "platform/shellexecute.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

TEST(ShellExecuteAndWait, waits_for_the_program_and_returns_its_exit_code)
{
    struct Case
    {
        const char *name;
        QString parameters;
        int expected;
    };
    // If the quotes were ignored, $0 would be a alone and the code 1; kept together, a b has three
    // characters. A program ended by a signal has no exit code of its own and gives -1.
    const Case cases[] = {
        {"exit code", R"(-c "exit 3")", 3},
        // $0 is the quoted argument: its length is the exit code
        {"quoted parameters stay one argument", R"(-c "exit ${#0}" "a b")", 3},
        {"killed by a signal", R"(-c "kill -9 $$")", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int exitCode = 99;
        EXPECT_TRUE(ShellExecuteAndWait("/bin/sh", c.parameters, false, exitCode, true));
        EXPECT_EQ(exitCode, c.expected);
    }
}

TEST(ShellExecuteAndWait, reports_a_program_that_cannot_start)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plainFile = dir.filePath("plain.txt");
    {
        QFile file(plainFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Without an execute bit even the superuser cannot run the file, so EACCES does not depend
        // on who runs the test.
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    struct Case
    {
        const char *name;
        QString fileName;
        bool wait;
        int expected;
    };
    const Case cases[] = {
        {"missing path, waiting", "/nonexistent/kestrovane-none", true, ENOENT},
        {"missing name, not waiting", "kestrovane-no-such-program", false, ENOENT},
        {"not executable", plainFile, true, EACCES},
        {"no file name", "", true, ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int exitCode = 0;
        EXPECT_FALSE(ShellExecuteAndWait(c.fileName, "", false, exitCode, c.wait));
        EXPECT_EQ(exitCode, c.expected);
    }
    // The other value of the third argument must report the same failure.
    int exitCode = 0;
    EXPECT_FALSE(ShellExecuteAndWait("kestrovane-no-such-program", "", true, exitCode, true));
    EXPECT_EQ(exitCode, ENOENT);
}

TEST(ShellExecuteAndWait, starts_without_waiting)
{
    int exitCode = 99;
    // Without waiting, true says only that the program started; its exit code of 3 is not looked
    // at.
    EXPECT_TRUE(ShellExecuteAndWait("/bin/sh", R"(-c "exit 3")", false, exitCode, false));
}
