/*
 * Feeds request heads to readHead and checks the body length it returns, along with the method,
 * target and headers it stores.
 */
#include "platform/httprequest.h"

#include <gtest/gtest.h>

TEST(HttpRequestTest, TheHeadAnswersTheLengthOnlyWhenItStatesOnePlainly)
{
    struct Case
    {
        const char *name;
        QByteArray headers;
        qsizetype length;
    };
    // A missing length means 0, while a contradictory, malformed or chunked one gives -1. The
    // nineteen nines exceed 9223372036854775807, the largest 64-bit signed value.
    const Case cases[] = {
        {"no length", "Host: a", 0},
        {"a length", "Content-Length: 12", 12},
        {"any letter case", "content-length:7", 7},
        {"the same length twice", "Content-Length: 5\r\nContent-Length: 5", 5},
        {"two lengths that differ", "Content-Length: 5\r\nContent-Length: 6", -1},
        {"a negative length", "Content-Length: -1", -1},
        {"a sign", "Content-Length: +5", -1},
        {"digits and more", "Content-Length: 5x", -1},
        {"no digits", "Content-Length: ", -1},
        {"more digits than a length holds", "Content-Length: 9999999999999999999", -1},
        {"a chunked body", "Transfer-Encoding: chunked", -1},
        {"a chunked body and a length", "Content-Length: 5\r\nTransfer-Encoding: chunked", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        EXPECT_EQ(request.readHead("POST /login HTTP/1.1\r\n" + c.headers), c.length);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/login");
    }
}

TEST(HttpRequestTest, AHeaderLineWithoutANameIsPassedOver)
{
    HttpRequest request;
    // The first line has nothing but a space before its colon and the second has no colon, so Host
    // alone remains. Its value loses the surrounding spaces but keeps its own colon, and lookup
    // ignores letter case.
    request.readHead("GET /version HTTP/1.1\r\n : nameless\r\nno colon\r\nHost:  a:1 \r\n");
    ASSERT_EQ(request.headers.size(), 1);
    EXPECT_EQ(request.headers.at(0).first, "Host");
    EXPECT_EQ(request.header("host"), "a:1");
}
