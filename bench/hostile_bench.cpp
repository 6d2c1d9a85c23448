// The hostile inputs that once ran for minutes or took all the memory, each through the real
// glyphmason-cli, with wall time, peak memory (the child's maximum resident set, its helper processes
// included), exit status and the first line it printed on standard error: pictures, vector documents
// and metafiles (drawn in the renderer's helper), and effects. Then the cost of the helper per icon:
// the same small SVG icons decoded through the helper and by the same code in this process. A floor measured
// in the same run, `info` of one 16 x 16 PNG, shows what a run costs at all. Every child runs under a 3 GB
// address-space limit and is killed after 120 s, so a budget that does not hold shows as a failure here
// instead of taking the machine.
//   build/bench/hostile_bench [FOLDER]   (default: a new temporary folder, removed afterwards)
// The twenty-8192-squared workspace runs with --memory-mb 1024: with the default 3 GiB budget sixteen
// of its pictures would fit, which is more than this shared machine lends one benchmark.
#include "imaging/Codec.h"
#include "imaging/VectorSandbox.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace glyphmason;
namespace fs = std::filesystem;

struct Outcome {
    double seconds = 0;
    long peakKilobytes = 0;
    int status = -1;
    std::string firstError;
};

// Runs the command line in `folder`, its standard output thrown away and its standard error kept.
Outcome runCli(const std::vector<std::string>& arguments, const fs::path& folder) {
    const fs::path errors = folder / "stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        rlimit memory{3000000000ul, 3000000000ul};
        setrlimit(RLIMIT_AS, &memory);
        alarm(120);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        const int devNull = open("/dev/null", O_WRONLY);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(devNull, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string program = GLYPHMASON_CLI_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Outcome outcome;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errors);
    std::getline(err, outcome.firstError);
    return outcome;
}

void writeWorkspace(const fs::path& path, const std::vector<model::ImageItem>& items) {
    session::WorkingSet workingSet;
    for (const model::ImageItem& item : items) {
        workingSet.list.items().push_back(model::ImageItem(item));
    }
    if (workspace::saveWorkspaceTo(workingSet, path.string()) != workspace::SaveStatus::Success) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

void writePng(const fs::path& path, int width, int height) {
    imaging::Raster picture = imaging::Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, imaging::Rgb{std::uint8_t(x / 64), std::uint8_t(y / 64), 200});
        }
    }
    if (!imaging::encodeFile(picture, path.string(), imaging::ImageFormat::Png)) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

// A 40 x 30 picture turned by 45 degrees twenty times: each turn about doubles its area.
std::vector<std::string> twentyRotations(const fs::path& folder) {
    writePng(folder / "small.png", 40, 30);
    model::ImageItem item(true, "CMD_SMALL", (folder / "small.png").string(), nullptr);
    for (std::int32_t id = 1; id <= 20; ++id) {
        item.effects.push_back({model::EffectKind::Rotate, {45.0f}, id});
    }
    writeWorkspace(folder / "rotations.jex", {item});
    return {"info", "rotations.jex"};
}

// Appends the bits of `code`, lowest first, as GIF's LZW stream packs them.
class BitPacker {
public:
    void put(unsigned code, int width) {
        for (int bit = 0; bit < width; ++bit) {
            if (count_ % 8 == 0) {
                bytes.push_back(0);
            }
            bytes.back() = std::uint8_t(bytes.back() | ((code >> bit & 1u) << (count_ % 8)));
            ++count_;
        }
    }
    std::vector<std::uint8_t> bytes;

private:
    unsigned count_ = 0;
};

// 4,000 frames of 16 x 16, each a different colour of a global table. Every pixel is written as a
// literal code with a clear code often enough that codes stay 9 bits wide: a valid GIF, written in
// a blink (ImageMagick's writer takes minutes for this many frames).
std::vector<std::string> manyFrames(const fs::path& folder) {
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 16, 0, 16, 0, 0xf7, 0, 0};
    for (unsigned i = 0; i < 256; ++i) {
        gif.insert(gif.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    }
    constexpr unsigned clear = 256;
    constexpr unsigned end = 257;
    for (unsigned frame = 0; frame < 4000; ++frame) {
        // Graphic control (1/100 s), the image descriptor, then the data in sub-blocks.
        gif.insert(gif.end(), {0x21, 0xf9, 4, 0, 1, 0, 0, 0, 0x2c, 0, 0, 0, 0, 16, 0, 16, 0, 0, 8});
        BitPacker packer;
        packer.put(clear, 9);
        for (unsigned pixel = 0; pixel < 256; ++pixel) {
            if (pixel % 250 == 249) {
                packer.put(clear, 9);
            }
            packer.put(frame % 256, 9);
        }
        packer.put(end, 9);
        for (std::size_t at = 0; at < packer.bytes.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, packer.bytes.size() - at);
            gif.push_back(std::uint8_t(length));
            gif.insert(gif.end(), packer.bytes.begin() + std::ptrdiff_t(at),
                       packer.bytes.begin() + std::ptrdiff_t(at + length));
        }
        gif.push_back(0);
    }
    gif.push_back(0x3b);
    fs::create_directory(folder / "frames");
    std::ofstream(folder / "frames" / "icons.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
    return {"topng", "frames/icons.gif"};
}

