/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, including bytes that are not
 * valid UTF-8 and surrogates that have no partner. The table holds pairs that must survive the
 * round trip, the last test input that cannot.
 */
#include "workspace/Utf16Text.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace glyphmason::workspace {
namespace {

struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.utf8);
}

class Utf16Conversion : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf16Conversion, ConvertsBothWays) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// A byte that is not part of valid UTF-8 becomes the unit 0xDC00 plus its value, so e9 travels as
// dce9 and converts back unchanged. The literals are split before "b" because it would otherwise
// be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Conversion,
    ::testing::Values(TextCase{"Empty", "", u""}, TextCase{"Ascii", "CMD_FILE OPEN", u"CMD_FILE OPEN"},
                      TextCase{"TwoByteCharacter", "caf\xc3\xa9", u"caf\u00e9"},
                      TextCase{"ThreeByteCharacters", "\xe2\x82\xac\xef\xbf\xbf", u"\u20ac\uffff"},
                      TextCase{"FourByteCharacter", "\xf0\x9f\x99\x82", u"\U0001F642"},
                      // Bytes of another encoding travel as escapes.
                      TextCase{"ByteOfAnotherEncoding",
                               "a\xe9"
                               "b",
                               u"a\xdce9"
                               "b"},
                      TextCase{"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf"},
                      TextCase{"Surrogate", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
                      TextCase{"AboveTheLastCodePoint", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
                      TextCase{"CutShort", "\xe2\x82", u"\xdce2\xdc82"}),
    glyphmason::testing::caseName);

TEST(Utf16Conversion, LoneSurrogatesFromAFileBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"a\xd800"
                          "b"),
              "a\xef\xbf\xbd"
              "b");
    // dc00 and dc7f lie below dc80, the first unit that stands for an escaped byte, so they are
    // replaced.
    EXPECT_EQ(utf16ToUtf8(u"\xdc00\xdc7f"), "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(utf16ToUtf8(u"\xdbff"), "\xef\xbf\xbd");
    // A proper pair is kept: it encodes U+10FFFF, the last code point.
    EXPECT_EQ(utf16ToUtf8(u"\xdbff\xdfff"), "\xf4\x8f\xbf\xbf");
}

} // namespace
} // namespace glyphmason::workspace
