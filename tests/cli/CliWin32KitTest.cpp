// The Win32 kit: the resource script, its resource header and the BMP strips, compiled by GNU windres
// and llvm-rc, the compiled resources read back, and a Win32 program built with mingw-w64 on them.
#include "CliTestSupport.h"
#include "KitTestSupport.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace glyphmason::cli::testing {
namespace {

// The order matters: it sets the order of the cells and so of the command IDs, by default 40001
// for document-new up to 40004 for edit-paste.
const std::vector<std::string> tangoNames = {"document-new", "document-open", "edit-copy", "edit-paste"};

// One way to turn the script into tb.res. The tests read that file the same way whichever program
// made it.
struct ResourceCompiler {
    std::string name;
    std::string program;
    // Its arguments for compiling tb.rc into tb.res.
    std::vector<std::string> arguments;
};

// GoogleTest finds this by the type's namespace and uses it in failure messages; without it the
// parameter would be shown as raw bytes.
void PrintTo(const ResourceCompiler& compiler, std::ostream* out) {
    *out << compiler.name;
}

// `-O res` asks for a resource file, which compile() can read back. The program test at the end
// asks for a COFF object instead, for the linker.
const ResourceCompiler windres{
    "GnuWindres", "x86_64-w64-mingw32-windres", {"tb.rc", "-O", "res", "-o", "tb.res"}};
const ResourceCompiler llvmRc{"LlvmRc", "llvm-rc", {"-fo", "tb.res", "tb.rc"}};

class Win32Kit : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    // Copies the icons into the folder and exports them in that order, with the options after
    // them. The status is left for the caller to check.
    CliResult exportTango(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"export"};
        for (const std::string& file : copyTangoIcons(tangoNames, folder.path())) {
            arguments.push_back(file);
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runCli(arguments, folder.path());
    }

    std::vector<CompiledResource> compile(const ResourceCompiler& compiler,
                                          const std::string& script = "tb.rc") {
        std::vector<std::string> arguments = compiler.arguments;
        // Whole arguments are compared, so only "tb.rc" is exchanged and "tb.res" stays.
        std::replace(arguments.begin(), arguments.end(), std::string("tb.rc"), script);
        const CliResult compiled = runProgram(compiler.program, arguments, folder.path());
        // ASSERT_EQ returns without a value and cannot stand in a function that returns one, so a
        // failure is recorded here and the run goes on.
        EXPECT_EQ(compiled.status, 0) << compiler.program << ": " << compiled.err << compiled.out;
        // The output name is fixed, so a second compile in the same folder replaces the first
        // result; it is read into memory at once.
        return readCompiledResources(folder.path() / "tb.res");
    }

    // The bitmap resource holds the BMP file without its 14-byte file header.
    void expectBitmapOf(const CompiledResource& resource, const std::string& bmp) {
        const std::string file = readFile(folder.path() / bmp);
        // Keeps substr(14) from throwing on a shorter file. It also rules out a file of exactly 14
        // bytes, whose empty rest would equal the empty data resourceOf() gives for a missing
        // resource.
        ASSERT_GT(file.size(), 14U) << bmp;
        EXPECT_EQ(std::string(resource.data.begin(), resource.data.end()), file.substr(14)) << bmp;
    }
};

// Types and names in the order of the resource directory, which windres sorts and llvm-rc does not.
std::vector<std::pair<int, int>> typesAndNames(const std::vector<CompiledResource>& resources) {
    std::vector<std::pair<int, int>> found;
    found.reserve(resources.size());
    for (const CompiledResource& resource : resources) {
        found.emplace_back(resource.type, resource.name);
    }
    // Pairs sort by type, then by name, so bitmaps (2) come before toolbars (241) in the expected
    // lists.
    std::sort(found.begin(), found.end());
    return found;
}

// The result refers into the caller's vector and is valid only as long as that is. A resource that
// is not there gives an empty one, so the comparison that follows fails with a message instead of
// reading past the end.
const CompiledResource& resourceOf(const std::vector<CompiledResource>& resources, int type, int name) {
    static const CompiledResource none;
    const auto found =
        std::find_if(resources.begin(), resources.end(), [&](const CompiledResource& resource) {
            return resource.type == type && resource.name == name;
        });
    return found == resources.end() ? none : *found;
}

// The numbers Windows gives to RT_BITMAP and RT_TOOLBAR.
constexpr int bitmapType = 2;
constexpr int toolbarType = 241;

