/*
 * Checks how the parser fills the export options for the ID base, the prefix, the Qt resource file
 * and the icon theme, including their defaults and the values it refuses. It works on parse
 * results alone, so the files named need not exist.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

namespace glyphmason::cli {
namespace {

ParseResult parse(const std::vector<std::string>& arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLineKits, EveryKitOptionSetsItsField) {
    const auto result = parse({"export", "a.png", "-o", "tb.png", "--id-base", "100", "--prefix", "My_Tools2",
                               "--qrc", "tb.qrc", "--icon-theme", "icons/tb"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    const auto& outputs = result.command.strip.outputs;
    EXPECT_EQ(outputs.idBase, 100);
    EXPECT_EQ(outputs.prefix, "My_Tools2");
    EXPECT_EQ(outputs.qrcPath, "tb.qrc");
    EXPECT_EQ(outputs.iconThemePath, "icons/tb");

    // Without the options, the ID base falls back to 40001 and the texts stay empty.
    const auto plain = parse({"export", "a.png", "-o", "tb.png"});
    ASSERT_EQ(plain.outcome, ParseOutcome::Run);
    EXPECT_EQ(plain.command.strip.outputs.idBase, 40001);
    EXPECT_TRUE(plain.command.strip.outputs.prefix.empty());
    EXPECT_TRUE(plain.command.strip.outputs.qrcPath.empty() &&
                plain.command.strip.outputs.iconThemePath.empty());
}

TEST(CommandLineKits, AnIdBaseOutsideWhatAResourceHoldsIsAUsageError) {
    // 0 and 65536 lie just outside the range 1 to 65535. "4e4" shows that a number followed by
    // other characters is refused as a whole instead of being read as 4.
    for (const std::string base : {"0", "65536", "-1", "4e4", ""}) {
        const auto result = parse({"export", "a.png", "-o", "tb.png", "--id-base", base});
        EXPECT_EQ(result.outcome, ParseOutcome::UsageError) << base;
        EXPECT_EQ(result.error, "--id-base needs a whole number from 1 to 65535, not '" + base + "'");
    }
    // The upper limit itself is accepted.
    EXPECT_EQ(parse({"export", "a.png", "-o", "tb.png", "--id-base", "65535"}).command.strip.outputs.idBase,
              65535);
    EXPECT_EQ(parse({"export", "a.png", "-o", "tb.png", "--qrc", ""}).error, "--qrc needs a file name");
    EXPECT_EQ(parse({"import", "tb.png", "--icon-theme", "t"}).outcome, ParseOutcome::UsageError)
        << "a kit is written by export only";
}

} // namespace
} // namespace glyphmason::cli
