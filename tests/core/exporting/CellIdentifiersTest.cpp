/*
 * Runs a table of ids through identifierFrom and compares each result with the identifier
 * expected, one test per row.
 */
#include "exporting/CellIdentifiers.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace glyphmason::exporting {
namespace {

struct IdentifierCase {
    const char* name;
    const char* id;
    const char* identifier;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }
};

class CellIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(CellIdentifierTest, MakesAValidIdentifier) {
    EXPECT_EQ(identifierFrom(GetParam().id), GetParam().identifier);
}

// In "CMD__A - B" the space, hyphen and space each count as an underscore, and the run shrinks to
// one. A leading digit or underscore gets the prefix ID, and a keyword gets a trailing underscore.
// The bytes e6 96 87 decode to U+6587, hence U6587. The overlong pair c1 81 would give the letter
// A if it were accepted. Literals are split before B because a hex escape would otherwise take B
// as another digit.
INSTANTIATE_TEST_SUITE_P(
    Ids, CellIdentifierTest,
    ::testing::Values(
        IdentifierCase{"KeptAsItIs", "CMD_OPEN", "CMD_OPEN"},
        IdentifierCase{"OtherCharactersBecomeUnderscores", "CMD_OPEN FILE.x", "CMD_OPEN_FILE_x"},
        IdentifierCase{"RunsOfUnderscoresBecomeOne", "CMD__A - B", "CMD_A_B"},
        IdentifierCase{"LeadingDigit", "9lives", "ID_9lives"},
        IdentifierCase{"LeadingUnderscore", "_Tool", "ID_Tool"}, IdentifierCase{"Empty", "", "ID"},
        IdentifierCase{"OnlyPunctuation", "-*-", "ID"},
        IdentifierCase{"LatinLettersTransliterated", "CMD_\u00e9dition", "CMD_edition"},
        IdentifierCase{"CapitalsStayCapitals", "CMD_\u00e9DITION \xc3\x86\xc5\x93\xc3\x9f",
                       "CMD_EDITION_AEOESS"},
        IdentifierCase{"SmallLettersStaySmall", "\xc3\x89t\xc3\xa9 \xc5\x81\u00f3d\xc5\xba", "Ete_Lodz"},
        IdentifierCase{"OtherCharactersByTheirNumber", "CMD_\xe6\x96\x87\xe6\xa1\xa3 \xf0\x9f\x98\x80",
                       "CMD_U6587U6863_U1F600"},
        IdentifierCase{"BrokenUtf8BecomesUnderscores",
                       "A\xc3(\xff\xe6\x96"
                       "B",
                       "A_B"},
        IdentifierCase{"OverlongUtf8IsNoLetter",
                       "A\xc1\x81"
                       "B",
                       "A_B"},
        IdentifierCase{"CKeyword", "int", "int_"}, IdentifierCase{"CppKeyword", "class", "class_"},
        IdentifierCase{"AlternativeOperator", "and", "and_"}),
    testing::caseName);

} // namespace
} // namespace glyphmason::exporting
