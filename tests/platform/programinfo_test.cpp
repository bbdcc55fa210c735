/*
 * Checks that the running program reports a major version above zero, that another program reports
 * zeros, and that the computer name has at most 15 characters.
 */
#include "platform/programinfo.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ProgramInfo, only_the_own_program_has_a_version)
{
    const FileVersionParts own = GetFileVersionParts(QCoreApplication::applicationFilePath());
    EXPECT_GT(own.major, 0);
    const FileVersionParts other = GetFileVersionParts(QStringLiteral("/bin/sh"));
    EXPECT_EQ(other.major, 0);
    EXPECT_EQ(other.build, 0);
    EXPECT_LE(GetComputerNameText().size(), 15);
}
