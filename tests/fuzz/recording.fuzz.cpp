// Feeds arbitrary bytes to the input recording reader, then plays back every step it accepted:
// the reader must never crash, read out of bounds or allocate without bound.
#include "InputRecordReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputRecordReader reader;
    if (reader.parse(std::string(reinterpret_cast<const char*>(data), size)) != 0)
        return 0;
    // Touch every event of every step
    std::size_t events = 0;
    InputRecord step;
    while (reader.next(step))
        events += step.queued.size() + step.heldKeys.size() + step.heldButtons.size();
    (void)events;
    return 0;
}
