#include "model/ImageLoader.h"

#include "support/CaseNames.h"
#include "support/PictureFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace glyphmason::model {
namespace {

using imaging::Rgb;
using testing::TempDir;

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};

std::string writeBytes(const TempDir& dir, const std::string& name, const std::string& bytes) {
    std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// An item that already holds a loaded picture, so that each failure shows what it leaves behind.
ImageItem loadedItem(const TempDir& dir) {
    ImageItem item;
    EXPECT_EQ(loadImage(item,
                        testing::savePicture(dir, "before.png", testing::pictureOf({{red, green}}, false)),
                        0),
              ImageLoadStatus::Loaded);
    EXPECT_EQ(item.description, "2 X 1, 24BPP");
    return item;
}

struct FailureCase {
    const char* name;
    std::function<std::string(const TempDir&)> makePath;
    int frame;
    ImageLoadStatus status;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailureTest, LeavesThePathSetNoImageAndTheDescription) {
    const TempDir dir;
    ImageItem item = loadedItem(dir);
    const std::string path = GetParam().makePath(dir);
    EXPECT_EQ(loadImage(item, path, GetParam().frame), GetParam().status);
    EXPECT_EQ(item.path, path);
    EXPECT_EQ(item.image, nullptr);
    EXPECT_EQ(item.description, "2 X 1, 24BPP");
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LoadFailureTest,
    ::testing::Values(
        FailureCase{"EmptyPath", [](const TempDir&) { return std::string(); }, 0, ImageLoadStatus::EmptyPath},
        FailureCase{"MngFromTheFilter",
                    [](const TempDir& dir) {
                        return testing::savePicture(dir, "pic.mng", testing::pictureOf({{red}}, false));
                    },
                    0, ImageLoadStatus::UnknownExtension},
        FailureCase{"MissingFile", [](const TempDir& dir) { return dir.file("missing.png"); }, 0,
                    ImageLoadStatus::NotDecodable},
        FailureCase{"WrongContent",
                    [](const TempDir& dir) { return writeBytes(dir, "text.png", "not a picture at all"); }, 0,
                    ImageLoadStatus::NotDecodable},
        FailureCase{"Directory",
                    [](const TempDir& dir) {
                        std::filesystem::create_directory(dir.file("folder.png"));
                        return dir.file("folder.png");
                    },
                    0, ImageLoadStatus::NotDecodable},
        FailureCase{"FrameAboveTheCount",
                    [](const TempDir& dir) {
                        return testing::saveGif(dir, "three.gif", {red, green, blue}, 4, 3);
                    },
                    4, ImageLoadStatus::FrameAboveFrameCount},
        FailureCase{"FrameOfAPictureWithoutFrames",
                    [](const TempDir& dir) {
                        return testing::savePicture(dir, "one.png", testing::pictureOf({{red}}, false));
                    },
                    1, ImageLoadStatus::FrameAboveFrameCount},
        FailureCase{"FrameEqualToTheCountPassesTheCountButDoesNotDecode",
                    [](const TempDir& dir) {
                        return testing::saveGif(dir, "three.gif", {red, green, blue}, 4, 3);
                    },
                    3, ImageLoadStatus::FrameNotDecoded}),
    glyphmason::testing::caseName);

TEST(LoadImageTest, NegativeFrameLeavesTheItemUntouched) {
    const TempDir dir;
    ImageItem item = loadedItem(dir);
    const std::string before = item.path;
    EXPECT_EQ(loadImage(item, dir.file("other.png"), -1), ImageLoadStatus::NegativeFrame);
    EXPECT_EQ(item.path, before);
    ASSERT_NE(item.image, nullptr);
    EXPECT_EQ(testing::pixelsOf(*item.image), (std::vector<std::vector<Rgb>>{{red, green}}));
}

TEST(LoadImageTest, ALaterFrameIsDecodedAndDescribed) {
    const TempDir dir;
    const std::string path = testing::saveGif(dir, "three.gif", {red, green, blue}, 4, 3);
    ImageItem item;
    ASSERT_EQ(loadImage(item, path, 2), ImageLoadStatus::Loaded);
    ASSERT_NE(item.image, nullptr);
    EXPECT_EQ(item.image->frame(), 2);
    EXPECT_EQ(item.image->frameCount(), 3);
    EXPECT_EQ(item.image->pixel(3, 2), blue);
    // The depth is the decoder's choice; the size and the absence of transparency are the file's.
    EXPECT_EQ(item.description, describeImage(*item.image));
    EXPECT_EQ(item.description.rfind("4 X 3, ", 0), 0u) << item.description;
    EXPECT_EQ(item.description.find("Transparent"), std::string::npos) << item.description;

    ASSERT_EQ(loadImage(item, path, 0), ImageLoadStatus::Loaded);
    EXPECT_EQ(item.image->frame(), 0);
    EXPECT_EQ(item.image->pixel(0, 0), red);
}

TEST(LoadImageTest, DescriptionNamesTransparencyFromAlphaOrTransparentColour) {
    const TempDir dir;
    imaging::Raster alpha = testing::pictureOf({{red, green, blue}, {blue, green, red}}, false);
    alpha.createOpaqueAlpha();
    alpha.setAlphaAt(1, 1, 0);
    ImageItem item;
    ASSERT_EQ(loadImage(item, testing::savePicture(dir, "alpha.png", alpha), 0), ImageLoadStatus::Loaded);
    EXPECT_EQ(item.description, "3 X 2, 24BPP, Transparent");

    imaging::Raster keyed = testing::pictureOf({{red, green}}, false);
    EXPECT_EQ(describeImage(keyed), "2 X 1, 24BPP");
    keyed.setTransparentIndex(0);
    keyed.setTransparentColour(green);
    EXPECT_EQ(describeImage(keyed), "2 X 1, 24BPP, Transparent");
    EXPECT_EQ(describeImage(testing::pictureOf({{red}, {green}}, true)), "1 X 2, 8BPP");
}

} // namespace
} // namespace glyphmason::model
