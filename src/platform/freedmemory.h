#pragma once

/**
 * Hands the memory the program has freed back to the system where the C
 * library keeps it for reuse (glibc's heaps grow and never shrink by
 * themselves): a server that served many sessions at once falls back to
 * its size once they end. Takes a few milliseconds on a large heap; call it
 * when a session ends, not on every call.
 */
void ReturnFreedMemory();
