/*
 * Checks how item ids become C and C++ identifiers. A table drives identifierFrom, which looks at
 * one id by itself, and a last test drives uniqueIdentifiers, which also has to keep the names of
 * a whole list apart from each other and from names already taken.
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

    friend void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }
};

class CellIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(CellIdentifierTest, MakesAValidIdentifier) {
    EXPECT_EQ(identifierFrom(GetParam().id), GetParam().identifier);
}

// Replacing comes before merging: the two bytes of a UTF-8 letter become two underscores, which
// then join a neighbouring one, so "CMD_", letter, "T", letter ends as "CMD_T_". A leading
// underscore merges with the one of the ID_ prefix, and an id with nothing usable left becomes
// plain "ID".
INSTANTIATE_TEST_SUITE_P(
    Ids, CellIdentifierTest,
    ::testing::Values(IdentifierCase{"KeptAsItIs", "CMD_OPEN", "CMD_OPEN"},
                      IdentifierCase{"OtherCharactersBecomeUnderscores", "CMD_OPEN FILE.x",
                                     "CMD_OPEN_FILE_x"},
                      IdentifierCase{"RunsOfUnderscoresBecomeOne", "CMD__A - B", "CMD_A_B"},
                      IdentifierCase{"LeadingDigit", "9lives", "ID_9lives"},
                      IdentifierCase{"LeadingUnderscore", "_Tool", "ID_Tool"},
                      IdentifierCase{"Empty", "", "ID"}, IdentifierCase{"OnlyPunctuation", "-*-", "ID"},
                      IdentifierCase{"Utf8Letters", "CMD_\xc3\x89T\xc3\x89", "CMD_T_"},
                      IdentifierCase{"CKeyword", "int", "int_"},
                      IdentifierCase{"CppKeyword", "class", "class_"},
                      IdentifierCase{"AlternativeOperator", "and", "and_"}),
    testing::caseName);

TEST(CellIdentifiers, RepeatedAndTakenNamesGetANumber) {
    // Names are settled in list order. "CMD OPEN" repeats CMD_OPEN and gets CMD_OPEN_2, so the
    // later id that is literally CMD_OPEN_2 has to move on to CMD_OPEN_2_2. "CMD-" repeats "CMD_"
    // and becomes CMD_2, with one underscore before the number.
    const std::vector<std::string> names = uniqueIdentifiers(
        {"CMD_OPEN", "CMD OPEN", "CMD_OPEN_2", "TB_CELL_COUNT", "CMD_", "CMD-"}, {"TB_CELL_COUNT"});
    EXPECT_EQ(names, (std::vector<std::string>{"CMD_OPEN", "CMD_OPEN_2", "CMD_OPEN_2_2", "TB_CELL_COUNT_2",
                                               "CMD_", "CMD_2"}));
}

} // namespace
} // namespace glyphmason::exporting
