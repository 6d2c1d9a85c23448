/*
 * Imports toolbar pictures through importToolbarFile and checks the tile files, the items added to
 * the working set and the messages shown. Helpers paint pictures whose cells carry their index as
 * a colour and a marked corner, so each tile read back tells where it was cut and which key colour
 * became transparent. The first tests cut square tiles along the longer side and cover the key
 * question; the later ones pass a layout and sometimes a cell size. Refused pictures must leave
 * only the source file behind.
 */
#include "exporting/ToolbarImport.h"
#include "imaging/Compose.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using session::MessageAnswer;
using session::MessageIcon;
using testing::magenta;
using testing::white;

// Square k of the strip (counting from 0) has the colour (k * 40, 100, 50); its top-left pixel is
// magenta and its bottom-right one white.
Raster toolbar(int width, int height) {
    Raster picture = Raster::create(width, height, 24);
    const int size = std::min(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One of the two quotients is 0 throughout a strip, so the sum is the square's number.
            // In a 64 x 16 picture x 40 gives 40 / 16 = 2 and thus red 80.
            const int square = (x / size) + (y / size);
            picture.setPixel(x, y, Rgb{std::uint8_t(square * 40), 100, 50});
        }
    }
    for (int k = 0; k * size < std::max(width, height); ++k) {
        const int left = width > height ? k * size : 0;
        const int top = width > height ? 0 : k * size;
        picture.setPixel(left, top, magenta);
        // In squares of one pixel both marks fall on the same place, and white, written last,
        // remains.
        picture.setPixel(left + size - 1, top + size - 1, white);
    }
    return picture;
}

class ToolbarImportTest : public ::testing::Test {
protected:
    testing::TempDir folder;
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    // Imported with the key question, as the window's command does.
    ImportStatus import(const std::string& name, const Raster& picture) {
        return importToolbarFile(workingSet, dialogs, testing::writePicture(folder, name, picture),
                                 std::nullopt);
    }

    // Tile k (from 0): its size, its own colour, and which of its corners is transparent.
    void expectTile(const std::string& name, int size, int k, Rgb transparentColour) {
        const auto tile = testing::readPicture(folder.file(name));
        ASSERT_TRUE(tile) << name;
        EXPECT_EQ(tile->width(), size);
        EXPECT_EQ(tile->height(), size);
        EXPECT_EQ(tile->pixel(size / 2, size / 2), (Rgb{std::uint8_t(k * 40), 100, 50})) << name;
        // The key colour decides which marked corner is cut out: magenta clears the top-left
        // pixel, white the bottom-right one. The other corner and the centre must stay opaque, so
        // a key applied too widely is noticed.
        EXPECT_EQ(tile->alphaAt(0, 0), transparentColour == magenta ? 0 : 255) << name;
        EXPECT_EQ(tile->alphaAt(size - 1, size - 1), transparentColour == white ? 0 : 255) << name;
        EXPECT_EQ(tile->alphaAt(size / 2, size / 2), 255) << name;
    }

    // Gives the ids in list order, so one comparison checks both the names and where the tiles
    // were inserted.
    std::vector<std::string> itemIds() const {
        std::vector<std::string> ids;
        for (const auto& item : workingSet.list.items()) {
            ids.push_back(item.id);
        }
        return ids;
    }
};

TEST_F(ToolbarImportTest, CutsAHorizontalStripIntoNumberedTilesAndAddsThem) {
    // An item is there beforehand to show that the tiles are appended after it and do not replace
    // it.
    testing::addItem(workingSet, testing::writePicture(folder, "first.bmp", Raster(toolbar(16, 16))),
                     "CMD_FIRST");
    // Answering No to the key question keeps magenta as the key.
    dialogs.answers = {MessageAnswer::No};

    EXPECT_EQ(import("tools.bmp", toolbar(64, 16)), ImportStatus::Success);

    for (int k = 0; k < 4; ++k) {
        expectTile("tools-00" + std::to_string(k + 1) + ".png", 16, k, magenta);
    }
    // An id is CMD_ followed by the tile's file name without its extension, in capitals:
    // tools-001.png becomes CMD_TOOLS-001.
    EXPECT_EQ(itemIds(), (std::vector<std::string>{"CMD_FIRST", "CMD_TOOLS-001", "CMD_TOOLS-002",
                                                   "CMD_TOOLS-003", "CMD_TOOLS-004"}));
    EXPECT_EQ(workingSet.list.items()[4].path, folder.file("tools-004.png"));
    // The first message is the key question, the second the report, which names only the first and
    // the last tile.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    EXPECT_EQ(dialogs.messages[1].text, "Import toolbar successfully!\n\nImages croped as below:\n" +
                                            folder.file("tools-001.png") + "\n...\n" +
                                            folder.file("tools-004.png"));
    EXPECT_EQ(dialogs.messages[1].caption, "Information");
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Information);
}

