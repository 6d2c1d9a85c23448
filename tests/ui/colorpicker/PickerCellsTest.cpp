/*
 * Checks the picker's cell arithmetic without any widget: which cell an arrow key leads to, and
 * which cell belongs to the current colour. Colour cells are numbered 0 to 39 in rows of eight, so
 * a step of 1 moves sideways and a step of 8 moves by a row; the default and custom entries close
 * the ring between the last colour and the first. The name helpers turn a case into its test name
 * through PrintTo.
 */
#include "colorpicker/PickerCells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::colorpicker {
namespace {

// Feeds each result back in as the next start. The start itself is not in the list, and zero
// presses give an empty one.
std::vector<int> walk(int from, int step, int presses, PickerEntries entries) {
    std::vector<int> cells;
    for (int cell = from; presses-- > 0;) {
        cell = nextCell(cell, step, entries);
        cells.push_back(cell);
    }
    return cells;
}

// Empty braces for the entries mean that both the default and the custom entry exist.
TEST(KeyboardRing, DownWalksDefaultEntryThenTheFirstColumnThenTheCustomEntry) {
    EXPECT_EQ(walk(noCell, 8, 7, {}), (std::vector<int>{defaultCell, 0, 8, 16, 24, 32, customCell}));
}

TEST(KeyboardRing, RightAndLeftCloseTheRingBetweenCustomAndDefault) {
    EXPECT_EQ(nextCell(customCell, 1, {}), defaultCell);
    EXPECT_EQ(nextCell(defaultCell, -1, {}), customCell);
    // Stepping back from no cell enters at the custom entry, then counts down from the last
    // colour.
    EXPECT_EQ(walk(noCell, -1, 4, {}), (std::vector<int>{customCell, 39, 38, 37}));
    EXPECT_EQ(walk(37, 1, 5, {}), (std::vector<int>{38, 39, customCell, defaultCell, 0}));
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so the special cells
// get words instead of their numbers.
std::string cellName(int cell) {
    switch (cell) {
    case noCell:
        return "None";
    case defaultCell:
        return "Default";
    case customCell:
        return "Custom";
    default:
        return "Colour" + std::to_string(cell);
    }
}

std::string stepName(int step) {
    switch (step) {
    case -1:
        return "Left";
    case 1:
        return "Right";
    case -8:
        return "Up";
    // The cases use steps of 1 and 8 in both directions, so what remains here is 8.
    default:
        return "Down";
    }
}

std::string entriesName(PickerEntries entries) {
    if (entries.hasDefault && entries.hasCustom) {
        // Nothing is appended in the ordinary case with both entries, which keeps those names
        // short.
        return "";
    }
    return entries.hasDefault ? "_WithoutCustom" : entries.hasCustom ? "_WithoutDefault" : "_WithoutBoth";
}

struct RingCase {
    int from;
    int step;
    PickerEntries entries;
    int expected;

    // The text becomes the test name: from 3, step -8, without a default entry gives
    // UpFromColour3_WithoutDefault. The expected cell is not part of it, so two rows may not share
    // start, step and entries.
    friend void PrintTo(const RingCase& c, std::ostream* os) {
        *os << stepName(c.step) << "From" << cellName(c.from) << entriesName(c.entries);
    }
};

class KeyboardRingSkips : public ::testing::TestWithParam<RingCase> {};

TEST_P(KeyboardRingSkips, MissingEntriesAreLeftOut) {
    const RingCase& c = GetParam();
    EXPECT_EQ(nextCell(c.from, c.step, c.entries), c.expected);
}

// Entries are given as default, then custom. Up from cell 3 leaves the top row: it reaches the
// default entry if there is one, else the custom entry, else the last colour, 39. Down from 36
// leaves the bottom row in the same way, ending at 0 when neither entry exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardRingSkips,
    ::testing::Values(RingCase{noCell, 8, {false, true}, 0}, RingCase{noCell, -8, {true, false}, 39},
                      RingCase{3, -8, {false, true}, customCell}, RingCase{3, -8, {false, false}, 39},
                      RingCase{36, 8, {true, false}, defaultCell}, RingCase{36, 8, {false, false}, 0},
                      RingCase{39, 1, {false, false}, 0}, RingCase{0, -1, {false, false}, 39},
                      RingCase{5, -8, {true, true}, defaultCell}, RingCase{customCell, -8, {true, true}, 39}),
    ::testing::PrintToStringParamName());

struct PickedCase {
    PickerColour current;
    PickerEntries entries;
    int expected;

    friend void PrintTo(const PickedCase& c, std::ostream* os) {
        // Components are printed through int so that they come out as digits, as in
        // Rgb1_2_3_WithoutCustom.
        if (c.current) {
            *os << "Rgb" << int{c.current->red} << "_" << int{c.current->green} << "_"
                << int{c.current->blue};
        } else {
            *os << "Marker";
        }
        *os << entriesName(c.entries);
    }
};

class PickedCell : public ::testing::TestWithParam<PickedCase> {};

TEST_P(PickedCell, IsTheCellOfTheCurrentColour) {
    const PickedCase& c = GetParam();
    EXPECT_EQ(pickedCell(c.current, c.entries), c.expected);
}

// A colour in the grid gives its own cell. The marker falls back from the default entry to the
// custom entry, then to no cell. A colour outside the grid can only be the custom entry, so
// without that it has no cell, even when a default entry exists.
INSTANTIATE_TEST_SUITE_P(Cases, PickedCell,
                         ::testing::Values(PickedCase{std::nullopt, {}, defaultCell},
                                           PickedCase{imaging::Rgb{255, 0, 0}, {}, 16},
                                           PickedCase{imaging::Rgb{1, 2, 3}, {}, customCell},
                                           PickedCase{imaging::Rgb{0, 0, 0}, {}, 0},
                                           PickedCase{imaging::Rgb{255, 255, 255}, {}, 39},
                                           // A colour equal to the marker's value is the marker.
                                           PickedCase{imaging::Rgb{225, 222, 212}, {}, defaultCell},
                                           PickedCase{imaging::Rgb{225, 222, 212}, {false, true}, customCell},
                                           PickedCase{std::nullopt, {false, true}, customCell},
                                           PickedCase{std::nullopt, {false, false}, noCell},
                                           PickedCase{imaging::Rgb{1, 2, 3}, {true, false}, noCell}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace glyphmason::colorpicker
