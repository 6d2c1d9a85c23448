/*
 * Exports strips from a small vector document and reads the pictures back to see at what size the
 * document was drawn. The fixture writes the document to disk and adds it as an item; each test
 * then sets the cell options, composes and compares pixels with the expected quarters.
 */
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/VectorFiles.h"

#include "exporting/StripComposer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;

constexpr Rgb background = session::defaultBackground;
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};

class VectorCellTest : public testing::StripFixture {
protected:
    void addVector(const std::string& id) {
        const std::string path = sources.file("quarters.svg");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the item is added. A second call rewrites the same file, and the items differ by id.
        std::ofstream(path, std::ios::binary) << testing::quartersSvg();
        testing::addItem(workingSet, path, id);
    }
};

// The cell holds the document drawn at the cell's size: every pixel one quarter's colour or the
// background, none blended, as a 16-pixel picture stretched to the cell would be.
void expectQuarters(const Raster& picture, int left, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // In a 48-pixel cell the borders lie at x = 24 and y = 24: red on the left, blue at
            // the top right, background at the bottom right.
            const Rgb expected = x < size / 2 ? red : (y < size / 2 ? blue : background);
            // The assertion leaves this helper at the first wrong pixel, but the calling test goes
            // on.
            ASSERT_EQ(picture.pixel(left + x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(VectorCellTest, EveryCellAndCellFileIsRenderedAtTheCellSize) {
    controls.checks[session::transparentBox] = 0;
    controls.numbers[session::cellWidthBox] = 48u;
    controls.numbers[session::cellHeightBox] = 48u;
    addVector("CMD_FIRST");
    addVector("CMD_SECOND");
    dialogs.answers = {session::MessageAnswer::No};

    EXPECT_EQ(compose("strip.png", true), 0);

    const auto strip = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->width(), 96);
    ASSERT_EQ(strip->height(), 48);
    expectQuarters(*strip, 0, 48);
    expectQuarters(*strip, 48, 48);
    // The item's id names its cell file, and the extension matches the strip's.
    const auto cell = testing::readPicture(output.file("CMD_SECOND.png"));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->width(), 48);
    expectQuarters(*cell, 0, 48);
}

// With resizing and centring off, the 16-pixel document sits at the top left of the 32-pixel cell.
// Centred, it would start at (32 - 16) / 2 = 8, and the quarters would not match. Pixel (20, 20)
// lies outside the drawing and shows the background.
TEST_F(VectorCellTest, WithoutAutoResizeTheDocumentKeepsItsOwnSize) {
    controls.checks[session::transparentBox] = 0;
    controls.checks[session::autoResizeBox] = 0;
    controls.checks[session::autoCenterBox] = 0;
    controls.numbers[session::cellWidthBox] = 32u;
    controls.numbers[session::cellHeightBox] = 32u;
    addVector("CMD_ONLY");
    dialogs.answers = {session::MessageAnswer::No};

    EXPECT_EQ(compose("strip.png"), 0);

    const auto strip = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(strip);
    expectQuarters(*strip, 0, 16);
    EXPECT_EQ(strip->pixel(20, 20), background);
}

} // namespace
} // namespace glyphmason::exporting
