#pragma once

#include "support/ImageMagickReader.h"

#include <string>
#include <variant>

namespace glyphmason::testing {

// Programs and libraries the project did not write, which read back what our writers wrote. Each
// gives the picture as 8-bit red, green, blue and alpha (opaque where the reader tells no alpha).
enum class OutsideReader {
    Libpng,         // libpng's own decoder, in this process
    ImageMagick,    // ImageMagick's command line, up to the side limit of the system's policy
    GifToPnm,       // netpbm's giftopnm, its transparency through -alphaout
    BmpToPnm,       // netpbm's bmptopnm: colour only, it reads no alpha
    TgaToPpm,       // netpbm's tgatoppm, alpha through --alphaout
    TgaToPpmColour, // netpbm's tgatoppm, colour only
    PcxToPpm,       // netpbm's pcxtoppm
    RastToPnm,      // netpbm's rasttopnm
    WbmpToPbm,      // netpbm's wbmptopbm
    TiffToRgba,     // libtiff's tiff2rgba, then tifftopnm: colour premultiplied by alpha
    PamToPam,       // netpbm's own any-map reader, through pamtopam
    IcoTool,        // icoutils' icotool -x, its PNG then read by libpng
    OpenJpeg,       // OpenJPEG's opj_decompress
    OpenJpegPgx,    // OpenJPEG's PGX reader: opj_compress losslessly, then opj_decompress
    Djpeg,          // libjpeg-turbo's djpeg
};

[[nodiscard]] const char* readerName(OutsideReader reader);

// The picture, or why the reader could not give it (its own error output included). `scratch` is a
// folder of the caller's for the reader's intermediate files.
using OutsideReading = std::variant<IndependentPicture, std::string>;
[[nodiscard]] OutsideReading readOutside(OutsideReader reader, const std::string& path,
                                         const std::string& scratch);

// The depth a file states, as a tool that reads its header tells it: bits a pixel (every sample of it,
// or its palette index) and bits a sample.
struct StatedDepth {
    int bitsPerPixel = 0;
    int bitsPerSample = 0;
};

// pngcheck for PNG, bmptopnm for BMP, giftopnm for GIF (its colour table's size), tiffinfo for TIFF,
// icotool for ICO; for other formats, or when the tool cannot tell, why not.
[[nodiscard]] std::variant<StatedDepth, std::string> statedDepth(const std::string& path,
                                                                 const std::string& scratch);

// What pngcheck says against the file; empty when it finds nothing wrong.
[[nodiscard]] std::string pngcheckComplaint(const std::string& path);

} // namespace glyphmason::testing
