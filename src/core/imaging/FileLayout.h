#pragma once

namespace glyphmason::imaging {

// How a picture is laid out in its file.
enum class FileLayout {
    // As the picture is: an indexed one with its palette unless it shows transparency, which the file
    // then keeps as alpha where the format has it.
    Picture,
    // An exported strip: an indexed picture keeps its depth and palette, its transparent entry as the
    // format's transparent index (elsewhere the entry's colour is the key); a true-colour one takes
    // the smallest file that decodes to the same pixels (a PNG palette where its colours fit).
    Strip,
    // A 32-bit strip: colour with an alpha channel, also where every pixel is opaque.
    StripWithAlpha,
};

} // namespace glyphmason::imaging
