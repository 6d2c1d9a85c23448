// Writes the small seed corpus of every fuzz target, made by our own code:
//   fuzz_seeds FOLDER
// gives FOLDER/<target>/ for each target: pictures of every format of the table (several frames where
// the format has them), workspaces, argument lists. The test command writes it before the fuzz runs,
// and scripts/fuzz before a long run.
#include "imaging/Codec.h"
#include "imaging/OwnEncoders.h"
#include "imaging/SvgRendering.h"
#include "imaging/VectorSandbox.h"
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"

#include <Magick++.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace glyphmason;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The parent folder is made first because an output stream does not create folders. An existing
// file is truncated, so a second run replaces a seed rather than adding to it. The stream is a
// temporary, closed at the end of the statement, so the file is complete when the function
// returns.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The factors keep each channel inside a byte at the far corner: x = 7, y = 5 gives 210, 200 and
// 175, so no cast wraps.
imaging::Raster colourPicture(bool withAlpha) {
    imaging::Raster picture = imaging::Raster::create(8, 6, 24);
    // The alpha plane has to exist before the loop sets values in it, and both steps hang on the
    // same flag.
    if (withAlpha) {
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.setPixel(x, y, {std::uint8_t(x * 30), std::uint8_t(y * 40), std::uint8_t(x * y * 5)});
            if (withAlpha) {
                // Alpha runs from 0 in the left column to 224 in the right one, so the picture
                // holds fully transparent and partly transparent pixels.
                picture.setAlphaAt(x, y, std::uint8_t(x * 32));
            }
        }
    }
    return picture;
}

// Seven pixels of one byte make a row that is not a multiple of four bytes, so a format that pads
// its rows, such as BMP, has to add a byte here. The 8-pixel, 24-bit rows of colourPicture need no
// such padding.
imaging::Raster palettePicture() {
    imaging::Raster picture = imaging::Raster::create(7, 5, 8);
    std::vector<imaging::Rgb> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Red rises while green falls, so no two entries are equal: entry 200 is (200, 55, 100). A
        // mixed-up index therefore shows as another colour.
        palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
    }
    picture.setPalette(palette);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Counts the pixels row by row and wraps at 9, so entries 0 to 8 are used and the rest
            // of the palette is not. Pixel (5, 1) is number 12 and gets index 3.
            picture.setIndex(x, y, std::uint8_t((x + y * 7) % 9));
        }
    }
    // Index 3 does occur in the picture, first at (3, 0), so the transparency applies to real
    // pixels.
    picture.setTransparentIndex(3);
    return picture;
}

// The pictures of one format as our encoders write them; for a format they do not write, one picture
// written by ImageMagick's coder of that name (when given).
void writePictures(const fs::path& folder, imaging::ImageFormat format, const char* extension,
                   const char* magickCoder = nullptr) {
    const imaging::Raster pictures[] = {colourPicture(false), colourPicture(true), palettePicture()};
    int n = 0;
    // The folder must exist even if no encoder succeeds, because fs::is_empty throws for a path
    // that is not there.
    fs::create_directories(folder);
    for (const imaging::Raster& picture : pictures) {
        // The number goes up whether or not the encoding works, so a picture that is refused
        // leaves a gap in the names and the others keep theirs.
        const fs::path path = folder / ("picture" + std::to_string(n++) + extension);
        if (!imaging::encodeFile(picture, path.string(), format)) {
            // Clears away whatever a failed encoding may have left. A partial file would be taken
            // for a seed and would also make the folder look filled to the test below. Removing a
            // file that does not exist is no error.
            fs::remove(path);
        }
    }
    // This looks at the folder, not at the results of the loop, so files left by an earlier run
    // also suppress the fallback.
    if (magickCoder != nullptr && fs::is_empty(folder)) {
        Magick::Image image(Magick::Geometry(8, 6), Magick::ColorRGB(0.2, 0.6, 0.9));
        // The prefix before the colon selects the coder, whatever the extension is. Magick++
        // reports a coder's error by throwing, and nothing here catches it, so the program would
        // end.
        image.write(std::string(magickCoder) + ":" +
                    (folder / ("picture" + std::string(extension))).string());
    }
}

