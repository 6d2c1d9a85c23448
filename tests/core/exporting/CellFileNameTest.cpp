/*
 * Checks how an item's id becomes the file name of its cell. A table of ids goes through
 * cellFileTitle, which makes the title; two further tests call cellFileName, which puts that title
 * between the strip's folder and extension and gives nullopt when the whole is too long.
 */
#include "exporting/CellFileName.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace glyphmason::exporting {
namespace {

struct TitleCase {
    const char* name;
    std::string id;
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class CellFileTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(CellFileTitleTest, KeepsTheNameInsideTheFolder) {
    EXPECT_EQ(cellFileTitle(GetParam().id), GetParam().title);
}

// Separators and reserved characters turn into one underscore apiece, and so do dots when the id
// is nothing but dots: ".." gives "__", yet "..x" stays. The control-character case passes its
// length, 14, because a plain literal would end at the embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Ids, CellFileTitleTest,
    ::testing::Values(
        TitleCase{"PlainId", "CMD_OPEN", "CMD_OPEN"}, TitleCase{"Space", "CMD_FILE OPEN", "CMD_FILE OPEN"},
        TitleCase{"InnerDot", "CMD_A.B", "CMD_A.B"}, TitleCase{"BackslashesUp", "..\\..\\x", ".._.._x"},
        TitleCase{"SlashUp", "../x", ".._x"}, TitleCase{"RootedPath", "/etc/passwd", "_etc_passwd"},
        TitleCase{"DriveAndBackslash", "C:\\Windows", "C__Windows"},
        TitleCase{"ReservedCharacters", "a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
        TitleCase{"ControlCharacters", std::string("tab\there\nnul\0x", 14), "tab_here_nul_x"},
        TitleCase{"Dot", ".", "_"}, TitleCase{"TwoDots", "..", "__"}, TitleCase{"ThreeDots", "...", "___"},
        TitleCase{"DotsBeforeAName", "..x", "..x"}, TitleCase{"Empty", "", ""},
        TitleCase{"NonAscii", "\xc3\x84rger", "\xc3\x84rger"}),
    glyphmason::testing::caseName);

TEST(CellFileNameTest, JoinsTheStripsFolderTheTitleAndTheStripsExtension) {
    // The strip's own title, icons, must not show up in the results: the id's title takes its
    // place.
    const model::PathParts strip{"C:", "\\art\\out\\", "icons", ".bmp"};
    EXPECT_EQ(cellFileName(strip, "CMD_SAVE"), "C:\\art\\out\\CMD_SAVE.bmp");
    EXPECT_EQ(cellFileName(strip, "..\\up"), "C:\\art\\out\\.._up.bmp");
}

TEST(CellFileNameTest, RefusesANameThatDoesNotFitThePathBuffer) {
    const model::PathParts strip{"", "/tmp/", "strip", ".png"};
    // 259 less 5 for "/tmp/" and 4 for ".png" leaves 250 characters for the title.
    const std::size_t room = 259 - strip.directory.size() - strip.extension.size();
    EXPECT_EQ(cellFileName(strip, std::string(room, 'a'))->size(), 259u);
    EXPECT_EQ(cellFileName(strip, std::string(room + 1, 'a')), std::nullopt);
    // Counted in characters, not bytes: each of these takes two bytes but one character.
    std::string wide;
    // 250 characters make 500 bytes here, so a limit counted in bytes would refuse the name.
    for (std::size_t i = 0; i < room; ++i) {
        wide += "\xc3\xa9";
    }
    EXPECT_TRUE(cellFileName(strip, wide).has_value());
}

} // namespace
} // namespace glyphmason::exporting
