#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

/**
 * The allocator of a column's cells. An array of a million rows spans
 * thousands of 4 KiB pages, so edits and undos of rows far apart miss the
 * processor's address cache on nearly every cell; arrays of 2 MiB and more
 * are therefore mappings of their own, on 2 MiB boundaries, offered to the
 * kernel as huge pages (which also makes filling them fault once per 2 MiB
 * instead of once per page). Being mappings of their own, the advice ends
 * with them and never reaches heap memory used after them. Smaller arrays,
 * and every array where there are no mappings to advise, come from the
 * ordinary heap.
 */
template <typename T>
struct CellAllocator
{
    using value_type = T;

    static constexpr std::size_t HugePage = std::size_t(2) << 20;

    CellAllocator() = default;
    template <typename U>
    CellAllocator(const CellAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
#if defined(__linux__)
        if (bytes >= HugePage)
            return static_cast<T *>(mapAligned(roundedUp(bytes)));
#endif
        return static_cast<T *>(::operator new(bytes));
    }

    void deallocate(T *cells, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
#if defined(__linux__)
        if (bytes >= HugePage) {
            munmap(cells, roundedUp(bytes));
            return;
        }
#endif
        ::operator delete(cells);
    }

    template <typename U>
    bool operator==(const CellAllocator<U> &) const noexcept
    {
        return true;
    }

private:
    static std::size_t roundedUp(std::size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

#if defined(__linux__)
    /// `size` bytes (a multiple of HugePage) mapped on a HugePage boundary: one page more is mapped and
    /// what lies before the boundary and after the end is given back.
    static void *mapAligned(std::size_t size)
    {
        void *mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        char *start = static_cast<char *>(mapped);
        char *aligned = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1)
                                                 / HugePage * HugePage);
        if (aligned > start)
            munmap(start, std::size_t(aligned - start));
        const std::size_t after = std::size_t(start + size + HugePage - (aligned + size));
        if (after > 0)
            munmap(aligned + size, after);
        // Only advice: without huge pages the array works as any other.
        madvise(aligned, size, MADV_HUGEPAGE);
        return aligned;
    }
#endif
};
