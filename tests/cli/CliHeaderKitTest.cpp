// Headers that combine: the header and the resource header of two toolbars in one translation unit
// with the C library, at every standard of C and C++ that gcc and clang know, and one name per cell
// in every kit.
#include "CliTestSupport.h"
#include "KitTestSupport.h"

#include "exporting/ManifestHeader.h"
#include "exporting/ManifestNames.h"
#include "exporting/ManifestResource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glyphmason::cli::testing {
namespace {

using exporting::CellSize;
using exporting::CellState;
using exporting::ToolbarManifest;

// Builds a manifest by hand, without running an export. The sizes share one set of names and get a
// strip each, in the order given, while idBase keeps its default unless the caller changes it.
ToolbarManifest manifestOf(const std::string& prefix, const std::vector<std::string>& ids,
                           const std::vector<CellSize>& sizes, const std::vector<CellState>& states) {
    ToolbarManifest manifest;
    // All ids go through one call, which lets a name that is already taken be told from a free
    // one: CELL_COUNT has to give way to the header's own count.
    manifest.names = exporting::manifestNames(prefix, ids, sizes, states);
    for (const CellSize& size : sizes) {
        exporting::ManifestStrip strip;
        strip.cell = size;
        strip.bitmapFile = "n.bmp";
        // The number of states decides here, not which ones they are: a single state leaves the
        // disabled file empty, two or more name it.
        strip.disabledBitmapFile = states.size() > 1 ? "d.bmp" : "";
        manifest.strips.push_back(strip);
    }
    return manifest;
}

// The unnamed stream closes at the end of the statement, so the file is complete before a compiler
// is started on it. Binary mode keeps the line ends as they stand in the text.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each toolbar's names in the program, beside the C library's own exit, remove, NULL and EOF.
const char* const combinedProgram =
    "#include \"tb.h\"\n#include \"tb-resource.h\"\n#include <stdio.h>\n#include <stdlib.h>\n"
    "#include \"tools.h\"\n#include \"tools-resource.h\"\n#include \"tb.h\"\n#include \"tools-resource.h\"\n"
    "int main(void) {\n"
    "    enum TB_CELL cell = TB_remove;\n"
    "    enum Tools_CELL tool = Tools_exit;\n"
    "    FILE* none = NULL;\n"
    "    printf(\"%d %d %d %d %d %d %d %d %d|%d %d %d %d|%d %d %d %d\\n\", TB_exit, TB_NULL, TB_EOF, "
    "(int)cell,\n"
    "           TB_CMD_EDITION, TB_CMD_U6587U6863, TB_int_, TB_CELL_COUNT_2, TB_CELL_COUNT, (int)tool,\n"
    "           Tools_CMD_OPEN, Tools_CELL_COUNT, Tools_CELL_WIDTH, ID_TB_exit, ID_TB_CELL_COUNT_2, "
    "IDR_TB_16_DISABLED,\n"
    "           ID_Tools_CMD_OPEN);\n"
    "    if (none == NULL && EOF < 0 && remove(\"not there\") != 0) {\n"
    "        exit(0);\n"
    "    }\n"
    "    return 1;\n"
    "}\n";

// One compiler with the source it is given. The file's extension picks the language, so the C
// compilers get main.c and the C++ ones main.cpp, both holding the same text.
struct Compiler {
    std::string program;
    std::string source;
    std::vector<std::string> standards;
};

TEST(HeaderKit, TwoToolbarsCompileInOneFileAtEveryStandard) {
    const glyphmason::testing::TempDir folder;
    const ToolbarManifest tb =
        manifestOf("TB",
                   {"exit", "NULL", "EOF", "remove", "CMD_\u00e9DITION", "CMD_\xe6\x96\x87\xe6\xa1\xa3",
                    "int", "CELL_COUNT"},
                   {CellSize{16, 16}, CellSize{24, 24}}, {CellState::Normal, CellState::Disabled});
    ToolbarManifest tools =
        manifestOf("Tools", {"exit", "CMD_OPEN"}, {CellSize{32, 32}}, {CellState::Normal});
    // Another base keeps the resource ids of the two toolbars apart: the second cell of Tools gets
    // 100 + 1 = 101, while those of TB start at 40001.
    tools.idBase = 100;
    // The file names have to match the includes of combinedProgram, which takes two of these
    // headers in twice to test their include guards.
    write(folder.path() / "tb.h", exporting::manifestHeader(tb));
    write(folder.path() / "tb-resource.h", exporting::resourceHeader(tb));
    write(folder.path() / "tools.h", exporting::manifestHeader(tools));
    write(folder.path() / "tools-resource.h", exporting::resourceHeader(tools));
    write(folder.path() / "main.c", combinedProgram);
    write(folder.path() / "main.cpp", combinedProgram);

    const std::vector<std::string> cStandards = {"c89", "c99", "c11", "c17", "c2x"};
    const std::vector<std::string> cppStandards = {"c++98", "c++03", "c++11", "c++14",
                                                   "c++17", "c++20", "c++2b"};
    const std::vector<Compiler> compilers = {{"gcc", "main.c", cStandards},
                                             {"clang", "main.c", cStandards},
                                             {"g++", "main.cpp", cppStandards},
                                             {"clang++", "main.cpp", cppStandards}};
    for (const Compiler& compiler : compilers) {
        for (const std::string& standard : compiler.standards) {
            // With -Werror a mere warning changes the exit status, so the status alone tells
            // whether the headers passed. Running in the folder lets the source be named without a
            // path.
            const CliResult checked = runProgram(compiler.program,
                                                 {"-std=" + standard, "-Wall", "-Wextra", "-pedantic",
                                                  "-Werror", "-fsyntax-only", compiler.source},
                                                 folder.path());
            // A failed expectation does not end the loops, so one run reports each compiler and
            // standard that refuses the headers.
            EXPECT_EQ(checked.status, 0) << compiler.program << " -std=" << standard << ": " << checked.err;
        }
    }
    // The checks above stop at syntax. This build is linked and run to see the values, and its
    // program returns 0 only if NULL, EOF, remove and exit still mean what the C library says.
    const CliResult built =
        runProgram("gcc", {"-std=c89", "-pedantic", "-Werror", "main.c", "-o", "main"}, folder.path());
    ASSERT_EQ(built.status, 0) << built.err;
    const CliResult ran = runProgram("./main", {}, folder.path());
    EXPECT_EQ(ran.status, 0);
    // The eight cells of TB count from 0 to 7 and TB_CELL_COUNT is 8. Tools has cells 0 and 1, a
    // count of 2 and a width of 32. The eighth cell's resource id is 40001 + 7 = 40008.
    EXPECT_EQ(ran.out, "0 1 2 3 4 5 6 7 8|0 1 2 32|40001 40008 40010 101\n");
}

// The id keeps its accent in the JSON, while the name derived from it is plain ASCII and has to be
// the same in the header, the script and the JSON. The theme spells it in lower case with hyphens.
TEST(HeaderKit, ACellHasOneNameInTheHeaderTheScriptTheJsonAndTheTheme) {
    const glyphmason::testing::TempDir folder;
    std::filesystem::copy_file("/usr/share/icons/Tango/32x32/actions/edit-find.png",
                               folder.path() / "\u00e9dition.png");
    const CliResult result =
        runCli({"export", "\u00e9dition.png", "-o", "tb.png", "--prefix", "Kit", "--header", "tb.h", "--rc",
                "tb.rc", "--manifest", "tb.json", "--icon-theme", "theme"},
               folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    EXPECT_NE(readFile(folder.path() / "tb.h").find("    Kit_CMD_EDITION = 0\n"), std::string::npos);
    EXPECT_NE(readFile(folder.path() / "tb-resource.h").find("#define ID_Kit_CMD_EDITION 40001\n"),
              std::string::npos);
    EXPECT_NE(readFile(folder.path() / "tb.rc").find("    ID_Kit_CMD_EDITION\n"), std::string::npos);
    // The filter puts the id and the name of the first cell on one line, and -r prints them
    // without JSON quotes.
    const CliResult name =
        runProgram("jq", {"-r", ".strips[0].cells[0] | .id + \" \" + .name", "tb.json"}, folder.path());
    EXPECT_EQ(name.out, "CMD_\u00e9DITION Kit_CMD_EDITION\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "theme/24x24/kit-cmd-edition.png"));
}

TEST(HeaderKit, APrefixMustBeAnIdentifierOfItsOwn) {
    const glyphmason::testing::TempDir folder;
    // In turn: empty, a leading underscore, a leading digit, a hyphen, and a letter outside ASCII.
    // The picture a.png does not exist, so the expected message also shows that the prefix is
    // refused before a missing picture is reported.
    for (const std::string prefix : {"", "_TB", "2TB", "T-B", "T\xc3\xa9"}) {
        const CliResult result =
            runCli({"export", "a.png", "-o", "tb.png", "--prefix", prefix}, folder.path());
        EXPECT_EQ(result.status, 2) << prefix;
        EXPECT_NE(result.err.find("--prefix needs letters, digits and \"_\" starting with a letter, not '" +
                                  prefix + "'"),
                  std::string::npos)
            << result.err;
    }
}

} // namespace
} // namespace glyphmason::cli::testing
