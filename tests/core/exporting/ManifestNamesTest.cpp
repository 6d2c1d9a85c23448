#include "exporting/ManifestNames.h"

#include <gtest/gtest.h>

namespace glyphmason::exporting {
namespace {

TEST(ManifestNames, CellsCarryThePrefixAndAvoidEveryFixedName) {
    const ManifestNames names = manifestNames(
        "TB", {"CMD_OPEN", "CMD OPEN", "CMD_OPEN_2", "CELL_COUNT", "CMD_", "CMD-", "exit", "NULL"},
        {CellSize{16, 16}, CellSize{24, 32}}, {CellState::Normal, CellState::Hot});
    EXPECT_EQ(names.cells,
              (std::vector<std::string>{"TB_CMD_OPEN", "TB_CMD_OPEN_2", "TB_CMD_OPEN_2_2", "TB_CELL_COUNT_2",
                                        "TB_CMD_", "TB_CMD_2", "TB_exit", "TB_NULL"}));
    EXPECT_EQ(names.resources, (std::vector<std::vector<std::string>>{{"IDR_TB_16", "IDR_TB_16_HOT"},
                                                                      {"IDR_TB_24X32", "IDR_TB_24X32_HOT"}}));
}

TEST(ManifestNames, NoCommandOrIconNameIsThatOfAnother) {
    // "ID_" and the cell name is the cell's command ID, the name in small letters its icon: the cell
    // "ID_X" would be named as the command of "X", and "x" but for its case as "X".
    const ManifestNames names =
        manifestNames("ID", {"X", "ID_X", "x", "RESOURCE_H_INCLUDED"}, {}, {CellState::Normal});
    EXPECT_EQ(names.cells,
              (std::vector<std::string>{"ID_X", "ID_ID_X_2", "ID_x_2", "ID_RESOURCE_H_INCLUDED_2"}));
    EXPECT_EQ(names.resources, (std::vector<std::vector<std::string>>{{"IDR_ID"}}));
    EXPECT_EQ(commandName(names.cells[1]), "ID_ID_ID_X_2");
    EXPECT_EQ(iconName("TB_CMD_DOCUMENT_NEW"), "tb-cmd-document-new");
}

TEST(ManifestNames, ThePrefixIsTheOutputsOwnOrTheirFirstFilesTitle) {
    ToolbarOutputs outputs;
    EXPECT_EQ(namePrefix(outputs, "dir/my tools.png"), "MY_TOOLS");
    outputs.resourcePath = "win/2go.rc";
    EXPECT_EQ(namePrefix(outputs, "dir/my tools.png"), "ID_2GO");
    outputs.headerPath = "inc/\u00e9dition.h";
    EXPECT_EQ(namePrefix(outputs, "dir/my tools.png"), "EDITION");
    outputs.prefix = "Tools";
    EXPECT_EQ(namePrefix(outputs, "dir/my tools.png"), "Tools");
}

} // namespace
} // namespace glyphmason::exporting
