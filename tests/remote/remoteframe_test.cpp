#include "remote/remoteerror.h"
#include "remote/remoteframe.h"
#include "data/firebird/evelordatabaseexception.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <limits>
#include <optional>
#include <stdexcept>

TEST(RemoteFrameTest, FramesSurviveAnySplitOfTheByteStream)
{
    const qint64 bigKey = std::numeric_limits<qint64>::max() - 1;
    const QJsonObject first = RemoteFrame::call(1, QStringLiteral("TdmServerBank.DeleteRecord"),
                                                QJsonArray{QJsonValue(bigKey), QStringLiteral("Zürich"), true});
    const QJsonObject second = RemoteFrame::result(1, QJsonArray{QJsonValue(-9007199254740993LL)});
    const QByteArray stream = RemoteFrame::encode(first) + RemoteFrame::encode(second);

    for (const int chunk : {1, 3, 7, int(stream.size())}) {
        SCOPED_TRACE(chunk);
        RemoteFrame::Reader reader;
        QList<QJsonObject> frames;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            reader.append(stream.mid(at, chunk));
            while (std::optional<QJsonObject> frame = reader.next())
                frames << *frame;
        }
        ASSERT_EQ(frames.size(), 2);
        EXPECT_EQ(frames.at(0), first);
        EXPECT_EQ(frames.at(0).value("args").toArray().at(0).toInteger(), bigKey) << "64-bit keys stay exact";
        EXPECT_EQ(frames.at(1).value("values").toArray().at(0).toInteger(), -9007199254740993LL);
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
}

TEST(RemoteFrameTest, CallAndResultFramesAreWrittenAsTheirMessagesEncode)
{
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 highest = std::numeric_limits<qint64>::max();
    struct Case
    {
        const char *name;
        qint64 id;
        QString method;
        QJsonArray values;
    };
    const Case cases[] = {
        {"no values", 1, QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}},
        {"integers at both ends of the range", highest, QStringLiteral("TdmServerBank.DeleteRecord"),
         {0, -1, QJsonValue(lowest), QJsonValue(highest), QJsonValue(-9007199254740993LL)}},
        {"Booleans and null", -7, QStringLiteral("M.N"), {true, false, QJsonValue()}},
        {"doubles", 0, QStringLiteral("M.N"), {2.0, 0.1, -1e300, 5e-324, 9007199254740993.0}},
        {"texts", 3, QStringLiteral("M.N"),
         {QString(), QStringLiteral("plain"), QStringLiteral("Zürich"), QStringLiteral("a \"quote\" and \\"),
          QStringLiteral("tab\tline\nend\x01\x7f"), QStringLiteral("\U0001F600 \u2028")}},
        {"nested arrays and objects", 4, QStringLiteral("M.N"),
         {QJsonArray{1, QStringLiteral("x")}, QJsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}}}},
        {"a method name that needs escapes", 5, QStringLiteral("Modul\"e.Métho\\d\n"), {1}},
        {"an empty method name", 6, QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoteFrame::encodeCall(c.id, c.method, c.values),
                  RemoteFrame::encode(RemoteFrame::call(c.id, c.method, c.values)));
        EXPECT_EQ(RemoteFrame::encodeResult(c.id, c.values), RemoteFrame::encode(RemoteFrame::result(c.id, c.values)));
    }
}

TEST(RemoteFrameTest, CallsAndResultsAsThisProgramWritesThemAreReadWithoutTheGeneralParse)
{
    const QJsonArray valueLists[] = {
        {},
        {QJsonValue(std::numeric_limits<qint64>::min()), 0, true, QJsonValue(), 2.5},
        {QStringLiteral("a \"quote\" ] and [ \\"), QStringLiteral("Zürich"), QJsonArray{QJsonArray{}, 1},
         QJsonObject{{QStringLiteral("k"), QStringLiteral("}")}}},
    };
    for (const QJsonArray &values : valueLists) {
        SCOPED_TRACE(QJsonDocument(values).toJson().toStdString());
        RemoteFrame::Reader reader;
        reader.append(RemoteFrame::encodeCall(-42, QStringLiteral("TdmServerBank.DeleteRecord"), values)
                      + RemoteFrame::encodeResult(std::numeric_limits<qint64>::max(), values));
        EXPECT_FALSE(reader.nextResult()) << "a call is no result";
        const std::optional<RemoteFrame::CallParts> call = reader.nextCall();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->id, -42);
        EXPECT_EQ(call->method, QStringLiteral("TdmServerBank.DeleteRecord"));
        EXPECT_EQ(call->args, values);
        EXPECT_FALSE(reader.nextCall()) << "a result is no call";
        const std::optional<RemoteFrame::ResultParts> result = reader.nextResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->id, std::numeric_limits<qint64>::max());
        EXPECT_EQ(result->values, values);
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
}

