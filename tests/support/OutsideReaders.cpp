/*
 * Reads a picture through an outside decoder and brings the result to one RGBA form, or to a text
 * that says what failed. readOutside picks the route: apart from libpng and ImageMagick, each runs
 * a command that leaves files in the scratch folder, which are then parsed here. statedDepth and
 * pngcheckComplaint run their tools the same way but search the printed report instead of decoding
 * pixels. The intermediate files have fixed names, so reads that run at the same time need
 * separate scratch folders.
 */
#include "support/OutsideReaders.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace glyphmason::testing {

namespace {

// Single quotes keep spaces and dollar signs from the shell. The path itself must not contain a
// single quote, which would end the quoting.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// A file that cannot be opened gives no bytes, which the parsers then report as a missing header.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string fileText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Runs the command with its error output kept in the scratch folder; the complaint when it fails, a
// missing program included.
std::optional<std::string> run(const std::string& command, const std::string& scratch) {
    const std::string errors = scratch + "/errors.txt";
    // The error redirection is appended to the end of the string, so in a list of commands it
    // applies to the last one only. The status is the raw one from system, not the exit code: on
    // Linux an exit code of 1 shows as 256.
    const int status = std::system((command + " 2>" + quoted(errors)).c_str());
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    return "`" + command + "` failed (status " + std::to_string(status) + "): " + fileText(errors);
}

// The netpbm and PAM forms the tools write: P4, P5, P6 and P7, with comments, any maxval up to 65535.
class AnyMapParser {
public:
    explicit AnyMapParser(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Reads the header first, which leaves at_ on the first sample byte; all sample offsets below
    // are counted from there. Bytes after the last sample are ignored.
    std::variant<IndependentPicture, std::string> parse() {
        if (bytes_.size() < 2 || bytes_[0] != 'P') {
            return std::string("no any-map");
        }
        const char form = char(bytes_[1]);
        at_ = 2;
        IndependentPicture picture;
        // These values stand when a PAM header names no DEPTH or MAXVAL; the other forms overwrite
        // both.
        int depth = 3;
        int maxval = 1;
        if (form == '7') {
            if (!parseHeaderOfPam(picture, depth, maxval)) {
                return std::string("damaged PAM header");
            }
        } else {
            picture.width = number();
            picture.height = number();
            maxval = form == '4' ? 1 : number();
            depth = form == '6' ? 3 : 1;
            // Testing the form after reading the numbers does no harm, since number never moves
            // past the end and the values are dropped here.
            if (form != '4' && form != '5' && form != '6') {
                return std::string("unexpected any-map form P") + form;
            }
            ++at_; // the one white space before the samples
        }
        // Also catches the -1 that number gives for a missing or overlong value, before any size
        // is computed from it.
        if (picture.width <= 0 || picture.height <= 0 || maxval <= 0 || maxval > 65535) {
            return std::string("damaged any-map header");
        }
        const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
        // Starting at 255 makes each pixel opaque unless an alpha sample replaces it later.
        picture.rgba.assign(count * 4, 255);
        if (form == '4') {
            // Rows begin on a byte boundary, so a width of 10 takes 2 bytes and leaves 6 bits
            // unused.
            const std::size_t rowBytes = (std::size_t(picture.width) + 7) / 8;
            if (bytes_.size() < at_ + rowBytes * std::size_t(picture.height)) {
                return std::string("short bitmap");
            }
            for (std::size_t y = 0; y < std::size_t(picture.height); ++y) {
                for (std::size_t x = 0; x < std::size_t(picture.width); ++x) {
                    // The highest bit is the leftmost pixel and a set bit is black: x = 3 is bit 4
                    // of the row's first byte.
                    const bool black = (bytes_[at_ + y * rowBytes + x / 8] >> (7 - x % 8) & 1) != 0;
                    std::uint8_t* out = &picture.rgba[(y * std::size_t(picture.width) + x) * 4];
                    out[0] = out[1] = out[2] = black ? 0 : 255;
                }
            }
            return picture;
        }
        // A maxval above 255 needs two bytes a sample, the more significant one first.
        const std::size_t sampleBytes = maxval > 255 ? 2 : 1;
        if (bytes_.size() < at_ + count * std::size_t(depth) * sampleBytes) {
            return std::string("short samples");
        }
        const auto sample = [&](std::size_t index) {
            const std::size_t offset = at_ + index * sampleBytes;
            const unsigned value = sampleBytes == 2 ? unsigned(bytes_[offset]) << 8 | bytes_[offset + 1]
                                                    : unsigned(bytes_[offset]);
            // Scales to 0..255, and adding half of maxval rounds to the nearest. With maxval 31, a
            // sample of 16 gives (4080 + 15) / 31 = 132. Even 65535 * 255 fits in 32 bits.
            return std::uint8_t((value * 255 + unsigned(maxval) / 2) / unsigned(maxval));
        };
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t* out = &picture.rgba[i * 4];
            const std::size_t first = i * std::size_t(depth);
            if (depth >= 3) {
                out[0] = sample(first);
                out[1] = sample(first + 1);
                out[2] = sample(first + 2);
            } else {
                out[0] = out[1] = out[2] = sample(first);
            }
            // The alpha is the last sample of the pixel: at depth 4, pixel 2 starts at sample 8
            // and has its alpha at 11.
            if (depth == 2 || depth == 4) {
                out[3] = sample(first + std::size_t(depth) - 1);
            }
        }
        return picture;
    }

private:
    std::vector<std::uint8_t> bytes_;
    // The next byte to read; it only moves forward while the header is parsed.
    std::size_t at_ = 0;

