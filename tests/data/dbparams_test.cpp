/*
 * Checks how TIBParams joins a server name and a database path into connection text, and which
 * title it gives once an alias is set.
 */
#include "data/dbparams.h"

#include <gtest/gtest.h>

namespace {

TEST(IBParams, connection_text_puts_the_server_before_a_local_path_only)
{
    // The colon in C: counts as a drive letter, so S: goes in front; dbhost: and \\dbhost already
    // name a host, so S is ignored.
    const struct
    {
        const char *server;
        const char *path;
        const char *expected;
    } cases[] = {
        {"S", "C:\\Data\\AGENCY.GDB", "S:C:\\Data\\AGENCY.GDB"},
        {"S", "/data/agency.fdb", "S:/data/agency.fdb"},
        {"S", "dbhost:C:\\Data\\AGENCY.GDB", "dbhost:C:\\Data\\AGENCY.GDB"},
        {"S", "dbhost/3051:/data/agency.fdb", "dbhost/3051:/data/agency.fdb"},
        {"S", "\\\\dbhost\\share\\AGENCY.GDB", "\\\\dbhost\\share\\AGENCY.GDB"},
        {"", "/data/agency.fdb", "/data/agency.fdb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TIBParams params;
        params.SetDBServerName(QString::fromUtf8(c.server));
        params.SetDBPath(QString::fromUtf8(c.path));
        EXPECT_EQ(params.GenServerNameDBPath(), QString::fromUtf8(c.expected));
    }
    TIBParams params;
    params.SetAlias(QStringLiteral("Agency"));
    EXPECT_EQ(params.DBPathTitle(), QStringLiteral("Agency"));
}

} // namespace
