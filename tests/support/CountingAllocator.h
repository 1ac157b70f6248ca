#pragma once

// Linked into a test program, this replaces the global operator new and delete for the whole
// program with ones that can count the blocks the calling thread allocates and frees, so a test
// can see whether a piece of the game leaves memory behind. Link it only into the programs whose
// tests count.

/// Starts counting the calling thread's blocks from zero.
void startCountingBlocks();
/// Stops counting; the blocks allocated since the start less those freed (a positive count is
/// memory left behind).
long stopCountingBlocks();