// Several frames in one file, for the formats that hold them.
void writeFrames(const fs::path& folder, const char* coder, const char* extension) {
    std::vector<Magick::Image> frames;
    for (int i = 0; i < 3; ++i) {
        // The frames differ in size (6, 7 and 8 pixels wide) as well as colour, so a reader cannot
        // take the first frame's size for the others. The division is by 2.0 because an integer
        // division would give the first two frames the same colour.
        Magick::Image frame(Magick::Geometry(6 + std::size_t(i), 5),
                            Magick::ColorRGB(i / 2.0, 0.5, 1 - i / 2.0));
        frame.magick(coder);
        frames.push_back(frame);
    }
    fs::create_directories(folder);
    Magick::writeImages(frames.begin(), frames.end(),
                        std::string(coder) + ":" + (folder / ("frames" + std::string(extension))).string());
}

// A placeable metafile with a pen, a brush and a few shapes.
Bytes metafile() {
    Bytes bytes;
    // Writes the low byte first, the byte order of metafiles, whatever the machine's own order is.
    // Bits above the low sixteen are dropped.
    const auto word = [&bytes](unsigned value) {
        bytes.push_back(std::uint8_t(value & 0xff));
        bytes.push_back(std::uint8_t(value >> 8 & 0xff));
    };
    const auto doubleWord = [&word](unsigned value) {
        word(value & 0xffff);
        word(value >> 16);
    };
    // The first two words are the placeable key. After a zero handle come left, top, right and
    // bottom (0, 0, 100, 80), then the units per inch and two reserved words.
    const unsigned header[10] = {0xcdd7, 0x9ac6, 0, 0, 0, 100, 80, 1440, 0, 0};
    unsigned checksum = 0;
    for (const unsigned value : header) {
        word(value);
        // The checksum is the exclusive or of the ten words before it, here 0x5285. It is worked
        // out from the array, so a changed header value stays consistent.
        checksum ^= value;
    }
    word(checksum);
    // CreateBrushIndirect (solid red), SelectObject 0, Rectangle, Ellipse, end of file.
    const std::vector<std::vector<unsigned>> records = {
        {0x02fc, 0, 0x00ff, 0x0000, 0}, {0x012d, 0}, {0x041b, 60, 70, 10, 10}, {0x0418, 75, 95, 20, 30}};
    // Sizes in this format count 16-bit words. The start value 3 is the end record, which is not
    // in the list. Each listed record adds two words for its size field plus its own entries: 7 +
    // 4 + 7 + 7, which gives 28 in all.
    unsigned recordWords = 3;
    for (const auto& record : records) {
        recordWords += 3 + unsigned(record.size()) - 1;
    }
    // The standard header follows, nine words long as its second field says. Its file size leaves
    // out the placeable part before it: 9 + 28 = 37 words.
    word(1);
    word(9);
    word(0x300);
    doubleWord(9 + recordWords);
    word(1);
    doubleWord(8);
    word(0);
    for (const auto& record : records) {
        // The same sum as in the total above; the two must change together. The brush has five
        // entries, function number included, so its size is 3 + 5 - 1 = 7 words. Rectangle and
        // Ellipse store their edges in reverse: bottom, right, top, left.
        doubleWord(3 + unsigned(record.size()) - 1);
        for (const unsigned value : record) {
            word(value);
        }
    }
    doubleWord(3);
    word(0);
    return bytes;
}

