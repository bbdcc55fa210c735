#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

/**
 * The memory of big cell arrays: fresh pages on a large-page boundary, marked
 * for large pages before anything touches them, or a mapping of the same size
 * a column gave back before. Kept mappings spare a column that grows or a
 * dataset filled again the page faults of fresh memory, as the heap spares
 * small blocks; the system may take their pages back whenever it needs them.
 */
class CellPages
{
public:
    static constexpr std::size_t LargePage = std::size_t(2) << 20;

    /// What live cell arrays hold in these mappings, which the heap's figures leave out.
    static std::size_t bytesMapped() { return s_bytesMapped.load(std::memory_order_relaxed); }
    /// `bytes` (a multiple of LargePage) of memory on a large-page boundary.
    static void *take(std::size_t bytes);
    /// Gives back what take() answered for `bytes`.
    static void give(void *memory, std::size_t bytes) noexcept;

private:
    static inline std::atomic<std::size_t> s_bytesMapped{0};
};

/**
 * Gives the cells of a big column memory in large pages where the system
 * offers them: an edit or undo of rows far apart then finds each row's cell
 * without a page-table walk, which with small pages it does for nearly every
 * cell of a column of a million rows. Small columns come from the ordinary
 * allocator, so a dataset of a few rows costs no more than before.
 */
template <typename T>
class CellAllocator : public CellPages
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
        return static_cast<T *>(take(roundedUp(bytes)));
    }

    void deallocate(T *cells, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < LargeFrom) {
            std::allocator<T>().deallocate(cells, count);
            return;
        }
        give(cells, roundedUp(bytes));
    }

    template <typename U>
    bool operator==(const CellAllocator<U> &) const noexcept
    {
        return true;
    }

private:
    // Below a few large pages the rounding up would cost more than the walks.
    static constexpr std::size_t LargeFrom = 4 * LargePage;

    static std::size_t roundedUp(std::size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }
};
