#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

/**
 * Gives the cells of a big column memory in large pages where the system
 * offers them: an edit or undo of rows far apart then finds each row's cell
 * without a page-table walk, which with small pages it does for nearly every
 * cell of a column of a million rows. Small columns come from the ordinary
 * allocator, so a dataset of a few rows costs no more than before.
 */
template <typename T>
class CellAllocator
{
public:
    using value_type = T;

    CellAllocator() noexcept = default;
    template <typename U>
    CellAllocator(const CellAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < LargeFrom)
            return std::allocator<T>().allocate(count);
        return static_cast<T *>(mapLarge(roundedUp(bytes)));
    }

    void deallocate(T *cells, std::size_t count) noexcept
    {
        if (count * sizeof(T) < LargeFrom)
            std::allocator<T>().deallocate(cells, count);
        else
            ::munmap(cells, roundedUp(count * sizeof(T)));
    }

    template <typename U>
    bool operator==(const CellAllocator<U> &) const noexcept
    {
        return true;
    }

private:
    static constexpr std::size_t LargePage = std::size_t(2) << 20;
    // Below a few large pages the rounding up would cost more than the walks.
    static constexpr std::size_t LargeFrom = 4 * LargePage;

    // Fresh pages on a large-page boundary, marked before anything touches
    // them: pages the heap hands back already touched stay small.
    static void *mapLarge(std::size_t bytes)
    {
        const std::size_t mapped = bytes + LargePage;
        void *memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        char *const start = static_cast<char *>(memory);
        char *const aligned = start + (LargePage - reinterpret_cast<std::uintptr_t>(start) % LargePage) % LargePage;
        if (aligned > start)
            ::munmap(start, std::size_t(aligned - start));
        const std::size_t tail = mapped - std::size_t(aligned - start) - bytes;
        if (tail > 0)
            ::munmap(aligned + bytes, tail);
        ::madvise(aligned, bytes, MADV_HUGEPAGE);
        return aligned;
    }

    static std::size_t roundedUp(std::size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }
};
