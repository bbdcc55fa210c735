/*
 * Exercises the allocator meant for OpenSSL, directly and then through a real scrypt run. Blocks
 * of LargeBlock bytes or more are counted by largeBlocksHeld, and the tests compare that count
 * around each allocation, resize and release to see where a block lives and that none is left
 * behind. Contents are compared too, because moving a block between the two kinds of memory means
 * copying it.
 */
#include "platform/cryptomemory.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Since 31 is odd, the values repeat only after 256 bytes, so shifted or missing bytes show up.
// Index 0 gives 7, index 8 gives 255, and index 9 wraps to 30.
std::vector<unsigned char> pattern(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    return bytes;
}

} // namespace

TEST(CryptoMemory, blocks_keep_their_bytes_through_every_change_of_size)
{
    using CryptoMemory::LargeBlock;
    // Each case grows or shrinks a block across the boundary between the C allocator and the mappings.
    const struct
    {
        const char *name;
        std::size_t from;
        std::size_t to;
    } cases[] = {
        {"small to small", 100, 5000},
        {"small to large", 5000, LargeBlock + 1},
        {"large to larger", LargeBlock, 3 * LargeBlock + 12345},
        {"large to small", LargeBlock + 4096, 200},
    };
    for (const auto &step : cases) {
        SCOPED_TRACE(step.name);
        const int heldBefore = CryptoMemory::largeBlocksHeld();
        auto *block = static_cast<unsigned char *>(CryptoMemory::allocate(step.from, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        // The limit itself counts as large: the case starting at exactly LargeBlock must raise the
        // count by one.
        EXPECT_EQ(CryptoMemory::largeBlocksHeld(), heldBefore + (step.from >= LargeBlock ? 1 : 0));
        const std::vector<unsigned char> bytes = pattern(step.from);
        std::memcpy(block, bytes.data(), bytes.size());

        block = static_cast<unsigned char *>(CryptoMemory::reallocate(block, step.to, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(CryptoMemory::largeBlocksHeld(), heldBefore + (step.to >= LargeBlock ? 1 : 0));
        // Only the smaller size holds defined bytes: 100 when growing from 100 to 5000, 200 when
        // shrinking to 200.
        const std::size_t kept = std::min(step.from, step.to);
        EXPECT_EQ(std::memcmp(block, bytes.data(), kept), 0);
        // The whole new size is writable.
        std::memset(block, 0x5A, step.to);

        CryptoMemory::release(block, __FILE__, __LINE__);
        EXPECT_EQ(CryptoMemory::largeBlocksHeld(), heldBefore);
    }
}

TEST(CryptoMemory, reallocating_to_nothing_releases_and_nothing_to_something_allocates)
{
    void *large = CryptoMemory::reallocate(nullptr, CryptoMemory::LargeBlock, __FILE__, __LINE__);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(CryptoMemory::largeBlocksHeld(), 1);
    EXPECT_EQ(CryptoMemory::reallocate(large, 0, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(CryptoMemory::largeBlocksHeld(), 0);
    CryptoMemory::release(nullptr, __FILE__, __LINE__);
}

TEST(CryptoMemory, scrypt_hashes_the_same_in_the_mappings_and_returns_its_work_area)
{
    // Each test runs in a process of its own, where OpenSSL has allocated nothing yet and takes the allocator.
    if (!UseHugePagesForLargeCryptoBlocks())
        GTEST_SKIP() << "OpenSSL allocated in this process before the test";
    // RFC 7914's third test vector: N = 16384, r = 8, p = 1, a work area of 16 MiB.
    const char password[] = "pleaseletmein";
    const char salt[] = "SodiumChloride";
    unsigned char key[64] = {};
    // The limit of 128 MiB leaves room for the 16 MiB work area (128 * 8 * 16384 bytes); scrypt
    // fails when its limit is too low. A return of 1 means success.
    ASSERT_EQ(EVP_PBE_scrypt(password, std::strlen(password), reinterpret_cast<const unsigned char *>(salt),
                             std::strlen(salt), 16384, 8, 1, std::uint64_t(128) << 20, key, sizeof key),
              1);
    const unsigned char expected[8] = {0x70, 0x23, 0xbd, 0xcb, 0x3a, 0xfd, 0x73, 0x48};
    EXPECT_EQ(std::memcmp(key, expected, sizeof expected), 0);
    EXPECT_EQ(CryptoMemory::largeBlocksHeld(), 0);
}
