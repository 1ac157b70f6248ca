#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingBlocks = false;
thread_local long liveBlocks = 0;
} // namespace

void startCountingBlocks()
{
    liveBlocks = 0;
    countingBlocks = true;
}

long stopCountingBlocks()
{
    countingBlocks = false;
    return liveBlocks;
}

// Not inlined, so the compiler never pairs a caller's new with the free below
[[gnu::noinline]] void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    if (countingBlocks)
        ++liveBlocks;
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    if (block != nullptr && countingBlocks)
        --liveBlocks;
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}

// The no-throw forms too, so that every block the delete above frees came from the new above
// (newer test libraries allocate with them; the sanitizer's own would not pair with free)
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try
    {
        return operator new(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept
{
    operator delete(block);
}