// A placeable metafile of 40,000 rectangles.
std::vector<std::string> manyRectangles(const fs::path& folder) {
    std::vector<std::uint8_t> bytes;
    const auto word = [&bytes](unsigned value) {
        bytes.push_back(std::uint8_t(value & 0xff));
        bytes.push_back(std::uint8_t(value >> 8 & 0xff));
    };
    const auto doubleWord = [&word](unsigned value) {
        word(value & 0xffff);
        word(value >> 16);
    };
    constexpr unsigned rectangles = 40000;
    // The placeable header: key, handle, bounds 0,0 to 1000,1000, 1440 units an inch, and the XOR of
    // its first ten words.
    const unsigned header[10] = {0xcdd7, 0x9ac6, 0, 0, 0, 1000, 1000, 1440, 0, 0};
    unsigned checksum = 0;
    for (const unsigned value : header) {
        word(value);
        checksum ^= value;
    }
    word(checksum);
    const unsigned recordWords = rectangles * 7 + 3;
    word(1);
    word(9);
    word(0x300);
    doubleWord(9 + recordWords);
    word(0);
    doubleWord(7);
    word(0);
    for (unsigned i = 0; i < rectangles; ++i) {
        const unsigned x = i * 7 % 900;
        const unsigned y = i * 13 % 900;
        doubleWord(7);
        word(0x041b);
        word(y + 50);
        word(x + 50);
        word(y);
        word(x);
    }
    doubleWord(3);
    word(0);
    std::ofstream(folder / "rectangles.wmf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return {"info", "rectangles.wmf"};
}

// One 8192 x 8192 true-colour PNG named by twenty items.
std::vector<std::string> twentyLargePictures(const fs::path& folder) {
    writePng(folder / "large.png", 8192, 8192);
    std::vector<model::ImageItem> items;
    items.reserve(20);
    for (int i = 0; i < 20; ++i) {
        items.emplace_back(true, "CMD_LARGE" + std::to_string(i), (folder / "large.png").string(), nullptr);
    }
    writeWorkspace(folder / "large.jex", items);
    return {"info", "--memory-mb", "1024", "large.jex"};
}

// One of the small hostile documents the tests keep, copied into the folder.
std::vector<std::string> hostileDocument(const fs::path& folder, const std::string& name) {
    fs::copy_file(fs::path(GLYPHMASON_HOSTILE_FILES) / name, folder / name,
                  fs::copy_options::overwrite_existing);
    return {"info", name};
}

// An enhanced metafile of a header, `records` rectangles and the end-of-file record.
std::vector<std::string> manyRecordMetafile(const fs::path& folder, std::uint32_t records) {
    std::vector<std::uint8_t> bytes;
    const auto doubleWord = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(std::uint8_t(value >> shift & 0xff));
        }
    };
    const std::uint32_t fileBytes = 88 + 24 * records + 20;
    for (const std::uint32_t value :
         {1u,       88u,       0u,          0u, 999u, 999u, 0u, 0u,    26000u, 26000u, 0x464d4520u,
          0x10000u, fileBytes, records + 2, 1u, 0u,   0u,   0u, 1024u, 768u,   320u,   240u}) {
        doubleWord(value);
    }
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint32_t x = i * 7 % 900;
        const std::uint32_t y = i * 13 % 900;
        for (const std::uint32_t value : {43u, 24u, x, y, x + 50, y + 50}) {
            doubleWord(value);
        }
    }
    for (const std::uint32_t value : {14u, 20u, 0u, 16u, 20u}) {
        doubleWord(value);
    }
    std::ofstream(folder / "records.emf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return {"info", "records.emf"};
}

// An SVG document of `count` small rectangles.
std::vector<std::string> manyRectangleSvg(const fs::path& folder, int count) {
    std::ofstream out(folder / "rectangles.svg", std::ios::binary);
    out << "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
    for (int i = 0; i < count; ++i) {
        out << "<rect x='" << i * 7 % 990 << "' y='" << i * 13 % 990 << "' width='9' height='9'/>";
    }
    out << "</svg>";
    return {"info", "rectangles.svg"};
}

// A picture of `side` x `side` turned `count` times by `degrees`.
std::vector<std::string> manyRotations(const fs::path& folder, const std::string& name, int side, int count,
                                       float degrees) {
    writePng(folder / (name + ".png"), side, side);
    model::ImageItem item(true, "CMD_TURNED", (folder / (name + ".png")).string(), nullptr);
    for (std::int32_t id = 1; id <= count; ++id) {
        item.effects.push_back({model::EffectKind::Rotate, {degrees}, id});
    }
    writeWorkspace(folder / (name + ".jex"), {item});
    return {"info", name + ".jex"};
}

