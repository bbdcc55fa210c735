#include "platform/cryptomemory.h"

#include "platform/hugepagemapping.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <malloc.h>

namespace {

struct MappedBlock
{
    void *data = nullptr;
    std::size_t size = 0;   // as asked for
    std::size_t length = 0; // of the mapping, which starts at data
};

// Few large blocks live at once (a login's hash): a list under a lock is enough, and a release of
// an ordinary block looks at it only while one lives.
std::mutex g_lock;
std::vector<MappedBlock> g_blocks;
std::atomic<int> g_held{0};
std::atomic<int> g_mapped{0};
// A block faulted in ahead of its use, or the last large block given back; under g_lock.
MappedBlock g_prefaulted;

using HugePageMapping::Pages;

MappedBlock mapBlock(std::size_t size, Pages pages)
{
    const HugePageMapping::Block block = HugePageMapping::map(size, pages);
    return {block.data, size, block.length};
}

void unmapBlock(const MappedBlock &block)
{
    HugePageMapping::unmap({block.data, block.length});
}

// The larger of `block` and the waiting one waits for the next large block; the other is unmapped. A
// block given back keeps its pages: the next hash of the process (the first login's change of password
// runs three) then faults in nothing and never waits for the kernel to find it huge pages.
void keepWaiting(MappedBlock block)
{
    {
        const std::lock_guard lock(g_lock);
        if (g_prefaulted.length < block.length)
            std::swap(block, g_prefaulted);
    }
    if (block.data)
        unmapBlock(block);
}

void *mapLarge(std::size_t size)
{
    const std::lock_guard lock(g_lock);
    MappedBlock block;
    if (g_prefaulted.data && g_prefaulted.length >= size) {
        block = std::exchange(g_prefaulted, {});
        block.size = size;
    } else {
        block = mapBlock(size, Pages::Huge);
        if (!block.data)
            return nullptr;
        ++g_mapped;
    }
    g_blocks.push_back(block);
    ++g_held;
    return block.data;
}

/// Takes `block` out of the list when it is a large one.
bool takeLarge(void *block, MappedBlock &found)
{
    if (g_held.load() == 0)
        return false;
    const std::lock_guard lock(g_lock);
    const auto at = std::find_if(g_blocks.begin(), g_blocks.end(),
                                 [block](const MappedBlock &large) { return large.data == block; });
    if (at == g_blocks.end())
        return false;
    found = *at;
    g_blocks.erase(at);
    --g_held;
    return true;
}

void *allocateBlock(std::size_t size)
{
    return size >= CryptoMemory::LargeBlock ? mapLarge(size) : std::malloc(size);
}

} // namespace

namespace CryptoMemory {

void *allocate(std::size_t size, const char *, int)
{
    return allocateBlock(size);
}

void *reallocate(void *block, std::size_t size, const char *file, int line)
{
    if (!block)
        return allocateBlock(size);
    if (size == 0) {
        release(block, file, line);
        return nullptr;
    }
    MappedBlock large;
    if (takeLarge(block, large)) {
        void *moved = allocateBlock(size);
        if (!moved) {
            // The block stays as it was, as realloc leaves it.
            const std::lock_guard lock(g_lock);
            g_blocks.push_back(large);
            ++g_held;
            return nullptr;
        }
        std::memcpy(moved, block, std::min(size, large.size));
        keepWaiting(large);
        return moved;
    }
    if (size < LargeBlock)
        return std::realloc(block, size);
    void *moved = mapLarge(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(size, ::malloc_usable_size(block)));
    std::free(block);
    return moved;
}

void release(void *block, const char *, int)
{
    if (!block)
        return;
    MappedBlock large;
    if (takeLarge(block, large))
        keepWaiting(large);
    else
        std::free(block);
}

int largeBlocksHeld()
{
    return g_held.load();
}

int largeBlocksMapped()
{
    return g_mapped.load();
}

const void *waitingBlock()
{
    const std::lock_guard lock(g_lock);
    return g_prefaulted.data;
}

} // namespace CryptoMemory

void PrefaultLargeCryptoBlock(std::size_t size)
{
    if (size < CryptoMemory::LargeBlock)
        return;
    // Small pages: a huge page may first wait for the kernel to compact memory (tens of milliseconds on a
    // busy machine, past the moment the login's hash starts), while small pages fault in within a steady few
    // milliseconds; the hash runs about as fast in either once they are in.
    MappedBlock block = mapBlock(size, Pages::Small);
    if (!block.data)
        return;
    // A write per small page faults each page in here, off the hash's way.
    for (std::size_t offset = 0; offset < block.length; offset += 4096)
        static_cast<volatile char *>(block.data)[offset] = 0;
    keepWaiting(block);
}

bool UseHugePagesForLargeCryptoBlocks()
{
    return CRYPTO_set_mem_functions(&CryptoMemory::allocate, &CryptoMemory::reallocate, &CryptoMemory::release)
        == 1;
}
