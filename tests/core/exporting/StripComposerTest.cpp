/*
 * Exports a set of pictures as one strip and reads the written files back, so that each claim
 * rests on what reached the disk. A test first sets the check boxes, numbers and interpolation
 * entry in controls and fills workingSet, and only then calls compose, which takes a file name
 * and, where wanted, true for one extra file per cell. The outcome is seen in three places: the
 * files in output, the calls the fake dialogs recorded, and the returned value. Unless a test
 * changes the size boxes, a cell is 24 x 24, so the expected widths are multiples of 24.
 */
#include "exporting/StripComposer.h"
#include "imaging/FileColours.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using session::MessageIcon;
using testing::black;
using testing::blue;
using testing::green;
using testing::red;

// The colour expected wherever a cell has no picture, and the one that half transparent pixels are
// blended with when the transparent box is off.
constexpr Rgb background = session::defaultBackground;

class StripComposerTest : public testing::StripFixture {
protected:
    // Must run before compose. With the box off the strip holds plain colours without alpha, which
    // lets a test compare pixels directly.
    void transparentOff() { controls.checks[session::transparentBox] = 0; }

    // The only message shown.
    void expectOnlyMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
        // ASSERT ends only this helper, not the calling test, but that is enough to keep
        // messages[0] from being read out of an empty list. A test that exports twice has to clear
        // dialogs.messages in between.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, text);
        EXPECT_EQ(dialogs.messages[0].caption, caption);
        EXPECT_EQ(dialogs.messages[0].icon, icon);
    }
};

// Every pixel of columns [left, right) of the strip has the colour.
void expectColumns(const Raster& strip, int left, int right, Rgb colour) {
    // The right bound is exclusive: 0, 24 and 24, 48 are the first two cells of a strip with no
    // column tested twice. The first wrong pixel ends the helper, so a wholly wrong cell gives one
    // failure and not hundreds.
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = left; x < right; ++x) {
            ASSERT_EQ(strip.pixel(x, y), colour) << "at " << x << ", " << y;
        }
    }
}

TEST_F(StripComposerTest, UncheckedItemsTakeNoCell) {
    transparentOff();
    add("red.bmp", testing::solidPicture(16, 16, red));
    add("green.bmp", testing::solidPicture(16, 16, green));
    add("blue.bmp", testing::solidPicture(30, 20, blue));
    // Items stand in the list in the order they were added, so this is the green one. It is the
    // middle item on purpose: blue must move up into the second cell and leave no gap.
    workingSet.list.items()[1].checked = false;
    // The queued Yes is what makes compose return 1 and open the strip.
    dialogs.answers = {session::MessageAnswer::Yes};

    EXPECT_EQ(compose("strip.bmp"), 1);

    const auto strip = testing::readPicture(output.file("strip.bmp"));
    ASSERT_TRUE(strip);
    // Two checked items of 24 columns each make 48; a cell kept for the unchecked item would make
    // 72.
    EXPECT_EQ(strip->width(), 48);
    EXPECT_EQ(strip->height(), 24);
    expectColumns(*strip, 0, 24, red);
    // The blue picture is 30 x 20, yet it fills its cell to every edge, because auto resize
    // stretches it without keeping its proportions.
    expectColumns(*strip, 24, 48, blue);
    expectOnlyMessage("Export successfully! Do you want open it?", "Information", MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    EXPECT_EQ(dialogs.openedFiles, std::vector<std::string>{output.file("strip.bmp")});
    // Without the second argument no cell files are written, so the strip is alone in the folder.
    EXPECT_EQ(testing::fileNames(output), std::vector<std::string>{"strip.bmp"});
}

TEST_F(StripComposerTest, AnsweringNoOpensNothing) {
    add("red.bmp", testing::solidPicture(16, 16, red));
    // No answer is queued, and the result is 0 although the strip is written. The failed exports
    // below return 0 too, so success has to be read from the message or the file and not from this
    // value.
    EXPECT_EQ(compose("strip.png"), 0);
    EXPECT_TRUE(dialogs.openedFiles.empty());
    EXPECT_TRUE(std::filesystem::exists(output.file("strip.png")));
}

TEST_F(StripComposerTest, AnUndecodableItemLeavesItsCellTheBackground) {
    transparentOff();
    const std::string broken = sources.file("broken.png");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the export tries to decode it.
    std::ofstream(broken) << "not a picture";
    testing::addItem(workingSet, broken, "CMD_BROKEN");
    add("red.bmp", testing::solidPicture(24, 24, red));

    compose("strip.bmp");

    const auto strip = testing::readPicture(output.file("strip.bmp"));
    ASSERT_TRUE(strip);
    // The broken item still counts: 2 x 24 columns, with red in the second cell and not the first.
    // One composed item is enough for the export to report success.
    EXPECT_EQ(strip->width(), 48);
    expectColumns(*strip, 0, 24, background);
    expectColumns(*strip, 24, 48, red);
    expectOnlyMessage("Export successfully! Do you want open it?", "Information", MessageIcon::Information);
}

// A picture with alpha: rows 0-7 opaque green, rows 8-15 blue at alpha 128, rows 16-23 opaque pixels of
// exactly the background colour.
Raster layeredPicture() {
    Raster picture = testing::solidPicture(24, 24, green);
    // The alpha plane starts fully opaque, and the loop changes it only from row 8 down, so rows 0
    // to 7 keep 255 without being set.
    picture.createOpaqueAlpha();
    for (int y = 8; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            picture.setPixel(x, y, y < 16 ? blue : background);
            picture.setAlphaAt(x, y, y < 16 ? 128 : 255);
        }
    }
    return picture;
}

