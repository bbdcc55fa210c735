/*
 * Checks how SplitServerPath divides a database path into server and file path, which it returns
 * through its arguments, for short forms and for a very long path.
 */
#include "util/veloributils.h"

#include <gtest/gtest.h>

TEST(VelorIBUtils, split_server_path_tells_server_paths_from_local_ones)
{
    const struct
    {
        const char *path;
        // Expected return value: false for a drive letter as in "C:\\folder", a colon after a
        // leading slash, or an empty server name.
        bool named;
        const char *server;
        const char *filePath;
        // The path argument may be rewritten: "\\\\server\\data\\file.fdb" becomes
        // "server:data\\file.fdb".
        const char *pathAfter;
    } cases[] = {
        {"host:/srv/db.fdb", true, "host", "/srv/db.fdb", "host:/srv/db.fdb"},
        {"host/3051:/srv/db.fdb", true, "host/3051", "/srv/db.fdb", "host/3051:/srv/db.fdb"},
        {"server:C:\\folder\\file.fdb", true, "server", "C:\\folder\\file.fdb", "server:C:\\folder\\file.fdb"},
        {"\\\\server\\data\\file.fdb", true, "server", "data\\file.fdb", "server:data\\file.fdb"},
        {"/srv/db.fdb", false, "", "", "/srv/db.fdb"},
        {"/srv/odd:name.fdb", false, "", "", "/srv/odd:name.fdb"},
        {"db.fdb", false, "", "", "db.fdb"},
        {"C:\\folder\\file.fdb", false, "", "", "C:\\folder\\file.fdb"},
        {":/srv/db.fdb", false, "", "", ":/srv/db.fdb"},
        {"", false, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QString path = c.path;
        // Starting from non-empty text proves that a local path clears both results.
        QString server = "stale";
        QString filePath = "stale";
        EXPECT_EQ(VelorIBUtils::SplitServerPath(path, server, filePath), c.named);
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(filePath, c.filePath);
        EXPECT_EQ(path, c.pathAfter);
    }
}

TEST(VelorIBUtils, split_server_path_keeps_long_file_paths_whole)
{
    // 5 + 300 + 7 makes 312 characters, so a result cut at 255 would fail the comparison.
    const QString file = "/srv/" + QString(300, u'd') + "/db.fdb";
    QString path = "host:" + file;
    QString server;
    QString filePath;
    EXPECT_TRUE(VelorIBUtils::SplitServerPath(path, server, filePath));
    EXPECT_EQ(filePath, file);
}
