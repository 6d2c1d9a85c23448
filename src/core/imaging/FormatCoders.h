#pragma once

#include "imaging/ImageFormat.h"

namespace glyphmason::imaging {

// How ImageMagick reads and writes a format it handles for us. The coder is always named: ImageMagick
// never chooses one from the content or the file name.
struct FormatCoder {
    ImageFormat format;
    const char* readCoder;
    const char* writeCoder; // nullptr: ImageMagick does not write it for us
    bool hasFrames;         // the frame count is reported and frames can be chosen
    bool keepsAlpha;        // alpha (or, for GIF, binary transparency) survives in the file
    bool keepsPalette;      // an indexed picture is written with its palette
};

// The coder of a format ImageMagick reads; nullptr for the others (PNG, SVG and WebP are read by our
// own code, an enhanced metafile by libemf2svg and librsvg).
[[nodiscard]] const FormatCoder* coderFor(ImageFormat format);

} // namespace glyphmason::imaging
