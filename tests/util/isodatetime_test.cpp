/*
 * Compares ISODateTimeToDateTime with Python's datetime.fromisoformat, run as a child process, and
 * then checks two readings against fixed values. It needs a python3 on the PATH whose
 * fromisoformat accepts a trailing Z. Results are compared as milliseconds since the epoch.
 */
#include "util/isodatetime.h"

#include "platform/exception.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Python's reading of the same texts: milliseconds since the epoch (a naive
// value taken as local time), or "error".
QStringList pythonReadings(const QStringList &texts)
{
    // One process reads all texts and prints one line for each in order, so results match texts by
    // index. strip() removes the outer spaces, which fromisoformat would refuse.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import sys\nfrom datetime import datetime\n"
                                            "for t in sys.argv[1:]:\n"
                                            "    try:\n"
                                            "        d = datetime.fromisoformat(t.strip())\n"
                                            "        print(round(d.timestamp() * 1000))\n"
                                            "    except ValueError:\n"
                                            "        print('error')\n")}
                     + texts);
    EXPECT_TRUE(python.waitForFinished(30000));
    // Skipping empty parts drops the piece after the last newline, which would make the count one
    // too high.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(ISODateTimeToDateTime, reads_texts_as_pythons_fromisoformat_does)
{
    const QStringList texts = {
        QStringLiteral("2024-03-05T14:07:09.25Z"), QStringLiteral("2024-03-05T14:07:09Z"),
        QStringLiteral("2024-03-05T14:07:09.123"), QStringLiteral("2024-03-05"),
        QStringLiteral(" 2024-03-05T23:59:59.999Z "), QStringLiteral("2024-02-29T00:00:00"),
        QStringLiteral("2024-03"), QStringLiteral("2024-02-30"), QStringLiteral("yesterday"),
        QStringLiteral("2024-03-05T25:00:00"),
    };
    const QStringList expected = pythonReadings(texts);
    // The loop reads both lists by the same index, so a different count has to stop the test here.
    ASSERT_EQ(expected.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts.at(i).toStdString());
        if (expected.at(i) == QLatin1String("error")) {
            try {
                ISODateTimeToDateTime(texts.at(i));
                ADD_FAILURE() << "no error";
            } catch (const Exception &error) {
                // The message quotes the text as it was passed in.
                EXPECT_EQ(error.message(), QStringLiteral("\"%1\" is not a valid SystemDateTime string.").arg(texts.at(i)));
            }
        } else {
            const QDateTime read = ISODateTimeToDateTime(texts.at(i));
            // Even a text ending in Z comes back as local time, with the moment unchanged.
            EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(read.toMSecsSinceEpoch(), expected.at(i).toLongLong());
        }
    }
}

TEST(ISODateTimeToDateTime, a_utc_fraction_reads_as_milliseconds_of_that_day)
{
    const QDateTime read = ISODateTimeToDateTime(QStringLiteral("2024-03-05T14:07:09.25Z"));
    // The fraction is a decimal part of a second: .25 means 250 ms, not 25.
    EXPECT_EQ(read.toUTC(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::UTC));
    // A date alone means local midnight.
    EXPECT_EQ(ISODateTimeToDateTime(QStringLiteral("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
}
