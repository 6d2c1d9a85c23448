/*
 * Runs the command-line program in a scratch folder and checks the conventions its commands share:
 * "-" as output or input, exit statuses, and what goes to standard error. The fixture writes two
 * small pictures before each test, and its run() starts the program in their folder, with TMPDIR
 * set to a second folder that some tests then expect to find empty. Several tests compare the form
 * under test with a plain run, so the plain run has to succeed first.
 */
#include "CliTestSupport.h"

#include "support/CaseNames.h"
#include "support/ImageMagickReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace glyphmason::cli::testing {
namespace {

constexpr imaging::Rgb red{255, 0, 0};
constexpr imaging::Rgb blue{0, 0, 255};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the tests also check the status of the run that wrote it.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CliConventions : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;
    // Where the program makes its temporary files, to see that it leaves none.
    glyphmason::testing::TempDir temporary;

    void SetUp() override {
        writePicture(folder.file("a.png"), 20, 20, [](int x, int) { return x < 10 ? red : blue; });
        // The space in the name makes the tests cover paths that must not be split at blanks.
        writePicture(folder.file("b c.bmp"), 24, 24, [](int, int y) { return y < 12 ? blue : red; });
    }

    CliResult run(const std::vector<std::string>& arguments, const std::string& standardInput = {}) {
        return runCli(arguments, folder.path(), {standardInput, {"TMPDIR=" + temporary.path().string()}});
    }
};

TEST_F(CliConventions, TheStripOnStandardOutputIsTheFileTheExportWrites) {
    ASSERT_EQ(run({"export", "a.png", "b c.bmp", "-o", "strip.png"}).status, 0);
    const std::string file = readBytes(folder.file("strip.png"));

    // With no --format, standard output gets the same PNG bytes as strip.png.
    const auto png = run({"export", "a.png", "b c.bmp", "-o", "-"});
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.err, "");
    EXPECT_EQ(png.out, file);

    ASSERT_EQ(run({"export", "a.png", "b c.bmp", "-o", "strip.bmp"}).status, 0);
    const auto bmp = run({"export", "a.png", "b c.bmp", "--output", "-", "--format", "bmp"});
    EXPECT_EQ(bmp.status, 0) << bmp.err;
    EXPECT_EQ(bmp.out, readBytes(folder.file("strip.bmp")));
    // Read back by ImageMagick from what came out of the pipe.
    std::ofstream(folder.file("piped.bmp"), std::ios::binary) << bmp.out;
    const auto picture = glyphmason::testing::readWithImageMagick(folder.file("piped.bmp"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 48);
    EXPECT_EQ(picture->height, 24);
    // Column 29 is column 5 of the second 24-pixel cell. The first cell is a.png, red in its left
    // half; the second is the bitmap, blue in its top half.
    EXPECT_EQ(picture->colour(5, 5), red);
    EXPECT_EQ(picture->colour(29, 5), blue);
    EXPECT_TRUE(filesIn(temporary.path()).empty());
}

TEST_F(CliConventions, AFailedExportToStandardOutputWritesNothingThere) {
    // The first picture is good and the second is missing, so an empty output shows that no
    // partial strip was sent.
    const auto result = run({"export", "a.png", "missing.png", "-o", "-"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "glyphmason-cli: missing.png: no such file\n");
    EXPECT_TRUE(filesIn(temporary.path()).empty());
}

TEST_F(CliConventions, ErrorsAboutTheStripOnStandardOutputNameIt) {
    std::vector<std::string> arguments{"export", "-o", "-", "--format", "gif", "--cx", "256"};
    // 257 cells of 256 pixels make 65792, past the 65535 a GIF side can hold.
    arguments.insert(arguments.end(), 257, "a.png");
    const auto result = run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "glyphmason-cli: -: Export failed: a GIF picture holds at most 65535 pixels a side, the "
              "strip would be 65792 x 24\n");
    EXPECT_TRUE(filesIn(temporary.path()).empty());
}