// The time per icon of `icons` small SVG documents, each read and drawn at its own size.
template <typename Decode> double secondsPerIcon(const std::vector<std::string>& icons, Decode decode) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& icon : icons) {
        if (!decode(icon)) {
            std::cerr << "an icon did not decode\n";
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           double(icons.size());
}

void printIconCost() {
    constexpr int iconCount = 300;
    std::vector<std::string> icons;
    icons.reserve(iconCount);
    for (int i = 0; i < iconCount; ++i) {
        icons.push_back(
            "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><circle cx='12' cy='12' r='" +
            std::to_string(4 + i % 8) + "' fill='#" + std::to_string(100 + i % 900) +
            "'/><path d='M4 4L20 20' stroke='black'/></svg>");
    }
    const auto bytesOf = [](const std::string& icon) {
        return reinterpret_cast<const std::uint8_t*>(icon.data());
    };
    const double here = secondsPerIcon(icons, [&](const std::string& icon) {
        return imaging::decodeVectorHere(bytesOf(icon), icon.size(), imaging::ImageFormat::Svg, 0)
            .has_value();
    });
    const double helper = secondsPerIcon(icons, [&](const std::string& icon) {
        return imaging::decodeBytes(bytesOf(icon), icon.size(), imaging::ImageFormat::Svg, 0).has_value();
    });
    std::printf("\n%-34s %12s %12s %8s\n", "300 SVG icons of 24 x 24", "in process", "in helper", "ratio");
    std::printf("%-34s %9.3f ms %9.3f ms %8.2f\n", "time per icon (read and drawn)", here * 1000,
                helper * 1000, helper / here);
}

std::vector<std::string> floorRun(const fs::path& folder) {
    writePng(folder / "floor.png", 16, 16);
    return {"info", "floor.png"};
}

void print(const char* name, std::uintmax_t inputBytes, const Outcome& outcome) {
    std::printf("%-34s %10ju %9.2f %10.1f %6d  %s\n", name, inputBytes, outcome.seconds,
                double(outcome.peakKilobytes) / 1024.0, outcome.status, outcome.firstError.c_str());
}

std::uintmax_t sizeOf(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

int main(int argc, char** argv) {
    const bool ownFolder = argc < 2;
    fs::path folder;
    if (ownFolder) {
        char name[] = "/tmp/glyphmason-hostile-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            return 1;
        }
        folder = name;
    } else {
        folder = argv[1];
        fs::create_directories(folder);
    }

    std::printf("%-34s %10s %9s %10s %6s  %s\n", "case", "input B", "seconds", "peak MiB", "status",
                "first message");
    const auto floor = floorRun(folder);
    print("floor: info of one 16 x 16 PNG", sizeOf(folder / "floor.png"), runCli(floor, folder));
    const auto rotations = twentyRotations(folder);
    print("20 rotations of 40 x 30 (info)", sizeOf(folder / "rotations.jex"), runCli(rotations, folder));
    const auto frames = manyFrames(folder);
    print("4,000-frame GIF (topng)", sizeOf(folder / "frames" / "icons.gif"), runCli(frames, folder));
    const auto metafile = manyRectangles(folder);
    print("40,000-rectangle WMF (info)", sizeOf(folder / "rectangles.wmf"), runCli(metafile, folder));
    const auto large = twentyLargePictures(folder);
    print("20 x 8192^2 workspace (info)", sizeOf(folder / "large.jex"), runCli(large, folder));
    for (const char* name :
         {"turbulence.svg", "blurs.svg", "long-text.svg", "references-text.svg", "memory.svg"}) {
        const auto document = hostileDocument(folder, name);
        print((std::string("SVG ") + name + " (info)").c_str(), sizeOf(folder / name),
              runCli(document, folder));
    }
    const auto rectangles = manyRectangleSvg(folder, 800000);
    print("800,000-rectangle SVG (info)", sizeOf(folder / "rectangles.svg"), runCli(rectangles, folder));
    const auto records = manyRecordMetafile(folder, 500000);
    print("500,000-record EMF (info)", sizeOf(folder / "records.emf"), runCli(records, folder));
    const auto quarterTurns = manyRotations(folder, "quarter-turns", 1024, 3000, 90.0f);
    print("3,000 x rotate 90 of 1024^2 (info)", sizeOf(folder / "quarter-turns.jex"),
          runCli(quarterTurns, folder));
    const auto degreeTurns = manyRotations(folder, "degree-turns", 40, 3000, 1.0f);
    print("3,000 x rotate 1 of 40 x 40 (info)", sizeOf(folder / "degree-turns.jex"),
          runCli(degreeTurns, folder));

    // The helper of this build tree, for the decodes of this process.
    setenv("GLYPHMASON_RENDERER", GLYPHMASON_RENDERER_PATH, 0);
    printIconCost();

    if (ownFolder) {
        fs::remove_all(folder);
    }
    return 0;
}
