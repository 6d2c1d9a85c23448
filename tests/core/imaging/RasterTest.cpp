/*
 * Pins down what callers may rely on in Raster: which depths it supports, how pixels, palette and
 * alpha are laid out in memory, what happens outside the picture, and when its revision changes.
 * Most tests build a small raster, change it through the setters and compare the raw bytes or the
 * values read back. Colour and alpha live in separate planes, and several tests depend on a
 * missing alpha plane reading as opaque. The revision test runs its changes in sequence on one
 * picture, so their order matters there.
 */
#include "imaging/Raster.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace glyphmason::imaging {
namespace {

struct DepthCase {
    int asked;
    int given;
};

// The text also becomes the test's name through PrintToStringParamName, so it may hold only
// letters, digits and underscores and must differ between cases, as in "Asked9Gives24".
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << "Asked" << c.asked << "Gives" << c.given;
}

class RasterDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(RasterDepth, RoundsUpToSupportedDepth) {
    const Raster raster = Raster::create(3, 2, GetParam().asked, ImageFormat::Png);

    ASSERT_TRUE(raster.isValid());
    EXPECT_EQ(raster.bitsPerPixel(), GetParam().given);
    EXPECT_EQ(raster.type(), ImageFormat::Png);
    if (raster.isIndexed()) {
        // A new palette is full size and black: depth 4 gives 1 << 4 = 16 entries.
        EXPECT_EQ(raster.palette(), std::vector<Rgb>(std::size_t{1} << GetParam().given, Rgb{}));
        // Indexed pixels take a whole byte each even at depth 1 or 4, so 3 x 2 pixels are 6 bytes.
        // True colour takes three bytes a pixel, 18 in all, and rows have no padding.
        EXPECT_EQ(raster.pixels(), std::vector<std::uint8_t>(6, 0));
    } else {
        EXPECT_EQ(raster.pixels(), std::vector<std::uint8_t>(18, 0));
    }
    EXPECT_FALSE(raster.hasAlpha());
    EXPECT_FALSE(raster.isTransparent());
}

// Depths between the supported 1, 4, 8 and 24 go to the next one up, 0 becomes 1, and 32 comes
// down to 24.
INSTANTIATE_TEST_SUITE_P(Depths, RasterDepth,
                         ::testing::Values(DepthCase{0, 1}, DepthCase{1, 1}, DepthCase{2, 4}, DepthCase{4, 4},
                                           DepthCase{5, 8}, DepthCase{8, 8}, DepthCase{9, 24},
                                           DepthCase{24, 24}, DepthCase{32, 24}),
                         ::testing::PrintToStringParamName());

TEST(Raster, SizeBelowOneIsInvalid) {
    EXPECT_FALSE(Raster::create(0, 5, 24).isValid());
    EXPECT_FALSE(Raster::create(5, -1, 8).isValid());
    EXPECT_FALSE(Raster{}.isValid());
}

