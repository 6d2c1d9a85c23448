#pragma once

#include "cli/Console.h"
#include "session/WorkingSet.h"

#include <string>
#include <vector>

namespace glyphmason::cli {

// Whether anything (a file or a folder) is at the path.
[[nodiscard]] bool fileExists(const std::string& path);

// The path as the program keeps it: absolute, so that a workspace works from any folder.
[[nodiscard]] std::string absolutePath(const std::string& path);

// The same against a working folder asked for once, for a run over many paths.
[[nodiscard]] std::string absolutePathIn(const std::string& path, const std::string& workingFolder);

// The working folder; empty when it cannot be had.
[[nodiscard]] std::string workingFolder();

// Why the path cannot be read as a file: "no such file", or "Is a directory"; empty when it can be tried.
[[nodiscard]] std::string unreadableCause(const std::string& path);

// Reports a file that does not exist, or a folder in its place; true otherwise.
[[nodiscard]] bool checkFileExists(const std::string& path, Console& console);

// Reports a picture file that does not exist or whose extension names no known format; true otherwise.
[[nodiscard]] bool checkPictureFile(const std::string& picture, Console& console);

// Adds each picture as a checked item, made as Add makes it. Every picture must exist, have a known
// extension and decode; otherwise each failing one is reported and false returned.
[[nodiscard]] bool addPictures(const std::vector<std::string>& pictures, session::WorkingSet& workingSet,
                               Console& console);

// How much of a workspace a run needs. A run that saves the workspace again needs both histories: a
// history that cannot be read would be lost.
enum class WorkspaceUse { ItemsOnly, Whole };

// Replaces the working set with the workspace's content; reports and gives false when it cannot be read.
[[nodiscard]] bool loadWorkspaceFile(const std::string& path, WorkspaceUse use,
                                     session::WorkingSet& workingSet, Console& console);

// Adds each picture as a checked item named as Add names it, without decoding it: the export decodes
// each picture for its cell and drops it once the cell is done. Only the extensions are checked here;
// each one that names no known format is reported and false returned.
[[nodiscard]] bool addUndecodedPictures(const std::vector<std::string>& pictures,
                                        session::WorkingSet& workingSet, Console& console);

// Reports the picture given as `picture` that gave no picture: missing, or not decodable.
void reportPictureNotDecoded(const std::string& picture, Console& console);

// When the pictures of export, topng and info are decoded: as they are added, or when they are used.
enum class PictureLoading { WhenAdded, WhenUsed };

// The sources of export, topng and info: one workspace or the pictures.
[[nodiscard]] bool loadSources(const std::vector<std::string>& sources, session::WorkingSet& workingSet,
                               Console& console, PictureLoading loading = PictureLoading::WhenAdded);

// Warns of each item (each checked one, with `checkedOnly`) whose picture could not be decoded: it takes
// part without one.
void warnItemsWithoutPicture(const session::WorkingSet& workingSet, bool checkedOnly, Console& console);

// Writes the working set to the workspace; reports and gives false when it fails.
[[nodiscard]] bool saveWorkspaceFile(const session::WorkingSet& workingSet, const std::string& path,
                                     Console& console);

} // namespace glyphmason::cli
