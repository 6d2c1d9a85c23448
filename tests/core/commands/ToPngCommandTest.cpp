/*
 * Runs toPngCommand on small pictures written to a temporary folder and checks the PNG files it
 * leaves beside them, named from size, frame number and source name. The fixture holds the folder,
 * the working set and the fake dialogs of one test; a test fills the list, may queue an answer to
 * the write question, calls the command, then reads back the files and the recorded texts. Answers
 * have to be queued before the call, since the fake replies while the command runs. Two further
 * tests call the builders of the question and the summary directly, with made-up paths.
 */
#include "commands/ToPngCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include "support/GifFile.h"
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

    // For runs that should stay quiet: no message box, and the wait cursor switched on once and
    // off once, even with an empty list. No write answer is queued here, and the command still
    // goes ahead and writes.
    void run() {
        toPngCommand(workingSet, dialogs);
        EXPECT_EQ(dialogs.waitCursorChanges, (std::vector<bool>{true, false}));
        EXPECT_TRUE(dialogs.messages.empty());
    }
};

TEST_F(ToPngCommandTest, TheTopLeftColourBecomesTransparent) {
    Raster picture = testing::solidPicture(5, 3, red);
    picture.setPixel(0, 0, magenta);
    // The corner opposite the key pixel: matching pixels are cleared wherever they lie, not just
    // where the key was taken.
    picture.setPixel(4, 2, magenta);
    // One step of red away from magenta, 254 instead of 255, so it has to stay opaque: the key is
    // matched exactly, without a tolerance.
    picture.setPixel(2, 1, Rgb{254, 0, 255});
    testing::addItem(workingSet, testing::writePicture(folder, "open.bmp", picture), "CMD_OPEN");
    // Passed over without a word: a file that does not decode and one of an unknown type.
    for (const char* name : {"broken.bmp", "notes.txt"}) {
        std::ofstream(folder.file(name)) << "text";
        testing::addItem(workingSet, folder.file(name), "CMD_SKIPPED");
    }

    run();

    EXPECT_EQ(testing::fileNames(folder),
              (std::vector<std::string>{"5-3-open.png", "broken.bmp", "notes.txt", "open.bmp"}));
    const auto written = testing::readPicture(folder.file("5-3-open.png"));
    ASSERT_TRUE(written);
    ASSERT_TRUE(written->hasAlpha());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Of the 15 pixels the two magenta ones get alpha 0 and the other 13 get 255.
            EXPECT_EQ(written->alphaAt(x, y), picture.pixel(x, y) == magenta ? 0 : 255) << x << ", " << y;
            EXPECT_EQ(written->pixel(x, y), picture.pixel(x, y));
        }
    }
}

TEST_F(ToPngCommandTest, APictureWithAlphaKeepsItAndGetsNoKey) {
    // The top-left pixel is red like the rest, so keying would make the whole picture transparent;
    // the 60 and the 0 set below show that the file's own alpha comes through instead.
    Raster picture = testing::solidPicture(4, 4, red);
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 2, 60);
    picture.setAlphaAt(3, 3, 0);
    testing::addItem(workingSet, testing::writePicture(folder, "glass.png", picture), "CMD_GLASS");
    // Its effects play no part: the file is read again.
    workingSet.list.items()[0].image = std::make_unique<Raster>(testing::solidPicture(9, 9, magenta));

    run();

    // The name carries 4-4, the size in the file, although the item now holds a 9 x 9 picture.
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

    // Frame numbers count from 0 and follow the size, so the fourth frame of this 6 x 4 animation
    // is 6-4_3-anim.png.
    EXPECT_EQ(testing::fileNames(folder),
              (std::vector<std::string>{"6-4_0-anim.png", "6-4_1-anim.png", "6-4_2-anim.png",
                                        "6-4_3-anim.png", "6-4_4-anim.png", "anim.gif"}));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto frame = testing::readPicture(folder.file("6-4_" + std::to_string(i) + "-anim.png"));
        ASSERT_TRUE(frame);
        // The colour is still stored under alpha 0, which is how the frames can be told apart
        // here.
        EXPECT_EQ(frame->pixel(3, 2), colours[i]);
        EXPECT_EQ(frame->alphaAt(3, 2), 0) << "a single-colour frame is all key";
    }
}

TEST_F(ToPngCommandTest, AnEmptyListWritesNothing) {
    run();
    EXPECT_TRUE(testing::fileNames(folder).empty());
    // With nothing to write there is no question, though run() still sees the wait cursor change.
    EXPECT_TRUE(dialogs.writeQuestions.empty());
}

