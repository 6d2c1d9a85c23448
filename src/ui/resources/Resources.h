#pragma once

namespace glyphmason::resources {

// Registers the pictures compiled into this static library (":/icons/...", ":/listview/..."); the
// first call does it, later calls do nothing.
void registerResources();

} // namespace glyphmason::resources
