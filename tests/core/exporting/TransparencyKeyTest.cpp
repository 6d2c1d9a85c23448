/*
 * Checks how a picture gets one transparent colour, either that of its top-left pixel or one the
 * user picks. The parameterised test takes the same small picture through several courses of the
 * dialogs, using a fake that hands out prepared answers and records what was asked. It then
 * compares the messages, the remembered colour and the exact set of transparent pixels. The plain
 * tests cover pictures that already carry transparency, missing or empty pictures, and palette
 * pictures. Answers have to be placed in the fake before the call under test.
 */
#include "exporting/TransparencyKey.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using session::MessageAnswer;
using testing::magenta;
using testing::red;
using testing::white;

const std::string question = "Application will set transparent to the color of the first \npixel (left = 0, "
                             "top = 0) automatically.\nDo you want to change it by selecting another one?";

// Magenta top-left corner and bottom-right corner, a white pixel, red elsewhere.
Raster keyedCorners() {
    Raster picture = testing::solidPicture(4, 3, red);
    picture.setPixel(0, 0, magenta);
    // The far corner repeats the key colour, so a key that cleared just the first pixel would be
    // caught.
    picture.setPixel(3, 2, magenta);
    picture.setPixel(2, 1, white);
    return picture;
}

// The pixels with alpha 0, as (x, y) pairs.
std::vector<std::pair<int, int>> transparentPixels(const Raster& picture) {
    std::vector<std::pair<int, int>> found;
    // The scan goes row by row, so an expected list has to be ordered by y and then x to compare
    // equal.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.alphaAt(x, y) == 0) {
                found.emplace_back(x, y);
            } else {
                // A key is all or nothing: a partial alpha fails the running test here, although
                // the pixel is not listed.
                EXPECT_EQ(picture.alphaAt(x, y), 255);
            }
        }
    }
    return found;
}

using Pixels = std::vector<std::pair<int, int>>;
const Pixels magentaPixels{{0, 0}, {3, 2}};
const Pixels whitePixels{{2, 1}};

struct AskCase {
    const char* name;
    bool ask;
    std::optional<MessageAnswer> answer;
    // The outer optional is empty when the chooser must not open; an inner empty one means it
    // opens and is cancelled.
    std::optional<std::optional<Rgb>> chosen; // what the colour chooser gives, when it opens
    Rgb key;
    // The test starts from {9, 9, 9}, so that value here means the remembered colour was not
    // touched.
    Rgb remembered;
    Pixels transparent;
};

void PrintTo(const AskCase& c, std::ostream* out) {
    *out << c.name;
}

class TransparencyKeyTest : public ::testing::TestWithParam<AskCase> {};

TEST_P(TransparencyKeyTest, KeysThePictureAndRemembersTheColour) {
    const AskCase& c = GetParam();
    testing::FakeUserDialogs dialogs;
    if (c.answer) {
        dialogs.answers = {*c.answer};
    }
    if (c.chosen) {
        dialogs.colours = {*c.chosen};
    }
    Rgb remembered{9, 9, 9};
    Raster picture = keyedCorners();

    EXPECT_TRUE(applyTransparencyKey(&picture, c.ask, dialogs, remembered));

    EXPECT_EQ(dialogs.messages.size(), c.ask ? 1u : 0u);
    if (c.ask) {
        EXPECT_EQ(dialogs.messages[0].text, question);
        EXPECT_EQ(dialogs.messages[0].caption, "Information");
        EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Information);
        EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    }
    // The chooser has to open on the first pixel's colour, and the list stays empty in the cases
    // where it must not open.
    EXPECT_EQ(dialogs.colourStarts, c.chosen ? std::vector<Rgb>{magenta} : std::vector<Rgb>{});
    EXPECT_EQ(remembered, c.remembered);
    EXPECT_TRUE(picture.isTransparent());
    EXPECT_EQ(picture.transparentColour(), c.key);
    EXPECT_EQ(transparentPixels(picture), c.transparent);
}

// Cancelling the chooser differs from answering No: both key on magenta, but the cancelled case
// also remembers magenta, while No leaves {9, 9, 9}.
INSTANTIATE_TEST_SUITE_P(Answers, TransparencyKeyTest,
                         ::testing::Values(AskCase{"NotAsked", false, std::nullopt, std::nullopt, magenta,
                                                   Rgb{9, 9, 9}, magentaPixels},
                                           AskCase{"AnsweredNo", true, MessageAnswer::No, std::nullopt,
                                                   magenta, Rgb{9, 9, 9}, magentaPixels},
                                           AskCase{"WhiteChosen", true, MessageAnswer::Yes,
                                                   std::optional<Rgb>{white}, white, white, whitePixels},
                                           AskCase{"ChooserCancelled", true, MessageAnswer::Yes,
                                                   std::optional<Rgb>{}, magenta, magenta, magentaPixels}),
                         glyphmason::testing::caseName);

// Both calls succeed without a question although asking is on. The magenta corner keeps alpha 255
// and the key stays red, so neither a new colour nor an alpha channel replaces what the picture
// brought along.
TEST(TransparencyKeyTest, OwnTransparencyIsLeftAlone) {
    testing::FakeUserDialogs dialogs;
    Rgb remembered;
    Raster withAlpha = keyedCorners();
    withAlpha.createOpaqueAlpha();
    withAlpha.setAlphaAt(1, 1, 40);
    Raster withKey = keyedCorners();
    withKey.setTransparentColour(red);
    withKey.setTransparentIndex(0);

    EXPECT_TRUE(applyTransparencyKey(&withAlpha, true, dialogs, remembered));
    EXPECT_TRUE(applyTransparencyKey(&withKey, true, dialogs, remembered));
    EXPECT_TRUE(applyKeyColour(&withKey, white));

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(withAlpha.alphaAt(0, 0), 255);
    EXPECT_EQ(withAlpha.alphaAt(1, 1), 40);
    EXPECT_FALSE(withKey.hasAlpha());
    EXPECT_EQ(withKey.transparentColour(), red);
}

// A null pointer and a default-constructed picture are both refused, and the null one is refused
// before any question is shown.
TEST(TransparencyKeyTest, NoPictureFails) {
    testing::FakeUserDialogs dialogs;
    Rgb remembered;
    Raster empty;
    EXPECT_FALSE(applyTransparencyKey(nullptr, true, dialogs, remembered));
    EXPECT_FALSE(applyTransparencyKey(&empty, false, dialogs, remembered));
    EXPECT_FALSE(applyKeyColour(nullptr, white));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Each pixel's index differs from its x, so mixing up position and entry would show: white is
// entry 1, and the pixel using entry 1 is the one at x = 2.
TEST(TransparencyKeyTest, AnIndexedPictureGetsTheKeysEntryAsItsTransparentIndex) {
    Raster picture = Raster::create(3, 1, 8);
    picture.setPalette({red, white, magenta});
    picture.setIndex(0, 0, 2);
    picture.setIndex(1, 0, 0);
    picture.setIndex(2, 0, 1);

    EXPECT_TRUE(applyKeyColour(&picture, white));

    EXPECT_EQ(picture.transparentIndex(), 1);
    EXPECT_EQ(transparentPixels(picture), (Pixels{{2, 0}}));
}

} // namespace
} // namespace glyphmason::exporting
