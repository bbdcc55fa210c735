#pragma once

#include <atomic>
#include <cstddef>

/**
 * The memory of big cell arrays: fresh pages on a large-page boundary, marked
 * for large pages before anything touches them, or a mapping of the same size
 * a column gave back before. An edit or undo of rows far apart in a column of
 * a million rows then finds each row's cell without a page-table walk, which
 * with small pages it does for nearly every cell. Kept mappings spare a column
 * that grows or a dataset filled again the page faults of fresh memory, as the
 * heap spares small blocks; the system may take their pages back whenever it
 * needs them. Small columns stay on the heap, so a dataset of a few rows costs
 * no more than before.
 */
class CellPages
{
public:
    static constexpr std::size_t LargePage = std::size_t(2) << 20;

    /// Whether cells of `bytes` belong in large pages; below a few the rounding up costs more than the walks.
    static constexpr bool isLarge(std::size_t bytes) { return bytes >= 4 * LargePage; }
    static constexpr std::size_t roundedUp(std::size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }

    /// What live cell arrays hold in these mappings, which the heap's figures leave out.
    static std::size_t bytesMapped() { return s_bytesMapped.load(std::memory_order_relaxed); }
    /// `bytes` (a multiple of LargePage) of memory on a large-page boundary.
    static void *take(std::size_t bytes);
    /// Gives back what take() answered for `bytes`.
    static void give(void *memory, std::size_t bytes) noexcept;

private:
    static inline std::atomic<std::size_t> s_bytesMapped{0};
};
