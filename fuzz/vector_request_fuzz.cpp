// Feeds arbitrary bytes to the renderer's helper as one request, as a damaged or hostile message would
// arrive on its socket: the answer is always a cause or a document or a picture, never a crash or an
// out-of-bounds read of the message.
#include "FuzzBudgets.h"
#include "imaging/VectorSandbox.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool budgets = glyphmason::fuzzing::useFuzzBudgets();
    static_cast<void>(budgets);
    const glyphmason::sandbox::Answer answer =
        glyphmason::imaging::answerVectorRequest(std::span<const std::uint8_t>(data, size));
    // A failure is one byte, its cause, and the helper's last answer.
    if (answer.reply.empty() || (answer.reply.size() == 1) != answer.last) {
        std::abort();
    }
    return 0;
}
