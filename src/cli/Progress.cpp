/*
 * Keeps one status line redrawn in place, which first appears after a quiet period so that short
 * runs print nothing. A stage resets the count, advances are throttled, and finishing closes the
 * line before other output.
 */
#include "cli/Progress.h"

#include "cli/Usage.h"

namespace glyphmason::cli {

namespace {

constexpr auto quietPeriod = std::chrono::seconds(1);
// Redrawing more often than this only costs time.
constexpr auto redrawPeriod = std::chrono::milliseconds(100);

} // namespace

Progress::Progress(std::ostream& stream, bool enabled, Clock clock)
    : stream_(stream), enabled_(enabled), clock_(std::move(clock)), start_(clock_()) {}

Progress::~Progress() {
    finish();
}

void Progress::stage(std::string label, int total) {
    label_ = std::move(label);
    total_ = total;
    done_ = 0;
    show(true);
}

void Progress::advance(int done) {
    done_ = done;
    // Reaching the total forces a redraw, so a count such as 10/10 is not lost to throttling; a
    // negative total means it is unknown.
    show(total_ >= 0 && done_ >= total_);
}

void Progress::finish() {
    if (lineOpen_) {
        stream_ << '\n' << std::flush;
        lineOpen_ = false;
    }
}

void Progress::show(bool force) {
    if (!enabled_) {
        return;
    }
    const auto now = clock_();
    // Forcing bypasses the redraw period only, not the quiet period.
    if (now - start_ < quietPeriod || (!force && now - lastShown_ < redrawPeriod)) {
        return;
    }
    lastShown_ = now;
    // Carriage return and "erase to end of line" redraw the one line in place.
    stream_ << "\r\x1b[K" << programName << ": " << label_;
    if (done_ > 0 || total_ >= 0) {
        stream_ << ' ' << done_;
        if (total_ >= 0) {
            stream_ << '/' << total_;
        }
    }
    stream_ << std::flush;
    lineOpen_ = true;
}

} // namespace glyphmason::cli