    // A comment is skipped up to its newline, which the next turn of the loop takes as ordinary
    // white space.
    void skipSpaceAndComments() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') {
                    ++at_;
                }
            } else if (std::isspace(bytes_[at_]) != 0) {
                ++at_;
            } else {
                return;
            }
        }
    }

    // Stops on the white space after the word without consuming it. That is why the callers step
    // over one byte after the last header word to reach the samples. At the end of the data the
    // word is empty.
    std::string token() {
        skipSpaceAndComments();
        std::string text;
        while (at_ < bytes_.size() && std::isspace(bytes_[at_]) == 0) {
            text.push_back(char(bytes_[at_++]));
        }
        return text;
    }

    // Nine characters at most, since 999999999 still fits in an int. A word without leading digits
    // becomes 0, which the header checks refuse as they do -1.
    int number() {
        const std::string text = token();
        return text.empty() || text.size() > 9 ? -1 : std::atoi(text.c_str());
    }

    // Takes the keys in any order and gives up after 16 words without an ENDHDR, so damaged data
    // cannot keep it looping. Each value is read as one word; an unknown key fails the header.
    bool parseHeaderOfPam(IndependentPicture& picture, int& depth, int& maxval) {
        for (int lines = 0; lines < 16; ++lines) {
            const std::string key = token();
            if (key == "ENDHDR") {
                // Steps over the newline, so at_ is on the first sample.
                ++at_;
                return depth >= 1 && depth <= 4;
            }
            if (key == "TUPLTYPE") {
                token();
            } else if (key == "WIDTH") {
                picture.width = number();
            } else if (key == "HEIGHT") {
                picture.height = number();
            } else if (key == "DEPTH") {
                depth = number();
            } else if (key == "MAXVAL") {
                maxval = number();
            } else {
                return false;
            }
        }
        return false;
    }
};

OutsideReading parseAnyMap(const std::string& path) {
    return AnyMapParser(fileBytes(path)).parse();
}

// The colour from one netpbm file and the alpha, where the tool wrote one, from a grey map beside it.
OutsideReading colourWithAlpha(const std::string& colourPath, const std::string& alphaPath) {
    OutsideReading colour = parseAnyMap(colourPath);
    // Without an alpha file the colour picture keeps the alpha it has, which is opaque for forms
    // with no alpha channel. A failed colour reading passes through unchanged.
    if (!std::holds_alternative<IndependentPicture>(colour) || !std::filesystem::exists(alphaPath)) {
        return colour;
    }
    const OutsideReading alpha = parseAnyMap(alphaPath);
    if (const auto* problem = std::get_if<std::string>(&alpha)) {
        return "alpha map: " + *problem;
    }
    IndependentPicture& picture = std::get<IndependentPicture>(colour);
    const IndependentPicture& mask = std::get<IndependentPicture>(alpha);
    if (mask.width != picture.width || mask.height != picture.height) {
        return std::string("the alpha map's size differs from the picture's");
    }
    // Here i is the alpha byte of each pixel and i - 3 the red byte of the same pixel in the mask,
    // where the parser put the grey value.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = mask.rgba[i - 3];
    }
    return colour;
}

