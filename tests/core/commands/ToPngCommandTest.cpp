/*
 * Converts listed pictures to PNG files in a temporary folder and reads the results back from
 * disk. Each test puts its pictures in the folder and the working set, then calls run(), which
 * starts the command once and checks the wait cursor and the silence of the dialogs. The PNGs land
 * beside their sources, so a listing of the folder shows both what was written and what was
 * skipped.
 */
#include "commands/ToPngCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include "support/GifFile.h"
#include <gtest/gtest.h>

#include <fstream>

namespace glyphmason::commands {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::magenta;
using testing::red;

class ToPngCommandTest : public ::testing::Test {
protected:
    testing::TempDir folder;
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    // Even an empty list has to switch the wait cursor on and off exactly once.
    void run() {
        toPngCommand(workingSet, dialogs);
        EXPECT_EQ(dialogs.waitCursorChanges, (std::vector<bool>{true, false}));
        EXPECT_TRUE(dialogs.messages.empty());
    }
};

TEST_F(ToPngCommandTest, TheTopLeftColourBecomesTransparent) {
    Raster picture = testing::solidPicture(5, 3, red);
    picture.setPixel(0, 0, magenta);
    // This pixel does not touch the corner, so the key colour has to be matched across the whole
    // picture and not just spread from the top left.
    picture.setPixel(4, 2, magenta);
    // Close to the key but not equal to it: this pixel must stay opaque, since there is no
    // tolerance in the match.
    picture.setPixel(2, 1, Rgb{254, 0, 255});
    testing::addItem(workingSet, testing::writePicture(folder, "open.bmp", picture), "CMD_OPEN");
    // Passed over without a word: a file that does not decode and one of an unknown type.
    for (const char* name : {"broken.bmp", "notes.txt"}) {
        std::ofstream(folder.file(name)) << "text";
        testing::addItem(workingSet, folder.file(name), "CMD_SKIPPED");
    }

    run();

    // The prefix is width, then height: a 5 by 3 picture named open.bmp becomes 5-3-open.png.
    EXPECT_EQ(testing::fileNames(folder),
              (std::vector<std::string>{"5-3-open.png", "broken.bmp", "notes.txt", "open.bmp"}));
    const auto written = testing::readPicture(folder.file("5-3-open.png"));
    ASSERT_TRUE(written);
    ASSERT_TRUE(written->hasAlpha());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(written->alphaAt(x, y), picture.pixel(x, y) == magenta ? 0 : 255) << x << ", " << y;
            // Keyed pixels lose only their alpha; their colour is still stored.
            EXPECT_EQ(written->pixel(x, y), picture.pixel(x, y));
        }
    }
}

// The top-left pixel is red like the rest, so a key taken from it would wipe out the whole
// picture. Comparing the full alpha plane shows that 60 and 0 survive at their two places and that
// nothing else changed.
TEST_F(ToPngCommandTest, APictureWithAlphaKeepsItAndGetsNoKey) {
    Raster picture = testing::solidPicture(4, 4, red);
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 2, 60);
    picture.setAlphaAt(3, 3, 0);
    testing::addItem(workingSet, testing::writePicture(folder, "glass.png", picture), "CMD_GLASS");
    // Its effects play no part: the file is read again.
    workingSet.list.items()[0].image = std::make_unique<Raster>(testing::solidPicture(9, 9, magenta));

    run();

    // The name says 4-4 although the item now holds a 9 by 9 image, so the size comes from the
    // file as well.
    const auto written = testing::readPicture(folder.file("4-4-glass.png"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->alpha(), picture.alpha());
}

TEST_F(ToPngCommandTest, EveryFrameOfAnAnimationGetsItsOwnFile) {
    const std::vector<Rgb> colours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    const std::string path = folder.file("anim.gif");
    testing::writeGifFrames(path, colours, 6, 4);
    testing::addItem(workingSet, path, "CMD_ANIM");

    run();

    EXPECT_EQ(testing::fileNames(folder),
              (std::vector<std::string>{"6-4_0-anim.png", "6-4_1-anim.png", "6-4_2-anim.png",
                                        "6-4_3-anim.png", "6-4_4-anim.png", "anim.gif"}));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Frames are counted from 0 and the number follows the size: the third frame is
        // 6-4_2-anim.png.
        const auto frame = testing::readPicture(folder.file("6-4_" + std::to_string(i) + "-anim.png"));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->pixel(3, 2), colours[i]);
        EXPECT_EQ(frame->alphaAt(3, 2), 0) << "a single-colour frame is all key";
    }
}

TEST_F(ToPngCommandTest, AnEmptyListWritesNothing) {
    run();
    EXPECT_TRUE(testing::fileNames(folder).empty());
}

} // namespace
} // namespace glyphmason::commands
