/*
 * Exercises a process-wide store of memory blocks that are whole numbers of huge pages long:
 * blocks are taken, given back, kept up to a limit and handed out again. The store is shared by
 * the whole process, so each test holds a KeptLimit for its scope to start with nothing kept.
 * Tests recognise a reused block by its data address, and compare the kept and taken byte counts
 * around each exchange.
 */
#include "platform/hugepagemapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using HugePageMapping::Block;
using HugePageMapping::HugePage;

bool onHugePageBoundary(const Block &block)
{
    return reinterpret_cast<std::uintptr_t>(block.data) % HugePage == 0;
}

/// Sets the kept limit for one test and gives back what the test left kept.
class KeptLimit
{
public:
    explicit KeptLimit(std::size_t bytes)
        : m_before(HugePageMapping::keptLimit())
    {
        // A lowered limit takes effect at once, so passing zero first empties the store. Otherwise
        // a block left by earlier code could be handed out and upset the address and count checks.
        HugePageMapping::setKeptLimit(0);
        HugePageMapping::setKeptLimit(bytes);
    }
    ~KeptLimit() { HugePageMapping::setKeptLimit(m_before); }

private:
    std::size_t m_before;
};

} // namespace

TEST(HugePageMapping, a_block_taken_again_is_the_smallest_kept_one_that_fits)
{
    const KeptLimit limit(64 * HugePage);
    // One byte more than a page rounds up to two pages, while an exact multiple such as the five
    // pages below stays as it is.
    const Block small = HugePageMapping::take(HugePage + 1);
    const Block large = HugePageMapping::take(5 * HugePage);
    EXPECT_EQ(small.length, 2 * HugePage);
    EXPECT_EQ(large.length, 5 * HugePage);
    EXPECT_TRUE(onHugePageBoundary(small));
    EXPECT_TRUE(onHugePageBoundary(large));
    // Every byte asked for can be written.
    std::memset(large.data, 0x5A, large.length);
    // The count may include blocks held elsewhere in the process, so the checks below use
    // differences: giving back 5 + 2 pages lowers it by 7.
    const std::size_t takenBefore = HugePageMapping::takenBytes();

    HugePageMapping::giveBack(large);
    HugePageMapping::giveBack(small);
    EXPECT_EQ(HugePageMapping::keptBytes(), 7 * HugePage);
    EXPECT_EQ(HugePageMapping::takenBytes(), takenBefore - 7 * HugePage);

    const Block again = HugePageMapping::take(HugePage);
    EXPECT_EQ(again.data, small.data);
    const Block largeAgain = HugePageMapping::take(3 * HugePage);
    EXPECT_EQ(largeAgain.data, large.data);
    // The pattern written before the block was given back is still there: a reused block is not
    // cleared, so its taker must not expect zeros.
    EXPECT_EQ(static_cast<unsigned char *>(largeAgain.data)[large.length - 1], 0x5A);
    EXPECT_EQ(HugePageMapping::keptBytes(), 0u);
    EXPECT_EQ(HugePageMapping::takenBytes(), takenBefore);
    HugePageMapping::giveBack(again);
    HugePageMapping::giveBack(largeAgain);
}

TEST(HugePageMapping, a_block_taken_with_room_is_the_largest_kept_one_within_it)
{
    const KeptLimit limit(64 * HugePage);
    const Block two = HugePageMapping::take(2 * HugePage);
    const Block five = HugePageMapping::take(5 * HugePage);
    const Block nine = HugePageMapping::take(9 * HugePage);
    for (const Block &block : {two, five, nine})
        HugePageMapping::giveBack(block);

    // Within the room the largest; with none within it the smallest that fits; without room the smallest.
    const Block withinRoom = HugePageMapping::take(2 * HugePage, 8 * HugePage);
    EXPECT_EQ(withinRoom.data, five.data);
    // Two and nine pages are kept now. Two is too small for three and nine lies past the room of
    // four, so the smallest that fits is nine.
    const Block pastRoom = HugePageMapping::take(3 * HugePage, 4 * HugePage);
    EXPECT_EQ(pastRoom.data, nine.data);
    const Block noRoom = HugePageMapping::take(HugePage);
    EXPECT_EQ(noRoom.data, two.data);
    for (const Block &block : {withinRoom, pastRoom, noRoom})
        HugePageMapping::giveBack(block);
}

TEST(HugePageMapping, blocks_given_back_past_the_kept_limit_are_let_go_the_oldest_first)
{
    const KeptLimit limit(4 * HugePage);
    const Block first = HugePageMapping::take(2 * HugePage);
    const Block second = HugePageMapping::take(2 * HugePage);
    const Block third = HugePageMapping::take(2 * HugePage);
    const Block tooLarge = HugePageMapping::take(5 * HugePage);
    HugePageMapping::giveBack(first);
    HugePageMapping::giveBack(second);
    HugePageMapping::giveBack(third);
    // Five pages exceed the limit of four on their own, so this block is let go without pushing
    // out the second and third.
    HugePageMapping::giveBack(tooLarge);
    EXPECT_EQ(HugePageMapping::keptBytes(), 4 * HugePage);

    // The first went; the second and third are what take() hands out again.
    const Block a = HugePageMapping::take(2 * HugePage);
    const Block b = HugePageMapping::take(2 * HugePage);
    // Both blocks have the same length, so the test leaves open which of them comes first.
    EXPECT_TRUE((a.data == second.data && b.data == third.data) || (a.data == third.data && b.data == second.data));
    EXPECT_EQ(HugePageMapping::keptBytes(), 0u);

    // A lower limit lets go of what it no longer holds at once.
    HugePageMapping::giveBack(a);
    HugePageMapping::giveBack(b);
    HugePageMapping::setKeptLimit(2 * HugePage);
    EXPECT_EQ(HugePageMapping::keptBytes(), 2 * HugePage);
}
