#include "commands/AddFilesCommand.h"
#include "commands/ImportCommand.h"
#include "commands/LoadCommand.h"
#include "commands/SaveCommand.h"
#include "commands/ToPngCommand.h"
#include "parallel/JobCount.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/GifFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace glyphmason::commands {
namespace {

using imaging::Raster;
using imaging::Rgb;

// A picture whose every pixel differs from its neighbours, with a top-left colour of its own.
Raster noisePicture(int width, int height, int seed) {
    Raster picture = Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = (x * 31 + y * 17 + seed * 101 + x * y) % 256;
            picture.setPixel(x, y, Rgb{std::uint8_t(v), std::uint8_t((v * 3) % 256), std::uint8_t(seed)});
        }
    }
    return picture;
}

// Every file in the folder with its content, by name.
std::vector<std::pair<std::string, std::string>> filesOf(const testing::TempDir& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : testing::fileNames(folder)) {
        std::ifstream file(folder.path() / name, std::ios::binary);
        files.emplace_back(
            name, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    return files;
}

// What the list holds, item by item: the texts and whether the picture is there.
std::vector<std::string> itemsOf(const session::WorkingSet& workingSet) {
    std::vector<std::string> items;
    for (const model::ImageItem& item : workingSet.list.items()) {
        items.push_back(item.id + "|" + item.path + "|" + item.description + "|" +
                        (item.hasValidImage() ? "picture" : "none"));
    }
    return items;
}

// Runs the same command with one job and with several, each in a folder of its own holding the same
// pictures, and hands both folders and working sets to the checks.
class ParallelCommands : public ::testing::Test {
protected:
    struct Run {
        testing::TempDir folder;
        session::WorkingSet workingSet;
        testing::FakeUserDialogs dialogs;
    };

    // The pictures every run starts from; the names are those of the folder.
    std::vector<std::string> writePictures(const testing::TempDir& folder) {
        std::vector<std::string> paths;
        for (int i = 0; i < 30; ++i) {
            const char* extension = i % 3 == 0 ? ".png" : (i % 3 == 1 ? ".bmp" : ".ico");
            paths.push_back(testing::writePicture(folder, "pic" + std::to_string(i) + extension,
                                                  noisePicture(16 + i % 5, 16, i)));
        }
        testing::writeGifFrames(folder.file("frames.gif"), {testing::red, testing::green, testing::blue}, 8,
                                8);
        paths.push_back(folder.file("frames.gif"));
        // A file the list holds twice, and one that cannot be decoded.
        paths.push_back(paths.front());
        std::ofstream(folder.file("broken.png")) << "not a picture";
        paths.push_back(folder.file("broken.png"));
        return paths;
    }

    void TearDown() override { parallel::setJobLimit(0); }
};

// Paths inside each run's folder hold its name; the checks compare them relative to it.
std::vector<std::string> relative(std::vector<std::string> items, const testing::TempDir& folder) {
    for (std::string& item : items) {
        for (std::size_t at = item.find(folder.path().string()); at != std::string::npos;
             at = item.find(folder.path().string())) {
            item.replace(at, folder.path().string().size(), "FOLDER");
        }
    }
    return items;
}

TEST_F(ParallelCommands, AddAppendsInTheChosenOrderAsOneJobDoes) {
    Run one;
    Run many;
    for (Run* run : {&one, &many}) {
        parallel::setJobLimit(run == &one ? 1 : 8);
        std::vector<std::string> paths = writePictures(run->folder);
        paths.push_back(run->folder.file("missing.png"));
        run->dialogs.openPaths = {paths};
        EXPECT_EQ(addFilesCommand(run->workingSet, run->dialogs), int(paths.size()) - 1);
    }
    EXPECT_EQ(relative(itemsOf(many.workingSet), many.folder), relative(itemsOf(one.workingSet), one.folder));
    EXPECT_EQ(one.workingSet.list.items().back().path, one.folder.file("broken.png"));
}

TEST_F(ParallelCommands, ToPngWritesTheFilesOneJobWrites) {
    Run one;
    Run many;
    for (Run* run : {&one, &many}) {
        parallel::setJobLimit(1);
        run->dialogs.openPaths = {writePictures(run->folder)};
        ASSERT_GT(addFilesCommand(run->workingSet, run->dialogs), 0);
        parallel::setJobLimit(run == &one ? 1 : 8);
        toPngCommand(run->workingSet, run->dialogs);
    }
    const auto files = filesOf(one.folder);
    EXPECT_EQ(filesOf(many.folder), files);
    // Beside the 32 files of the list (one of them listed twice): one PNG of each of the 30 pictures
    // and three of the GIF's frames; none of the broken file.
    EXPECT_EQ(files.size(), 32u + 30u + 3u);
}

TEST_F(ParallelCommands, ImportCutsAndAddsTheTilesOneJobDoes) {
    Run one;
    Run many;
    for (Run* run : {&one, &many}) {
        parallel::setJobLimit(run == &one ? 1 : 8);
        run->dialogs.openPaths = {
            {testing::writePicture(run->folder, "tools.bmp", noisePicture(16 * 40, 16, 7))}};
        run->dialogs.answers = {session::MessageAnswer::No};
        EXPECT_EQ(importCommand(run->workingSet, run->dialogs), exporting::ImportStatus::Success);
    }
    EXPECT_EQ(filesOf(many.folder), filesOf(one.folder));
    EXPECT_EQ(relative(itemsOf(many.workingSet), many.folder), relative(itemsOf(one.workingSet), one.folder));
    ASSERT_EQ(one.workingSet.list.itemCount(), 40);
    EXPECT_EQ(one.workingSet.list.items()[39].path, one.folder.file("tools-040.png"));
}

TEST_F(ParallelCommands, LoadRebuildsTheItemsInTheFilesOrder) {
    Run one;
    Run many;
    std::vector<std::string> loadedItems[2];
    for (Run* run : {&one, &many}) {
        parallel::setJobLimit(1);
        run->dialogs.openPaths = {writePictures(run->folder)};
        ASSERT_GT(addFilesCommand(run->workingSet, run->dialogs), 0);
        run->dialogs.savePaths = {run->folder.file("set.jex")};
        static_cast<void>(saveCommand(run->workingSet, run->dialogs));
        session::WorkingSet loaded;
        parallel::setJobLimit(run == &one ? 1 : 8);
        run->dialogs.openPaths = {{run->folder.file("set.jex")}};
        EXPECT_EQ(loadCommand(loaded, run->dialogs), workspace::LoadStatus::Success);
        EXPECT_EQ(itemsOf(loaded), itemsOf(run->workingSet));
        loadedItems[run == &one ? 0 : 1] = relative(itemsOf(loaded), run->folder);
    }
    EXPECT_EQ(loadedItems[1], loadedItems[0]);
    EXPECT_EQ(loadedItems[0].size(), 33u);
}

} // namespace
} // namespace glyphmason::commands
