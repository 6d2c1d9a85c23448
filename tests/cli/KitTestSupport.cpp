/*
 * Supplies the kit tests with input icons and reads back what a kit holds, through two independent
 * routes. Pictures are decoded by running ImageMagick's programs, while .res files are taken apart
 * here, from one string holding the whole file. A picture or .res file that does not read as
 * expected is recorded as a test failure, and the caller still gets back what was read so far.
 */
#include "KitTestSupport.h"

#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace glyphmason::cli::testing {

std::vector<std::string> copyTangoIcons(const std::vector<std::string>& names,
                                        const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const std::string& name : names) {
        // Throws if the icon is not installed, so a test stops here and not on a kit with fewer
        // pictures. Copying the same name into a folder twice is allowed.
        std::filesystem::copy_file("/usr/share/icons/Tango/32x32/actions/" + name + ".png",
                                   folder / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
        files.push_back(name + ".png");
    }
    return files;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

RgbaPicture readWithImageMagick(const std::filesystem::path& file) {
    RgbaPicture picture;
    const CliResult size = runProgram("identify", {"-format", "%w %h", file.string()}, file.parent_path());
    EXPECT_EQ(size.status, 0) << size.err;
    std::istringstream(size.out) >> picture.width >> picture.height;
    // The raw output has no header, so the width and height have to come from the identify run
    // above.
    const CliResult bytes =
        runProgram("convert", {file.string(), "-depth", "8", "rgba:-"}, file.parent_path());
    EXPECT_EQ(bytes.status, 0) << bytes.err;
    picture.rgba.assign(bytes.out.begin(), bytes.out.end());
    EXPECT_EQ(picture.rgba.size(), std::size_t(picture.width) * std::size_t(picture.height) * 4) << file;
    return picture;
}

namespace {

std::uint32_t dword(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
        // every higher bit.
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

int word(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// A type or name: 0xFFFF and a number, or a string of 16-bit characters ending in 0 (-1 here).
int ordinal(const std::string& bytes, std::size_t& at) {
    // `at` moves past what was read, so a second call finds the name behind the type: FF FF 0A 00
    // gives 10 and moves it by 4.
    if (word(bytes, at) == 0xFFFF) {
        const int value = word(bytes, at + 2);
        at += 4;
        return value;
    }
    while (word(bytes, at) != 0) {
        at += 2;
    }
    at += 2;
    return -1;
}

} // namespace

std::vector<CompiledResource> readCompiledResources(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    std::vector<CompiledResource> resources;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t dataSize = dword(bytes, at);
        const std::uint32_t headerSize = dword(bytes, at + 4);
        // 16 bytes are the two sizes and the shortest type and name, 4 bytes each.
        if (headerSize < 16 || at + headerSize + dataSize > bytes.size()) {
            ADD_FAILURE() << file << ": an entry at " << at << " runs past the end";
            return resources;
        }
        std::size_t field = at + 8;
        CompiledResource resource;
        resource.type = ordinal(bytes, field);
        resource.name = ordinal(bytes, field);
        const auto data = bytes.begin() + std::ptrdiff_t(at + headerSize);
        resource.data.assign(data, data + std::ptrdiff_t(dataSize));
        if (resource.type != 0 || dataSize != 0) {
            resources.push_back(std::move(resource));
        }
        // Entries start at multiples of 4: a 32-byte header with 5 bytes of data ends at 37, so
        // the next starts at 40.
        at = (at + headerSize + dataSize + 3) / 4 * 4;
    }
    EXPECT_EQ(at, bytes.size()) << file;
    return resources;
}

std::vector<int> wordsOf(const std::vector<std::uint8_t>& data) {
    std::vector<int> words;
    // An odd last byte is left out.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        words.push_back(data[i] | (data[i + 1] << 8));
    }
    return words;
}

} // namespace glyphmason::cli::testing