TEST(RemoteFrameTest, FramesLaidOutOtherwiseAreLeftToTheGeneralParse)
{
    const QByteArray deepArgs = QByteArray(65, '[') + QByteArray(65, ']');
    const QByteArray bodies[] = {
        R"({"args": [],"id":1,"kind":"call","method":"M.N"})",
        R"({"id":1,"args":[],"kind":"call","method":"M.N"})",
        R"({"args":[],"id":1,"kind":"call","method":"M\u002eN"})",
        R"({"args":[],"id":1,"kind":"call","method":"Zürich"})",
        R"({"args":[],"id":1.5,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":1e3,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":01,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":-,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":99999999999999999999,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":1,"kind":"call","method":"M.N","more":1})",
        R"({"args":[],"id":1,"kind":"call","method":"M.N"} )",
        R"({"args":[1,},"id":1,"kind":"call","method":"M.N"})",
        R"({"args":[},"id":1,"kind":"call","method":"M.N"})",
        R"({"args":{},"id":1,"kind":"call","method":"M.N"})",
        R"({"args":[],"id":1,"kind":"call","method":"M.N)",
        "{\"args\":" + deepArgs + R"(,"id":1,"kind":"call","method":"M.N"})",
        R"({"id":1,"kind":"result","values":[]})" "{",
        R"({"id":1,"kind":"error","values":[]})",
        "",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        RemoteFrame::Reader reader;
        QByteArray frame(4, Qt::Uninitialized);
        qToBigEndian(quint32(body.size()), frame.data());
        reader.append(frame + body);
        EXPECT_FALSE(reader.nextCall());
        EXPECT_FALSE(reader.nextResult());
        EXPECT_EQ(reader.pendingBytes(), frame.size() + body.size()) << "the frame stays for next()";
    }

    // A frame not wholly in yet is not taken either.
    const QByteArray call = RemoteFrame::encodeCall(1, QStringLiteral("M.N"), {});
    RemoteFrame::Reader reader;
    reader.append(call.left(call.size() - 1));
    EXPECT_FALSE(reader.frameReady());
    EXPECT_FALSE(reader.nextCall());
    reader.append(call.right(1));
    EXPECT_TRUE(reader.frameReady());
    EXPECT_TRUE(reader.nextCall());
}

TEST(RemoteFrameTest, OversizedOrMalformedFramesAreRefused)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
        quint32 limit = RemoteFrame::MaxFrameBytes;
    };
    const Case cases[] = {
        {"length above the limit", QByteArray::fromHex("7fffffff") + "{}",
         "The remote channel received a frame of 2147483647 bytes, more than it accepts."},
        {"length above the reader's own limit, body still to come", QByteArray::fromHex("00000401"),
         "The remote channel received a frame of 1025 bytes, more than it accepts.", 1024},
        {"not JSON", QByteArray::fromHex("00000003") + "abc",
         "The remote channel received a frame that is not a JSON object."},
        {"a JSON array", QByteArray::fromHex("00000002") + "[]",
         "The remote channel received a frame that is not a JSON object."},
        {"bytes that are not UTF-8", QByteArray::fromHex("0000000a") + "{\"a\":\"\xc0\xaf\"}",
         "The remote channel received a frame whose text is not valid UTF-8 (near byte 6)."},
        {"an escaped high half alone", QByteArray::fromHex("0000000f") + R"({"a":"\ud800x"})",
         "The remote channel received a frame whose text holds half of a surrogate pair (a \\u escape at byte 6)."},
        {"an escaped low half after a whole pair", QByteArray::fromHex("0000001a") + R"({"a":"\ud83d\ude00\udc00"})",
         "The remote channel received a frame whose text holds half of a surrogate pair (a \\u escape at byte 18)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RemoteFrame::Reader reader(c.limit);
        reader.append(c.bytes);
        EXPECT_EQ(failureOf<Exception>([&] { reader.next(); }), c.message);
    }
}

