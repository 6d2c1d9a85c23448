// The plain libpng PNG of a picture, for bench/png_sizes: reads a PNG file and writes the same
// pixels in the same colour type, bit depth, palette and transparency with libpng's defaults (its own
// filter choice and zlib's default level), the size a program gets that only calls libpng. None of
// our code.
//   libpng_default IN.png OUT.png
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// Carries the picture from the reading half of main to the writing half: readHeader fills the
// header fields and sizes the rows, readRows fills them through pointers, and writePicture hands
// everything back to libpng. It owns copies of all it holds, because main destroys the reader
// before it creates the writer.
struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    bool hasTransparentColour = false;
    png_color_16 transparentColour{};
    std::vector<std::vector<png_byte>> rows;
};

// Each libpng call sits in its own function with its own setjmp, over objects made before it.
bool readHeader(png_structp png, png_infop info, std::FILE* file, Picture& picture) {
    // With no error handler installed, libpng reports a failure by jumping back here, where setjmp
    // then returns non-zero.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &picture.width, &picture.height, &picture.bitDepth, &picture.colourType,
                 &interlace, nullptr, nullptr);
    png_colorp palette = nullptr;
    int entries = 0;
    // The palette returned belongs to the info struct, so its entries are copied.
    if (png_get_PLTE(png, info, &palette, &entries) != 0) {
        picture.palette.assign(palette, palette + entries);
    }
    png_bytep alpha = nullptr;
    int alphaEntries = 0;
    png_color_16p colour = nullptr;
    // tRNS has two forms: a list of alphas for palette entries, which may be shorter than the
    // palette, or a single colour for grey and RGB pictures.
    if (png_get_tRNS(png, info, &alpha, &alphaEntries, &colour) != 0) {
        if (picture.colourType == PNG_COLOR_TYPE_PALETTE) {
            picture.paletteAlpha.assign(alpha, alpha + alphaEntries);
        } else {
            picture.hasTransparentColour = true;
            picture.transparentColour = *colour;
        }
    }
    // Must come before png_read_update_info, so that png_read_image merges the passes into full
    // rows.
    if (interlace != PNG_INTERLACE_NONE) {
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
    // No conversion is requested, so rows keep the file's packing: 10 pixels of 1 bit take 2
    // bytes, 10 of 16-bit RGBA take 80.
    picture.rows.assign(picture.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    return true;
}

bool readRows(png_structp png, png_infop info, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows.data());
    png_read_end(png, info);
    return true;
}

bool writePicture(png_structp png, png_infop info, std::FILE* file, Picture& picture,
                  std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    }
    // At most one form is set, since readHeader fills paletteAlpha for palette pictures alone.
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    } else if (picture.hasTransparentColour) {
        png_set_tRNS(png, info, nullptr, 0, &picture.transparentColour);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: libpng_default IN.png OUT.png\n");
        return 2;
    }
    Picture picture;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop readInfo = png_create_info_struct(reader);
    bool ok = readHeader(reader, readInfo, in, picture);
    std::vector<png_bytep> rows;
    // These pointers serve both reading and writing, so picture.rows must not be resized from here
    // on.
    for (std::vector<png_byte>& row : picture.rows) {
        rows.push_back(row.data());
    }
    // After a failed header the rows are not read, yet the cleanup below still runs.
    ok = ok && readRows(reader, readInfo, rows);
    png_destroy_read_struct(&reader, &readInfo, nullptr);
    std::fclose(in);
    if (!ok) {
        std::fprintf(stderr, "libpng_default: %s is no PNG libpng reads\n", argv[1]);
        return 1;
    }

    // Opened once the input is fully in memory and closed, so an unreadable input leaves an
    // existing output untouched.
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop writeInfo = png_create_info_struct(writer);
    ok = writePicture(writer, writeInfo, out, picture, rows);
    png_destroy_write_struct(&writer, &writeInfo);
    // fclose stands first so that it runs even after a failed write; it also reports errors in
    // flushing buffered bytes.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "libpng_default: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
