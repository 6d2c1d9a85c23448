#pragma once

#include <string>

namespace glyphmason::imaging {

// Named temporary files of this run, removed when the run is ended by SIGINT, SIGTERM or SIGHUP: the
// handlers are installed with the first file armed, where the signal's action is still the default,
// and end the process by the signal as it would have ended. Unnamed files need none of this: they are
// gone with the process.
class ArmedTemporary {
public:
    ArmedTemporary() = default;
    // Removed if a signal ends the run from now until disarm().
    explicit ArmedTemporary(const std::string& path);
    ~ArmedTemporary() { disarm(); }
    ArmedTemporary(ArmedTemporary&& other) noexcept : slot_(other.slot_) { other.slot_ = nullptr; }
    ArmedTemporary& operator=(ArmedTemporary&& other) noexcept;
    ArmedTemporary(const ArmedTemporary&) = delete;
    ArmedTemporary& operator=(const ArmedTemporary&) = delete;

    // The file is in place or removed: a signal leaves it alone.
    void disarm();

    struct Slot;

private:
    Slot* slot_ = nullptr;
};

// The name of a named temporary file beside `target`: hidden, the target's name, this process's id and
// a random part, so that it can be neither guessed nor mistaken for another process's file.
[[nodiscard]] std::string temporaryNameFor(const std::string& target);

// Removes the temporary files that processes which are no longer running left in `folder` (those
// named as temporaryNameFor names them, and as earlier versions did, and owned by this process's user),
// once per folder in a run.
void removeStaleTemporaries(const std::string& folder);

} // namespace glyphmason::imaging
