#pragma once

#include "model/Effect.h"
#include "model/ImageItem.h"
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::workspace {

// A stored text holds at most this many UTF-16 code units.
inline constexpr std::size_t maxTextUnits = 259;

// The record codecs of the workspace file. A write fails for what the file cannot hold: an effect of
// unknown kind or with other parameters than its kind's, a text above maxTextUnits. A read fails when
// any of its fields cannot be read or is out of range.
bool writeEffectRecord(BitStream& stream, const model::Effect& effect);
bool readEffectRecord(BitStream& stream, model::Effect& effect);
bool writeItemRecord(BitStream& stream, const model::ImageItem& item);
// Reads into a fresh item and then rebuilds its picture from its file; an item whose file cannot be
// decoded keeps no picture and the stored description.
bool readItemRecord(BitStream& stream, model::ImageItem& item);

// Writes the whole working set: header, items in list order, redo history, undo history. The working
// set is not changed.
SaveStatus writeWorkspace(BitStream& stream, const session::WorkingSet& workingSet);

// Discards the working set (items, selection, both histories) and reads it from the stream, from its
// start. A failure part way leaves what was read before it: the items so far, and histories that are
// either complete or empty. Effect ids created afterwards stay above every loaded id.
LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet);

} // namespace glyphmason::workspace
