#pragma once

#include "imaging/Raster.h"
#include "session/OptionControls.h"
#include "session/WorkingSet.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace glyphmason::testing {

// The option controls as the main window shows them at start, changeable per test.
class FakeOptionControls : public session::OptionControls {
public:
    std::map<int, int> checks{
        {session::autoResizeBox, 1}, {session::autoCenterBox, 1}, {session::transparentBox, 1}};
    std::map<int, std::optional<unsigned>> numbers{
        {session::cellWidthBox, 24u}, {session::cellHeightBox, 24u}, {session::bitsPerPixelBox, 24u}};
    imaging::Rgb background = session::defaultBackground;
    int interpolation = 3;
    std::vector<int> readOrder; // the controls read, in order

    int checkState(int controlId) override;
    std::optional<unsigned> unsignedNumber(int controlId) override;
    imaging::Rgb backgroundColour() override { return background; }
    int interpolationIndex() override { return interpolation; }
};

inline constexpr imaging::Rgb red{255, 0, 0};
inline constexpr imaging::Rgb green{0, 255, 0};
inline constexpr imaging::Rgb blue{0, 0, 255};
inline constexpr imaging::Rgb white{255, 255, 255};
inline constexpr imaging::Rgb black{0, 0, 0};
inline constexpr imaging::Rgb magenta{255, 0, 255};

// A true-colour picture of one colour.
imaging::Raster solidPicture(int width, int height, imaging::Rgb colour);

// Writes the picture into the folder under `name`, in the format of its extension; the full path.
std::string writePicture(const TempDir& folder, const std::string& name, const imaging::Raster& picture);

// Decodes a written file by its extension; nothing when it does not decode.
std::optional<imaging::Raster> readPicture(const std::string& path);

// Adds the file to the list as the Add command does, with the ID given.
void addItem(session::WorkingSet& workingSet, const std::string& path, const std::string& id);

// The names of the files in the folder and below it, sorted.
std::vector<std::string> fileNames(const TempDir& folder);

// Items made from pictures written into `sources`, composed into strips in `output`.
class StripFixture : public ::testing::Test {
protected:
    TempDir sources;
    TempDir output;
    session::WorkingSet workingSet;
    FakeOptionControls controls;
    FakeUserDialogs dialogs;

    void add(const std::string& name, const imaging::Raster& picture, const std::string& id = "CMD_ITEM");
    int compose(const std::string& name, bool writeCellFiles = false);
};

} // namespace glyphmason::testing
