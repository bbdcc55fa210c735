/*
 * Pins how FbDatabasePath splits a connection text into host, port and file, and how it joins them
 * again; the tests work on text alone and open no database.
 */
#include "data/firebird/fbdatabasepath.h"

#include <gtest/gtest.h>

TEST(FbDatabasePath, SplitsHostPortAndFileOfEachForm)
{
    struct Case
    {
        const char *name;
        QString text;
        QString host;
        QString port;
        QString file;
    };
    // The first colon normally ends the host, and a slash before it sets off the port. The
    // exceptions are a colon after a leading slash, which belongs to a file name, a single drive
    // letter, and the colons inside an IPv6 address in brackets. In "dbhost:C:\\Data\\agency.fdb"
    // only the first colon splits.
    const Case cases[] = {
        {"local path", "/data/agency.fdb", "", "", "/data/agency.fdb"},
        {"local path with a colon in a name", "/data/a:b.fdb", "", "", "/data/a:b.fdb"},
        {"relative local path", "agency.fdb", "", "", "agency.fdb"},
        {"drive letter", "C:\\Data\\agency.fdb", "", "", "C:\\Data\\agency.fdb"},
        {"host and path", "dbhost:/data/agency.fdb", "dbhost", "", "/data/agency.fdb"},
        {"host, port and path", "dbhost/3051:/data/agency.fdb", "dbhost", "3051", "/data/agency.fdb"},
        {"host and Windows path", "dbhost:C:\\Data\\agency.fdb", "dbhost", "", "C:\\Data\\agency.fdb"},
        {"service name as port", "127.0.0.1/gds_db:/db.fdb", "127.0.0.1", "gds_db", "/db.fdb"},
        {"IPv6 host with port", "[::1]/3050:/data/agency.fdb", "[::1]", "3050", "/data/agency.fdb"},
        {"IPv6 host", "[::1]:/data/agency.fdb", "[::1]", "", "/data/agency.fdb"},
        {"surrounding blanks", "  dbhost:/x.fdb ", "dbhost", "", "/x.fdb"},
        {"host without a file", "dbhost:", "dbhost", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FbDatabasePath path = FbDatabasePath::parse(c.text);
        EXPECT_EQ(path.host(), c.host);
        EXPECT_EQ(path.port(), c.port);
        EXPECT_EQ(path.file(), c.file);
        // A host alone makes a path remote, even in "dbhost:", where the file is empty.
        EXPECT_EQ(path.isRemote(), !c.host.isEmpty());
    }
}

TEST(FbDatabasePath, ConnectionStringRebuildsTheTextTheLibraryTakes)
{
    EXPECT_EQ(FbDatabasePath::parse("dbhost/3051:/data/a.fdb").connectionString(), "dbhost/3051:/data/a.fdb");
    EXPECT_EQ(FbDatabasePath::parse("dbhost:/data/a.fdb").connectionString(), "dbhost:/data/a.fdb");
    EXPECT_EQ(FbDatabasePath::parse("/data/a.fdb").connectionString(), "/data/a.fdb");
}

// The file decides validity: "dbhost/3050:" has a host and a port and is still invalid.
TEST(FbDatabasePath, EmptyFilePartIsInvalid)
{
    EXPECT_FALSE(FbDatabasePath::parse("").isValid());
    EXPECT_FALSE(FbDatabasePath::parse("dbhost/3050:").isValid());
    EXPECT_TRUE(FbDatabasePath::parse("/a.fdb").isValid());
}
