#pragma once

#include "cli/Console.h"
#include "cli/FileStamp.h"
#include "session/UserDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::cli {

struct WrittenFile {
    std::string path;
    std::uint64_t size = 0;
    // The file's kind by its extension, in small letters without the dot: "png", "json", "h".
    std::string format;
};

// What a run read and wrote, for --json, --depfile and --verbose.
struct RunReport {
    std::vector<std::string> read;
    std::vector<WrittenFile> written;
    std::vector<session::UnwrittenFile> notWritten;
};

// Watches the files a run may write: stamped before it, a file counts as written when it is there
// afterwards with another stamp and the run did not report it as unwritten.
class OutputWatch {
public:
    explicit OutputWatch(std::vector<std::string> paths);

    // Fills `written` and `notWritten` of the report. A file neither written nor reported is passed
    // over: the run stopped before it.
    void collect(const std::vector<session::UnwrittenFile>& unwritten, RunReport& report) const;

private:
    std::vector<std::string> paths_;
    std::vector<FileStamp> before_;
};

// The kind of a file by its extension: "png" for "a/b.PNG"; empty for none.
[[nodiscard]] std::string formatOfPath(const std::string& path);

// The report as one JSON document: the command, its exit status and the three lists.
[[nodiscard]] std::string reportJson(const std::string& command, int status, const RunReport& report);

// Names every file read and written on the console's verbose channel.
void noteReport(const RunReport& report, Console& console);

} // namespace glyphmason::cli
