/*
 * Chooses a picture format from a path's extension alone, without opening the file. formatFromPath
 * takes the extension from splitPath, lower-cases it and looks it up in a table. The first file
 * filter lists the same 28 extensions, so a new one belongs in both places.
 */
#include "model/PictureFormats.h"

#include <array>
#include <string_view>
#include <utility>

namespace glyphmason::model {

using imaging::ImageFormat;

namespace {

std::string asciiLower(std::string text) {
    // Only A to Z are folded: other letters never match a known extension anyway.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Keys carry the dot and must be lower case, because the lookup folds only the path's side. The
// size must match the entries: a spare slot would have an empty key, which a path without an
// extension would match.
constexpr std::array<std::pair<std::string_view, ImageFormat>, 28> extensionTable{{
    {".bmp", ImageFormat::Bmp},   {".jpg", ImageFormat::Jpeg},  {".jpeg", ImageFormat::Jpeg},
    {".gif", ImageFormat::Gif},   {".png", ImageFormat::Png},   {".ico", ImageFormat::Ico},
    {".tiff", ImageFormat::Tiff}, {".tif", ImageFormat::Tiff},  {".tga", ImageFormat::Tga},
    {".pcx", ImageFormat::Pcx},   {".wbmp", ImageFormat::Wbmp}, {".wmf", ImageFormat::Wmf},
    {".emf", ImageFormat::Wmf},   {".jp2", ImageFormat::Jp2},   {".j2k", ImageFormat::Jp2},
    {".jpc", ImageFormat::Jpc},   {".j2c", ImageFormat::Jpc},   {".pgx", ImageFormat::Pgx},
    {".ras", ImageFormat::Ras},   {".pnm", ImageFormat::Pnm},   {".pgm", ImageFormat::Pnm},
    {".ppm", ImageFormat::Pnm},   {".svg", ImageFormat::Svg},   {".svgz", ImageFormat::Svg},
    {".webp", ImageFormat::Webp}, {".mng", ImageFormat::Mng},   {".jng", ImageFormat::Jng},
    {".jbg", ImageFormat::Jbig},
}};

} // namespace

ImageFormat formatFromPath(const std::string& path) {
    const std::string extension = asciiLower(splitPath(path).extension);
    for (const auto& [known, format] : extensionTable) {
        if (extension == known) {
            return format;
        }
    }
    return ImageFormat::None;
}

// "C:\pics\open.tar.gz" splits into "C:", "\pics\", "open.tar" and ".gz". The four parts joined in
// that order give the path back.
PathParts splitPath(const std::string& path) {
    PathParts parts;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    const std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        parts.directory = rest.substr(0, slash + 1);
        rest.remove_prefix(slash + 1);
    }
    // Searched only after the directory is cut off, so the dot in "v1.2\readme" does not start an
    // extension.
    const std::size_t dot = rest.rfind('.');
    // Without a dot the count is npos and the title takes the whole rest. For ".png" the title is
    // empty.
    parts.title = rest.substr(0, dot);
    if (dot != std::string_view::npos) {
        parts.extension = rest.substr(dot);
    }
    return parts;
}

const std::vector<FileFilter>& pictureFileFilters() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for callers.
    static const std::vector<FileFilter> filters{
        {"Images Support (*.bmp;*.gif;*.jpg;...)",
         "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.mng;*.jng;*.tiff;*.tif;*.tga;*.pcx;*.wbmp;*.wmf;*.emf;*.j2k;"
         "*.jp2;*.jbg;*.jpc;*.j2c;*.pgx;*.ras;*.pnm;*.pgm;*.ppm;*.svg;*.svgz;*.webp"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

} // namespace glyphmason::model
