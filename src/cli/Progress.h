#pragma once

#include "cli/CommandLine.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace glyphmason::cli {

// How the progress line is drawn: not at all; redrawn with a carriage return and spaces over the rest
// of the last line; or with the terminal's "erase to end of line".
enum class ProgressStyle { None, Plain, Erasing };

// The style that `when` gives on a stream that is (or is not) a terminal of the type `term` (TERM),
// with or without NO_COLOR set: a dumb terminal, or none, shows no progress unless always asked for,
// and NO_COLOR keeps escape sequences out.
[[nodiscard]] ProgressStyle progressStyle(ProgressWhen when, bool isTerminal, std::string_view term,
                                          bool noColour);

// What a long run is doing, shown on one line of a terminal. Nothing is shown while the run is younger
// than a second, so quick runs stay silent.
class Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    Progress(std::ostream& stream, ProgressStyle style, Clock clock = std::chrono::steady_clock::now);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Starts a stage; `total` is -1 when the number of steps is not known.
    void stage(std::string label, int total = -1);
    // Reports the steps of the current stage done so far.
    void advance(int done);
    // Ends the progress line, if one was shown.
    void finish();

private:
    void show(bool force);

    std::ostream& stream_;
    ProgressStyle style_;
    std::size_t shownWidth_ = 0;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    std::string label_;
    int total_ = -1;
    int done_ = 0;
    bool lineOpen_ = false;
};

} // namespace glyphmason::cli