// An enhanced metafile of a header and the end record only.
Bytes enhancedMetafile() {
    Bytes bytes;
    const auto doubleWord = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(std::uint8_t(value >> shift & 0xff));
        }
    };
    // EMR_HEADER: type, size, bounds, frame (0.01 mm), " EMF", version, file size, records, handles,
    // reserved, description, palette, device pixels, device millimetres.
    for (const std::uint32_t value : {1u,       88u,  0u, 0u, 99u, 79u, 0u, 0u,    2600u, 2100u, 0x464d4520u,
                                      0x10000u, 108u, 2u, 1u, 0u,  0u,  0u, 1024u, 768u,  320u,  240u}) {
        // The 22 values fill the 88 bytes that the second one announces. The file size of 108 is
        // those 88 plus the 20 of the end record, and the record count of 2 includes the header,
        // so adding a record means changing both.
        doubleWord(value);
    }
    // EMR_EOF: type, size, palette entries, palette offset, size again.
    for (const std::uint32_t value : {14u, 20u, 0u, 16u, 20u}) {
        // The size comes again as the last value because the end record closes with it, which lets
        // a reader find the record from the end of the file.
        doubleWord(value);
    }
    return bytes;
}

// An enhanced metafile that draws: a pen, a brush, a rectangle, a polygon and a line of text.
Bytes drawingMetafile() {
    // The records are built before the header, since the header states the size of the whole file.
    Bytes records;
    // Callers give the fields only; type and size are put in front. The size counts those 8 bytes
    // too, so the pen with five fields is 28 bytes long. The cast gives both values one type,
    // which the braced list in the loop needs.
    const auto record = [&records](std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
        for (const std::uint32_t value : {type, std::uint32_t(8 + 4 * fields.size())}) {
            for (int shift = 0; shift < 32; shift += 8) {
                records.push_back(std::uint8_t(value >> shift & 0xff));
            }
        }
        // The low byte goes out first, so one field can carry two 16-bit values, low half first:
        // 0x000f0000 is the point x = 0, y = 15, and 0x006d0047 is "G" followed by "m".
        for (const std::uint32_t value : fields) {
            for (int shift = 0; shift < 32; shift += 8) {
                records.push_back(std::uint8_t(value >> shift & 0xff));
            }
        }
    };
    // The first field of a create record is the handle that later select records name: 1 for the
    // pen, 2 for the brush. Each is selected before the shapes are drawn. Colours hold red in the
    // lowest byte and blue in the third.
    record(38, {1, 0, 1, 0, 0x00ff0000}); // EMR_CREATEPEN: solid, width 1, blue
    record(37, {1});                      // EMR_SELECTOBJECT
    record(39, {2, 0, 0x000000ff, 0});    // EMR_CREATEBRUSHINDIRECT: solid red
    record(37, {2});
    record(43, {1, 1, 10, 8}); // EMR_RECTANGLE
    // EMR_POLYGON16: bounds, three points of two 16-bit coordinates each.
    record(86, {0, 0, 15, 15, 3, 0x00000008, 0x000f000f, 0x000f0000});
    // EMR_EXTTEXTOUTW: bounds, graphics mode, scales, reference point, 2 characters at offset 76, no
    // options, no rectangle, no spacing, "Gm".
    record(84, {0, 0, 15, 15, 1, 0, 0, 2, 12, 2, 76, 0, 0, 0, 0, 0, 0, 0x006d0047});
    record(14, {0, 16, 20}); // EMR_EOF
    Bytes bytes;
    // Used both as the header's own size field and in the file size. The records add up to 240
    // bytes, so the file has 328. The header also gives 9 records, itself included, and 3 handles,
    // since handle 0 is reserved. Those two numbers are written by hand and must follow any change
    // to the records above.
    const std::uint32_t headerBytes = 88;
    for (const std::uint32_t value : {1u,
                                      headerBytes,
                                      0u,
                                      0u,
                                      15u,
                                      15u,
                                      0u,
                                      0u,
                                      400u,
                                      400u,
                                      0x464d4520u,
                                      0x10000u,
                                      std::uint32_t(headerBytes + records.size()),
                                      9u,
                                      3u,
                                      0u,
                                      0u,
                                      0u,
                                      1024u,
                                      768u,
                                      320u,
                                      240u}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(std::uint8_t(value >> shift & 0xff));
        }
    }
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