OutsideReading readWithLibpng(const std::string& path) {
    // libpng's simplified interface needs a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::string("libpng: ") + image.message;
    }
    // Choosing the format before the final read makes libpng convert palettes, grey and 16-bit
    // samples to 8-bit RGBA. PNG_IMAGE_SIZE depends on it too, so it must be set before the buffer
    // is sized.
    image.format = PNG_FORMAT_RGBA;
    IndependentPicture picture;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, as IndependentPicture expects. No background
    // is needed because the alpha is kept.
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        std::string problem = std::string("libpng: ") + image.message;
        png_image_free(&image);
        return problem;
    }
    return picture;
}

// A netpbm converter that writes the picture to its standard output, with or without an alpha file.
OutsideReading viaNetpbm(const std::string& tool, const std::string& alphaOption, const std::string& path,
                         const std::string& scratch) {
    // The parser goes by the first bytes and not by the file name, so one name serves bitmap, grey
    // and colour output.
    const std::string colour = scratch + "/colour.pnm";
    const std::string alpha = scratch + "/alpha.pgm";
    std::string command = tool;
    if (!alphaOption.empty()) {
        // Gives, for example, `giftopnm -alphaout='.../alpha.pgm' 'in.gif' >'.../colour.pnm'`.
        command += " " + alphaOption + "=" + quoted(alpha);
    }
    command += " " + quoted(path) + " >" + quoted(colour);
    if (const std::optional<std::string> problem = run(command, scratch)) {
        return *problem;
    }
    // The alpha file is looked for even when no option asked for one, so the scratch folder must
    // not hold an alpha.pgm from an earlier read.
    return colourWithAlpha(colour, alpha);
}

// icotool names the extracted files itself, so the result is found by listing the folder. Whatever
// lies in it is counted, which means the folder must hold no icons from an earlier read.
OutsideReading viaIcotool(const std::string& path, const std::string& scratch) {
    const std::string folder = scratch + "/icons";
    std::filesystem::create_directory(folder);
    if (const std::optional<std::string> problem =
            run("icotool -x -o " + quoted(folder) + " " + quoted(path), scratch)) {
        return *problem;
    }
    std::vector<std::string> icons;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        icons.push_back(entry.path().string());
    }
    // With several icons the listing order would decide which one is compared, so anything but one
    // is refused.
    if (icons.size() != 1) {
        return "icotool extracted " + std::to_string(icons.size()) + " pictures, not one";
    }
    return readWithLibpng(icons.front());
}

OutsideReading viaOpenJpeg(const std::string& path, const std::string& scratch) {
    // opj_decompress chooses its output format from the extension; .pnm gives a file that
    // parseAnyMap understands.
    const std::string decoded = scratch + "/decoded.pnm";
    if (const std::optional<std::string> problem =
            run("opj_decompress -i " + quoted(path) + " -o " + quoted(decoded) + " >/dev/null", scratch)) {
        return *problem;
    }
    return parseAnyMap(decoded);
}

