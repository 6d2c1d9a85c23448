#pragma once

#include "model/Effect.h"
#include "model/ImageItem.h"
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceRecords.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::workspace {

// A stored text holds at most this many UTF-16 code units.
inline constexpr std::size_t maxTextUnits = 259;

// The record codecs of the workspace file. A write fails for what the file cannot hold: an effect of
// unknown kind or with other parameters than its kind's, a text above maxTextUnits. A read fails when
// any of its fields cannot be read or is out of range.
[[nodiscard]] bool writeEffectRecord(BitStream& stream, const model::Effect& effect);
[[nodiscard]] bool readEffectRecord(BitStream& stream, model::Effect& effect);
[[nodiscard]] bool writeItemRecord(BitStream& stream, const model::ImageItem& item);
// Reads into a fresh record; on a failing effect record the record's effects are left empty.
[[nodiscard]] bool readItemRecord(BitStream& stream, ItemRecord& item);

// Writes the whole working set: header, items in list order, redo history, undo history. The working
// set is not changed.
[[nodiscard]] SaveStatus writeWorkspace(BitStream& stream, const session::WorkingSet& workingSet);

// Reads the whole file, from the stream's start, into `records`, touching no picture file. A failure
// part way leaves what was read before it: the items so far, and histories that are either complete
// or empty.
[[nodiscard]] LoadStatus readWorkspaceRecords(BitStream& stream, WorkspaceRecords& records);

} // namespace glyphmason::workspace