// Copies the characters without a terminating zero, so the seed ends with the last character of
// the text.
Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Documents that reach librsvg's text layout, its filters and libxml2's entities.
void writeSvgSeeds(const fs::path& folder) {
    writeBytes(
        folder / "text.svg",
        textBytes("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='8'><text x='0' y='7' "
                  "font-size='7' textLength='24'>Glyph<tspan dy='-1' fill='red'>mason</tspan></text></svg>"));
    // The three filter steps form a chain: noise, its blur, then a composite that keeps the
    // blurred noise where the rectangle is.
    writeBytes(folder / "filters.svg",
               textBytes("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><filter id='f'>"
                         "<feTurbulence baseFrequency='0.2' numOctaves='2' result='t'/><feGaussianBlur "
                         "in='t' stdDeviation='1'/><feComposite in2='SourceGraphic' operator='in'/></filter>"
                         "<rect width='16' height='16' filter='url(#f)'/></svg>"));
    // Entity b holds a three times, so each use of b expands to "ababab" and the text becomes
    // twelve characters. The use element refers to a rectangle that is defined after it, which
    // makes a forward reference.
    writeBytes(
        folder / "entities.svg",
        textBytes("<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'ab'><!ENTITY b '&a;&a;&a;'>]>"
                  "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8'><text y='6' "
                  "font-size='6'>&b;&b;</text><use href='#r'/><rect id='r' width='2' height='2'/></svg>"));
}

// What the program sends the helper: the documents of the seeds above and drawings of them.
void writeVectorRequests(const fs::path& folder) {
    const Bytes shapes = textBytes("<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'><rect "
                                   "width='6' height='4' fill='#c04080'/></svg>");
    writeBytes(folder / "document.req",
               imaging::documentRequest(shapes.data(), shapes.size(), imaging::ImageFormat::Svg));
    // From here on this name hides the function metafile(): the bytes are those of the enhanced
    // drawing. They still go out as Wmf, the format that main's seed folder also uses for both
    // kinds of metafile.
    const Bytes metafile = drawingMetafile();
    writeBytes(folder / "metafile.req",
               imaging::documentRequest(metafile.data(), metafile.size(), imaging::ImageFormat::Wmf));
    // The numbers 12 and 8 repeat the width and height written in the document. The request asks
    // for 24 by 16, twice the size with the same proportions.
    const imaging::SvgDocument document{shapes, 12, 8};
    writeBytes(folder / "render.req", imaging::renderRequest(document, 24, 16));
}

Bytes workspaceOf(const session::WorkingSet& workingSet) {
    workspace::BitStream stream;
    // The writer's result is dropped on purpose, so the seed is whatever the stream holds when the
    // writer returns.
    static_cast<void>(workspace::writeWorkspace(stream, workingSet));
    return stream.bytes();
}

void writeWorkspaces(const fs::path& folder) {
    session::WorkingSet empty;
    writeBytes(folder / "empty.jex", workspaceOf(empty));
    session::WorkingSet full;
    model::ImageItem item(true, "CMD_OPEN", "open.png", nullptr);
    item.description = "16 X 16, 24BPP";
    item.frame = 1;
    // The types are spelled out because the values of an effect are not all of one type: whole
    // numbers, floats and single bytes occur, and Colorize mixes bytes with a float.
    item.effects = {{model::EffectKind::UsedFrame, {std::int32_t{1}}, 1},
                    {model::EffectKind::Rotate, {45.0f}, 2},
                    {model::EffectKind::ShiftRgb, {std::int32_t{1}, std::int32_t{-2}, std::int32_t{3}}, 3},
                    {model::EffectKind::Colorize, {std::uint8_t{10}, std::uint8_t{20}, 0.5f}, 4}};
    // A copy is stored because the effects of the local item are still read below for the
    // histories.
    full.list.items().push_back(model::ImageItem(item));
    full.list.items().push_back(model::ImageItem(false, "CMD_SAVE", "save.gif", nullptr));
    // The histories reuse the item's own effects: Rotate and ShiftRgb to undo, Colorize to redo.
    // Both lists are filled, so the seed has entries in each.
    full.histories.undo = {item.effects[1], item.effects[2]};
    full.histories.redo = {item.effects[3]};
    writeBytes(folder / "items-and-histories.jex", workspaceOf(full));
}