// The picture's own alpha is kept, also on its opaque pixels of the background colour.
TEST_F(StripComposerTest, TransparentOnKeepsThePicturesOwnAlpha) {
    controls.interpolation = 0;
    // The picture is as large as the cell, so its rows arrive unscaled and row y of the strip can
    // be compared with row y of the picture.
    add("layered.png", layeredPicture());

    compose("strip.png");

    const auto strip = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(strip);
    const std::vector<std::uint8_t> alpha = imaging::fileAlpha(*strip);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Row 7 expects 255, row 8 128, row 15 128 and row 16 255 again. The last band matters
            // most: it has the background colour, and would turn transparent if that colour were
            // keyed out although the picture brings its own alpha.
            const int expected = y >= 8 && y < 16 ? 128 : 255;
            ASSERT_EQ(alpha[std::size_t(y * 24 + x)], expected) << x << ", " << y;
        }
    }
    EXPECT_EQ(strip->pixel(0, 0), green);
    // The colour under alpha 128 is still pure blue: with the box on, nothing is blended into the
    // stored pixels.
    EXPECT_EQ(strip->pixel(0, 8), blue);
    EXPECT_EQ(strip->pixel(0, 20), background);
}

TEST_F(StripComposerTest, TransparentOffBlendsOntoTheBackgroundAndWritesNoAlpha) {
    controls.interpolation = 0;
    transparentOff();
    add("layered.png", layeredPicture());

    compose("strip.png");

    const auto strip = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(strip);
    // Transparency can be stored as an alpha plane or as a transparent colour, so both are ruled
    // out.
    EXPECT_FALSE(strip->hasAlpha());
    EXPECT_FALSE(strip->isTransparent());
    EXPECT_EQ(strip->pixel(5, 3), green);
    EXPECT_EQ(strip->pixel(5, 20), background);
    // Half blue, half background.
    const Rgb blended = strip->pixel(5, 12);
    // Alpha 128 gives blue a weight of 128/255 and leaves 127/255 to the background. Blue adds
    // nothing to the red and green channels, so there only the background's share remains. The
    // tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(blended.red, background.red * 127 / 255.0, 1);
    EXPECT_NEAR(blended.green, background.green * 127 / 255.0, 1);
    EXPECT_NEAR(blended.blue, (255 * 128 + background.blue * 127) / 255.0, 1);
}