// The PGX files OpenJPEG writes: "PG ML" (or "PG LM"), a sign, the precision, width and height, then
// the samples, one byte each up to 8 bits of precision. A sample is its value, whatever the precision.
OutsideReading parsePgx(const std::string& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    // The whole header is one line, such as `PG ML + 8 4 2` for a 4 x 2 picture of 8 bits. The
    // samples begin right after its newline.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t('\n'));
    if (end == bytes.end()) {
        return std::string("no PGX header");
    }
    std::istringstream header(std::string(bytes.begin(), end));
    std::string magic;
    std::string order;
    std::string sign;
    int precision = 0;
    IndependentPicture picture;
    header >> magic >> order >> sign >> precision >> picture.width >> picture.height;
    if (magic != "PG" || precision < 1 || precision > 16 || picture.width <= 0 || picture.height <= 0) {
        return std::string("damaged PGX header");
    }
    const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    const std::size_t sampleBytes = precision > 8 ? 2 : 1;
    const auto first = std::size_t(end - bytes.begin()) + 1;
    if (bytes.size() < first + count * sampleBytes) {
        return std::string("short PGX samples");
    }
    picture.rgba.assign(count * 4, 255);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* at = &bytes[first + i * sampleBytes];
        unsigned value = at[0];
        if (sampleBytes == 2) {
            // ML stores the more significant byte first; any other order word is read as the less
            // significant byte first.
            value = order == "ML" ? unsigned(at[0]) << 8 | at[1] : unsigned(at[1]) << 8 | at[0];
            // Keeps the top 8 bits: the 12-bit sample 2748 becomes 2748 >> 4 = 171. Samples of up
            // to 8 bits are not scaled, so a 7-bit 100 stays 100.
            value >>= unsigned(precision - 8);
        }
        picture.rgba[i * 4] = picture.rgba[i * 4 + 1] = picture.rgba[i * 4 + 2] = std::uint8_t(value);
    }
    return picture;
}

// OpenJPEG reads PGX only to compress it: one resolution level, reversible, so the code stream holds
// exactly the samples its PGX reader took. Its reader keeps only the bits the samples need (7 when
// none reaches 128), so the samples come back as a PGX of that precision, not as a map scaled to it.
OutsideReading viaOpenJpegPgx(const std::string& path, const std::string& scratch) {
    const std::string stream = scratch + "/recoded.j2k";
    if (const std::optional<std::string> problem =
            run("opj_compress -n 1 -i " + quoted(path) + " -o " + quoted(stream) + " >/dev/null", scratch)) {
        return *problem;
    }
    // opj_decompress names each component's file after the one asked for.
    if (const std::optional<std::string> problem = run("opj_decompress -i " + quoted(stream) + " -o " +
                                                           quoted(scratch + "/decoded.pgx") + " >/dev/null",
                                                       scratch)) {
        return *problem;
    }
    // The suffix _0 is the first component, the only one read, and it fills red, green and blue
    // alike.
    return parsePgx(scratch + "/decoded_0.pgx");
}

// libtiff's own reading of every photometric and sample layout into RGBA (tifftopnm alone takes no
// grey with alpha), then netpbm's reading of that file with its alpha.
OutsideReading viaTiff2rgba(const std::string& path, const std::string& scratch) {
    const std::string rgba = scratch + "/rgba.tif";
    if (const std::optional<std::string> problem =
            run("tiff2rgba " + quoted(path) + " " + quoted(rgba), scratch)) {
        return *problem;
    }
    return viaNetpbm("tifftopnm", "-alphaout", rgba, scratch);
}

} // namespace

// Both tgatoppm readers share one name, so a message that needs to tell them apart must say more.
// The PGX reader is named after opj_compress, the program that reads the PGX file.
const char* readerName(OutsideReader reader) {
    switch (reader) {
    case OutsideReader::Libpng:
        return "libpng";
    case OutsideReader::ImageMagick:
        return "ImageMagick";
    case OutsideReader::GifToPnm:
        return "giftopnm";
    case OutsideReader::BmpToPnm:
        return "bmptopnm";
    case OutsideReader::TgaToPpm:
    case OutsideReader::TgaToPpmColour:
        return "tgatoppm";
    case OutsideReader::PcxToPpm:
        return "pcxtoppm";
    case OutsideReader::RastToPnm:
        return "rasttopnm";
    case OutsideReader::WbmpToPbm:
        return "wbmptopbm";
    case OutsideReader::TiffToRgba:
        return "tiff2rgba";
    case OutsideReader::PamToPam:
        return "pamtopam";
    case OutsideReader::IcoTool:
        return "icotool";
    case OutsideReader::OpenJpeg:
        return "opj_decompress";
    case OutsideReader::OpenJpegPgx:
        return "opj_compress";
    case OutsideReader::Djpeg:
        return "djpeg";
    }
    return "?";
}

