// How faithful the palette of a GIF strip of more than 256 colours is, and what it costs: our
// quantiser (which writes every GIF strip) side by side with ImageMagick's on the same strips, dithered
// (as ImageMagick wrote our GIF strips below its side limit before) and undithered. The
// strips are composed by the core's export from the real icon themes (Tango, Adwaita, Papirus and
// Breeze, installed from Debian packages) at the report's 256 x 16 cells and at 48 x 48, plus a strip
// of noise, the worst case; all below the limit, so that ImageMagick can take them. The figures are
// the mean absolute error per channel (0 to 255) over the pixels the GIF shows opaque, and the time of
// the palette and the write.
//   build/bench/gif_palette_bench [ICONS_ROOT]     (default /usr/share/icons)
#include "exporting/StripComposer.h"
#include "imaging/Codec.h"
#include "imaging/FileColours.h"
#include "imaging/FormatCoders.h"
#include "imaging/GifEncoder.h"
#include "imaging/GifPalette.h"
#include "imaging/MagickCodec.h"
#include "imaging/Raster.h"
#include "session/WorkingSet.h"

#include <Magick++.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace glyphmason;

class SilentDialogs : public session::UserDialogs {
public:
    session::MessageAnswer showMessage(const std::string&, const std::string&, session::MessageIcon,
                                       session::MessageButtons buttons) override {
        return buttons == session::MessageButtons::Ok ? session::MessageAnswer::Ok
                                                      : session::MessageAnswer::No;
    }
    std::optional<std::string> chooseSaveFile(const session::FileChooser&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const session::FileChooser&) override { return {}; }
    std::optional<imaging::Rgb> chooseColour(imaging::Rgb) override { return std::nullopt; }
    void beepAndFocus(int) override { std::abort(); }
    void setWaitCursor(bool) override {}
    void openWithDefaultApplication(const std::string&) override {}
    void fileNotWritten(const std::string&, const std::string&) override {}
};

// The command line's defaults (transparent background E1DED4, bicubic) with the cell size asked.
class CellOptions : public session::OptionControls {
public:
    explicit CellOptions(unsigned side) : width_(side), height_(side) {}
    CellOptions(unsigned width, unsigned height) : width_(width), height_(height) {}
    int checkState(int) override { return 1; }
    std::optional<unsigned> unsignedNumber(int control) override {
        return control == session::cellWidthBox ? width_ : control == session::cellHeightBox ? height_ : 24u;
    }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return 3; }

private:
    unsigned width_;
    unsigned height_;
};

// A folder of its own, removed at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-gif-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The first `count` pictures of the folder that are not symbolic (its subfolders included), in the order of
// their paths.
std::vector<std::string> iconsOf(const std::filesystem::path& folder, const std::string& extension,
                                 std::size_t count) {
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Symbolic icons are of one colour: nothing for a palette to do.
        if (it->is_regular_file() && it->path().extension() == extension &&
            it->path().filename().string().find("symbolic") == std::string::npos) {
            found.push_back(it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    found.resize(std::min(found.size(), count));
    return found;
}

// The strip the export composes of the pictures, as a lossless PNG gives it back.
std::optional<imaging::Raster> composedStrip(const std::vector<std::string>& pictures, CellOptions options,
                                             const Folder& folder) {
    session::WorkingSet workingSet;
    for (const std::string& picture : pictures) {
        if (!workingSet.list.addFile(picture)) {
            return std::nullopt;
        }
    }
    SilentDialogs dialogs;
    const std::string target = folder.file("strip.png");
    exporting::composeStrip(workingSet, options, dialogs, target, false);
    return imaging::decodeFile(target, imaging::ImageFormat::Png);
}

// Mean absolute error per channel over the pixels the written picture shows opaque.
double meanError(const imaging::Raster& original, const imaging::Raster& written) {
    const std::vector<std::uint8_t> alpha = imaging::fileAlpha(written);
    double sum = 0;
    double samples = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            if (alpha[std::size_t(y) * std::size_t(original.width()) + std::size_t(x)] < 128) {
                continue;
            }
            const imaging::Rgb a = original.pixel(x, y);
            const imaging::Rgb b = written.pixel(x, y);
            sum += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
            samples += 3;
        }
    }
    return samples > 0 ? sum / samples : 0;
}

std::size_t distinctColours(const imaging::Raster& picture) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const imaging::Rgb c = picture.pixel(x, y);
            seen.insert(std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue);
        }
    }
    return seen.size();
}

struct Outcome {
    double error = -1;
    double milliseconds = 0;
};

// Writes the GIF's bytes with `write`, times it, and reads it back with our decoder.
Outcome measure(const imaging::Raster& strip,
                const std::function<std::optional<std::vector<std::uint8_t>>()>& write) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::vector<std::uint8_t>> bytes = write();
    const auto stop = std::chrono::steady_clock::now();
    if (!bytes) {
        return {};
    }
    const std::optional<imaging::Raster> back =
        imaging::decodeBytes(bytes->data(), bytes->size(), imaging::ImageFormat::Gif);
    if (!back) {
        return {};
    }
    return {meanError(strip, *back), std::chrono::duration<double, std::milli>(stop - start).count()};
}

