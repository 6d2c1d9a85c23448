/*
 * Runs the command in a temporary folder and checks what it writes for other programs: the report
 * of --json and the dependency file of --depfile. The fixture supplies two pictures whose names
 * hold a space and a "#", characters that make rules treat specially. Expected reports are put
 * together after the run, because they contain the sizes of the files just written. Python's
 * parser, Make and Ninja then read the output themselves, so that it is tested by its consumers
 * and not just against expected text.
 */
#include "CliTestSupport.h"

#include "cli/Depfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace glyphmason::cli::testing {
namespace {

namespace fs = std::filesystem;

// Two colours that are easy to tell apart: they mark the tiles of a strip, and drawing a picture
// again in the other one changes its content.
constexpr imaging::Rgb red{255, 0, 0};
constexpr imaging::Rgb green{0, 200, 0};

// Stream buffer iterators take the bytes as they are, white space included. A file that cannot be
// opened gives an empty string and no error, so a missing file shows up in the comparison.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The size in decimal, ready to be set into expected JSON. file_size throws for a missing file,
// which fails the test that expected it to be written.
std::string sizeOf(const std::string& path) {
    return std::to_string(fs::file_size(path));
}

// A JSON document as Python's own parser reads it, printed back in its canonical form.
std::string canonicalJson(const std::string& document, const fs::path& folder) {
    // The document travels through a file, so its quotes and line ends need no escaping on a
    // command line.
    const std::string path = (folder / "document.json").string();
    std::ofstream(path, std::ios::binary) << document;
    const auto parsed = runProgram(
        "python3",
        {"-c", "import json,sys; print(json.dumps(json.load(open(sys.argv[1])), sort_keys=True))", path},
        folder);
    // Taken away again so that the tests' folder holds just what the command and the test put
    // there.
    fs::remove(path);
    // A fatal assertion cannot be used in a function that returns a value. Two unreadable
    // documents would both come back empty and compare equal, and it is this check that fails the
    // test then.
    EXPECT_EQ(parsed.status, 0) << parsed.err;
    return parsed.out;
}

class CliMachineReadable : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    // Runs before each test, in a new folder, so a test may move, delete or redraw the pictures
    // without touching the next one.
    void SetUp() override {
        fs::create_directory(folder.file("my icons"));
        writePicture(folder.file("my icons/open.png"), 16, 16, [](int, int) { return red; });
        writePicture(folder.file("my icons/save#1.bmp"), 20, 20, [](int, int) { return green; });
    }

    // Relative paths in the arguments are meant from the temporary folder, and the reports repeat
    // them in that form for the files of an export.
    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }
};

// Two sizes in two states make four strips, and the manifest is the fifth file. The workspace
// counts as read along with the pictures it refers to. Files read are listed with their full path,
// files written as -o and --manifest gave them.
TEST_F(CliMachineReadable, ExportJsonNamesEveryFileWrittenAndRead) {
    ASSERT_EQ(run({"new", "set.jex", "my icons/open.png", "my icons/save#1.bmp"}).status, 0);
    const auto result = run({"export", "set.jex", "-o", "tb.png", "--sizes", "16,20x24", "--disabled",
                             "--manifest", "tb.json", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Has to stand after the export, since sizeOf looks at the finished files. A square size is
    // named by one number, tb-16, and another by both, tb-20x24.
    const std::string expected =
        R"({"command":"export","status":0,"read":[")" + folder.file("set.jex") + R"(",")" +
        folder.file("my icons/open.png") + R"(",")" + folder.file("my icons/save#1.bmp") +
        R"("],"written":[)" + R"({"path":"tb-16.png","size":)" + sizeOf(folder.file("tb-16.png")) +
        R"(,"format":"png"},)" + R"({"path":"tb-16-disabled.png","size":)" +
        sizeOf(folder.file("tb-16-disabled.png")) + R"(,"format":"png"},)" +
        R"({"path":"tb-20x24.png","size":)" + sizeOf(folder.file("tb-20x24.png")) + R"(,"format":"png"},)" +
        R"({"path":"tb-20x24-disabled.png","size":)" + sizeOf(folder.file("tb-20x24-disabled.png")) +
        R"(,"format":"png"},)" + R"({"path":"tb.json","size":)" + sizeOf(folder.file("tb.json")) +
        R"(,"format":"json"}],"not_written":[]})" + "\n";
    // The exact text also fixes the order of the keys and the lack of spaces. The comparison after
    // it adds that a real parser accepts the document.
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(canonicalJson(result.out, folder.path()), canonicalJson(expected, folder.path()));
}

TEST_F(CliMachineReadable, ExportJsonNamesTheFilesNotWrittenWithTheirReasonAndFailsTheRun) {
    // A folder stands where the cell of "open" would go.
    fs::create_directory(folder.file("my icons/CMD_OPEN.png"));
    // The cells go beside the strip, into "my icons", where the folder blocks one of them. The
    // strip and the other cell are still written and reported.
    const auto result = run(
        {"export", "my icons/open.png", "my icons/save#1.bmp", "-o", "my icons/tb.png", "--cells", "--json"});
    EXPECT_EQ(result.status, 1);
    // With --json the message for people still goes to the error stream, which leaves the standard
    // output as one JSON document.
    EXPECT_EQ(result.err, "glyphmason-cli: my icons/CMD_OPEN.png: Export failed: Is a directory\n");
    // Python's parser gives the keys in order.
    EXPECT_EQ(
        canonicalJson(result.out, folder.path()),
        R"({"command": "export", "not_written": [{"path": "my icons/CMD_OPEN.png", "reason": "Is a directory"}], )"
        R"("read": [")" +
            folder.file("my icons/open.png") + R"(", ")" + folder.file("my icons/save#1.bmp") +
            R"("], "status": 1, "written": [{"format": "png", "path": "my icons/tb.png", "size": )" +
            sizeOf(folder.file("my icons/tb.png")) +
            R"(}, {"format": "png", "path": "my icons/CMD_SAVE#1.png", "size": )" +
            sizeOf(folder.file("my icons/CMD_SAVE#1.png")) + "}]}\n");
}

