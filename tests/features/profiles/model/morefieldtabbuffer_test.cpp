/*
 * Feeds hand-made streams to the more-fields tab: a row count the stream cannot back up must raise
 * an Exception, and a matching count must load the rows in order.
 */
#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/query/model/tabvalues.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The count is written as given, apart from the rows that follow, so the two can disagree:
// moreFieldStream(3, 2) announces three rows but holds only "row 0" and "row 1".
QByteArray moreFieldStream(qint64 count, int rowsWritten)
{
    QByteArray stream;
    TFilerWriter writer(stream);
    writer.WriteInteger(count);
    for (int i = 0; i < rowsWritten; ++i) {
        writer.WriteString(QStringLiteral("row %1").arg(i));
        TabValues::WriteOp(writer, foNoOp);
    }
    return stream;
}

} // namespace

TEST(MoreFieldTabBufferTest, a_stream_naming_more_rows_than_it_holds_is_refused_without_making_them)
{
    const struct
    {
        const char *name;
        qint64 count;
    } refused[] = {
        {"one more than written", 3},
        {"the largest count", std::numeric_limits<qint32>::max()},
        {"a negative count", -1},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        TProfManagerQueryL3Buffer buffer;
        TFilerReader reader(moreFieldStream(c.count, 2));
        EXPECT_THROW(buffer.tabMoreFields().ReadControlsFromStream(reader), Exception);
        // Rows read before the failure may stay, two at most; more would mean rows were made from
        // the count alone.
        EXPECT_LE(buffer.tabMoreFields().rows.size(), 2);
    }

    TProfManagerQueryL3Buffer buffer;
    TFilerReader reader(moreFieldStream(2, 2));
    buffer.tabMoreFields().ReadControlsFromStream(reader);
    ASSERT_EQ(buffer.tabMoreFields().rows.size(), 2);
    EXPECT_EQ(buffer.tabMoreFields().rows.at(1).text, QStringLiteral("row 1"));
}
