#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphmason::cli::testing {

// Copies Tango's 32 x 32 action icons of these names (as "<name>.png") into the folder, and gives the
// file names in order.
std::vector<std::string> copyTangoIcons(const std::vector<std::string>& names,
                                        const std::filesystem::path& folder);

std::string readFile(const std::filesystem::path& path);

// A picture as ImageMagick reads it: 8-bit RGBA, row by row.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};
RgbaPicture readWithImageMagick(const std::filesystem::path& file);

// One resource of a compiled resource file (.res), as Windows finds it: numeric type and name, or -1
// where the resource is named by a string.
struct CompiledResource {
    int type = 0;
    int name = 0;
    std::vector<std::uint8_t> data;
};
// The resources of the file in order, the empty entry that starts every .res left out; a file that
// does not hold whole entries fails the test that reads it.
std::vector<CompiledResource> readCompiledResources(const std::filesystem::path& file);

// The 16-bit little-endian words of the data.
std::vector<int> wordsOf(const std::vector<std::uint8_t>& data);

} // namespace glyphmason::cli::testing
