// A target for testing the replay driver itself (replay_driver_test.sh): an input that starts with
// "abort" aborts, one that starts with "leak" leaves memory allocated, every other input does nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool startsWith(const std::uint8_t* data, std::size_t size, const char* word) {
    const std::size_t length = std::strlen(word);
    return data != nullptr && size >= length && std::memcmp(data, word, length) == 0;
}

void* volatile kept = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (startsWith(data, size, "abort")) {
        std::abort();
    }
    if (startsWith(data, size, "leak")) {
        // Overwritten by the next such input: the earlier block is lost, as a leak of the code under
        // test would be.
        kept = std::malloc(64);
    }
    return 0;
}
