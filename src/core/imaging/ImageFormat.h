#pragma once

namespace glyphmason::imaging {

// The picture formats the codecs know. The numbers are handed around but never stored in a file.
// Wmf stands for both kinds of metafile; its decoder tells an enhanced metafile by its header.
enum class ImageFormat : int {
    None = 0,
    Bmp = 1,
    Gif = 2,
    Jpeg = 3,
    Png = 4,
    Ico = 5,
    Tiff = 6,
    Tga = 7,
    Pcx = 8,
    Wbmp = 9,
    Wmf = 10,
    Jp2 = 11,
    Jpc = 12,
    Pgx = 13,
    Pnm = 14,
    Ras = 15,
    Svg = 16,
    Webp = 17,
    Mng = 18,
    Jng = 19,
    Jbig = 20,
};

} // namespace glyphmason::imaging
