#include "features/suppliers/client/tidewirereadback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TidewireReadBackRule, the_booking_element_is_cut_out_of_a_frame_line_by_line)
{
    const struct
    {
        const char *source;
        const char *expected;
    } cases[] = {
        {"<html>\n<body>no booking here</body>\n</html>", ""},
        {"<p>x</p><RESCARD><A>1</A></RESCARD><p>after</p>", "<RESCARD><A>1</A></RESCARD>"},
        {"before\n<div><rescard>\n<Name>Ann Lee</Name>\n</rescard></div>\nafter", "<rescard><Name>Ann Lee</Name></rescard>"},
        {"<RESCARD>\n<A>1</A>\nno end", "<RESCARD><A>1</A>no end"},
        {"lead <RESCARD>\n<A>1</A>", "lead <RESCARD><A>1</A>"},
        {"head\n<B>2</B></RESCARD> tail", "<B>2</B></RESCARD>"},
        {"<ReSCaRd>x</rEsCaRd>\n<RESCARD>second</RESCARD>", "<ReSCaRd>x</rEsCaRd>"},
        // Letters that upper-case to two ("\u00df", the ligature "\ufb05") before and inside the tags.
        {"stra\xc3\x9f" "e <RESCARD>x</RESCARD>", "<RESCARD>x</RESCARD>"},
        {"<p>\xef\xac\x85</p><RESC\xef\xac\x85" "ARD><RESCARD><A>1</A></RESCARD>", "<RESCARD><A>1</A></RESCARD>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(TidewireReadBack::AcceptFrameSource(QString::fromUtf8(c.source), QStringLiteral("RESCARD")),
                  QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(TidewireReadBack::AcceptFrameSource(QStringLiteral("<INVENTORYLIST>i</INVENTORYLIST>"),
                                                  TidewireReadBack::DefaultXMLTag(true)),
              QStringLiteral("<INVENTORYLIST>i</INVENTORYLIST>"));
}

TEST(TidewireReadBackRule, element_names_come_back_upper_cased_and_the_text_as_it_was)
{
    const struct
    {
        const char *markup;
        const char *expected;
    } cases[] = {
        {"<inventorylist><inventory><groupid>Aurora-7</groupid></inventory></inventorylist>",
         "<INVENTORYLIST><INVENTORY><GROUPID>Aurora-7</GROUPID></INVENTORY></INVENTORYLIST>"},
        {"<itemamount><description>a &lt;b&gt; 2 < 3</description><empty/></itemamount>",
         "<ITEMAMOUNT><DESCRIPTION>a &lt;b&gt; 2 < 3</DESCRIPTION><EMPTY/></ITEMAMOUNT>"},
        {"<?xml version=\"1.0\"?><!-- note --><a_b x=\"low\">t</a_b>", "<?xml version=\"1.0\"?><!-- note --><A_B x=\"low\">t</A_B>"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(TidewireReadBack::UpperCaseElementNames(QString::fromUtf8(c.markup)), QString::fromUtf8(c.expected));
    }
}

TEST(TidewireReadBackRule, sign_on_cookies_of_each_kind)
{
    const struct
    {
        int auth;
        const char *cookie;
        bool matches;
    } cases[] = {
        {2, "WAMTESKARCOOKIE", true},
        {2, "x_wamprodexternalteskarcookie_y", true},
        {2, "WAMDEVTESKARCOOKIE", true},
        {2, "SESSIONID", false},
        {1, "WAMDEVTESKARCOOKIE=1; SMSESSION=LOGGEDOFF", true},
        {1, "WAMDEVTESKARCOOKIE=1", false},
        {0, "WAMTESKARCOOKIE", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cookie);
        EXPECT_EQ(TidewireReadBack::SignOnCookieMatches(c.auth, QLatin1String(c.cookie)), c.matches);
    }
}

TEST(TidewireImportLogFile, written_private_with_masked_cards_only_where_its_folder_exists)
{
    QTemporaryDir documents;
    TidewireImportLog log;
    log.AddStamped(QStringLiteral("frameRequested 1 "));
    log.AddPlain(QStringLiteral("<td>4111 1111 1111 1111</td>"));
    EXPECT_FALSE(log.Save(documents.path())) << "no Tidewire folder: nothing is written";
    EXPECT_FALSE(QFile::exists(documents.filePath(TidewireImportLog::RelativePath())));

    ASSERT_TRUE(QDir(documents.path()).mkpath(QStringLiteral("Tidewire")));
    ASSERT_TRUE(log.Save(documents.path()));
    QFile file(documents.filePath(TidewireImportLog::RelativePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^frameRequested 1  \\d{1,2}/\\d{1,2}/\\d{4} "
                                                                "\\d{1,2}:\\d\\d:\\d\\d [AP]M\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("XXXX XXXX XXXX 1111"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("4111 1111")));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}