// Libpng and ImageMagick leave the scratch folder untouched; the other readers write to it.
OutsideReading readOutside(OutsideReader reader, const std::string& path, const std::string& scratch) {
    switch (reader) {
    case OutsideReader::Libpng:
        return readWithLibpng(path);
    case OutsideReader::ImageMagick:
        if (std::optional<IndependentPicture> picture = readWithImageMagick(path)) {
            // Moving hands the pixel buffer over to the result instead of copying it.
            return std::move(*picture);
        }
        return std::string("ImageMagick cannot read the file");
    case OutsideReader::GifToPnm:
        return viaNetpbm("giftopnm", "-alphaout", path, scratch);
    case OutsideReader::BmpToPnm:
        return viaNetpbm("bmptopnm", "", path, scratch);
    case OutsideReader::TgaToPpm:
        return viaNetpbm("tgatoppm", "--alphaout", path, scratch);
    // The same tool without its alpha option, so the picture comes back opaque.
    case OutsideReader::TgaToPpmColour:
        return viaNetpbm("tgatoppm", "", path, scratch);
    case OutsideReader::PcxToPpm:
        return viaNetpbm("pcxtoppm", "", path, scratch);
    case OutsideReader::RastToPnm:
        return viaNetpbm("rasttopnm", "", path, scratch);
    case OutsideReader::WbmpToPbm:
        return viaNetpbm("wbmptopbm", "", path, scratch);
    case OutsideReader::TiffToRgba:
        return viaTiff2rgba(path, scratch);
    // The `<` is part of the tool text: the path that viaNetpbm adds after it becomes pamtopam's
    // standard input.
    case OutsideReader::PamToPam:
        return viaNetpbm("pamtopam <", "", path, scratch);
    case OutsideReader::IcoTool:
        return viaIcotool(path, scratch);
    case OutsideReader::OpenJpeg:
        return viaOpenJpeg(path, scratch);
    case OutsideReader::OpenJpegPgx:
        return viaOpenJpegPgx(path, scratch);
    case OutsideReader::Djpeg:
        return viaNetpbm("djpeg -pnm", "", path, scratch);
    }
    return std::string("unknown reader");
}

namespace {

// The number that follows the first `label` in the tool's output.
std::optional<int> numberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // The digits must follow the label at once: `Bits/Sample: 8` gives 8, while an extra space
    // would give nothing. An empty label matches at the start of the text.
    std::size_t digits = at + label.size();
    int value = 0;
    bool any = false;
    // Stopping once the value reaches 1000000 keeps it below 10000000, so the multiplication
    // cannot overflow an int.
    for (; digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0 &&
           value < 1000000;
         ++digits) {
        value = value * 10 + (text[digits] - '0');
        any = true;
    }
    return any ? std::optional<int>(value) : std::nullopt;
}

// pngcheck's "16 x 16 image, 32-bit RGB+alpha, non-interlaced": the bits of a whole pixel and its kind.
std::variant<StatedDepth, std::string> pngDepth(const std::string& output) {
    const std::size_t bit = output.find("-bit ");
    if (bit == std::string::npos) {
        return "pngcheck states no depth: " + output;
    }
    // Walks back from the hyphen over the digits before it: for `32-bit ` first ends on the 3.
    std::size_t first = bit;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(output[first - 1])) != 0) {
        --first;
    }
    const std::optional<int> bits = numberAfter(output.substr(first), "");
    // Skips the five characters of `-bit `; the kind then runs to the next comma or newline.
    const std::size_t kindStart = bit + 5;
    const std::string kind = output.substr(kindStart, output.find_first_of(",\n", kindStart) - kindStart);
    if (!bits) {
        return "pngcheck states no depth: " + output;
    }
    // Divides the bits of a pixel by its samples: 32-bit RGB+alpha gives 32 and 8, 48-bit RGB
    // gives 48 and 16. A palette index counts as one sample, so 4-bit palette gives 4 and 4.
    const int samples = kind == "RGB+alpha" ? 4 : kind == "RGB" ? 3 : kind == "grayscale+alpha" ? 2 : 1;
    return StatedDepth{*bits, kind == "palette" ? *bits : *bits / samples};
}

} // namespace