// ImageMagick's quantiser without dithering, on the strip with its alpha as GIF holds it.
std::optional<std::vector<std::uint8_t>> magickUndithered(const imaging::Raster& strip) {
    const std::vector<std::uint8_t> alpha = imaging::fileAlpha(strip);
    const bool transparent = std::any_of(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a < 128; });
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        const imaging::Rgb c =
            strip.pixel(int(i % std::size_t(strip.width())), int(i / std::size_t(strip.width())));
        rgba[i * 4] = c.red;
        rgba[i * 4 + 1] = c.green;
        rgba[i * 4 + 2] = c.blue;
        // GIF shows a pixel transparent or opaque, below or above half alpha.
        rgba[i * 4 + 3] = alpha[i] < 128 ? 0 : 255;
    }
    Magick::Image image(std::size_t(strip.width()), std::size_t(strip.height()), "RGBA", Magick::CharPixel,
                        rgba.data());
    image.quantizeDither(false);
    image.quantizeColors(transparent ? 255 : 256);
    image.quantize();
    image.magick("GIF");
    Magick::Blob blob;
    image.write(&blob);
    const auto* data = static_cast<const std::uint8_t*>(blob.data());
    return std::vector<std::uint8_t>(data, data + blob.length());
}

void report(const std::string& name, const imaging::Raster& strip) {
    const Outcome ours = measure(strip, [&] { return imaging::encodeGif(strip); });
    const Outcome magick = measure(strip, [&] {
        return imaging::encodeWithMagick(
            strip, imaging::FormatCoder{imaging::ImageFormat::Gif, "GIF", "GIF", true, true, true},
            imaging::FileLayout::Strip);
    });
    const Outcome plain = measure(strip, [&] { return magickUndithered(strip); });
    std::printf("%-28s %6d x %-4d %8zu   %6.3f %8.1f   %6.3f %8.1f   %6.3f %8.1f   %5.2f\n", name.c_str(),
                strip.width(), strip.height(), distinctColours(strip), ours.error, ours.milliseconds,
                magick.error, magick.milliseconds, plain.error, plain.milliseconds,
                magick.error > 0 ? ours.error / magick.error : 0);
}

imaging::Raster noiseStrip(int width, int height) {
    imaging::Raster strip = imaging::Raster::create(width, height, 24);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : strip.pixels()) {
        seed = seed * 1664525u + 1013904223u;
        byte = std::uint8_t(seed >> 24);
    }
    return strip;
}

} // namespace

int main(int argc, char** argv) {
    Magick::InitializeMagick(nullptr);
    const std::filesystem::path root = argc > 1 ? argv[1] : "/usr/share/icons";
    struct Theme {
        const char* name;
        const char* smallIcons; // for the report's strip
        const char* icons;      // for the strip at 48
        const char* extension;
    };
    const Theme themes[] = {{"Tango", "Tango/16x16", "Tango/32x32", ".png"},
                            {"Adwaita", "Adwaita/48x48/legacy", "Adwaita/48x48/legacy", ".png"},
                            {"Papirus", "Papirus/16x16/apps", "Papirus/48x48/apps", ".svg"},
                            {"Breeze", "breeze/apps/48", "breeze/apps/48", ".svg"}};
    std::printf(
        "mean absolute error per channel (0-255) over opaque pixels, and milliseconds of the write\n");
    std::printf("%-28s %-13s %8s   %-15s   %-15s   %-15s   %s\n", "strip", "size", "colours", "ours",
                "ImageMagick", "IM undithered", "ours/IM");
    Folder folder;
    for (const Theme& theme : themes) {
        // The report's strip: 62 icons stretched to 256 x 16, the most ImageMagick takes.
        const std::vector<std::string> small = iconsOf(root / theme.smallIcons, theme.extension, 62);
        if (small.size() < 62) {
            std::printf("%-28s not installed\n", theme.name);
            continue;
        }
        if (const std::optional<imaging::Raster> strip = composedStrip(small, CellOptions(256, 16), folder)) {
            report(std::string(theme.name) + " 62 at 256x16", *strip);
        }
        // 300 icons at 48 x 48: 14,400 pixels wide.
        const std::vector<std::string> many = iconsOf(root / theme.icons, theme.extension, 300);
        if (const std::optional<imaging::Raster> strip = composedStrip(many, CellOptions(48), folder)) {
            report(std::string(theme.name) + " " + std::to_string(many.size()) + " at 48", *strip);
        }
    }
    report("noise", noiseStrip(15000, 16));
    // Past the limit only ours writes: the widest GIF of 256 pixel cells, of noise.
    const imaging::Raster widest = noiseStrip(65535, 256);
    const Outcome ours = measure(widest, [&] { return imaging::encodeGif(widest); });
    std::printf("%-28s %6d x %-4d %8s   %6.3f %8.1f\n", "noise, widest GIF", widest.width(), widest.height(),
                "-", ours.error, ours.milliseconds);
    return 0;
}
