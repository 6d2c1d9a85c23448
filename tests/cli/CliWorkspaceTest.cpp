/*
 * Runs the command line tool's new, info and topng commands against real files in a temporary
 * folder and checks what they print, return and leave on disk. A test first writes its pictures,
 * then calls the tool through the fixture with that folder, so arguments can be bare file names
 * while expected paths are built with folder.file. Results are read back independently of the
 * tool: workspaces through the loader or as raw bytes, pictures through the decoder, and the
 * folder through its list of files. Comparing the whole file list also catches output nobody asked
 * for.
 */
#include "CliTestSupport.h"

#include "effects/Effects.h"
#include "imaging/Codec.h"
#include "model/ImageLoader.h"
#include "support/TempDir.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace glyphmason::cli::testing {
namespace {

using imaging::Rgb;

// The topng tests rely on this colour becoming transparent without any key option being given,
// while green has to stay opaque.
constexpr Rgb magenta{255, 0, 255};
constexpr Rgb green{0, 160, 0};

// Opened in binary mode so that no platform translates line endings. A file that cannot be opened
// gives an empty vector, which makes a comparison fail instead of ending the test program.
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The depth of a GIF's frame is the encoder's choice.
std::string gifDescription(const std::string& path, int frame) {
    return model::describeImage(*imaging::decodeFile(path, imaging::ImageFormat::Gif, frame));
}

class CliWorkspace : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for every test, so no test sees files written by
    // another.
    glyphmason::testing::TempDir folder;

    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }
};