// The extension alone chooses the tool and is compared exactly, so `.PNG` or `.tiff` ends at the
// last return.
std::variant<StatedDepth, std::string> statedDepth(const std::string& path, const std::string& scratch) {
    const std::string extension = std::filesystem::path(path).extension().string();
    const std::string report = scratch + "/depth.txt";
    // Standard output goes to the report and, through run, error output to errors.txt, so
    // complaints do not mix with the text that is searched.
    const auto tell = [&](const std::string& command) {
        return run(command + " >" + quoted(report), scratch);
    };
    if (extension == ".png") {
        if (const std::optional<std::string> problem = tell("pngcheck -v " + quoted(path))) {
            return *problem;
        }
        return pngDepth(fileText(report));
    }
    // The command sends its own error output to the report, and what run appends falls to the
    // closing `true`. That `true` also makes the status 0, so a failing bmptopnm shows only as a
    // report without the label.
    if (extension == ".bmp") {
        // bmptopnm tells the header on its error output.
        if (const std::optional<std::string> problem =
                run("bmptopnm -verbose " + quoted(path) + " 2>" + quoted(report) + " >/dev/null; true",
                    scratch)) {
            return *problem;
        }
        if (const std::optional<int> bits = numberAfter(fileText(report), "Bits per pixel in raster: ")) {
            // Up to 8 bits a pixel is a single sample, so 4 gives 4 and 4; above that a sample is
            // taken as 8 bits, so 24 gives 24 and 8.
            return StatedDepth{*bits, std::min(*bits, 8)};
        }
        return "bmptopnm states no depth";
    }
    if (extension == ".gif") {
        // giftopnm tells the size of the global colour table, which GIF keeps a power of two.
        if (const std::optional<std::string> problem =
                run("giftopnm -verbose " + quoted(path) + " 2>" + quoted(report) + " >/dev/null; true",
                    scratch)) {
            return *problem;
        }
        if (const std::optional<int> count = numberAfter(fileText(report), "Global color count = ")) {
            // Finds the smallest width that can index the table, never less than 1: 2 colours need
            // 1 bit, 16 need 4 and 256 need 8.
            int bits = 1;
            while ((1 << bits) < *count) {
                ++bits;
            }
            return StatedDepth{bits, bits};
        }
        return "giftopnm states no global colour table";
    }
    if (extension == ".tif") {
        if (const std::optional<std::string> problem = tell("tiffinfo " + quoted(path))) {
            return *problem;
        }
        const std::string text = fileText(report);
        const std::optional<int> bits = numberAfter(text, "Bits/Sample: ");
        const std::optional<int> samples = numberAfter(text, "Samples/Pixel: ");
        if (!bits || !samples) {
            return "tiffinfo states no depth: " + text;
        }
        // Three samples of 8 bits give 24 and 8.
        return StatedDepth{*bits * *samples, *bits};
    }
    if (extension == ".ico") {
        if (const std::optional<std::string> problem = tell("icotool -l " + quoted(path))) {
            return *problem;
        }
        // Only the first match counts, so for a file with several icons this is the depth of the
        // first one listed.
        if (const std::optional<int> bits = numberAfter(fileText(report), "--bit-depth=")) {
            return StatedDepth{*bits, std::min(*bits, 8)};
        }
        return "icotool states no depth";
    }
    return "no tool tells the depth of " + extension + " files";
}

// Takes no scratch folder and writes its report beside the file, so the path must include a folder
// that can be written to.
std::string pngcheckComplaint(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::string report = folder + "/pngcheck.txt";
    // The text run gives back is dropped in favour of pngcheck's own report. The prefix keeps the
    // result from being empty when the report is, as when the program is missing.
    if (run("pngcheck -q " + quoted(path) + " >" + quoted(report), folder)) {
        return "pngcheck: " + fileText(report);
    }
    return {};
}

} // namespace glyphmason::testing
