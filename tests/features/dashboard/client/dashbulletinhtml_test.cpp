#include "features/dashboard/client/dashbulletinhtml.h"

#include <gtest/gtest.h>

TEST(DashBulletinHtml, cleans_links_guillemets_and_merge_marks_on_every_occurrence_in_any_case)
{
    const struct
    {
        const char *what;
        QString html;
        QString cleaned;
    } cases[] = {
        {"a www link as the editor writes it gets http://",
         QStringLiteral("<a href=\"www.example.com\"><span style=\" text-decoration: underline;\">www.example.com</span></a>"),
         QStringLiteral("<a href=\"http://www.example.com\"><span style=\" text-decoration: underline;\">www.example.com</span></a>")},
        {"capitals keep their case",
         QStringLiteral("<A HREF=\"WWW.Example.com\">x</A>"), QStringLiteral("<A HREF=\"http://WWW.Example.com\">x</A>")},
        {"every link of the text",
         QStringLiteral("<a href=\"www.one.com\">1</a> and <a href=\"www.two.com\">2</a>"),
         QStringLiteral("<a href=\"http://www.one.com\">1</a> and <a href=\"http://www.two.com\">2</a>")},
        {"a link with its scheme stays", QStringLiteral("<a href=\"http://www.example.com\">x</a>"),
         QStringLiteral("<a href=\"http://www.example.com\">x</a>")},
        {"only the address right after href=\" counts",
         QStringLiteral("<a title=\"t\" href=\"www.example.com\">x</a> visit www.example.com"),
         QStringLiteral("<a title=\"t\" href=\"www.example.com\">x</a> visit www.example.com")},
        {"named guillemets become the characters", QStringLiteral("&laquo;Name&RAQUO; &LAQUO;Other&raquo;"),
         QStringLiteral("\u00ABName\u00BB \u00ABOther\u00BB")},
        {"a blue FONT element holding a guillemet goes whole, its entity too",
         QStringLiteral("<p><FONT COLOR=\"#0000ff\">&laquo;</FONT>Dear <font color=\"#0000FF\">\u00AB</font>Client</p>"),
         QStringLiteral("<p>Dear Client</p>")},
        {"another colour keeps its element, emptied of the lone guillemet",
         QStringLiteral("<font color=\"#FF0000\">\u00AB</font>"), QStringLiteral("<font color=\"#FF0000\"></font>")},
        {"a guillemet alone between tags goes, one beside text stays",
         QStringLiteral("<p>\u00AB</p><b>\u00ABName\u00BB</b>"), QStringLiteral("<p></p><b>\u00ABName\u00BB</b>")},
        {"an empty bulletin stays empty", QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DashBulletinHtml::Cleaned(c.html), c.cleaned);
    }
}
