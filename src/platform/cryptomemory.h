#pragma once

#include <cstddef>

/**
 * Lets OpenSSL take its large work areas (the 16 MiB of a scrypt password
 * hash) from mappings of their own in transparent huge pages, and everything
 * else from the C allocator as before. The first writes to fresh memory cost
 * a fault per 4 KiB page; a huge page costs one per 2 MiB, which takes the
 * hash of a login from a hundred milliseconds and more down to its arithmetic.
 *
 * Call it first in main(), before anything uses OpenSSL: once OpenSSL has
 * allocated, it keeps its allocator, and this answers false.
 */
bool UseHugePagesForLargeCryptoBlocks();

/**
 * Maps a large block of `size` bytes and writes to each of its pages, so that
 * the next large block OpenSSL asks for that fits takes it already faulted in:
 * the program starts this on a thread of its own while its windows are built,
 * and the login's hash then costs its arithmetic only. Keeps one such block.
 * The block is in small pages, which fault in within a steady few
 * milliseconds where a huge page may wait for memory to be compacted.
 * A large block OpenSSL gives back (its contents cleansed) waits the same way
 * for the next one, so every later hash of the process finds its work area
 * faulted in too.
 */
void PrefaultLargeCryptoBlock(std::size_t size);

namespace CryptoMemory {

/// Blocks of at least this size come from their own huge-page mappings.
inline constexpr std::size_t LargeBlock = std::size_t(4) << 20;

/// The allocator given to OpenSSL, for tests: sizes below LargeBlock pass to malloc, realloc and free.
void *allocate(std::size_t size, const char *file, int line);
void *reallocate(void *block, std::size_t size, const char *file, int line);
void release(void *block, const char *file, int line);
/// How many large blocks are held now.
int largeBlocksHeld();
/// How many large blocks were mapped when one was asked for (none waited that fitted), so far.
int largeBlocksMapped();
/// The block that waits for the next large one (faulted in ahead, or given back); null when none waits.
const void *waitingBlock();

} // namespace CryptoMemory