TEST_F(CliWorkspace, NewWithoutPicturesWritesTheEmptyWorkspace) {
    const auto result = run({"new", "empty.jex"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The whole file is compared, all 22 bytes, so a change in the layout, a changed field or one
    // extra byte at the end fails here.
    EXPECT_EQ(bytesOf(folder.file("empty.jex")),
              (std::vector<unsigned char>{0x02, 0x00, 0x00, 0x00, 0x25, 0x22, 0xac, 0x00, 0x46, 0x20, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(CliWorkspace, NewHoldsThePicturesAsCheckedItemsMadeAsAddMakesThem) {
    // The names carry a space and a second dot on purpose. The ID is CMD_ plus the name in
    // capitals without its last extension: "file open.png" gives "CMD_FILE OPEN" and "a.b.bmp"
    // gives "CMD_A.B".
    writePicture(folder.file("file open.png"), 16, 16, [](int, int) { return green; });
    writePicture(folder.file("a.b.bmp"), 20, 16, [](int, int) { return magenta; });
    // The target already exists, so the command has to replace it. The unnamed stream is destroyed
    // at the end of this statement, which flushes and closes the file before the tool runs.
    std::ofstream(folder.file("set.jex")) << "replaced";

    const auto result = run({"new", "set.jex", "file open.png", "a.b.bmp"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");

    session::WorkingSet loaded;
    ASSERT_EQ(workspace::loadWorkspaceFrom(loaded, folder.file("set.jex")), workspace::LoadStatus::Success);
    const auto& items = loaded.list.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "CMD_FILE OPEN");
    // The picture was given as a bare name, yet the workspace holds it with its folder.
    EXPECT_EQ(items[0].path, folder.file("file open.png"));
    EXPECT_EQ(items[0].description, "16 X 16, 24BPP");
    EXPECT_EQ(items[1].id, "CMD_A.B");
    EXPECT_TRUE(items[0].checked && items[1].checked);
    EXPECT_TRUE(loaded.histories.undo.empty() && loaded.histories.redo.empty());
}

TEST_F(CliWorkspace, NewWithABadPictureWritesNoWorkspace) {
    writePicture(folder.file("p.png"), 16, 16, [](int, int) { return green; });
    std::ofstream(folder.file("p.xyz")) << "not a picture";
    // The good picture comes first and two bad ones follow. Both bad ones must be reported, in
    // argument order, so the command may not stop at the first failure.
    const auto result = run({"new", "set.jex", "p.png", "gone.png", "p.xyz"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glyphmason-cli: gone.png: no such file\n"
                          "glyphmason-cli: p.xyz: Unknown format found!\n");
    // No set.jex and no other leftover may appear: one usable picture out of three is not enough
    // to write a workspace.
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"p.png", "p.xyz"}));
}

TEST_F(CliWorkspace, InfoDescribesEachItemWithFrameAndEffects) {
    writePicture(folder.file("open.png"), 16, 16, [](int, int) { return green; });
    writeGif(folder.file("anim.gif"), 3);
    {
        // The working set lives in its own block and is gone before the tool runs, so everything
        // info prints must have come through the saved file.
        session::WorkingSet made;
        ASSERT_TRUE(made.list.addFile(folder.file("open.png")));
        ASSERT_TRUE(made.list.addFile(folder.file("anim.gif")));
        auto& items = made.list.items();
        auto shift = effects::createEffect(model::EffectKind::ShiftRgb, made.effectDefaults, made.effectIds);
        shift.parameters = {std::int32_t{10}, std::int32_t{-20}, std::int32_t{0}};
        // Gray scale is added before the RGB shift, and the expected line lists the two in that
        // same order.
        ASSERT_TRUE(effects::addEffect(
            items[0],
            effects::createEffect(model::EffectKind::GrayScale, made.effectDefaults, made.effectIds), 0, true,
            &items));
        ASSERT_TRUE(effects::addEffect(items[0], shift, 0, true, &items));
        auto usedFrame =
            effects::createEffect(model::EffectKind::UsedFrame, made.effectDefaults, made.effectIds);
        // Selects frame 1 of the three. The expected line therefore shows "frame 1" and the
        // description of that frame, while the item without this effect shows "frame 0".
        usedFrame.parameters = {std::int32_t{1}};
        ASSERT_TRUE(effects::addEffect(items[1], usedFrame, 1, true, &items));
        ASSERT_EQ(workspace::saveWorkspaceTo(made, folder.file("set.jex")), workspace::SaveStatus::Success);
    }

    const auto result = run({"info", "set.jex"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "CMD_OPEN\t" + folder.file("open.png") +
                              "\t16 X 16, 24BPP\tframe 0\tgray scale, shift RGB 10 -20 0\n"
                              "CMD_ANIM\t" +
                              folder.file("anim.gif") + "\t" + gifDescription(folder.file("anim.gif"), 1) +
                              "\tframe 1\tused frame 1\n");
}

TEST_F(CliWorkspace, InfoDescribesEachPictureWithItsFrameCount) {
    // The second function makes the column x = 0 transparent and the rest opaque. One such column
    // is enough for the description to end in ", Transparent".
    writePicture(
        folder.file("open.png"), 16, 12, [](int, int) { return green; },
        [](int x, int) { return x ? 255 : 0; });
    writeGif(folder.file("anim.gif"), 3);
    std::ofstream(folder.file("broken.png")) << "not a picture";
    // Opening the stream creates the file and nothing is written to it, so it stays at zero bytes.
    const std::ofstream emptyFile(folder.file("empty.png"));

    // The two bad files stand between the good ones, which shows that a failure does not stop the
    // later pictures from being described. The status is still 1.
    const auto result = run({"info", "open.png", "broken.png", "empty.png", "anim.gif"});
    EXPECT_EQ(result.status, 1);
    // For pictures given directly, the line ends in a frame count, where a workspace item has its
    // used frame and its effects.
    EXPECT_EQ(result.out, "CMD_OPEN\t" + folder.file("open.png") +
                              "\t16 X 12, 24BPP, Transparent\t1 frame\n" + "CMD_ANIM\t" +
                              folder.file("anim.gif") + "\t" + gifDescription(folder.file("anim.gif"), 0) +
                              "\t3 frames\n");
    // A file the decoders never got is told apart from one they could not decode.
    EXPECT_EQ(result.err,
              "glyphmason-cli: broken.png: cannot be decoded as a .png picture\n"
              "glyphmason-cli: empty.png: cannot be read (missing, empty, too large or not a regular "
              "file)\n");
}

TEST_F(CliWorkspace, TopngWritesEveryFrameBesideItsSourceWithTheKey) {
    writePicture(folder.file("tools.bmp"), 16, 12, [](int x, int) { return x < 8 ? magenta : green; });
    writeGif(folder.file("anim.gif"), 2);

    const auto result = run({"topng", "tools.bmp", "anim.gif"});
    ASSERT_EQ(result.status, 0) << result.err;
    // A still picture is named width-height-name, as in "16-12-tools.png". Frames of the GIF add
    // their index after the size, as in "8-8_1-anim.png", so they cannot overwrite one another.
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"tools.bmp", "anim.gif", "16-12-tools.png",
                                                             "8-8_0-anim.png", "8-8_1-anim.png"}));
    const auto png = decodePicture(folder.file("16-12-tools.png"));
    // Column 3 lies in the magenta half (x below 8) and must be fully transparent; column 12 lies
    // in the green half and must be fully opaque.
    EXPECT_EQ(png.alphaAt(3, 5), 0);
    EXPECT_EQ(png.alphaAt(12, 5), 255);
}

TEST_F(CliWorkspace, TopngOfAWorkspaceConvertsItsSourceFiles) {
    writePicture(folder.file("tools.bmp"), 16, 12, [](int x, int) { return x < 8 ? magenta : green; });
    ASSERT_EQ(run({"new", "set.jex", "tools.bmp"}).status, 0);
    ASSERT_EQ(run({"topng", "set.jex"}).status, 0);
    // One item gives one PNG, named after the picture and not after set.jex.
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"tools.bmp", "set.jex", "16-12-tools.png"}));
}

} // namespace
} // namespace glyphmason::cli::testing