TEST_F(ToolbarImportTest, TheUserCanPickAnotherKeyColour) {
    dialogs.answers = {MessageAnswer::Yes};
    // Yes leads on to the colour dialog, which takes its result from here. It must open at
    // magenta, and the colour picked is also kept in the effect defaults.
    dialogs.colours = {white};

    import("tools.bmp", toolbar(64, 16));

    EXPECT_EQ(dialogs.colourStarts, std::vector<Rgb>{magenta});
    EXPECT_EQ(workingSet.effectDefaults.shiftColour2, white);
    for (int k = 0; k < 4; ++k) {
        expectTile("tools-00" + std::to_string(k + 1) + ".png", 16, k, white);
    }
}

TEST_F(ToolbarImportTest, CutsAVerticalStripTopToBottom) {
    // No answer is prepared here, and the key is magenta as after No.
    EXPECT_EQ(import("column.png", toolbar(16, 64)), ImportStatus::Success);

    for (int k = 0; k < 4; ++k) {
        expectTile("column-00" + std::to_string(k + 1) + ".png", 16, k, magenta);
    }
    EXPECT_EQ(workingSet.list.itemCount(), 4);
}

// A 1200 x 1 strip has squares of one pixel, so it yields 1200 tiles. Three digits are the least
// width of a number, not a limit: 999 is followed by 1000.
TEST_F(ToolbarImportTest, NumbersPastNineHundredAndNinetyNineAreWrittenInFull) {
    EXPECT_EQ(import("line.png", toolbar(1200, 1)), ImportStatus::Success);

    EXPECT_EQ(workingSet.list.itemCount(), 1200);
    // The tiles and the source line.png, which lies in the same folder.
    EXPECT_EQ(testing::fileNames(folder).size(), 1201u);
    for (const char* name :
         {"line-001.png", "line-099.png", "line-999.png", "line-1000.png", "line-1200.png"}) {
        EXPECT_TRUE(testing::readPicture(folder.file(name))) << name;
    }
    EXPECT_EQ(workingSet.list.items().back().path, folder.file("line-1200.png"));
    EXPECT_EQ(dialogs.messages.back().text, "Import toolbar successfully!\n\nImages croped as below:\n" +
                                                folder.file("line-001.png") + "\n...\n" +
                                                folder.file("line-1200.png"));
}

struct RefusalCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolbarRefusalTest : public ToolbarImportTest, public ::testing::WithParamInterface<RefusalCase> {};

// A side of 50 holds three squares of 16 and leaves 2 pixels over. The picture must be refused
// before any tile is written, so the folder still holds the source alone and the list stays empty.
TEST_P(ToolbarRefusalTest, ANonStripIsRefusedAndNothingIsWritten) {
    EXPECT_EQ(import("odd.bmp", toolbar(GetParam().width, GetParam().height)), ImportStatus::InvalidToolbar);

    // Only the last message is compared, so the test does not depend on whether the key question
    // came first.
    EXPECT_EQ(dialogs.messageTexts().back(), "Invalid toolbar found (03)!");
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages.back().caption, "Error");
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{"odd.bmp"});
    EXPECT_EQ(workingSet.list.itemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolbarRefusalTest,
                         ::testing::Values(RefusalCase{"Wide", 50, 16}, RefusalCase{"Tall", 16, 50}),
                         glyphmason::testing::caseName);