TEST_F(StripComposerTest, WritesCellFilesNamedAfterTheIdsBesideTheStrip) {
    transparentOff();
    add("open.png", testing::solidPicture(16, 16, red), "CMD_OPEN");
    // The source is a GIF and larger than a cell, while the cell file is expected as a BMP of 24 x
    // 24: format and size come from the export, and only the name comes from the id.
    add("save.gif", testing::solidPicture(32, 32, blue), "CMD_SAVE");

    compose("icons.bmp", true);

    EXPECT_EQ(testing::fileNames(output),
              (std::vector<std::string>{"CMD_OPEN.bmp", "CMD_SAVE.bmp", "icons.bmp"}));
    for (const auto& [name, colour] : {std::pair{"CMD_OPEN.bmp", red}, std::pair{"CMD_SAVE.bmp", blue}}) {
        const auto cell = testing::readPicture(output.file(name));
        ASSERT_TRUE(cell) << name;
        EXPECT_EQ(cell->width(), 24);
        EXPECT_EQ(cell->height(), 24);
        expectColumns(*cell, 0, 24, colour);
    }
}

TEST_F(StripComposerTest, TransparentCellFilesKeepTheItemsOwnTransparentColour) {
    Raster picture = testing::solidPicture(24, 24, red);
    // Two probe pixels that swap roles. In the cell file the black one is transparent and the
    // background coloured one opaque; in the strip it is the other way round, since one strip
    // shares a single transparent colour among its items.
    picture.setPixel(3, 3, black);
    picture.setPixel(4, 4, background);
    add("item.bmp", picture, "CMD_CELL");

    compose("strip.png", true);

    const auto cell = testing::readPicture(output.file("CMD_CELL.png"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->alphaAt(3, 3), 0);
    EXPECT_EQ(cell->alphaAt(4, 4), 255);
    const auto strip = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(strip);
    const std::vector<std::uint8_t> alpha = imaging::fileAlpha(*strip);
    // The strip has one cell, so a row is 24 bytes long and the pixel at 3, 3 has index 3 * 24 + 3
    // = 75.
    EXPECT_EQ(alpha[3 * 24 + 3], 255);
    EXPECT_EQ(alpha[4 * 24 + 4], 0);
}

// An id that would lead out of the folder if it were used as a path unchanged. The name becomes
// part of the test's name, where GoogleTest accepts only letters, digits and underscores and wants
// no duplicates.
struct UnsafeId {
    const char* name;
    const char* id;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const UnsafeId& c, std::ostream* out) {
    *out << c.name;
}

class UnsafeIdTest : public StripComposerTest, public ::testing::WithParamInterface<UnsafeId> {};

TEST_P(UnsafeIdTest, CellFileStaysInTheStripsFolder) {
    // The strip lies two folders below output, so an id that climbs one or two levels would still
    // drop its file inside output, where the count below sees it.
    const std::filesystem::path folder = output.path() / "a" / "b";
    std::filesystem::create_directories(folder);
    add("item.png", testing::solidPicture(16, 16, red), GetParam().id);

    composeStrip(workingSet, controls, dialogs, (folder / "strip.png").string(), true);

    std::vector<std::string> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        inFolder.push_back(entry.path().filename().string());
    }
    std::sort(inFolder.begin(), inFolder.end());
    EXPECT_EQ(inFolder.size(), 2u);
    // The 2u stands for the folders a and a/b, which the listing of output counts as well. With
    // the strip and one cell file that makes 4; a file that had climbed out of a/b would break one
    // of the two counts.
    EXPECT_EQ(testing::fileNames(output).size(), 2u + inFolder.size()) << "a file landed outside a/b";
    // Only the file name is adapted. The id in the working set has to stay as the user entered it.
    EXPECT_EQ(workingSet.list.items()[0].id, GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Ids, UnsafeIdTest,
                         ::testing::Values(UnsafeId{"BackslashesUp", "..\\..\\x"},
                                           UnsafeId{"SlashUp", "../x"}, UnsafeId{"TwoUp", "../../x"},
                                           UnsafeId{"TwoDots", ".."}, UnsafeId{"Rooted", "/x"}),
                         glyphmason::testing::caseName);

TEST_F(StripComposerTest, UnknownExtensionWritesNothing) {
    add("red.png", testing::solidPicture(16, 16, red));
    // Cell files are requested too, which shows that the extension is checked before any file is
    // written.
    EXPECT_EQ(compose("strip.xyz", true), 0);
    // The caption is Error but the icon is Information. The failures to compose or write further
    // down show the error icon instead.
    expectOnlyMessage("Unknown format found!", "Error", MessageIcon::Information);
    EXPECT_TRUE(testing::fileNames(output).empty());
}

TEST_F(StripComposerTest, NoCheckedItemWritesNothing) {
    EXPECT_EQ(compose("empty.png"), 0);
    expectOnlyMessage("No item used to save to file!", "Error", MessageIcon::Information);

    add("red.png", testing::solidPicture(16, 16, red));
    workingSet.list.items()[0].checked = false;
    // The helper accepts exactly one message, so the one from the empty list has to go before the
    // second export.
    dialogs.messages.clear();
    EXPECT_EQ(compose("unchecked.png"), 0);
    expectOnlyMessage("No item used to save to file!", "Error", MessageIcon::Information);
    EXPECT_TRUE(testing::fileNames(output).empty());
}

TEST_F(StripComposerTest, NoComposedItemFailsWithoutCellFiles) {
    const std::string missing = sources.file("gone.png");
    // The file exists but cannot be decoded. The item is checked, so this is not the case of
    // nothing to export, and it gets a message of its own that names the strip and the reason.
    std::ofstream(missing) << "x";
    testing::addItem(workingSet, missing, "CMD_GONE");

    EXPECT_EQ(compose("strip.png", true), 0);
    expectOnlyMessage("Export failed!\n" + output.file("strip.png") +
                          ": no checked item has a picture to compose",
                      "Error", MessageIcon::Error);
    EXPECT_TRUE(testing::fileNames(output).empty());
}

TEST_F(StripComposerTest, AnUnwritableStripFailsAndKeepsTheCellFiles) {
    add("red.png", testing::solidPicture(16, 16, red), "CMD_RED");
    // A directory under the strip's name makes the write fail whatever rights the tests run with,
    // which a read-only file would not do for a privileged user.
    std::filesystem::create_directory(output.file("strip.png"));

    EXPECT_EQ(compose("strip.png", true), 0);
    expectOnlyMessage("Export failed!\n" + output.file("strip.png") + ": Is a directory", "Error",
                      MessageIcon::Error);
    // A failed strip does not take back the cell files already written.
    EXPECT_TRUE(std::filesystem::is_regular_file(output.file("CMD_RED.png")));
    using Unwritten = std::pair<std::string, std::string>;
    EXPECT_EQ(dialogs.unwrittenFiles, (std::vector<Unwritten>{{output.file("strip.png"), "Is a directory"}}));
}

TEST_F(StripComposerTest, ACellFileThatCannotBeWrittenIsReportedAndTheStripStillWritten) {
    add("red.png", testing::solidPicture(16, 16, red), "CMD_RED");
    add("blue.png", testing::solidPicture(16, 16, blue), "CMD_BLUE");
    std::filesystem::create_directory(output.file("CMD_RED.png"));

    compose("strip.png", true);
    // A failed cell file does not change the closing message. It shows up only in unwrittenFiles,
    // with its path and reason, and neither the next cell nor the strip is held up.
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Export successfully! Do you want open it?"});
    using Unwritten = std::pair<std::string, std::string>;
    EXPECT_EQ(dialogs.unwrittenFiles,
              (std::vector<Unwritten>{{output.file("CMD_RED.png"), "Is a directory"}}));
    EXPECT_TRUE(testing::readPicture(output.file("CMD_BLUE.png")));
    EXPECT_TRUE(testing::readPicture(output.file("strip.png")));
}

TEST_F(StripComposerTest, ACellFileNeverReplacesThePictureOfAnItem) {
    transparentOff();
    // The item "open" has its picture in the strip's folder under the name its cell would take; a
    // link to another item's picture is the same file as the picture itself.
    const std::string open = testing::writePicture(output, "open.png", testing::solidPicture(16, 16, red));
    testing::addItem(workingSet, open, "open");
    add("save.png", testing::solidPicture(16, 16, blue), "linked");
    // Writing the cell of "linked" would follow the link and replace save.png in the sources
    // folder, so comparing path names alone would not be enough to protect it.
    std::filesystem::create_symlink(sources.file("save.png"), output.file("linked.png"));
    // This item shares save.png with the one before, but its cell gets a name no picture has, so
    // this one is written.
    testing::addItem(workingSet, sources.file("save.png"), "CMD_SAVE");
    std::ifstream in(open, std::ios::binary);
    // The bytes are compared, not the decoded pixels, so that rewriting the file with an equal
    // picture would also fail.
    const std::string before{std::istreambuf_iterator<char>(in), {}};

    compose("icons.png", true);

    std::ifstream after(open, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
    const auto source = testing::readPicture(sources.file("save.png"));
    ASSERT_TRUE(source);
    // A cell written through the link would have made it 24 wide.
    EXPECT_EQ(source->width(), 16) << "the linked picture keeps its size";
    ASSERT_EQ(dialogs.unwrittenFiles.size(), 2u);
    EXPECT_EQ(dialogs.unwrittenFiles[0].first, open);
    EXPECT_EQ(dialogs.unwrittenFiles[0].second,
              "is the picture file of the item open, so the cell of open is passed over");
    EXPECT_EQ(dialogs.unwrittenFiles[1].first, output.file("linked.png"));
    const auto cell = testing::readPicture(output.file("CMD_SAVE.png"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->width(), 24);
    const auto strip = testing::readPicture(output.file("icons.png"));
    ASSERT_TRUE(strip);
    // Three items at 24 columns: both passed-over cells and the written one.
    EXPECT_EQ(strip->width(), 72) << "a passed-over cell still counts in the strip";
}

TEST_F(StripComposerTest, ARejectedOptionStopsTheExportAfterTheBeepWithNothingWritten) {
    struct Case {
        const char* name;
        int control;
        // No value stands for a box whose content cannot be read as a number.
        std::optional<unsigned> value;
    };
    add("red.png", testing::solidPicture(16, 16, red));
    for (const auto& c :
         {Case{"unreadable CX", session::cellWidthBox, std::nullopt}, Case{"CX 8", session::cellWidthBox, 8u},
          Case{"CX 300", session::cellWidthBox, 300u}, Case{"CY 257", session::cellHeightBox, 257u},
          Case{"BPP 5", session::bitsPerPixelBox, 5u}}) {
        // Every round starts with unused dialogs and valid numbers, so the one focused control can
        // only come from the value replaced below.
        dialogs = testing::FakeUserDialogs{};
        controls.numbers = {
            {session::cellWidthBox, 24u}, {session::cellHeightBox, 24u}, {session::bitsPerPixelBox, 24u}};
        controls.numbers[c.control] = c.value;
        // Differs from the 24 in the height box, so that reading that box would show as a changed
        // option.
        workingSet.options.cellHeight = 40;

        EXPECT_EQ(compose("strip.png", true), 0) << c.name;
        EXPECT_EQ(dialogs.focusedControls, std::vector<int>{c.control}) << c.name;
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        EXPECT_TRUE(testing::fileNames(output).empty()) << c.name;
        // The options after the rejected one are not read: the stored value stays.
        if (c.control == session::cellWidthBox) {
            EXPECT_EQ(workingSet.options.cellHeight, 40u) << c.name;
        }
    }
}

// A picture whose every pixel differs, so that a shift of one pixel shows.
Raster gradient(int size) {
    Raster picture = Raster::create(size, size, 24);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The factor 7 keeps neighbours apart without wrapping as long as the size is at most
            // 37: 36 * 7 = 252 still fits a byte. The largest picture used here is 32.
            picture.setPixel(x, y, Rgb{std::uint8_t(x * 7), std::uint8_t(y * 7), 100});
        }
    }
    return picture;
}

std::vector<std::uint8_t> composedPixels(const std::string& path) {
    const auto strip = testing::readPicture(path);
    // A file that cannot be read gives an empty vector, and two of those compare equal. Callers
    // therefore first assert that their reference strip is not empty.
    return strip ? strip->pixels() : std::vector<std::uint8_t>{};
}

TEST_F(StripComposerTest, BothBilinearEntriesGiveTheSameStrip) {
    transparentOff();
    // Enlarging 10 pixels to 24 makes the filters give different results; a solid picture or one
    // of the cell's size would look alike under all of them.
    add("gradient.png", gradient(10));
    for (const int entry : {0, 1, 2, 3}) {
        controls.interpolation = entry;
        compose("strip" + std::to_string(entry) + ".png");
    }
    const auto bilinear = composedPixels(output.file("strip1.png"));
    ASSERT_FALSE(bilinear.empty());
    EXPECT_EQ(bilinear, composedPixels(output.file("strip2.png")));
    EXPECT_NE(bilinear, composedPixels(output.file("strip0.png")));
    EXPECT_NE(bilinear, composedPixels(output.file("strip3.png")));
}

TEST_F(StripComposerTest, NoSelectionOrAnUnknownEntryComposesAsBicubic) {
    transparentOff();
    add("gradient.png", gradient(10));
    // Entry 3 is the reference, -1 is a list without a selection and 8 lies beyond the entries.
    // Entry 0 is the counter-check: without a strip that differs, the equalities would also hold
    // if the setting were ignored.
    for (const int entry : {3, -1, 8, 0}) {
        controls.interpolation = entry;
        compose("strip" + std::to_string(entry) + ".png");
    }
    const auto bicubic = composedPixels(output.file("strip3.png"));
    ASSERT_FALSE(bicubic.empty());
    EXPECT_EQ(bicubic, composedPixels(output.file("strip-1.png")));
    EXPECT_EQ(bicubic, composedPixels(output.file("strip8.png")));
    EXPECT_NE(bicubic, composedPixels(output.file("strip0.png")));
}

TEST_F(StripComposerTest, AutoResizeStretchesToTheCellWhateverAutoCenter) {
    transparentOff();
    // A cell of 32 x 20 for a square picture: keeping the proportions would leave background at
    // the sides, and red in all 32 columns rules that out.
    controls.numbers[session::cellWidthBox] = 32u;
    controls.numbers[session::cellHeightBox] = 20u;
    add("icon.bmp", testing::solidPicture(16, 16, red));
    for (const int centre : {1, 0}) {
        controls.checks[session::autoCenterBox] = centre;
        compose("strip.bmp");
        const auto strip = testing::readPicture(output.file("strip.bmp"));
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->width(), 32);
        EXPECT_EQ(strip->height(), 20);
        expectColumns(*strip, 0, 32, red);
    }
}