TEST_F(CliConventions, AFileListComesFromStandardInputOnePathALine) {
    // An empty line names nothing; a carriage return before the line feed is no part of the path.
    const std::string list = "a.png\n\nb c.bmp\r\n";
    const auto listed = run({"info", "-"}, list);
    const auto given = run({"info", "a.png", "b c.bmp"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, given.out);
    // One line for each of the two pictures: neither the empty line nor the carriage return added
    // an entry.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2);

    ASSERT_EQ(run({"export", "a.png", "b c.bmp", "-o", "given.png"}).status, 0);
    const auto exported = run({"export", "-", "-o", "listed.png"}, list);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(readBytes(folder.file("listed.png")), readBytes(folder.file("given.png")));

    const auto created = run({"new", "set.jex", "-"}, list);
    EXPECT_EQ(created.status, 0) << created.err;
    const std::string items = run({"info", "set.jex"}).out;
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n'), 2) << items;
}

TEST_F(CliConventions, AnEmptyListFromStandardInputIsAUsageError) {
    // A list that holds just an empty line names no file. That gives status 2, where a missing
    // picture gives 1.
    const auto result = run({"info", "-"}, "\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "glyphmason-cli: -: the list read from standard input names no files\n");
}

struct FolderCase {
    std::string name;
    std::vector<std::string> arguments;
    // The argument that names the folder.
    std::string folder;
};

// The fixture is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CliFolderArgument : public CliConventions, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(CliFolderArgument, IsReportedAsADirectory) {
    std::filesystem::create_directory(folder.file("icons"));
    // A folder with a workspace's extension, for the case where export is given a workspace path.
    std::filesystem::create_directory(folder.file("set.jex"));
    // Taken after the folders are made, so that a difference later can come from the run alone.
    const auto before = filesIn(folder.path());
    const auto result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glyphmason-cli: " + GetParam().folder + ": Is a directory\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(filesIn(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFolderArgument,
    ::testing::Values(FolderCase{"ExportOfPictures", {"export", "icons", "-o", "s.png"}, "icons"},
                      FolderCase{"ExportOfAWorkspace", {"export", "set.jex", "-o", "s.png"}, "set.jex"},
                      FolderCase{"Info", {"info", "icons"}, "icons"},
                      FolderCase{"ToPng", {"topng", "icons"}, "icons"},
                      FolderCase{"New", {"new", "w.jex", "icons"}, "icons"},
                      FolderCase{"Import", {"import", "icons"}, "icons"}),
    glyphmason::testing::caseName);

TEST_F(CliConventions, QuietDropsWarningsAndVerboseNamesEveryFile) {
    ASSERT_EQ(run({"new", "set.jex", "a.png", "b c.bmp"}).status, 0);
    // Moved after the workspace was made, so the item stays in the set while its picture is gone.
    std::filesystem::rename(folder.file("b c.bmp"), folder.file("elsewhere.bmp"));
    const std::string warning = "glyphmason-cli: warning: " + folder.file("b c.bmp") +
                                ": cannot be decoded, so the item CMD_B C has no picture\n";

    const auto plain = run({"export", "set.jex", "-o", "s.png"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, warning);

    const auto quiet = run({"export", "set.jex", "-o", "s.png", "-q"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    // Errors stay.
    EXPECT_EQ(run({"export", "none.jex", "-o", "s.png", "--quiet"}).err,
              "glyphmason-cli: none.jex: no such file\n");

    const auto verbose = run({"export", "set.jex", "-o", "s.png", "--verbose"});
    EXPECT_EQ(verbose.status, 0);
    // The warning comes before the read lines, and the missing picture gets no read line. The
    // inputs appear with their full paths, the strip as it was given on the command line.
    EXPECT_EQ(verbose.err, warning + "glyphmason-cli: " + folder.file("set.jex") + ": read\n" +
                               "glyphmason-cli: " + folder.file("a.png") + ": read\n" +
                               "glyphmason-cli: s.png: written, " +
                               std::to_string(std::filesystem::file_size(folder.file("s.png"))) + " bytes\n");
}

TEST_F(CliConventions, NoProgressOffATerminalUnlessAskedFor) {
    // Quick runs stay silent even when progress is asked for; the line needs a second of work.
    for (const char* when : {"never", "auto", "always"}) {
        const auto result = run({"info", "a.png", "--progress", when});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "") << when;
    }
}

} // namespace
} // namespace glyphmason::cli::testing
