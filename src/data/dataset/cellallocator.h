#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

/**
 * The allocator of a column's cells. An array of a million rows spans
 * thousands of 4 KiB pages, so edits and undos of rows far apart miss the
 * processor's address cache on nearly every cell; arrays of 2 MiB and more
 * are therefore placed on 2 MiB boundaries and offered to the kernel as huge
 * pages, which also makes filling them fault once per 2 MiB instead of once
 * per page. Smaller arrays come from the ordinary heap.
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
        if (bytes < HugePage)
            return static_cast<T *>(::operator new(bytes));
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void *memory = std::aligned_alloc(HugePage, rounded);
        if (!memory)
            throw std::bad_alloc();
#if defined(__linux__)
        // Only advice: without huge pages the array works as any other.
        madvise(memory, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T *>(memory);
    }

    void deallocate(T *cells, std::size_t count) noexcept
    {
        if (count * sizeof(T) < HugePage)
            ::operator delete(cells);
        else
            std::free(cells);
    }

    template <typename U>
    bool operator==(const CellAllocator<U> &) const noexcept
    {
        return true;
    }
};