TEST_F(ToolbarImportTest, AnUndecodableFileIsReported) {
    std::ofstream(folder.file("junk.bmp")) << "junk";

    EXPECT_EQ(importToolbarFile(workingSet, dialogs, folder.file("junk.bmp"), std::nullopt),
              ImportStatus::NotLoaded);
    // The key colour was left open, yet the failure is the only message: the picture is loaded
    // before the user is asked anything.
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Import toolbar failed (01)!"});
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
}

// The lengths traced: folder, separator and title make 253 characters, ".bmp" brings the source to
// 257, and "-001.png" would bring a tile to 261.
TEST_F(ToolbarImportTest, TileNamesTooLongForThePathBufferAreSkipped) {
    // The source's path has 257 characters; its tiles' names would have 261.
    const std::string title(253 - (folder.path().string().size() + 1), 't');

    // Skipped tiles do not make the import fail: it reports success although no file was written
    // and no item added.
    EXPECT_EQ(import(title + ".bmp", toolbar(32, 16)), ImportStatus::Success);

    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{title + ".bmp"});
    EXPECT_EQ(workingSet.list.itemCount(), 0);
    EXPECT_EQ(dialogs.messages.back().caption, "Information");
}

TEST_F(ToolbarImportTest, AGivenKeyColourIsUsedWithoutAQuestion) {
    const std::string path = testing::writePicture(folder, "tools.bmp", toolbar(32, 16));

    EXPECT_EQ(importToolbarFile(workingSet, dialogs, path, white), ImportStatus::Success);

    // The single message is the report; with a key colour passed in, the question is left out.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    expectTile("tools-001.png", 16, 0, white);
    expectTile("tools-002.png", 16, 1, white);
}

// A strip as an export of the layout writes it: cell k of cellWidth x cellHeight at its place, the
// colour (k * 40, 100, 50) with a magenta top-left pixel, everything else (padding, empty cells) white.
Raster laidOut(const StripLayout& layout, int cellWidth, int cellHeight, int cells) {
    const PixelSize size = stripSize(layout, cellWidth, cellHeight, std::uint64_t(cells));
    Raster picture = Raster::create(int(size.width), int(size.height), 24);
    // Filling comes first, so whatever no cell covers stays white, which the tests tell apart from
    // both the cell colours and the magenta key.
    imaging::fill(picture, white);
    for (int k = 0; k < cells; ++k) {
        const CellRectangle place = cellRectangle(layout, cellWidth, cellHeight, cells, k);
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                picture.setPixel(place.x + x, place.y + y, Rgb{std::uint8_t(k * 40), 100, 50});
            }
        }
        // Marked after the cell is painted, which would otherwise cover the pixel again.
        picture.setPixel(place.x, place.y, magenta);
    }
    return picture;
}

struct LayoutImportCase {
    const char* name;
    StripLayout layout;
    // The size passed to the import; without one the import must work it out from the picture and
    // the layout. `cell` is the size the strip is really painted with and the tiles must have.
    std::optional<CellSize> given;
    CellSize cell;
    int cells;
    // Tiles cut: the grid's empty places count too.
    int tiles;

