#pragma once

#include <chrono>
#include <string>

namespace glyphmason::imaging {

// Why a decode gave no picture.
enum class DecodeProblem {
    None,
    // No regular file of at most maxPictureFileBytes could be read.
    NotRead,
    // The bytes are no picture of the format, or not one the decoder can deliver.
    NotDecodable,
    OverPixelBudget,
    OverTimeBudget,
    OutOfMemory,
    // The picture decoded, but applying the item's effects to it ran past the same time budget.
    EffectsOverTimeBudget,
};

// How the last decode of this thread through Codec.h ended: None after a success. A caller that only
// learns "no picture" from a layer above the codecs asks here why.
[[nodiscard]] DecodeProblem lastDecodeProblem();

// The cause in words, to follow a file name: "is larger than the picture budget of N pixels".
// `formatName` names the format for NotDecodable (".gif").
[[nodiscard]] std::string describeDecodeProblem(DecodeProblem problem, const std::string& formatName);

// Marks the time of one decode on this thread; scopes nest, and the outermost one sets the deadline
// from the budget in force and records the outcome as the last decode's. A caller that runs several
// decodes as one step (a load that decodes twice to reach a frame) opens one around them: they share
// the time budget, and the step's outcome is the first problem met (None when no decode ran).
class DecodeScope {
public:
    DecodeScope();
    ~DecodeScope();
    // The first problem of the outermost open scope so far.
    [[nodiscard]] DecodeProblem problem() const;
    DecodeScope(const DecodeScope&) = delete;
    DecodeScope& operator=(const DecodeScope&) = delete;
};

// For the decoders, while a scope is open: true once the decode has run past its time budget (which
// is then its problem). Decoders ask it in their loops and give up when it is true.
[[nodiscard]] bool decodeTimeExpired();

// What is left of the time budget of the open scope (none when it has run out); the whole budget when
// no scope is open. A decoder that waits for another process waits no longer than this.
[[nodiscard]] std::chrono::milliseconds decodeTimeLeft();

// Records why the decode of the open scope failed; the first problem reported stands.
void reportDecodeProblem(DecodeProblem problem);
// Forgets the problem reported so far, for a decoder that takes over from one that failed.
void clearDecodeProblem();

} // namespace glyphmason::imaging
