#pragma once

#include "cli/Console.h"

#include <functional>
#include <string>
#include <vector>

namespace glyphmason::cli {

// One build; it gives its exit status and sets the files it read, which are watched from then on.
using Build = std::function<int(std::vector<std::string>& read)>;

// How long a change must be followed by quiet before the build starts: an editor's save of several
// steps, or a tool writing many icons, makes one build.
inline constexpr int watchQuietMilliseconds = 50;

// Holds back SIGINT and SIGTERM for the rest of the run, to be taken by watchAndBuild between builds.
// Called before the run starts any thread, since a thread that does not hold them back would take
// the signal and end the process in the middle of a build.
void holdStopSignals();

// Builds, then watches the folders of the files read (a file replaced by a rename is seen as well as
// one written in place) and builds again after each change of one of them, until SIGINT or SIGTERM.
// A signal during a build lets it end first, so no output is left half made. Gives the last build's
// status.
[[nodiscard]] int watchAndBuild(Console& console, const Build& build);

} // namespace glyphmason::cli