struct PlacementCase {
    int pictureSize;
    int autoCenter;
};

// The text also serves as the test's name through PrintToStringParamName, for example
// Size16FromTheCorner, so it must stay unique and free of spaces and signs.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "Size" << c.pictureSize << (c.autoCenter != 0 ? "Centred" : "FromTheCorner");
}

class PlacementTest : public StripComposerTest, public ::testing::WithParamInterface<PlacementCase> {};

// Without auto resize a picture keeps its size: one smaller than the cell lies in it on the
// background, one larger is cut to it, centred or from the top-left corner.
TEST_P(PlacementTest, WithoutAutoResizeThePictureKeepsItsSize) {
    const auto [size, centre] = GetParam();
    transparentOff();
    controls.checks[session::autoResizeBox] = 0;
    controls.checks[session::autoCenterBox] = centre;
    const Raster picture = gradient(size);
    // The tested picture goes into the second cell behind a solid one. If a 32 pixel picture were
    // centred but not cut, it would start at column 20 and paint over the red.
    add("first.bmp", testing::solidPicture(24, 24, red));
    add("gradient.bmp", picture);

    compose("strip.bmp");

    const auto strip = testing::readPicture(output.file("strip.bmp"));
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->width(), 48);
    expectColumns(*strip, 0, 24, red);
    // Centred, size 16 gives 4, size 24 gives 0 and size 32 gives -4. With the negative offset the
    // cell's column 0 shows the picture's column 4, so 4 pixels are lost on each side.
    const int offset = centre ? (24 - size) / 2 : 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int sx = x - offset;
            const int sy = y - offset;
            const bool inside = sx >= 0 && sy >= 0 && sx < size && sy < size;
            ASSERT_EQ(strip->pixel(24 + x, y), inside ? picture.pixel(sx, sy) : background) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementTest,
                         ::testing::Values(PlacementCase{16, 1}, PlacementCase{16, 0}, PlacementCase{32, 1},
                                           PlacementCase{32, 0}, PlacementCase{24, 1}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace glyphmason::exporting
