#include "exporting/StripComposition.h"
#include "imaging/FileColours.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/ImageMagickReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::black;
using testing::blue;
using testing::magenta;

// A colour key hides the pixels of exactly its colour only in pictures without alpha of their own; a
// picture with an alpha plane or a transparent colour of its own keeps every pixel its alpha shows.
// Cells are as large as the pictures and composed by nearest neighbour, so that each keeps its pixels.
class ColourKeyTest : public testing::StripFixture {
protected:
    void SetUp() override {
        controls.background = magenta;
        controls.interpolation = 0;
    }
    void depth(unsigned bitsPerPixel) { controls.numbers[session::bitsPerPixelBox] = bitsPerPixel; }

    std::optional<testing::IndependentPicture> written(const std::string& name) {
        return testing::readWithImageMagick(output.file(name));
    }
};

// Rows 0-7 opaque blue, rows 8-15 opaque black, rows 16-23 opaque pixels of the background colour;
// with alpha, columns 0-3 are transparent.
Raster rowsPicture(bool withAlpha) {
    Raster picture = testing::solidPicture(24, 24, blue);
    if (withAlpha) {
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            picture.setPixel(x, y, y < 8 ? blue : y < 16 ? black : magenta);
            if (withAlpha && x < 4) {
                picture.setAlphaAt(x, y, 0);
            }
        }
    }
    return picture;
}

struct StripCase {
    const char* name;
    const char* file;
    unsigned bitsPerPixel;
};

void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.name;
}

class StripKey : public ColourKeyTest, public ::testing::WithParamInterface<StripCase> {};

// Cell 0 holds a picture with alpha, cell 1 the same rows without alpha: the background colour is
// the key of cell 1 only.
TEST_P(StripKey, HidesTheBackgroundColourOnlyInPicturesWithoutAlpha) {
    depth(GetParam().bitsPerPixel);
    add("alpha.png", rowsPicture(true), "WITH_ALPHA");
    add("flat.bmp", rowsPicture(false), "WITHOUT_ALPHA");

    compose(GetParam().file);

    const auto strip = written(GetParam().file);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->width, 48);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(strip->alpha(x, y), x < 4 ? 0 : 255) << "with alpha at " << x << ", " << y;
            ASSERT_EQ(strip->alpha(24 + x, y), y < 16 ? 255 : 0) << "without alpha at " << x << ", " << y;
        }
    }
    EXPECT_EQ(strip->colour(10, 20), magenta) << "an opaque pixel of the background colour shows";
    EXPECT_EQ(strip->colour(10, 10), black);
    EXPECT_EQ(strip->colour(34, 10), black);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StripKey,
    ::testing::Values(StripCase{"Png", "strip.png", 24}, StripCase{"Png32", "strip.png", 32},
                      StripCase{"Bmp32", "strip.bmp", 32}, StripCase{"Tga", "strip.tga", 24},
                      StripCase{"Gif", "strip.gif", 24}, StripCase{"Png8", "strip.png", 8},
                      StripCase{"Gif8", "strip.gif", 8}, StripCase{"Png4", "strip.png", 4}),
    ::testing::PrintToStringParamName());

// A palette picture of black (entry 0), blue (entry 1) and red (entry 2) in thirds of its rows.
Raster paletteThirds() {
    Raster picture = Raster::create(24, 24, 8);
    picture.setPalette({black, blue, testing::red});
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            picture.setIndex(x, y, std::uint8_t(y / 8));
        }
    }
    return picture;
}

TEST_F(ColourKeyTest, ACellFileOfAPictureWithAlphaKeepsItsBlackPixels) {
    add("alpha.png", rowsPicture(true), "ALPHA");

    compose("strip.png", true);

    const auto cell = written("ALPHA.png");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->alpha(10, 10), 255) << "opaque black";
    EXPECT_EQ(cell->colour(10, 10), black);
    EXPECT_EQ(cell->alpha(10, 20), 255) << "opaque background colour";
    EXPECT_EQ(cell->colour(10, 20), magenta);
    EXPECT_EQ(cell->alpha(1, 10), 0) << "its own transparent pixels";
}