// The first run leaves tb-16.png and tb-24.png behind. A report that merely looked for files on
// the disk would list them for the second run, which wrote nothing.
TEST_F(CliMachineReadable, AFileLeftFromAnEarlierRunIsNotCountedAsWritten) {
    ASSERT_EQ(run({"export", "my icons/open.png", "-o", "tb.png", "--sizes", "16,24"}).status, 0);
    // The picture is gone: the export stops before it writes anything.
    fs::remove(folder.file("my icons/open.png"));
    const auto result = run({"export", "my icons/open.png", "-o", "tb.png", "--sizes", "16,24", "--json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, R"({"command":"export","status":1,"read":[],"written":[],"not_written":[]})"
                          "\n");
}

TEST_F(CliMachineReadable, ImportAndTopngJsonNameTheirFiles) {
    // The left half, x from 0 to 15, is red and the right half green, so the strip holds two tiles
    // of 16 by 16. The report names them before the workspace that refers to them.
    writePicture(folder.file("strip.png"), 32, 16, [](int x, int) { return x < 16 ? red : green; });
    const auto imported = run({"import", "strip.png", "--workspace", "tiles.jex", "--json"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out,
              R"({"command":"import","status":0,"read":[")" + folder.file("strip.png") + R"("],"written":[)" +
                  R"({"path":")" + folder.file("strip-001.png") + R"(","size":)" +
                  sizeOf(folder.file("strip-001.png")) + R"(,"format":"png"},{"path":")" +
                  folder.file("strip-002.png") + R"(","size":)" + sizeOf(folder.file("strip-002.png")) +
                  R"(,"format":"png"},{"path":")" + folder.file("tiles.jex") + R"(","size":)" +
                  sizeOf(folder.file("tiles.jex")) + R"(,"format":"jex"}],"not_written":[]})" + "\n");

    writeGif(folder.file("anim.gif"), 2);
    const auto converted = run({"topng", "anim.gif", "--json"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    // The two frames become two pictures, numbered from 0. Unlike those of an export, these
    // written files are listed with their full path.
    EXPECT_EQ(converted.out, R"({"command":"topng","status":0,"read":[")" + folder.file("anim.gif") +
                                 R"("],"written":[)" + R"({"path":")" + folder.file("8-8_0-anim.png") +
                                 R"(","size":)" + sizeOf(folder.file("8-8_0-anim.png")) +
                                 R"(,"format":"png"},{"path":")" + folder.file("8-8_1-anim.png") +
                                 R"(","size":)" + sizeOf(folder.file("8-8_1-anim.png")) +
                                 R"(,"format":"png"}],"not_written":[]})" + "\n");
}

// Works on the text alone and needs no folder. In the case of the backslash before a space, the
// one backslash becomes two and the escape of the space adds a third; a backslash before a letter
// stays single.
TEST(Depfile, PathsAreEscapedAsGccEscapesThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain/a.png", "plain/a.png"},
        {"my icons/a b.png", "my\\ icons/a\\ b.png"},
        {"tab\there", "tab\\\there"},
        {"#1.png", "\\#1.png"},
        {"cost$.png", "cost$$.png"},
        // Backslashes before a space are doubled, so that they stay backslashes.
        {"a\\ b", "a\\\\\\ b"},
        {"a\\b", "a\\b"},
    };
    for (const auto& [path, escaped] : cases) {
        EXPECT_EQ(depfilePath(path), escaped) << path;
    }
    // Targets and prerequisites keep the order they are given in. Each stands on its own line, and
    // the backslash at the line's end makes them one rule.
    EXPECT_EQ(depfileText({"t.png", "t.h"}, {"/w.jex", "/a b.png"}),
              "t.png \\\n  t.h: \\\n  /w.jex \\\n  /a\\ b.png\n");
}

