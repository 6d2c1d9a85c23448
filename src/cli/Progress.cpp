/*
 * Keeps one status line up to date on a stream: stage() and advance() record where the run stands,
 * and show() decides whether that is drawn and how. The style is settled beforehand by
 * progressStyle(), and None makes drawing a no-op. While a line is open the cursor stays on it, so
 * finish() has to come before other text is to start on a line of its own.
 */
#include "cli/Progress.h"

#include "cli/Usage.h"

#include <algorithm>

namespace glyphmason::cli {

namespace {

constexpr auto quietPeriod = std::chrono::seconds(1);
// Redrawing more often than this only costs time.
constexpr auto redrawPeriod = std::chrono::milliseconds(100);

} // namespace

ProgressStyle progressStyle(ProgressWhen when, bool isTerminal, std::string_view term, bool noColour) {
    const bool capableTerminal = isTerminal && !term.empty() && term != "dumb";
    switch (when) {
    case ProgressWhen::Never:
        return ProgressStyle::None;
    case ProgressWhen::Auto:
        if (!capableTerminal) {
            return ProgressStyle::None;
        }
        return noColour ? ProgressStyle::Plain : ProgressStyle::Erasing;
    case ProgressWhen::Always:
        return capableTerminal && !noColour ? ProgressStyle::Erasing : ProgressStyle::Plain;
    }
    return ProgressStyle::None;
}

// The clock is read through the member, since the parameter has been moved from; this needs clock_
// declared before start_.
Progress::Progress(std::ostream& stream, ProgressStyle style, Clock clock)
    : stream_(stream), style_(style), clock_(std::move(clock)), start_(clock_()) {}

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
    // The last step skips the redraw limit, so 40/40 is shown even 5 ms after 39/40; an unknown
    // total of -1 never forces.
    show(total_ >= 0 && done_ >= total_);
}

void Progress::finish() {
    if (lineOpen_) {
        stream_ << '\n' << std::flush;
        lineOpen_ = false;
        shownWidth_ = 0;
    }
}

void Progress::show(bool force) {
    if (style_ == ProgressStyle::None) {
        return;
    }
    const auto now = clock_();
    if (now - start_ < quietPeriod || (!force && now - lastShown_ < redrawPeriod)) {
        return;
    }
    lastShown_ = now;
    std::string line = programName + ": " + label_;
    if (done_ > 0 || total_ >= 0) {
        line += ' ' + std::to_string(done_);
        if (total_ >= 0) {
            line += '/' + std::to_string(total_);
        }
    }
    // Carriage return and "erase to end of line" redraw the one line in place; without escape
    // sequences spaces cover what a longer line before left.
    if (style_ == ProgressStyle::Erasing) {
        stream_ << "\r\x1b[K" << line;
    } else {
        const std::size_t width = line.size();
        // After a line of 30 characters, one of 22 gets 8 spaces; the unpadded 22 is kept for the
        // next redraw.
        line.resize(std::max(width, shownWidth_), ' ');
        stream_ << '\r' << line;
        shownWidth_ = width;
    }
    stream_ << std::flush;
    lineOpen_ = true;
}

} // namespace glyphmason::cli