// A palette picture with its own transparent entry (1, blue) hides that entry, not entry 0.
TEST_F(ColourKeyTest, ACellFileOfAPaletteWithItsOwnTransparentEntryKeepsEntryZero) {
    Raster picture = paletteThirds();
    picture.setTransparentIndex(1);
    picture.setTransparentColour(blue);
    testing::addItem(workingSet, testing::writePicture(sources, "own.gif", picture), "OWN");

    compose("strip.png", true);

    for (const char* file : {"OWN.png", "strip.png"}) {
        const auto written = this->written(file);
        ASSERT_TRUE(written) << file;
        EXPECT_EQ(written->alpha(5, 3), 255) << file << ": entry 0";
        EXPECT_EQ(written->colour(5, 3), black) << file;
        EXPECT_EQ(written->alpha(5, 12), 0) << file << ": its transparent entry";
        EXPECT_EQ(written->alpha(5, 20), 255) << file;
    }
}

// Pictures without alpha keep the key: black (no transparent colour of their own) in true colour,
// entry 0 in a palette; the strip's key is the background.
TEST_F(ColourKeyTest, ACellFileOfAPictureWithoutAlphaKeepsItsColourKey) {
    add("flat.bmp", rowsPicture(false), "FLAT");
    testing::addItem(workingSet, testing::writePicture(sources, "thirds.bmp", paletteThirds()), "THIRDS");

    compose("strip.png", true);

    const auto flat = written("FLAT.png");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->alpha(10, 3), 255);
    EXPECT_EQ(flat->alpha(10, 10), 0) << "black is the key";
    EXPECT_EQ(flat->alpha(10, 20), 255);
    const auto thirds = written("THIRDS.png");
    ASSERT_TRUE(thirds);
    EXPECT_EQ(thirds->alpha(10, 3), 0) << "entry 0 is the key";
    EXPECT_EQ(thirds->alpha(10, 12), 255);
    const auto strip = written("strip.png");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->alpha(10, 10), 255);
    EXPECT_EQ(strip->alpha(10, 20), 0) << "the background colour is the strip's key";
}

// The disabled and hot strips draw every cell with an alpha plane; a picture without alpha still has
// its background-coloured pixels keyed, a picture with alpha still keeps them.
TEST_F(ColourKeyTest, CellsInAStateKeepTheKeyOfTheirPicture) {
    add("alpha.png", rowsPicture(true), "WITH_ALPHA");
    add("flat.bmp", rowsPicture(false), "WITHOUT_ALPHA");
    StripSettings settings = stripSettings(workingSet.options, magenta, 0, imaging::ImageFormat::Png);
    settings.fit.width = 24;
    settings.fit.height = 24;
    for (const CellState state : {CellState::Disabled, CellState::Hot}) {
        settings.state = state;

        ComposedStrip composed = composeCheckedItems(workingSet.list.items(), settings);

        ASSERT_TRUE(composed.strip);
        const Raster strip = finishStrip(std::move(*composed.strip), settings);
        const std::vector<std::uint8_t> alpha = imaging::fileAlpha(strip);
        const auto alphaAt = [&](int x, int y) { return alpha[std::size_t(y) * 48 + std::size_t(x)]; };
        EXPECT_EQ(alphaAt(10, 20), 255) << "with alpha, an opaque pixel of the background colour";
        EXPECT_EQ(alphaAt(1, 20), 0) << "with alpha, its own transparent pixel";
        EXPECT_EQ(alphaAt(34, 20), 0) << "without alpha";
        EXPECT_GT(alphaAt(34, 10), 0) << "without alpha, black";
    }
}

} // namespace
} // namespace glyphmason::exporting
