#pragma once

#include <cstddef>

/**
 * Private anonymous mappings that start on a huge-page boundary, for large
 * blocks of memory. In transparent huge pages a block costs one page fault
 * per 2 MiB instead of one per 4 KiB, and a pass over places far apart in it
 * misses the processor's address cache far less often.
 */
namespace HugePageMapping {

inline constexpr std::size_t HugePage = std::size_t(2) << 20;

enum class Pages { Huge, Small };

struct Block
{
    void *data = nullptr;
    std::size_t length = 0; // of the mapping: whole huge pages, at least the size asked for
};

/**
 * A new zeroed mapping of at least `size` bytes; empty when none can be made.
 * With Pages::Huge it asks for huge pages; where the machine has them switched
 * off it is an ordinary mapping all the same.
 */
Block map(std::size_t size, Pages pages);
void unmap(Block block);

/**
 * A block in huge pages for a large array of the program's own, at least
 * `size` bytes; its contents are undefined. Blocks given back are kept, up to
 * keptLimit() bytes in all, for the next take() that fits, as the C heap keeps
 * memory it was given back: a large array made again (the next result of a
 * query, a dataset filled anew) then costs no page faults and no zeroing by
 * the kernel. Of the kept blocks that fit, the largest of at most `room`
 * bytes is taken, else the smallest; a new block is `size` bytes. Throws
 * std::bad_alloc when no memory is left. Safe from any thread.
 */
Block take(std::size_t size, std::size_t room = 0);
void giveBack(Block block);
/// How many bytes of blocks given back are kept at most; 64 MiB unless set.
std::size_t keptLimit();
void setKeptLimit(std::size_t bytes);
/// How many bytes of blocks given back are kept now.
std::size_t keptBytes();
/// How many bytes of blocks taken are not given back yet.
std::size_t takenBytes();

} // namespace HugePageMapping