TEST(RemoteFrameTest, WholeSurrogatePairsAndEscapedBackslashesAreNoHalfPairs)
{
    const QByteArray body = R"({"a":"\\ud800","b":"\ud83d\ude00","c":"\u00e9"})";
    RemoteFrame::Reader reader;
    QByteArray length(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), length.data());
    reader.append(length + body);
    const std::optional<QJsonObject> frame = reader.next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->value(QStringLiteral("a")).toString(), QStringLiteral("\\ud800"));
    EXPECT_EQ(frame->value(QStringLiteral("b")).toString(), QString(QChar(0xD83D)) + QChar(0xDE00));

    // A call laid out as ours are, with a half pair in its arguments, is left for next(), which refuses it.
    const QByteArray call = R"({"args":["\udc00"],"id":1,"kind":"call","method":"M.N"})";
    qToBigEndian(quint32(call.size()), length.data());
    reader.append(length + call);
    EXPECT_FALSE(reader.nextCall());
    EXPECT_THROW(reader.next(), RemoteFrame::FrameTextInvalid);
}

TEST(RemoteFrameTest, DateTimesTravelAsIsoTextWithMilliseconds)
{
    const QDateTime moment(QDate(2026, 3, 1), QTime(14, 5, 9, 120));
    EXPECT_EQ(RemoteFrame::fromDateTime(moment).toString(), QStringLiteral("2026-03-01T14:05:09.120"));
    EXPECT_EQ(RemoteFrame::toDateTime(RemoteFrame::fromDateTime(moment)), moment);
    EXPECT_TRUE(RemoteFrame::fromDateTime(QDateTime()).isNull());
    EXPECT_FALSE(RemoteFrame::toDateTime(QJsonValue()).isValid());
    EXPECT_EQ(failureOf<ConversionError>([] { RemoteFrame::toDateTime(QStringLiteral("March")); }),
              QStringLiteral("'March' is not a valid date and time"));
}

namespace {

bool raisesSessionClass(const QJsonObject &errorFrame)
{
    try {
        RemoteError::raise(errorFrame);
    } catch (const ERemoteSessionException &) {
        return true;
    } catch (const Exception &) {
    }
    return false;
}

} // namespace

TEST(RemoteErrorTest, AnErrorFrameCarriesTheMessageAndRaisesItsClassAgain)
{
    const QJsonObject refused = RemoteError::frameOf(4, ERemoteSessionException(QStringLiteral("Log in first.")));
    EXPECT_EQ(RemoteFrame::kindOf(refused), QStringLiteral("error"));
    EXPECT_EQ(refused.value("id").toInteger(), 4);
    EXPECT_EQ(refused.value("class").toString(), QStringLiteral("ERemoteSessionException"));
    EXPECT_TRUE(raisesSessionClass(refused));
    EXPECT_EQ(failureOf<Exception>([&] { RemoteError::raise(refused); }), QStringLiteral("Log in first."));

    struct Case
    {
        const char *name;
        QJsonObject frame;
        QString message;
    };
    const Case cases[] = {
        {"our exception", RemoteError::frameOf(5, Exception(QStringLiteral("No such bank."), QStringLiteral("SQL -803"))),
         QStringLiteral("No such bank.")},
        {"another exception", RemoteError::frameOf(6, std::runtime_error("out of memory")),
         QStringLiteral("out of memory")},
        {"an unknown class", RemoteFrame::error(7, QStringLiteral("Odd."), QStringLiteral("EOther")),
         QStringLiteral("Odd.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { RemoteError::raise(c.frame); }), c.message);
        EXPECT_FALSE(raisesSessionClass(c.frame)) << "only a session refusal raises the session class";
    }
    EXPECT_FALSE(RemoteError::frameOf(5, Exception(QStringLiteral("x"))).contains("class"));
}

TEST(RemoteErrorTest, AnotherUsersHoldOnARowTravelsAsItsClass)
{
    const QJsonObject held = RemoteError::frameOf(8, DatabaseLockConflictError(QStringLiteral("Error Saving Profile: held")));
    EXPECT_EQ(held.value("class").toString(), QStringLiteral("DatabaseLockConflictError"));
    EXPECT_EQ(failureOf<DatabaseLockConflictError>([&] { RemoteError::raise(held); }),
              QStringLiteral("Error Saving Profile: held"));
    EXPECT_FALSE(raisesSessionClass(held));
}

TEST(RemoteErrorTest, AWriteRefusedForABrokenDatabaseConnectionTravelsAsItsClass)
{
    const QJsonObject lost =
        RemoteError::frameOf(9, DatabaseConnectionLostError(QStringLiteral("the database connection was lost; save again")));
    EXPECT_EQ(lost.value("class").toString(), QStringLiteral("DatabaseConnectionLostError"));
    EXPECT_EQ(failureOf<DatabaseConnectionLostError>([&] { RemoteError::raise(lost); }),
              QStringLiteral("the database connection was lost; save again"));
    // Not a refused session: the client saves again on the same login.
    EXPECT_FALSE(raisesSessionClass(lost));
}
