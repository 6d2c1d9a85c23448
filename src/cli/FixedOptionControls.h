/*
 * Lets code that reads option controls run on settings fixed at construction, with no window
 * behind them.
 */
#pragma once

#include "cli/CommandLine.h"
#include "session/OptionControls.h"

namespace glyphmason::cli {

// The option controls as the command line set them.
class FixedOptionControls : public session::OptionControls {
public:
    explicit FixedOptionControls(const StripSettings& settings) : settings_(settings) {}

    [[nodiscard]] int checkState(int controlId) override;
    [[nodiscard]] std::optional<unsigned> unsignedNumber(int controlId) override;
    [[nodiscard]] imaging::Rgb backgroundColour() override { return settings_.background; }
    [[nodiscard]] int interpolationIndex() override { return settings_.interpolationIndex; }

private:
    // Held by value, so later changes to the settings passed in, or their destruction, do not
    // affect the answers.
    StripSettings settings_;
};

} // namespace glyphmason::cli
