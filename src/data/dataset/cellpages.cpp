#include "data/dataset/cellpages.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// Mappings given back, for the next array of the same size; the oldest go first past these bounds.
constexpr std::size_t keptAtMost = 32;
constexpr std::size_t keptBytesAtMost = std::size_t(512) << 20;

struct KeptMappings
{
    // Room for one past the bound, so that giving back never allocates.
    KeptMappings() { mappings.reserve(keptAtMost + 1); }

    std::mutex lock;
    std::vector<std::pair<void *, std::size_t>> mappings;
    std::size_t bytes = 0;
};

KeptMappings &kept()
{
    // Never destroyed: a column that outlives the statics of this file still gives its memory back here.
    static KeptMappings *const mappings = new KeptMappings;
    return *mappings;
}

void *mapFresh(std::size_t bytes)
{
    const std::size_t mapped = bytes + CellPages::LargePage;
    void *memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    char *const start = static_cast<char *>(memory);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % CellPages::LargePage;
    char *const aligned = misalignment == 0 ? start : start + (CellPages::LargePage - misalignment);
    if (aligned > start)
        ::munmap(start, std::size_t(aligned - start));
    const std::size_t tail = mapped - std::size_t(aligned - start) - bytes;
    if (tail > 0)
        ::munmap(aligned + bytes, tail);
    // Pages the heap hands back already touched would stay small.
    ::madvise(aligned, bytes, MADV_HUGEPAGE);
    return aligned;
}

} // namespace

void *CellPages::take(std::size_t bytes)
{
    void *memory = nullptr;
    {
        KeptMappings &mappings = kept();
        const std::lock_guard guard(mappings.lock);
        for (auto it = mappings.mappings.rbegin(); it != mappings.mappings.rend(); ++it) {
            if (it->second == bytes) {
                memory = it->first;
                mappings.bytes -= bytes;
                mappings.mappings.erase(std::next(it).base());
                break;
            }
        }
    }
    if (!memory)
        memory = mapFresh(bytes);
    s_bytesMapped.fetch_add(bytes, std::memory_order_relaxed);
    return memory;
}

void CellPages::give(void *memory, std::size_t bytes) noexcept
{
    s_bytesMapped.fetch_sub(bytes, std::memory_order_relaxed);
    // Until it is used again the system may take the pages back without writing them anywhere.
    ::madvise(memory, bytes, MADV_FREE);
    KeptMappings &mappings = kept();
    const std::lock_guard guard(mappings.lock);
    mappings.mappings.emplace_back(memory, bytes);
    mappings.bytes += bytes;
    while (mappings.mappings.size() > keptAtMost || mappings.bytes > keptBytesAtMost) {
        const auto [start, length] = mappings.mappings.front();
        mappings.mappings.erase(mappings.mappings.begin());
        mappings.bytes -= length;
        ::munmap(start, length);
    }
}
