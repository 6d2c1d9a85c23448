/*
 * Runs loadImage on files written to a temporary folder and checks both the status it returns and
 * what it leaves in the item. The failure cases start from an item that already holds a picture:
 * the path changes, the image goes and the description stays. A negative frame is the exception,
 * since it changes nothing. The other tests cover frames of an animation, the wording of the
 * description, and the vector document that is kept beside the rasterised image and shared between
 * copies.
 */
#include "model/ImageLoader.h"

#include "support/CaseNames.h"
#include "support/PictureFixtures.h"
#include "support/VectorFiles.h"

#include <Magick++.h>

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
    // Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before a caller can read it.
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
    // The failure test expects this same text after its failed load, so the two strings have to
    // change together.
    EXPECT_EQ(item.description, "2 X 1, 24BPP");
    return item;
}

struct FailureCase {
    const char* name;
    // A function instead of a ready path, because the cases are built when the tests are
    // registered, while the temporary folder exists only once a test body runs.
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
    // After a failure the path names the new file while the description still belongs to the old
    // picture, so it is the null image that tells that nothing is loaded.
    EXPECT_EQ(item.path, path);
    EXPECT_EQ(item.image, nullptr);
    EXPECT_EQ(item.description, "2 X 1, 24BPP");
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LoadFailureTest,
    ::testing::Values(
        FailureCase{"EmptyPath", [](const TempDir&) { return std::string(); }, 0, ImageLoadStatus::EmptyPath},
        FailureCase{"UnknownExtension",
                    [](const TempDir& dir) {
                        // The added ending makes a path that names no file. The status is still
                        // UnknownExtension and not NotDecodable, so the extension is judged before
                        // the file is opened.
                        return testing::savePicture(dir, "pic.png", testing::pictureOf({{red}}, false)) +
                               ".xyz";
                    },
                    0, ImageLoadStatus::UnknownExtension},
        FailureCase{
            "FrameOfAVectorPicture",
            [](const TempDir& dir) { return writeBytes(dir, "quarters.svg", testing::quartersSvg()); }, 1,
            ImageLoadStatus::FrameAboveFrameCount},
        FailureCase{"SvgWithoutASize",
                    [](const TempDir& dir) {
                        // The root element has no width, height or viewBox, so the picture is
                        // well-formed but gives no size to draw it at.
                        return writeBytes(dir, "nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
                    },
                    0, ImageLoadStatus::NotDecodable},
        FailureCase{"MissingFile", [](const TempDir& dir) { return dir.file("missing.png"); }, 0,
                    ImageLoadStatus::NotDecodable},
        FailureCase{"WrongContent",
                    [](const TempDir& dir) { return writeBytes(dir, "text.png", "not a picture at all"); }, 0,
                    ImageLoadStatus::NotDecodable},
        FailureCase{"Directory",
                    [](const TempDir& dir) {
                        // The folder's name ends in .png, so it passes the extension check and the
                        // failure has to come from reading it.
                        std::filesystem::create_directory(dir.file("folder.png"));
                        return dir.file("folder.png");
                    },
                    0, ImageLoadStatus::NotDecodable},
        FailureCase{"FrameAboveTheCount",
                    [](const TempDir& dir) {
                        // Three frames have the indices 0 to 2. Frame 4 is greater than the count
                        // of 3, so the count alone refuses it.
                        return testing::saveGif(dir, "three.gif", {red, green, blue}, 4, 3);
                    },
                    4, ImageLoadStatus::FrameAboveFrameCount},
        FailureCase{"FrameOfAPictureWithoutFrames",
                    [](const TempDir& dir) {
                        // A still picture must not count as one frame here: frame 1 would then
                        // equal the count and get past it, as frame 3 does in the next case.
                        return testing::savePicture(dir, "one.png", testing::pictureOf({{red}}, false));
                    },
                    1, ImageLoadStatus::FrameAboveFrameCount},
        FailureCase{"FrameEqualToTheCountPassesTheCountButDoesNotDecode",
                    [](const TempDir& dir) {
                        // The count check refuses only frames above the count, and 3 is not above
                        // 3. The decoder then finds no frame with index 3, which gives a status of
                        // its own.
                        return testing::saveGif(dir, "three.gif", {red, green, blue}, 4, 3);
                    },
                    3, ImageLoadStatus::FrameNotDecoded}),
    glyphmason::testing::caseName);

TEST(LoadImageTest, NegativeFrameLeavesTheItemUntouched) {
    const TempDir dir;
    ImageItem item = loadedItem(dir);
    const std::string before = item.path;
    // No other.png is created, yet the status is NegativeFrame, so the frame is checked before the
    // file. The path must stay as well, unlike in the failure cases above.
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
    // Frame 2 is the third colour in the list, and (3, 2) is the far corner of the 4 by 3 picture.
    EXPECT_EQ(item.image->pixel(3, 2), blue);
    // The depth is the decoder's choice; the size and the absence of transparency are the file's.
    EXPECT_EQ(item.description, describeImage(*item.image));
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that the text starts with this size.
    EXPECT_EQ(item.description.rfind("4 X 3, ", 0), 0u) << item.description;
    EXPECT_EQ(item.description.find("Transparent"), std::string::npos) << item.description;

    // Going back to an earlier frame with the same item shows that a load replaces the frame held
    // and does not continue from it.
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
    // The depth stays at 24 although there is alpha: it counts the colour bits, and the alpha
    // shows only in the last word.
    EXPECT_EQ(item.description, "3 X 2, 24BPP, Transparent");

    imaging::Raster keyed = testing::pictureOf({{red, green}}, false);
    EXPECT_EQ(describeImage(keyed), "2 X 1, 24BPP");
    // This raster is given no alpha, so the transparent index and colour alone must add the suffix
    // that the check just above did not find.
    keyed.setTransparentIndex(0);
    keyed.setTransparentColour(green);
    EXPECT_EQ(describeImage(keyed), "2 X 1, 24BPP, Transparent");
    // The outer list holds rows, so two lists of one pixel make a picture 1 wide and 2 high; the
    // flag true gives the 8-bit form.
    EXPECT_EQ(describeImage(testing::pictureOf({{red}, {green}}, true)), "1 X 2, 8BPP");
}

std::string bytesOf(const std::vector<unsigned char>& bytes) {
    // Built from the iterator range, so zero bytes inside the data are kept and do not end the
    // string.
    return std::string(bytes.begin(), bytes.end());
}

std::string magickFile(const TempDir& dir, const std::string& name, const std::string& coder) {
    Magick::InitializeMagick(nullptr);
    Magick::Image image(Magick::Geometry(8, 4), Magick::Color("black"));
    std::string path = dir.file(name);
    // The prefix, such as "MNG:", names the encoder outright, so the format written does not
    // depend on the file's extension.
    image.write(coder + ":" + path);
    return path;
}

struct NewFormatCase {
    const char* name;
    std::function<std::string(const TempDir&)> makePath;
    const char* description; // how it starts: the depth of a raster picture is its decoder's choice
    bool vector;
};

void PrintTo(const NewFormatCase& c, std::ostream* out) {
    *out << c.name;
}

class NewFormatTest : public ::testing::TestWithParam<NewFormatCase> {};

TEST_P(NewFormatTest, LoadsAndKeepsTheDocumentOfAVectorPicture) {
    const NewFormatCase& c = GetParam();
    const TempDir dir;
    ImageItem item;

    ASSERT_EQ(loadImage(item, c.makePath(dir), 0), ImageLoadStatus::Loaded);

    ASSERT_NE(item.image, nullptr);
    EXPECT_EQ(item.description.rfind(c.description, 0), 0u) << item.description;
    // Comparing two booleans tests both directions: a vector picture must keep its document, and a
    // raster picture must have none.
    EXPECT_EQ(item.vectorSource != nullptr, c.vector);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, NewFormatTest,
    ::testing::Values(
        NewFormatCase{"Svg",
                      [](const TempDir& dir) { return writeBytes(dir, "a.svg", testing::quartersSvg()); },
                      "16 X 16, 24BPP, Transparent", true},
        NewFormatCase{"Svgz",
                      [](const TempDir& dir) {
                          // The capitals show that the extension is matched without regard to
                          // case. The content is the plain SVG drawing compressed, so the expected
                          // description is the same as for the SVG case.
                          return writeBytes(dir, "a.SVGZ", bytesOf(testing::gzipped(testing::quartersSvg())));
                      },
                      "16 X 16, 24BPP, Transparent", true},
        NewFormatCase{
            "Emf",
            [](const TempDir& dir) { return writeBytes(dir, "a.emf", bytesOf(testing::quartersEmf())); },
            "15 X 15, 24BPP, Transparent", true},
        NewFormatCase{"Mng", [](const TempDir& dir) { return magickFile(dir, "a.mng", "MNG"); }, "8 X 4, ",
                      false},
        NewFormatCase{"Jng", [](const TempDir& dir) { return magickFile(dir, "a.jng", "JNG"); }, "8 X 4, ",
                      false},
        NewFormatCase{"Jbg", [](const TempDir& dir) { return magickFile(dir, "a.jbg", "JBG"); }, "8 X 4, ",
                      false},
        NewFormatCase{"Webp", [](const TempDir& dir) { return magickFile(dir, "a.webp", "WEBP"); }, "8 X 4, ",
                      false}),
    glyphmason::testing::caseName);

TEST(LoadImageTest, AFailedLoadDropsTheVectorDocument) {
    const TempDir dir;
    ImageItem item;
    ASSERT_EQ(loadImage(item, writeBytes(dir, "a.svg", testing::quartersSvg()), 0), ImageLoadStatus::Loaded);
    ASSERT_NE(item.vectorSource, nullptr);

    EXPECT_EQ(loadImage(item, dir.file("missing.svg"), 0), ImageLoadStatus::NotDecodable);
    // The document must go together with the image, or the item would pair the path of the missing
    // file with the drawing of the previous one.
    EXPECT_EQ(item.vectorSource, nullptr);
    EXPECT_EQ(item.image, nullptr);
    EXPECT_EQ(item.description, "16 X 16, 24BPP, Transparent");

    // Loaded again because the failure above has removed the document; without this step the last
    // check would pass even if a raster load never cleared it.
    ASSERT_EQ(loadImage(item, writeBytes(dir, "a.svg", testing::quartersSvg()), 0), ImageLoadStatus::Loaded);
    EXPECT_EQ(loadImage(item, testing::savePicture(dir, "b.png", testing::pictureOf({{red}}, false)), 0),
              ImageLoadStatus::Loaded);
    EXPECT_EQ(item.vectorSource, nullptr) << "a raster picture has no document";
}

TEST(LoadImageTest, ACopyOfAVectorItemSharesItsDocument) {
    const TempDir dir;
    ImageItem item;
    ASSERT_EQ(loadImage(item, writeBytes(dir, "a.svg", testing::quartersSvg()), 0), ImageLoadStatus::Loaded);

    const ImageItem copy(item);

    // The pointers are equal, so both items refer to one document, while the raster below is
    // duplicated. A change made to the document through one item would show in the other.
    EXPECT_EQ(copy.vectorSource, item.vectorSource);
    ASSERT_NE(copy.image, nullptr);
    EXPECT_NE(copy.image.get(), item.image.get());
}

} // namespace
} // namespace glyphmason::model