TEST_F(ToPngCommandTest, TheUserSeesWhatIsReplacedAndNoKeepsEveryFileAsItWas) {
    testing::addItem(workingSet, testing::writePicture(folder, "open.bmp", testing::solidPicture(5, 3, red)),
                     "CMD_OPEN");
    testing::addItem(workingSet, testing::writePicture(folder, "save.bmp", testing::solidPicture(2, 2, red)),
                     "CMD_SAVE");
    // A file of the user's that happens to bear the name of one To PNG makes.
    std::ofstream(folder.file("5-3-open.png")) << "the user's own";
    dialogs.writeAnswers = {false};

    toPngCommand(workingSet, dialogs);

    ASSERT_EQ(dialogs.writeQuestions.size(), 1u);
    // Both targets are listed by full path, and the one that already exists is named again under
    // its own count.
    EXPECT_EQ(dialogs.writeQuestions[0], "To PNG will write 2 files:\n    " + folder.file("5-3-open.png") +
                                             "\n    " + folder.file("2-2-save.png") +
                                             "\n\n1 of them exists already and will be replaced:\n    " +
                                             folder.file("5-3-open.png") + "\n\nWrite them?");
    // Nothing new, nothing replaced, nothing half-made left behind; nothing told as written.
    EXPECT_EQ(testing::fileNames(folder), (std::vector<std::string>{"5-3-open.png", "open.bmp", "save.bmp"}));
    std::ifstream kept(folder.file("5-3-open.png"));
    // The empty braces build the end-of-stream iterator, so the whole file is read. Its old text
    // shows that the target was not emptied while the question was open.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
    EXPECT_TRUE(dialogs.writtenReports.empty());
}

TEST_F(ToPngCommandTest, AfterYesTheUserIsToldHowManyWereWrittenAndWhere) {
    testing::addItem(workingSet, testing::writePicture(folder, "open.bmp", testing::solidPicture(5, 3, red)),
                     "CMD_OPEN");
    // The same file twice makes its PNG once, as far as the user is told.
    testing::addItem(workingSet, folder.file("open.bmp"), "CMD_AGAIN");
    std::ofstream(folder.file("broken.bmp")) << "text";
    testing::addItem(workingSet, folder.file("broken.bmp"), "CMD_BROKEN");
    dialogs.writeAnswers = {true};

    toPngCommand(workingSet, dialogs);

    ASSERT_EQ(dialogs.writeQuestions.size(), 1u);
    // Three items lead to one file: the repeated path is merged, and the picture that does not
    // decode is left out of the question.
    EXPECT_EQ(dialogs.writeQuestions[0],
              "To PNG will write 1 file:\n    " + folder.file("5-3-open.png") + "\n\nWrite it?");
    EXPECT_TRUE(testing::readPicture(folder.file("5-3-open.png")));
    // The broken picture turns up here, as the one that could not be read; the duplicate is not
    // counted at all.
    EXPECT_EQ(dialogs.writtenReports,
              std::vector<std::string>{"Wrote 1 PNG file in " + folder.path().string() +
                                       ".\n1 picture could not be read."});
}

TEST(ToPngTexts, TheSummaryNamesEveryFolderAndCountsWhatFailed) {
    struct Case {
        std::vector<std::string> written;
        std::size_t notWritten;
        int unreadable;
        std::string text;
    };
    // A single folder is named within the sentence, while two are listed, with /a shown once
    // although two files went there. A file directly under the root reports its folder as /, not
    // as an empty name. A failure line appears when its count is not zero, in singular or plural.
    const std::vector<Case> cases{
        {{"/a/1-1-x.png", "/a/2-2-y.png"}, 0, 0, "Wrote 2 PNG files in /a."},
        {{"/1-1-x.png"}, 0, 0, "Wrote 1 PNG file in /."},
        {{"/a/1-1-x.png", "/b/1-1-x.png", "/a/2-2-y.png"},
         2,
         0,
         "Wrote 3 PNG files in 2 folders:\n    /a\n    /b\n2 files could not be written."},
        {{}, 1, 3, "No PNG file was written.\n1 file could not be written.\n3 pictures could not be read."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toPngSummary(c.written, c.notWritten, c.unreadable), c.text);
    }
}

TEST(ToPngTexts, ALongListIsCutAfterEightFiles) {
    std::vector<std::string> files;
    files.reserve(11);
    for (int i = 0; i < 11; ++i) {
        files.push_back("/a/" + std::to_string(i) + ".png");
    }
    const std::string question = toPngQuestion(files, {});
    // Files 0 to 7 are the eight shown; 8, 9 and 10 make up the 3 more.
    EXPECT_NE(question.find("/a/7.png\n    ... and 3 more\n\nWrite them?"), std::string::npos) << question;
    EXPECT_EQ(question.find("/a/8.png"), std::string::npos);
}

} // namespace
} // namespace glyphmason::commands
