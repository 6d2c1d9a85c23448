/*
 * Answers from one constant table which coder names and abilities belong to a format, so
 * supporting another format here means adding a row.
 */
#include "imaging/FormatCoders.h"

#include <algorithm>
#include <array>

namespace glyphmason::imaging {

namespace {

// The three flags are positional, in the order frames, alpha, palette, and swapping two still
// compiles: the PCX row's false, false, true means no frames, no alpha, palette kept.
constexpr std::array formatCoders{
    FormatCoder{ImageFormat::Bmp, "BMP", nullptr, false, false, false},
    FormatCoder{ImageFormat::Gif, "GIF", nullptr, true, true, true},
    FormatCoder{ImageFormat::Jpeg, "JPEG", "JPEG", false, false, false},
    FormatCoder{ImageFormat::Ico, "ICO", nullptr, true, true, true},
    FormatCoder{ImageFormat::Tiff, "TIFF", nullptr, true, true, true},
    FormatCoder{ImageFormat::Tga, "TGA", nullptr, false, true, true},
    FormatCoder{ImageFormat::Pcx, "PCX", "PCX", false, false, true},
    FormatCoder{ImageFormat::Wbmp, "WBMP", nullptr, false, false, false},
    FormatCoder{ImageFormat::Wmf, "WMF", nullptr, false, false, false},
    FormatCoder{ImageFormat::Jp2, "JP2", "JP2", false, true, false},
    FormatCoder{ImageFormat::Jpc, "J2K", "J2K", false, true, false},
    FormatCoder{ImageFormat::Pgx, "PGX", nullptr, false, false, false},
    FormatCoder{ImageFormat::Pnm, "PNM", "PNM", false, false, false},
    FormatCoder{ImageFormat::Ras, "SUN", "SUN", false, false, true},
    FormatCoder{ImageFormat::Mng, "MNG", nullptr, true, false, false},
    FormatCoder{ImageFormat::Jng, "JNG", nullptr, false, false, false},
    FormatCoder{ImageFormat::Jbig, "JBIG", nullptr, false, false, false},
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and callers must
// not free it.
const FormatCoder* coderFor(ImageFormat format) {
    // The first matching row wins; a second row for the same format would never be reached.
    const auto found = std::find_if(formatCoders.begin(), formatCoders.end(),
                                    [format](const FormatCoder& coder) { return coder.format == format; });
    return found == formatCoders.end() ? nullptr : &*found;
}

} // namespace glyphmason::imaging
