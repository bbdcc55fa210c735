/*
 * Checks that a list of streams returns them by index, and that CopyFrom duplicates their bytes
 * instead of sharing the buffers.
 */
#include "features/query/sql/tstreamlist.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

// The data has to be set before the buffer is opened, as QBuffer refuses it afterwards.
std::unique_ptr<QBuffer> streamOf(const QByteArray &bytes, qint64 position)
{
    auto stream = std::make_unique<QBuffer>();
    stream->setData(bytes);
    stream->open(QIODevice::ReadWrite);
    stream->seek(position);
    return stream;
}

} // namespace

TEST(TStreamList, CopyFromTakesWholeIndependentCopiesAndLeavesBothListsAtTheirStart)
{
    TStreamList source;
    // The streams stand at byte 3 of 5 and at the very end, so a copy that began at the current
    // position would lose data. The explicit length keeps the zero bytes.
    EXPECT_EQ(source.Add(streamOf(QByteArray("\x12\x00\x00\x00\x00", 5), 3)), 0);
    EXPECT_EQ(source.Add(streamOf("level three", 11)), 1);

    TStreamList copy;
    copy.Add(streamOf("old", 0));
    copy.CopyFrom(source);
    ASSERT_EQ(copy.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.GetItem(i).data(), source.GetItem(i).data());
        EXPECT_EQ(copy.GetItem(i).pos(), 0);
        EXPECT_EQ(source.GetItem(i).pos(), 0);
    }
    copy.GetItem(1).write("LEVEL");
    EXPECT_EQ(source.GetItem(1).data(), "level three") << "the copy owns its bytes";

    source.SetItem(0, streamOf("new", 0));
    EXPECT_EQ(source.GetItem(0).data(), "new");
    EXPECT_THROW(source.GetItem(2), Exception);
    EXPECT_THROW(source.GetItem(-1), Exception);
    EXPECT_THROW(source.Add(nullptr), Exception);
}
