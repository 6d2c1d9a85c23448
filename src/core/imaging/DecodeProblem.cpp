/*
 * Keeps, for each thread, the depth of open scopes, the deadline they share and the first problem
 * met. The outermost scope starts the clock and clears the problem; decoders then poll the time
 * and report failures, and closing that scope copies the problem to where lastDecodeProblem reads
 * it. With no scope open, reports are dropped and time does not expire.
 */
#include "imaging/DecodeProblem.h"

#include "imaging/PictureLimits.h"

#include <algorithm>
#include <chrono>

namespace glyphmason::imaging {

namespace {

struct DecodeState {
    int depth = 0;
    std::chrono::steady_clock::time_point deadline;
    DecodeProblem problem = DecodeProblem::None;
    DecodeProblem last = DecodeProblem::None;
};

// Each thread decodes on its own, so each keeps its own deadline and outcome.
thread_local DecodeState state;

std::string secondsText(std::chrono::milliseconds time) {
    const auto milliseconds = time.count();
    std::string text = std::to_string(milliseconds / 1000);
    if (milliseconds % 1000 != 0) {
        // Adding 1000 keeps leading zeros: 2050 ms leaves 50, 1050 is cut to "050", and trimming
        // gives "2.05 s".
        std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

} // namespace

DecodeScope::DecodeScope() {
    // Only the step up from depth 0 reads the budget, so a nested scope gets no fresh time.
    if (state.depth++ == 0) {
        state.deadline = std::chrono::steady_clock::now() + budgets().decodeTime;
        state.problem = DecodeProblem::None;
    }
}

DecodeScope::~DecodeScope() {
    if (--state.depth == 0) {
        // Written nowhere else, so while a scope is open lastDecodeProblem still tells of the
        // decode before it.
        state.last = state.problem;
    }
}

DecodeProblem DecodeScope::problem() const {
    return state.problem;
}

bool decodeTimeExpired() {
    if (state.depth == 0) {
        return false;
    }
    // A recorded expiry answers without the clock. After clearDecodeProblem the deadline is
    // unchanged, so the next call finds it past again.
    if (state.problem == DecodeProblem::OverTimeBudget) {
        return true;
    }
    if (std::chrono::steady_clock::now() < state.deadline) {
        return false;
    }
    // A problem reported earlier stands, yet the caller is still told to stop.
    reportDecodeProblem(DecodeProblem::OverTimeBudget);
    return true;
}

std::chrono::milliseconds decodeTimeLeft() {
    if (state.depth == 0) {
        return budgets().decodeTime;
    }
    if (state.problem == DecodeProblem::OverTimeBudget) {
        return std::chrono::milliseconds(0);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(state.deadline -
                                                                            std::chrono::steady_clock::now());
    // Past the deadline the difference is negative; a caller that waits gets 0.
    return std::max(left, std::chrono::milliseconds(0));
}

void reportDecodeProblem(DecodeProblem problem) {
    if (state.depth > 0 && state.problem == DecodeProblem::None) {
        state.problem = problem;
    }
}

void clearDecodeProblem() {
    if (state.depth > 0) {
        state.problem = DecodeProblem::None;
    }
}

DecodeProblem lastDecodeProblem() {
    return state.last;
}

std::string describeDecodeProblem(DecodeProblem problem, const std::string& formatName) {
    switch (problem) {
    case DecodeProblem::None:
        return "is decoded";
    case DecodeProblem::NotRead:
        return "cannot be read (missing, empty, too large or not a regular file)";
    case DecodeProblem::NotDecodable:
        // Goes on to the closing return, the one text that uses formatName.
        break;
    case DecodeProblem::OverPixelBudget:
        return "is larger than the picture budget of " + std::to_string(budgets().picturePixels) + " pixels";
    case DecodeProblem::OverTimeBudget:
        return "takes longer to decode than the time budget of " + secondsText(budgets().decodeTime);
    case DecodeProblem::OutOfMemory:
        return "cannot be decoded: not enough memory";
    case DecodeProblem::EffectsOverTimeBudget:
        return "takes longer to rebuild with its effects than the time budget of " +
               secondsText(budgets().decodeTime);
    }
    return "cannot be decoded as a " + formatName + " picture";
}

} // namespace glyphmason::imaging
