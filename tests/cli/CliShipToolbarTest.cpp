// The README's "Ship a toolbar" section: every command of its code blocks runs, as it stands, in a
// folder of its own, and what the last of each platform made is what the platform takes.
#include "CliTestSupport.h"
#include "KitTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glyphmason::cli::testing {
namespace {

// The lines of the code blocks of the README's section.
std::vector<std::string> sectionCommands(const std::string& readme, const std::string& heading) {
    // The line breaks on both sides let just a whole line match, not a mention of the heading
    // within a sentence.
    const std::size_t start = readme.find("\n" + heading + "\n");
    EXPECT_NE(start, std::string::npos) << heading;
    // The search starts one character on, or it would find the section's own heading again. For
    // the last section end is npos, and substr then runs to the end of the text.
    const std::size_t end = readme.find("\n## ", start + 1);
    std::istringstream section(readme.substr(start, end - start));
    std::vector<std::string> commands;
    bool inBlock = false;
    for (std::string line; std::getline(section, line);) {
        // An opening fence may carry a language name, so the start of the line decides. Each line
        // between fences counts as one whole command.
        if (line.starts_with("```")) {
            inBlock = !inBlock;
        } else if (inBlock && !line.empty()) {
            commands.push_back(line);
        }
    }
    return commands;
}

TEST(ShipAToolbar, EveryCommandOfTheReadmeRuns) {
    const std::vector<std::string> commands = sectionCommands(
        readFile(std::filesystem::path(GLYPHMASON_SOURCE_DIR) / "README.md"), "## Ship a toolbar");
    // Guards the loop below: with a renamed heading or other fences it might run few commands or
    // none and still pass.
    ASSERT_EQ(commands.size(), 8U);
    const glyphmason::testing::TempDir folder;
    // The folder of the built command comes first, so that the bare name in the README finds this
    // build. An unset PATH counts as empty, since a string cannot be made from a null pointer.
    const std::string path = std::filesystem::path(GLYPHMASON_CLI_PATH).parent_path().string() + ":" +
                             std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (const std::string& command : commands) {
        // Each command gets a shell of its own, so what carries over to the next is the files in
        // the folder, not variables or a change of directory.
        const CliResult ran = runProgram("env", {"PATH=" + path, "bash", "-c", command}, folder.path());
        EXPECT_EQ(ran.status, 0) << command << "\n" << ran.err;
    }

    for (const char* file : {"tb-res.o", "tb.res", "tb-resource.h", "tb.h", "tb.rcc", "tb-icons/index.theme",
                             "tb-icons/22x22/tb-cmd-document-save-hot.png", "tb-32.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path() / file)) << file;
    }
    const std::vector<CompiledResource> resources = readCompiledResources(folder.path() / "tb.res");
    // Three bitmaps and a toolbar make four for each of the two sizes.
    EXPECT_EQ(resources.size(), 8U) << "a normal, a disabled and a hot bitmap and a toolbar per size";
    // The offset is minus the cell's index times 16, so the third cell stands at -32px.
    EXPECT_EQ(readFile(folder.path() / "tb.css"),
              ".tb_cmd_document_new { background: url(tb-16.png) -0px -0px; width: 16px; height: 16px; }\n"
              ".tb_cmd_document_open { background: url(tb-16.png) -16px -0px; width: 16px; height: 16px; }\n"
              ".tb_cmd_document_save { background: url(tb-16.png) -32px -0px; width: 16px; height: 16px; }\n"
              ".tb_cmd_edit_copy { background: url(tb-16.png) -48px -0px; width: 16px; height: 16px; }\n");
}

} // namespace
} // namespace glyphmason::cli::testing