void writeArguments(const fs::path& folder) {
    // The lists mix the ways an option can be written: a value as the next argument (--cx 16), a
    // value after an equals sign (--cy=16), a short option, and a name starting with a dash after
    // the -- marker.
    const std::vector<std::vector<std::string>> lists = {
        {"export", "set.jex", "-o", "strip.png", "--cx", "16", "--cy=16", "--bpp", "8", "--cells"},
        {"export", "a.png", "b.gif", "-o", "s.bmp", "--background", "#FF00FF", "--interpolation", "lanczos",
         "--opaque", "--no-auto-resize", "--no-auto-center"},
        {"import", "tools.bmp", "--key", "00FF00", "-w", "set.jex"},
        {"topng", "--decode-seconds", "9", "--", "-odd.gif"},
        {"info", "--json", "--memory-mb=4096", "--picture-pixels", "100000000", "set.jex"},
        {"new", "set.jex", "a.png"},
        {"--help"},
    };
    int n = 0;
    for (const auto& list : lists) {
        Bytes bytes;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                // The zero goes between arguments, not after the last, since the fuzz target
                // starts a new argument at each zero and a trailing one would add an empty
                // argument. The list new, set.jex, a.png becomes 17 bytes with two zeros.
                bytes.push_back(0);
            }
            bytes.insert(bytes.end(), list[i].begin(), list[i].end());
        }
        writeBytes(folder / ("arguments" + std::to_string(n++)), bytes);
    }
}