// Win32Kit is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Win32KitCompilers : public Win32Kit, public ::testing::WithParamInterface<ResourceCompiler> {};

TEST_P(Win32KitCompilers, CompilesToEveryBitmapAndAToolbarOfNumberedButtons) {
    // The four commands take 40001 to 40004, and the strips go on from there: 40005 and 40006 for
    // size 16 plain and disabled, 40007 and 40008 for size 24. Only the plain strips get a
    // toolbar, under the same number as their bitmap.
    const CliResult result = exportTango({"-o", "tb.png", "--sizes", "16,24", "--disabled", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;

    const std::vector<CompiledResource> resources = compile(GetParam());
    // Numbers everywhere: a name the header did not define would be compiled as a string.
    ASSERT_EQ(typesAndNames(resources), (std::vector<std::pair<int, int>>{{bitmapType, 40005},
                                                                          {bitmapType, 40006},
                                                                          {bitmapType, 40007},
                                                                          {bitmapType, 40008},
                                                                          {toolbarType, 40005},
                                                                          {toolbarType, 40007}}));
    expectBitmapOf(resourceOf(resources, bitmapType, 40005), "tb-16.bmp");
    expectBitmapOf(resourceOf(resources, bitmapType, 40006), "tb-16-disabled.bmp");
    expectBitmapOf(resourceOf(resources, bitmapType, 40007), "tb-24.bmp");
    expectBitmapOf(resourceOf(resources, bitmapType, 40008), "tb-24-disabled.bmp");
    // Version 1, the cell size, the button count, then the command IDs: none 0, which a toolbar
    // takes for a separator.
    EXPECT_EQ(wordsOf(resourceOf(resources, toolbarType, 40005).data),
              (std::vector<int>{1, 16, 16, 4, 40001, 40002, 40003, 40004}));
    // Both sizes carry the same command IDs, so a program can switch toolbars without changing its
    // command handling.
    EXPECT_EQ(wordsOf(resourceOf(resources, toolbarType, 40007).data),
              (std::vector<int>{1, 24, 24, 4, 40001, 40002, 40003, 40004}));
}

INSTANTIATE_TEST_SUITE_P(Compilers, Win32KitCompilers, ::testing::Values(windres, llvmRc),
                         glyphmason::testing::caseName);

TEST_F(Win32Kit, TheBmpBesideAPngStripShowsItsPixelsOnTheBackground) {
    const CliResult result = exportTango({"-o", "tb.png", "--cx", "32", "--cy", "32", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;

    // Both strips are read by ImageMagick and compared with each other, pixel by pixel.
    const RgbaPicture png = readWithImageMagick(folder.path() / "tb.png");
    const RgbaPicture bmp = readWithImageMagick(folder.path() / "tb.bmp");
    // Four cells of 32 in one row.
    ASSERT_EQ(bmp.width, 128);
    ASSERT_EQ(bmp.height, 32);
    ASSERT_EQ(png.width, 128);
    // Mismatches are counted so that a bad strip gives one failure and not up to 4096.
    int wrong = 0;
    int opaqueSeen = 0;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const std::uint8_t* in = png.at(x, y);
            const std::uint8_t* out = bmp.at(x, y);
            if (in[3] == 255) {
                // The whole condition is one bool, so a pixel adds at most 1 however many channels
                // differ. Partly transparent pixels are in neither branch, as their blended colour
                // is in neither picture's plain values.
                wrong += out[0] != in[0] || out[1] != in[1] || out[2] != in[2];
                ++opaqueSeen;
            } else if (in[3] == 0) {
                // The toolbar's colour key.
                wrong += out[0] != 0xE1 || out[1] != 0xDE || out[2] != 0xD4;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Without this a strip with hardly any opaque pixels would pass with nothing compared.
    EXPECT_GT(opaqueSeen, 1000);
    const std::vector<CompiledResource> resources = compile(llvmRc);
    // One bitmap and its toolbar.
    ASSERT_EQ(resources.size(), 2U);
    expectBitmapOf(resourceOf(resources, bitmapType, 40005), "tb.bmp");
}

TEST_F(Win32Kit, ABmpStripIsNamedItselfWithTheIdsFromTheBase) {
    // From base 100 the four commands take 100 to 103 and the only strip takes 104.
    const CliResult result = exportTango({"-o", "tb.bmp", "--id-base", "100", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The strip is a BMP already, so the script names it and no second bitmap appears beside it.
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{"document-new.png", "document-open.png", "edit-copy.png",
                                     "edit-paste.png", "tb.bmp", "tb.rc", "tb-resource.h"}));

    const std::vector<CompiledResource> resources = compile(windres);
    ASSERT_EQ(typesAndNames(resources),
              (std::vector<std::pair<int, int>>{{bitmapType, 104}, {toolbarType, 104}}));
    expectBitmapOf(resourceOf(resources, bitmapType, 104), "tb.bmp");
    EXPECT_EQ(wordsOf(resourceOf(resources, toolbarType, 104).data),
              (std::vector<int>{1, 24, 24, 4, 100, 101, 102, 103}));
}

TEST_F(Win32Kit, AStripOfRowsOrPaddingHasNoToolbarAndTheScriptSaysWhy) {
    // Four icons in 2 columns make 2 rows. Either the rows or the padding would rule the toolbar
    // out; the export still succeeds and the reason goes into the script.
    const CliResult result =
        exportTango({"-o", "tb.bmp", "--columns", "2", "--padding", "2", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;

    EXPECT_NE(
        readFile(folder.path() / "tb.rc")
            .find("/* No TOOLBAR resource: its bitmap is one row of cells without padding, and these strips "
                  "have 2 rows and 2 pixels of padding around every cell. */"),
        std::string::npos);
    // Both compilers run because each has to accept the comment in the script.
    for (const ResourceCompiler& compiler : {windres, llvmRc}) {
        const std::vector<CompiledResource> resources = compile(compiler);
        // Has to be fatal, since resources[0] is read next.
        ASSERT_EQ(typesAndNames(resources), (std::vector<std::pair<int, int>>{{bitmapType, 40005}}))
            << compiler.name;
        expectBitmapOf(resources[0], "tb.bmp");
    }
}

TEST_F(Win32Kit, IdsPastTheLargestAResourceHoldsAreRefused) {
    copyTangoIcons(tangoNames, folder.path());
    // The commands would take 65532 to 65535, which still fit in 16 bits, but the strip would need
    // 65536. With four icons and one strip, 65531 is the largest base that fits.
    expectFailsWritingNothing({"IdBase65532",
                               {"export", "document-new.png", "document-open.png", "edit-copy.png",
                                "edit-paste.png", "-o", "tb.png", "--id-base", "65532", "--rc", "tb.rc"},
                               "glyphmason-cli: tb.png: Could not write tb.rc: its IDs from 65532 to 65536 "
                               "go past 65535, the largest a "
                               "resource can have!\n"},
                              folder.path());
}

TEST_F(Win32Kit, TheBmpBesideTheStripNeverReplacesAPictureOfTheList) {
    copyTangoIcons({"edit-cut"}, folder.path());
    // Makes a real BMP picture under the very name that the strip tb.png would give its bitmap.
    const CliResult converted = runProgram("convert", {"edit-cut.png", "tb.bmp"}, folder.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    // Kept for the comparison at the end: an overwritten file would still be there under the same
    // name.
    const std::string picture = readFile(folder.path() / "tb.bmp");
    expectFailsWritingNothing({"SourceBesideStrip",
                               {"export", "edit-cut.png", "tb.bmp", "-o", "tb.png", "--rc", "tb.rc"},
                               "glyphmason-cli: tb.bmp: Export failed: is the picture file of the item "
                               "CMD_TB, so the BMP strip for the "
                               "resource script is not written\nglyphmason-cli: tb.png: Export failed!\n"},
                              folder.path());
    EXPECT_EQ(readFile(folder.path() / "tb.bmp"), picture);
}

TEST_F(Win32Kit, QuotesLineBreaksAndBackslashesInAPathAreEscaped) {
    // The folder's name holds two quotes, a line break and one backslash, all of which Linux
    // allows in a file name.
    const std::string odd = "say \"hi\"\nto\\me";
    std::filesystem::create_directory(folder.path() / odd);
    const CliResult result = exportTango({"-o", odd + "/tb.png", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;

    // In the script a quote is doubled, the line break becomes a backslash and an n, and the
    // backslash is doubled. The slash before tb.bmp stays as it is.
    EXPECT_NE(readFile(folder.path() / "tb.rc").find("BITMAP \"say \"\"hi\"\"\\nto\\\\me/tb.bmp\"\n"),
              std::string::npos);
    // llvm-rc takes a file name as it stands, without escapes; windres reads them as Microsoft's compiler
    // does.
    const std::vector<CompiledResource> resources = compile(windres);
    ASSERT_EQ(resources.size(), 2U);
    // The matching bytes show that windres turned the escaped path back into the real folder.
    expectBitmapOf(resourceOf(resources, bitmapType, 40005), odd + "/tb.bmp");
}

TEST_F(Win32Kit, AWin32ProgramBuildsOnTheKitAndCarriesItsResources) {
    const CliResult result =
        exportTango({"-o", "tb.png", "--cx", "16", "--cy", "16", "--rc", "tb.rc", "--header", "tb.h"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The stream is a temporary, so main.c is flushed and closed at the end of this statement,
    // before the compiler reads it. The program uses names from both generated headers, so a
    // missing or misspelt one stops the build.
    std::ofstream(folder.path() / "main.c")
        << "#include <windows.h>\n#include <commctrl.h>\n#include \"tb.h\"\n#include \"tb-resource.h\"\n"
           "int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {\n"
           "    TBBUTTON buttons[TB_CELL_COUNT];\n"
           "    const int commands[TB_CELL_COUNT] = {ID_TB_CMD_DOCUMENT_NEW, ID_TB_CMD_DOCUMENT_OPEN,\n"
           "                                         ID_TB_CMD_EDIT_COPY, ID_TB_CMD_EDIT_PASTE};\n"
           "    int i;\n"
           "    HWND toolbar;\n"
           "    (void)previous; (void)line; (void)show;\n"
           "    InitCommonControls();\n"
           "    ZeroMemory(buttons, sizeof buttons);\n"
           "    for (i = 0; i < TB_CELL_COUNT; ++i) {\n"
           "        buttons[i].iBitmap = i;\n"
           "        buttons[i].idCommand = commands[i];\n"
           "        buttons[i].fsState = TBSTATE_ENABLED;\n"
           "    }\n"
           "    buttons[TB_CMD_EDIT_COPY].iBitmap = TB_CMD_EDIT_COPY;\n"
           "    toolbar = CreateToolbarEx(GetDesktopWindow(), WS_CHILD | TBSTYLE_TOOLTIPS, 1, TB_CELL_COUNT, "
           "instance,\n"
           "                              IDR_TB, buttons, TB_CELL_COUNT, TB_CELL_WIDTH, TB_CELL_HEIGHT,\n"
           "                              TB_CELL_WIDTH, TB_CELL_HEIGHT, sizeof(TBBUTTON));\n"
           "    return toolbar != NULL && FindResource(instance, MAKEINTRESOURCE(IDR_TB), "
           "MAKEINTRESOURCE(241)) ? 0 : 1;\n"
           "}\n";
    // The linker needs the resources as a COFF object, so compile() with its tb.res is not used
    // here.
    const CliResult object =
        runProgram("x86_64-w64-mingw32-windres", {"tb.rc", "-O", "coff", "-o", "tb-res.o"}, folder.path());
    ASSERT_EQ(object.status, 0) << object.err;
    // With -Werror and strict C89, any warning the generated headers cause fails the build. The
    // library follows the objects because the linker resolves their symbols from what comes after
    // them.
    const CliResult linked = runProgram("x86_64-w64-mingw32-gcc",
                                        {"-std=c89", "-Wall", "-Wextra", "-pedantic", "-Werror", "-mwindows",
                                         "main.c", "tb-res.o", "-lcomctl32", "-o", "tb.exe"},
                                        folder.path());
    ASSERT_EQ(linked.status, 0) << linked.err;

    // The program is never started: its resource table is read from the file, so no Windows is
    // needed.
    const CliResult table = runProgram("llvm-readobj", {"--coff-resources", "tb.exe"}, folder.path());
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Type: BITMAP (ID 2)"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Name: (ID 40005)"), std::string::npos) << table.out;
    // The toolbar resource's data: 1, 16, 16, 4, 40001 to 40004 as 16-bit words.
    const std::size_t toolbar = table.out.find("Type: ID 241");
    ASSERT_NE(toolbar, std::string::npos) << table.out;
    // The low byte comes first and each group holds two words: 01001000 is 1 and 16, 10000400 is
    // 16 and 4, and 40001, which is 0x9C41, appears as 419C.
    EXPECT_NE(table.out.find("01001000 10000400 419C429C 439C449C", toolbar), std::string::npos) << table.out;
}

} // namespace
} // namespace glyphmason::cli::testing
