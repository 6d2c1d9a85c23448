#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace glyphmason::cli {

// What a long run is doing, shown on one line of a terminal. Nothing is shown while the run is younger
// than a second, so quick runs stay silent.
class Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `enabled` is whether the stream is a terminal.
    Progress(std::ostream& stream, bool enabled, Clock clock = std::chrono::steady_clock::now);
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
    bool enabled_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    std::string label_;
    int total_ = -1;
    int done_ = 0;
    bool lineOpen_ = false;
};

} // namespace glyphmason::cli