TEST_F(CliMachineReadable, TheDepfileNamesRelocatedPicturesWhereTheyWereFound) {
    fs::create_directories(folder.file("old"));
    fs::rename(folder.file("my icons"), folder.file("old/my icons"));
    ASSERT_EQ(run({"new", "old/set.jex", "old/my icons/open.png", "old/my icons/save#1.bmp"}).status, 0);
    // The workspace was saved while its pictures lay under "old". After the move that path no
    // longer exists, so a depfile that repeated it would name files that no build could find.
    fs::rename(folder.file("old"), folder.file("new"));

    const auto result =
        run({"export", "new/set.jex", "-o", "tb.png", "--hot", "--header", "tb.h", "--depfile", "tb.d"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The targets are relative, as the build named them, and the prerequisites full paths in the
    // new folder. The depfile does not list itself.
    EXPECT_EQ(readText(folder.file("tb.d")),
              "tb.png \\\n  tb-hot.png \\\n  tb.h: \\\n  " + depfilePath(folder.file("new/set.jex")) +
                  " \\\n  " + depfilePath(folder.file("new/my icons/open.png")) + " \\\n  " +
                  depfilePath(folder.file("new/my icons/save#1.bmp")) + "\n");
}

TEST_F(CliMachineReadable, AFailedExportLeavesTheDepfileAsItWas) {
    // Stands for the depfile of an earlier build. It must outlast the failure, so that the build
    // tool keeps the dependencies it knew.
    std::ofstream(folder.file("tb.d")) << "tb.png: old\n";
    const auto result =
        run({"export", "my icons/open.png", "missing.png", "-o", "tb.png", "--depfile", "tb.d"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readText(folder.file("tb.d")), "tb.png: old\n");
}

// Ninja and Make read the depfile: Ninja records every prerequisite and rebuilds only when one of
// them changes, Make includes it as rules.
TEST_F(CliMachineReadable, NinjaAndMakeReadTheDepfile) {
    ASSERT_EQ(run({"new", "set.jex", "my icons/open.png", "my icons/save#1.bmp"}).status, 0);
    // Make takes each escaped path as one prerequisite (a wrong split would name files it has no
    // rule for, status 2): up to date after the export, out of date once a picture changes.
    ASSERT_EQ(run({"export", "set.jex", "-o", "tb.png", "--manifest", "tb.json", "--depfile", "tb.d"}).status,
              0);
    // The included rules bring the prerequisites and this one the recipe; Make joins them, as just
    // one of them has a recipe. With -q nothing is run: status 0 means up to date and 1 out of
    // date.
    std::ofstream(folder.file("Makefile")) << "include tb.d\ntb.png tb.json:\n\t@echo rebuild\n";
    EXPECT_EQ(runProgram("make", {"-q", "tb.png"}, folder.path()).status, 0);
    // A pause so that the redrawn picture gets a later time stamp than the outputs, even where the
    // file system's clock moves in coarse steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writePicture(folder.file("my icons/open.png"), 16, 16, [](int, int) { return green; });
    // Asks for the other target this time, which shows that the prerequisites hold for each output
    // of the rule and not just for the first.
    EXPECT_EQ(runProgram("make", {"-q", "tb.json"}, folder.path()).status, 1);

    // Ninja records every prerequisite from the depfile and rebuilds only when one changes.
    const std::string cli = GLYPHMASON_CLI_PATH;
    // With deps = gcc Ninja takes the depfile into its own log and deletes it after the command.
    // The build line names set.jex alone, so Ninja can learn of the pictures from the depfile and
    // nowhere else.
    std::ofstream(folder.file("build.ninja"))
        << "rule export\n  command = " << cli
        << " export set.jex -o tb.png --manifest tb.json --depfile tb.d\n"
        << "  depfile = tb.d\n  deps = gcc\nbuild tb.png tb.json: export set.jex\n";
    auto ninja = runProgram("ninja", {}, folder.path());
    ASSERT_EQ(ninja.status, 0) << ninja.out;
    const auto deps = runProgram("ninja", {"-t", "deps", "tb.png"}, folder.path());
    // Ninja lists the paths with the escapes undone, so finding the space and the "#" here shows
    // that it read them as intended.
    EXPECT_NE(deps.out.find("    " + folder.file("my icons/open.png") + "\n"), std::string::npos) << deps.out;
    EXPECT_NE(deps.out.find("    " + folder.file("my icons/save#1.bmp") + "\n"), std::string::npos)
        << deps.out;
    EXPECT_EQ(runProgram("ninja", {"-n"}, folder.path()).out, "ninja: no work to do.\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writePicture(folder.file("my icons/save#1.bmp"), 20, 20, [](int, int) { return red; });
    // A dry run that gives its reasons: it has to be this picture that makes the outputs stale,
    // not a changed command or a missing file.
    ninja = runProgram("ninja", {"-d", "explain", "-n"}, folder.path());
    EXPECT_NE(ninja.err.find("older than most recent input " + folder.file("my icons/save#1.bmp")),
              std::string::npos)
        << ninja.err;
}

} // namespace
} // namespace glyphmason::cli::testing
