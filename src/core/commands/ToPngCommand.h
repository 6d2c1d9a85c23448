#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <string>
#include <vector>

namespace glyphmason::commands {

// The "To PNG" command: under the wait cursor, the source file of every item, read again from disk,
// is made a PNG beside it, one file per frame, named after the picture's size, each with its
// transparency key. The files made are listed, with those they would replace, and put in place only
// when the user agrees; then the user is told how many were written and where. Files that cannot be
// read or written are passed over and counted. A cancel puts no file in place.
void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// The question before the files are put in place: the files, then those of them that exist already.
[[nodiscard]] std::string toPngQuestion(const std::vector<std::string>& files,
                                        const std::vector<std::string>& existing);
// What was written and where, with the counts of the files not written and the pictures not read.
[[nodiscard]] std::string toPngSummary(const std::vector<std::string>& written, std::size_t notWritten,
                                       int unreadable);

} // namespace glyphmason::commands
