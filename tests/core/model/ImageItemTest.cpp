/*
 * Checks how an item's identifier is derived from a path and what construction and copying leave
 * in the item. The rasters are built in memory, so the paths given to items are mere text and no
 * picture file is read. An item owns its raster alone, so a copy has to duplicate the pixels; the
 * copy test changes the original afterwards to prove it.
 */
#include "model/ImageItem.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace glyphmason::model {
namespace {

struct IdCase {
    const char* name;
    std::string path;
    std::string id;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IdCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.name;
}

class MakeItemIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(MakeItemIdTest, UpperCasesTheFileNameWithoutItsExtension) {
    EXPECT_EQ(makeItemId(GetParam().path), GetParam().id) << GetParam().path;
}

// An ending with a space in it is not cut off as an extension: "a.b c" keeps all its text, while
// "x.y z.png" loses just ".png". Only ASCII letters change case, so in the non-ASCII name the t
// becomes T and the bytes around it stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeItemIdTest,
    ::testing::Values(IdCase{"DriveFolderAndSpace", "C:\\Icons\\file open.png", "CMD_FILE OPEN"},
                      IdCase{"TwoDots", "a.b.bmp", "CMD_A.B"},
                      IdCase{"NoExtension", "/home/u/noextension", "CMD_NOEXTENSION"},
                      IdCase{"SpaceInTheExtension", "a.b c", "CMD_A.B C"},
                      IdCase{"DotAndSpaceInTheTitle", "x.y z.png", "CMD_X.Y Z"},
                      IdCase{"DriveWithoutFolder", "C:photo.Gif", "CMD_PHOTO"},
                      IdCase{"DotInTheFolder", "dir.d/Mixed_Case-9", "CMD_MIXED_CASE-9"},
                      IdCase{"OnlyAnExtension", "/tmp/.png", "CMD_"},
                      IdCase{"NonAscii", "/tmp/\xc3\xa9t\xc3\xa9.png", "CMD_\xc3\xa9T\xc3\xa9"},
                      IdCase{"Empty", "", "CMD_"}),
    glyphmason::testing::caseName);

TEST(ImageItemTest, NewItemIsCheckedWithFrameZeroAndNothingElse) {
    const ImageItem blank;
    EXPECT_TRUE(blank.checked);
    EXPECT_TRUE(blank.id.empty() && blank.path.empty() && blank.description.empty());
    EXPECT_EQ(blank.image, nullptr);
    EXPECT_EQ(blank.frame, 0);
    EXPECT_TRUE(blank.effects.empty());

    auto raster = std::make_unique<imaging::Raster>(imaging::Raster::create(2, 3, 24));
    // Taken before the move, which leaves raster null; the later comparison shows that the item
    // holds this very object and not a duplicate.
    const imaging::Raster* given = raster.get();
    const ImageItem item(false, "CMD_X", "/x.png", std::move(raster));
    EXPECT_FALSE(item.checked);
    EXPECT_EQ(item.id, "CMD_X");
    EXPECT_EQ(item.path, "/x.png");
    EXPECT_TRUE(item.description.empty());
    EXPECT_EQ(item.image.get(), given);
    EXPECT_TRUE(item.hasValidImage());
}

TEST(ImageItemTest, CopyIsIndependentOfTheOriginal) {
    auto raster = std::make_unique<imaging::Raster>(imaging::Raster::create(2, 2, 24));
    raster->setPixel(1, 1, {10, 20, 30});
    raster->createOpaqueAlpha();
    // One value differs from the opaque rest, so a copy that merely made a fresh opaque alpha
    // would fail.
    raster->setAlphaAt(1, 1, 7);
    ImageItem original(true, "CMD_A", "/a.png", std::move(raster));
    original.description = "2 X 2, 24BPP, Transparent";
    original.frame = 3;
    original.effects.push_back(
        Effect{EffectKind::ShiftRgb, {std::int32_t{1}, std::int32_t{-2}, std::int32_t{3}}, 42});

    ImageItem copy(original);
    ASSERT_NE(copy.image, nullptr);
    EXPECT_NE(copy.image.get(), original.image.get());
    EXPECT_EQ(copy.image->pixel(1, 1), (imaging::Rgb{10, 20, 30}));
    EXPECT_EQ(copy.image->alphaAt(1, 1), 7);
    EXPECT_EQ(copy.description, original.description);
    EXPECT_EQ(copy.frame, 3);
    EXPECT_EQ(copy.effects, original.effects);

    // Writing to the original after the copy exposes shared storage: the copy must still give {10,
    // 20, 30} and a first parameter of 1, not 99.
    original.image->setPixel(1, 1, {0, 0, 0});
    original.effects[0].parameters[0] = std::int32_t{99};
    EXPECT_EQ(copy.image->pixel(1, 1), (imaging::Rgb{10, 20, 30}));
    EXPECT_EQ(copy.effects[0].parameters[0], EffectParameter{std::int32_t{1}});
}

TEST(ImageItemTest, CopyOfAnItemWithoutImageHasNone) {
    // Copying must cope with a null image instead of dereferencing it, and still carry the path
    // over.
    const ImageItem original(true, "CMD_A", "/missing.png", nullptr);
    const ImageItem copy(original);
    EXPECT_EQ(copy.image, nullptr);
    EXPECT_EQ(copy.path, "/missing.png");
}

} // namespace
} // namespace glyphmason::model