TEST(Raster, PixelsOutsideAreBlackAndIgnored) {
    Raster raster = Raster::create(2, 2, 24);
    raster.setPixel(1, 1, Rgb{1, 2, 3});
    // Column 2 is just past the row. Without a bounds check the write would land on the first
    // pixel of the next row, which the byte comparison below expects to be zero.
    raster.setPixel(2, 0, Rgb{9, 9, 9});
    raster.setPixel(-1, 0, Rgb{9, 9, 9});
    // Setting alpha without a plane is ignored and does not create one.
    raster.setAlphaAt(0, 0, 3);

    EXPECT_EQ(raster.pixel(1, 1), (Rgb{1, 2, 3}));
    EXPECT_EQ(raster.pixel(5, 5), Rgb{});
    // Pixel (1, 1) starts at byte (1 * 2 + 1) * 3 = 9, with red first.
    EXPECT_EQ(raster.pixels(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(raster.alphaAt(0, 0), 255) << "no alpha plane";
}

TEST(Raster, IndexedPixelsStoreNearestEntry) {
    Raster raster = Raster::create(2, 1, 4);
    raster.setPalette({{0, 0, 0}, {255, 255, 255}, {250, 0, 0}});

    // The colour itself is not kept: by squared distance it is 4300 from entry 2 and 41800 from
    // black, so index 2 is stored and reading gives {250, 0, 0}.
    raster.setPixel(0, 0, Rgb{200, 30, 30});
    raster.setPixel(1, 0, Rgb{230, 230, 230});

    EXPECT_EQ(raster.index(0, 0), 2);
    EXPECT_EQ(raster.index(1, 0), 1);
    EXPECT_EQ(raster.pixel(0, 0), (Rgb{250, 0, 0}));
    EXPECT_EQ(raster.nearestIndex(Rgb{0, 0, 0}), 0);
}

TEST(Raster, PaletteIsLimitedToTheDepth) {
    Raster raster = Raster::create(1, 1, 1);
    // Depth 1 has room for two entries, so three of the five are dropped.
    raster.setPalette(std::vector<Rgb>(5, Rgb{1, 1, 1}));
    EXPECT_EQ(raster.palette().size(), 2u);

    // Both entries are {1, 1, 1}, so reading black shows that the index was not clamped to a valid
    // entry.
    raster.setIndex(0, 0, 7);
    EXPECT_EQ(raster.pixel(0, 0), Rgb{}) << "an index past the palette reads as black";

    Raster trueColour = Raster::create(1, 1, 24);
    trueColour.setPalette({{1, 2, 3}});
    EXPECT_TRUE(trueColour.palette().empty());
    EXPECT_EQ(trueColour.index(0, 0), 0);
}

TEST(Raster, AlphaPlaneIsKeptApart) {
    Raster raster = Raster::create(2, 1, 8);
    raster.createOpaqueAlpha();
    raster.setAlphaAt(1, 0, 0);

    EXPECT_EQ(raster.bitsPerPixel(), 8);
    // One byte a pixel, beside the colour plane, which is why the depth above stays 8.
    EXPECT_EQ(raster.alpha(), (std::vector<std::uint8_t>{255, 0}));

    raster.removeAlpha();
    EXPECT_FALSE(raster.hasAlpha());
}

TEST(Raster, ReshapeClearsAlphaAndTransparency) {
    Raster raster = Raster::create(2, 2, 24);
    raster.createOpaqueAlpha();
    raster.setTransparentIndex(0);
    raster.setTransparentColour(Rgb{1, 1, 1});
    // The frame count is expected to survive the reshape, unlike the alpha plane and both
    // transparency settings.
    raster.setFrameInfo(3, 2);

    raster.reshape(4, 1, 8);

    EXPECT_EQ(raster.width(), 4);
    EXPECT_EQ(raster.bitsPerPixel(), 8);
    EXPECT_FALSE(raster.hasAlpha());
    EXPECT_FALSE(raster.isTransparent());
    EXPECT_EQ(raster.frameCount(), 3);
    EXPECT_EQ(raster.pixels().size(), 4u);
}

TEST(Raster, CopiesAreDeep) {
    Raster original = testing::distinctColours(2, 2);
    original.createOpaqueAlpha();
    Raster copy = original;

    copy.setPixel(0, 0, Rgb{9, 9, 9});
    copy.setAlphaAt(0, 0, 1);

    EXPECT_NE(original.pixel(0, 0), copy.pixel(0, 0));
    EXPECT_EQ(original.alphaAt(0, 0), 255);
}

TEST(Raster, EveryChangeGivesANewRevisionAndACopyIsAPictureOfItsOwn) {
    Raster picture = Raster::create(2, 2, 24);
    const Raster::Revision first = picture.revision();
    EXPECT_EQ(picture.revision(), first) << "reading changes nothing";
    static_cast<void>(picture.pixel(1, 1));
    EXPECT_EQ(picture.revision(), first);

    // The order matters: setAlphaAt needs the plane made just before it, and reshape to depth 8
    // must precede setIndex and setPalette, which work on indexed pictures. Asking a non-const
    // raster for its pixels or alpha counts as a change even if nothing is written, because the
    // raster cannot see what the caller does with the reference.
    const std::vector<std::pair<const char*, std::function<void(Raster&)>>> changes = {
        {"setPixel",
         [](Raster& r) {
             r.setPixel(0, 0, Rgb{1, 2, 3});
         }},
        {"createOpaqueAlpha", [](Raster& r) { r.createOpaqueAlpha(); }},
        {"setAlphaAt", [](Raster& r) { r.setAlphaAt(0, 0, 7); }},
        {"removeAlpha", [](Raster& r) { r.removeAlpha(); }},
        {"setTransparentIndex", [](Raster& r) { r.setTransparentIndex(0); }},
        {"setTransparentColour",
         [](Raster& r) {
             r.setTransparentColour(Rgb{9, 9, 9});
         }},
        {"pixels for writing", [](Raster& r) { r.pixels()[0] = 4; }},
        {"alpha for writing", [](Raster& r) { static_cast<void>(r.alpha()); }},
        {"reshape", [](Raster& r) { r.reshape(3, 1, 8); }},
        {"setIndex", [](Raster& r) { r.setIndex(0, 0, 1); }},
        {"setPalette",
         [](Raster& r) {
             r.setPalette({Rgb{1, 1, 1}});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Taken anew for each change, so a step is compared with the state just before it. The
        // identity must stay, as it is still the same object.
        const Raster::Revision before = picture.revision();
        change(picture);
        EXPECT_NE(picture.revision(), before);
        EXPECT_EQ(picture.revision().identity, before.identity);
    }

    const Raster copy = picture;
    EXPECT_NE(copy.revision().identity, picture.revision().identity);
    Raster assigned;
    assigned = copy;
    EXPECT_NE(assigned.revision().identity, copy.revision().identity);
    // Taken from the const copy, which the move below does not touch.
    const Raster::Revision copied = copy.revision();
    Raster moved = std::move(assigned);
    EXPECT_NE(moved.revision().identity, copied.identity);
    // The width given by the reshape step has come through copy, assignment and move.
    EXPECT_EQ(moved.width(), 3);
}

} // namespace
} // namespace glyphmason::imaging