    friend void PrintTo(const LayoutImportCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutImportTest : public ToolbarImportTest, public ::testing::WithParamInterface<LayoutImportCase> {};

TEST_P(LayoutImportTest, CutsTheCellsWhereTheLayoutPutsThem) {
    const LayoutImportCase& c = GetParam();
    const std::string path =
        testing::writePicture(folder, "grid.bmp", laidOut(c.layout, c.cell.width, c.cell.height, c.cells));

    // Passing the key colour keeps the question out, so no answer has to be prepared.
    EXPECT_EQ(importToolbarFile(workingSet, dialogs, path, magenta, c.layout, c.given),
              ImportStatus::Success);

    EXPECT_EQ(workingSet.list.itemCount(), c.tiles);
    for (int k = 0; k < c.tiles; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "grid-%03d.png", k + 1);
        const auto tile = testing::readPicture(folder.file(name));
        ASSERT_TRUE(tile) << name;
        EXPECT_EQ(tile->width(), c.cell.width) << name;
        EXPECT_EQ(tile->height(), c.cell.height) << name;
        // Tiles past the painted cells come from empty places of the grid. They are white, not the
        // key colour, so they must be opaque even at the corner.
        const Rgb inside = k < c.cells ? Rgb{std::uint8_t(k * 40), 100, 50} : white;
        EXPECT_EQ(tile->pixel(c.cell.width - 1, c.cell.height - 1), inside) << name;
        EXPECT_EQ(tile->alphaAt(0, 0), k < c.cells ? 0 : 255) << name;
        // The pixel beside the mark shows an exact cut: a tile taken one pixel too far left would
        // have the magenta pixel, and so alpha 0, here.
        EXPECT_EQ(tile->alphaAt(1, 0), 255) << name;
    }
}

// PaddedRow is 60 x 20: the height less 2 * 2 gives cells of 16, and 60 / 20 gives three. Five
// cells in three columns fill two rows, hence six tiles. OblongCellsInARow is 48 x 24 and would
// pass for two squares of 24, so its cell size has to be given.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutImportTest,
    ::testing::Values(LayoutImportCase{"PaddedRow", {0, 2, false}, std::nullopt, {16, 16}, 3, 3},
                      LayoutImportCase{"PaddedColumn", {0, 1, true}, std::nullopt, {16, 16}, 2, 2},
                      LayoutImportCase{"GridOfThreeColumns", {3, 0, false}, std::nullopt, {16, 16}, 5, 6},
                      LayoutImportCase{"PaddedGrid", {2, 1, false}, std::nullopt, {20, 20}, 4, 4},
                      LayoutImportCase{"OblongCellsGiven", {2, 1, false}, CellSize{20, 32}, {20, 32}, 3, 4},
                      LayoutImportCase{"OblongCellsInARow", {}, CellSize{16, 24}, {16, 24}, 3, 3}),
    testing::caseName);

struct LayoutRefusalCase {
    const char* name;
    int width;
    int height;
    StripLayout layout;
    std::optional<CellSize> given;

    friend void PrintTo(const LayoutRefusalCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutRefusalTest : public ToolbarImportTest,
                          public ::testing::WithParamInterface<LayoutRefusalCase> {};

TEST_P(LayoutRefusalTest, APictureThatIsNoSuchStripIsRefused) {
    const LayoutRefusalCase& c = GetParam();
    // The painted squares do not matter here; the picture's size against the layout and cell size
    // is what gets it refused.
    const std::string path = testing::writePicture(folder, "grid.bmp", toolbar(c.width, c.height));

    EXPECT_EQ(importToolbarFile(workingSet, dialogs, path, magenta, c.layout, c.given),
              ImportStatus::InvalidToolbar);

    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Invalid toolbar found (03)!"});
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{"grid.bmp"});
}

// Why each is refused: 50 does not divide by 3; 32 in two columns gives cells of 16, but 40 is two
// and a half of them; a padded height of 20 asks for steps of 20 in 50; 8 less 2 * 4 leaves no
// cell; 48 does not divide by 20; and 32 holds two cells of 16 side by side where a vertical strip
// has one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutRefusalTest,
    ::testing::Values(LayoutRefusalCase{"WidthNotAWholeNumberOfColumns", 50, 16, {3, 0, false}, std::nullopt},
                      LayoutRefusalCase{"RowsNotWhole", 32, 40, {2, 0, false}, std::nullopt},
                      LayoutRefusalCase{"PaddedRowWidthNotWhole", 50, 20, {0, 2, false}, std::nullopt},
                      LayoutRefusalCase{"PaddingEatsTheCell", 8, 8, {0, 4, false}, std::nullopt},
                      LayoutRefusalCase{"GivenCellsDoNotFit", 48, 16, {}, CellSize{20, 16}},
                      LayoutRefusalCase{"VerticalMoreThanOneColumn", 32, 64, {0, 0, true}, CellSize{16, 16}}),
    testing::caseName);

} // namespace
} // namespace glyphmason::exporting
