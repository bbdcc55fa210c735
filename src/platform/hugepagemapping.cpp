#include "platform/hugepagemapping.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace HugePageMapping {

namespace {

// Few blocks are kept at once (a column's array each): a list under a lock is enough.
std::mutex g_lock;
std::vector<Block> g_kept; // the oldest first
std::size_t g_keptBytes = 0;
std::size_t g_keptLimit = std::size_t(64) << 20;
std::size_t g_takenBytes = 0;

/// Takes kept blocks out, the oldest first, until at most `limit` bytes are kept; under g_lock.
void trimTo(std::size_t limit, std::vector<Block> &dropped)
{
    auto oldest = g_kept.begin();
    while (g_keptBytes > limit && oldest != g_kept.end()) {
        g_keptBytes -= oldest->length;
        dropped.push_back(*oldest++);
    }
    g_kept.erase(g_kept.begin(), oldest);
}

void unmapAll(const std::vector<Block> &blocks)
{
    for (const Block &block : blocks)
        unmap(block);
}

/// A kept block of at least `size` bytes, taken out of the list: the largest of those no longer than
/// `room`, else the smallest, so that a large one stays for a large array; empty when none fits.
Block takeKept(std::size_t size, std::size_t room)
{
    const std::lock_guard lock(g_lock);
    auto best = g_kept.end();
    for (auto kept = g_kept.begin(); kept != g_kept.end(); ++kept) {
        if (kept->length < size)
            continue;
        const bool inRoom = kept->length <= room;
        if (best == g_kept.end()) {
            best = kept;
            continue;
        }
        const bool bestInRoom = best->length <= room;
        if (inRoom != bestInRoom) {
            if (inRoom)
                best = kept;
        } else if (inRoom ? kept->length > best->length : kept->length < best->length) {
            best = kept;
        }
    }
    if (best == g_kept.end())
        return {};
    const Block block = *best;
    g_kept.erase(best);
    g_keptBytes -= block.length;
    g_takenBytes += block.length;
    return block;
}

} // namespace

Block map(std::size_t size, Pages pages)
{
    if (size == 0 || size > SIZE_MAX / 2)
        return {};
    const std::size_t length = (size + HugePage - 1) / HugePage * HugePage;
    // One huge page more than needed, so that the block can start on a huge-page boundary.
    const std::size_t mapped = length + HugePage;
    void *raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return {};
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + length)
        ::munmap(reinterpret_cast<void *>(aligned + length), end - (aligned + length));
    void *data = reinterpret_cast<void *>(aligned);
    if (pages == Pages::Huge)
        ::madvise(data, length, MADV_HUGEPAGE);
    return {data, length};
}

void unmap(Block block)
{
    if (block.data)
        ::munmap(block.data, block.length);
}

Block take(std::size_t size, std::size_t room)
{
    if (const Block kept = takeKept(size, std::max(size, room)); kept.data)
        return kept;
    const Block block = map(size, Pages::Huge);
    if (!block.data)
        throw std::bad_alloc();
    const std::lock_guard lock(g_lock);
    g_takenBytes += block.length;
    return block;
}

void giveBack(Block block)
{
    if (!block.data)
        return;
    std::vector<Block> dropped;
    {
        const std::lock_guard lock(g_lock);
        g_takenBytes -= block.length;
        if (block.length <= g_keptLimit) {
            g_kept.push_back(block);
            g_keptBytes += block.length;
            trimTo(g_keptLimit, dropped);
        } else {
            dropped.push_back(block);
        }
    }
    unmapAll(dropped);
}

std::size_t keptLimit()
{
    const std::lock_guard lock(g_lock);
    return g_keptLimit;
}

void setKeptLimit(std::size_t bytes)
{
    std::vector<Block> dropped;
    {
        const std::lock_guard lock(g_lock);
        g_keptLimit = bytes;
        trimTo(bytes, dropped);
    }
    unmapAll(dropped);
}

std::size_t keptBytes()
{
    const std::lock_guard lock(g_lock);
    return g_keptBytes;
}

std::size_t takenBytes()
{
    const std::lock_guard lock(g_lock);
    return g_takenBytes;
}

} // namespace HugePageMapping
