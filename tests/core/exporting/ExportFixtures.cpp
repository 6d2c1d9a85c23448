#include "ExportFixtures.h"

#include "exporting/StripComposer.h"
#include "imaging/Codec.h"
#include "imaging/Compose.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <filesystem>

namespace glyphmason::testing {

int FakeOptionControls::checkState(int controlId) {
    // The order of reading is recorded before the lookup, so a control that has no entry, for
    // which at() throws, is still on record.
    readOrder.push_back(controlId);
    return checks.at(controlId);
}

std::optional<unsigned> FakeOptionControls::unsignedNumber(int controlId) {
    readOrder.push_back(controlId);
    // An entry holding nullopt plays a field whose text is not a number.
    return numbers.at(controlId);
}

imaging::Raster solidPicture(int width, int height, imaging::Rgb colour) {
    imaging::Raster picture = imaging::Raster::create(width, height, 24);
    imaging::fill(picture, colour);
    return picture;
}

std::string writePicture(const TempDir& folder, const std::string& name, const imaging::Raster& picture) {
    std::string path = folder.file(name);
    // The extension picks the format, so a test chooses its encoder by the name alone. A failed
    // write is reported but the path is still returned.
    EXPECT_TRUE(imaging::encodeFile(picture, path, model::formatFromPath(path))) << path;
    return path;
}

std::optional<imaging::Raster> readPicture(const std::string& path) {
    return imaging::decodeFile(path, model::formatFromPath(path));
}

void addItem(session::WorkingSet& workingSet, const std::string& path, const std::string& id) {
    // Leaves the helper when the file is not taken; otherwise back() below would be an earlier
    // item, or nothing at all in an empty list.
    ASSERT_TRUE(workingSet.list.addFile(path)) << path;
    workingSet.list.items().back().id = id;
}

std::vector<std::string> fileNames(const TempDir& folder) {
    std::vector<std::string> names;
    // Folders are listed as well as files: a/b/x.png adds three names, a, a/b and a/b/x.png. Tests
    // that count names rely on this.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        names.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
    }
    // Directory iteration has no fixed order, so the names are sorted to compare equal between
    // runs.
    std::sort(names.begin(), names.end());
    return names;
}

void StripFixture::add(const std::string& name, const imaging::Raster& picture, const std::string& id) {
    addItem(workingSet, writePicture(sources, name, picture), id);
}

int StripFixture::compose(const std::string& name, bool writeCellFiles) {
    return exporting::composeStrip(workingSet, controls, dialogs, output.file(name), writeCellFiles);
}

} // namespace glyphmason::testing