void writeBmpDescriptions(const fs::path& folder) {
    // Layout, width, height, shape (depth in the low two bits, alpha, transparency), then palette and
    // pixels.
    for (unsigned shape = 0; shape < 16; shape += 3) {
        // Steps of 3 still reach all four depths, because 3 and 4 share no factor. Shape 6, for
        // example, gives 8 bits with alpha and no transparency; its size bytes 9 and 3 are read as
        // 10 by 4, since the reader adds 1 to each.
        Bytes bytes{std::uint8_t(shape % 3), std::uint8_t(3 + shape), std::uint8_t(2 + shape % 5),
                    std::uint8_t(shape)};
        for (unsigned i = 0; i < 200; ++i) {
            // The cast wraps at 256, and as 37 is odd no value repeats within the 200 bytes. A
            // picture that needs more gets zeros from the reader: the palette of shape 6 alone
            // takes 768 bytes.
            bytes.push_back(std::uint8_t(i * 37 + shape));
        }
        writeBytes(folder / ("picture" + std::to_string(shape)), bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Magick++ has to be initialised before its first use, so this precedes all the writers.
    Magick::InitializeMagick(nullptr);
    const fs::path root = argv[1];
    // One row per decoder target. The target name becomes the folder name, and a null framesCoder
    // means that no file with several frames is written.
    struct FormatSeeds {
        const char* target;
        imaging::ImageFormat format;
        const char* extension;
        const char* framesCoder;
    };
    const FormatSeeds formats[] = {
        {"decode_bmp_fuzz", imaging::ImageFormat::Bmp, ".bmp", nullptr},
        {"decode_gif_fuzz", imaging::ImageFormat::Gif, ".gif", "GIF"},
        {"decode_jpeg_fuzz", imaging::ImageFormat::Jpeg, ".jpg", nullptr},
        {"decode_png_fuzz", imaging::ImageFormat::Png, ".png", nullptr},
        {"decode_ico_fuzz", imaging::ImageFormat::Ico, ".ico", "ICO"},
        {"decode_tiff_fuzz", imaging::ImageFormat::Tiff, ".tif", "TIFF"},
        {"decode_tga_fuzz", imaging::ImageFormat::Tga, ".tga", nullptr},
        {"decode_pcx_fuzz", imaging::ImageFormat::Pcx, ".pcx", nullptr},
        {"decode_wbmp_fuzz", imaging::ImageFormat::Wbmp, ".wbmp", nullptr},
        {"decode_wmf_fuzz", imaging::ImageFormat::Wmf, ".wmf", nullptr},
        {"decode_jp2_fuzz", imaging::ImageFormat::Jp2, ".jp2", nullptr},
        {"decode_jpc_fuzz", imaging::ImageFormat::Jpc, ".jpc", nullptr},
        {"decode_pgx_fuzz", imaging::ImageFormat::Pgx, ".pgx", nullptr},
        {"decode_pnm_fuzz", imaging::ImageFormat::Pnm, ".ppm", nullptr},
        {"decode_ras_fuzz", imaging::ImageFormat::Ras, ".ras", nullptr},
    };
    for (const FormatSeeds& seeds : formats) {
        const fs::path folder = root / seeds.target;
        writePictures(folder, seeds.format, seeds.extension);
        if (seeds.framesCoder != nullptr) {
            // Goes to the same folder as the single pictures; the names start with "frames" there,
            // so neither overwrites the other.
            writeFrames(folder, seeds.framesCoder, seeds.extension);
        }
    }
    writeBytes(root / "decode_wmf_fuzz" / "shapes.wmf", metafile());
    writeBytes(root / "decode_wmf_fuzz" / "empty.emf", enhancedMetafile());
    writeBytes(root / "decode_wmf_fuzz" / "drawing.emf", drawingMetafile());
    writeSvgSeeds(root / "decode_svg_fuzz");
    writeVectorRequests(root / "vector_request_fuzz");
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'>"
                            "<rect x='1' y='1' width='6' height='4' fill='#c04080' stroke='blue'/>"
                            "<circle cx='9' cy='5' r='2' fill-opacity='0.5'/></svg>";
    writeBytes(root / "decode_svg_fuzz" / "shapes.svg", Bytes(svg.begin(), svg.end()));
    // These calls name a coder as well, so a folder that our encoders leave empty gets a picture
    // from ImageMagick. The rows of the table above pass none.
    writePictures(root / "decode_webp_fuzz", imaging::ImageFormat::Webp, ".webp", "WEBP");
    writePictures(root / "decode_mng_fuzz", imaging::ImageFormat::Mng, ".mng", "MNG");
    writePictures(root / "decode_jng_fuzz", imaging::ImageFormat::Jng, ".jng", "JNG");
    writePictures(root / "decode_jbig_fuzz", imaging::ImageFormat::Jbig, ".jbg", "JBIG");
    writePictures(root / "png_codec_fuzz", imaging::ImageFormat::Png, ".png");
    writeBmpDescriptions(root / "bmp_codec_fuzz");
    writeWorkspaces(root / "workspace_reader_fuzz");
    writeArguments(root / "command_line_fuzz");

    // Every target needs at least one seed.
    bool complete = true;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (fs::is_empty(entry.path())) {
            // The loop goes on after a miss, so one run names all the empty folders. The replay
            // driver gives up on a folder without files, and the exit status 1 shows the gap
            // before that.
            std::fprintf(stderr, "%s: no seed for %s\n", argv[0], entry.path().filename().c_str());
            complete = false;
        }
    }
    return complete ? 0 : 1;
}
