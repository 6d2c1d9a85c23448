#include "imaging/PngStripWriter.h"

#include "imaging/BlockDeflate.h"
#include "parallel/OrderedPipeline.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace glyphmason::imaging {

namespace {

// Blocks small enough to spread a toolbar's strip over every processor, large enough that the
// flush ending each costs next to nothing.
constexpr std::size_t blockSize = std::size_t(128) * 1024;
// Both forms of a stretch are held at once, so a strip of any length costs a bounded amount of memory
// beyond its own pixels and its file: a stretch is as many whole lines as fit in this, or one line.
constexpr std::size_t stretchSize = 64 * blockSize;
constexpr std::size_t idatSize = std::size_t(1) << 20;
// One form is clearly the smaller when the other takes more than 1/32 more bytes.
constexpr std::size_t clearMargin = 32;

enum class Filter : std::uint8_t { None, Sub, Up, Average, Paeth };
constexpr std::array<Filter, 5> allFilters{Filter::None, Filter::Sub, Filter::Up, Filter::Average,
                                           Filter::Paeth};

// How the rows of the file are laid out.
struct RowShape {
    std::size_t width;
    std::size_t samples; // per pixel
    int bitDepth;
    std::size_t rowBytes; // packed, without the filter byte
    std::size_t unit;     // the distance of the byte to the left, for the filters
    [[nodiscard]] std::size_t lineBytes() const { return rowBytes + 1; }
};

RowShape rowShape(const PngStripFormat& format) {
    RowShape shape{};
    shape.width = format.width;
    shape.samples = format.colourType == 6 ? 4 : format.colourType == 2 ? 3 : 1;
    shape.bitDepth = format.bitDepth;
    shape.rowBytes = (shape.width * shape.samples * std::size_t(format.bitDepth) + 7) / 8;
    shape.unit = std::max<std::size_t>(1, shape.samples * std::size_t(format.bitDepth) / 8);
    return shape;
}

// Row y as stored in the file before filtering: samples of depths below 8 packed into bytes, leftmost
// in the high bits.
void packedRow(const PngStripRow& row, const RowShape& shape, std::uint32_t y,
               std::vector<std::uint8_t>& samples, std::uint8_t* out) {
    if (shape.bitDepth == 8) {
        row(y, out);
        return;
    }
    row(y, samples.data());
    std::memset(out, 0, shape.rowBytes);
    const auto depth = unsigned(shape.bitDepth);
    const unsigned perByte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    for (std::size_t x = 0; x < shape.width; ++x) {
        const unsigned shift = 8 - depth * (unsigned(x % perByte) + 1);
        out[x / perByte] = std::uint8_t(out[x / perByte] | ((samples[x] & mask) << shift));
    }
}

std::uint8_t paethPredictor(int left, int above, int aboveLeft) {
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) {
        return std::uint8_t(left);
    }
    return std::uint8_t(toAbove <= toAboveLeft ? above : aboveLeft);
}

// The row's bytes through the filter; the bytes of the first pixel have no left neighbour (zero).
void applyFilter(Filter filter, const std::uint8_t* row, const std::uint8_t* above, const RowShape& shape,
                 std::uint8_t* out) {
    const std::size_t length = shape.rowBytes;
    const std::size_t unit = std::min(shape.unit, length);
    switch (filter) {
    case Filter::None:
        std::memcpy(out, row, length);
        return;
    case Filter::Sub:
        std::memcpy(out, row, unit);
        for (std::size_t i = unit; i < length; ++i) {
            out[i] = std::uint8_t(row[i] - row[i - unit]);
        }
        return;
    case Filter::Up:
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = std::uint8_t(row[i] - above[i]);
        }
        return;
    case Filter::Average:
        for (std::size_t i = 0; i < unit; ++i) {
            out[i] = std::uint8_t(row[i] - (above[i] >> 1));
        }
        for (std::size_t i = unit; i < length; ++i) {
            out[i] = std::uint8_t(row[i] - ((row[i - unit] + above[i]) >> 1));
        }
        return;
    case Filter::Paeth:
        for (std::size_t i = 0; i < unit; ++i) {
            out[i] = std::uint8_t(row[i] - above[i]);
        }
        for (std::size_t i = unit; i < length; ++i) {
            out[i] = std::uint8_t(row[i] - paethPredictor(row[i - unit], above[i], above[i - unit]));
        }
        return;
    }
}

// How far the bytes are from zero, read as signed: libpng's measure of a filter's promise. Summed in
// runs of a fixed length, which the compiler turns into vector instructions.
std::uint64_t magnitudeSum(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t run = 32;
    std::uint64_t sum = 0;
    std::size_t i = 0;
    for (; i + run <= bytes.size(); i += run) {
        unsigned part = 0;
        for (std::size_t k = 0; k < run; ++k) {
            part += unsigned(std::abs(int(std::int8_t(bytes[i + k]))));
        }
        sum += part;
    }
    for (; i < bytes.size(); ++i) {
        sum += unsigned(std::abs(int(std::int8_t(bytes[i]))));
    }
    return sum;
}

// The two forms of a stretch of whole lines of the file, each line a filter byte then the row.
struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
    // [0] filtered, [1] unfiltered; left unset when made, as the rows' workers fill every byte.
    std::array<std::unique_ptr<std::uint8_t[]>, 2> forms;
    [[nodiscard]] std::span<const std::uint8_t> form(std::size_t which) const {
        return {forms[which].get(), end - begin};
    }
};

constexpr std::array<DeflateInput, 2> formInput{DeflateInput::FilteredRows, DeflateInput::PlainRows};

// Puts one line of the file, its filter byte and then the row, into one form of the stretch.
void putLine(Stretch& stretch, std::size_t form, std::size_t lineStart, Filter filter,
             const std::uint8_t* row, std::size_t rowBytes) {
    std::uint8_t* out = stretch.forms[form].get() + (lineStart - stretch.begin);
    out[0] = std::uint8_t(filter);
    std::memcpy(out + 1, row, rowBytes);
}

// Writes rows [first, last) of the stretch in both forms.
void fillRows(const PngStripRow& row, const RowShape& shape, std::size_t first, std::size_t last,
              Stretch& stretch) {
    const std::size_t line = shape.lineBytes();
    std::vector<std::uint8_t> samples(shape.bitDepth == 8 ? 0 : shape.width);
    std::vector<std::uint8_t> above(shape.rowBytes, 0);
    std::vector<std::uint8_t> current(shape.rowBytes);
    std::vector<std::uint8_t> candidate(shape.rowBytes);
    std::vector<std::uint8_t> best(shape.rowBytes);
    if (first > 0) {
        packedRow(row, shape, std::uint32_t(first - 1), samples, above.data());
    }
    for (std::size_t y = first; y < last; ++y) {
        packedRow(row, shape, std::uint32_t(y), samples, current.data());
        // libpng's choice: the filter whose bytes sum smallest.
        std::uint64_t bestSum = UINT64_MAX;
        Filter chosen = Filter::None;
        for (const Filter filter : allFilters) {
            applyFilter(filter, current.data(), above.data(), shape, candidate.data());
            const std::uint64_t sum = magnitudeSum(candidate);
            if (sum < bestSum) {
                bestSum = sum;
                chosen = filter;
                std::swap(best, candidate);
            }
        }
        putLine(stretch, 0, y * line, chosen, best.data(), shape.rowBytes);
        putLine(stretch, 1, y * line, Filter::None, current.data(), shape.rowBytes);
        std::swap(above, current);
    }
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(std::uint8_t(value >> unsigned(shift)));
    }
}

// One compressed block of one form of a stretch, with the Adler-32 of its bytes.
struct Block {
    std::optional<std::vector<std::uint8_t>> bytes;
    uLong adler = 0;
};

// The zlib stream of the rows, stretch by stretch.
class RowsCompressor {
public:
    RowsCompressor(const PngStripRow& row, const RowShape& shape, std::size_t total)
        : row_(row), shape_(shape), total_(total) {}

    bool compress(std::vector<std::uint8_t>& stream, const EncodeProgress& progress) {
        // The deflate header: a 32 KiB window and the mark of the most thorough compression.
        stream = {0x78, 0xDA};
        // A stretch holds whole lines: its form, filtered or not, must hold a line's filter byte and all
        // its bytes, or the line would be decoded by a filter its bytes were never put through.
        const std::size_t line = shape_.lineBytes();
        const std::size_t stretchBytes = std::max<std::size_t>(1, stretchSize / line) * line;
        for (std::size_t begin = 0; begin < total_; begin += stretchBytes) {
            const std::size_t end = std::min(total_, begin + stretchBytes);
            if (!compressStretch(begin, end, stream) || (progress && !progress(end, total_))) {
                return false;
            }
        }
        putBigEndian(stream, std::uint32_t(adler_));
        return true;
    }

private:
    bool compressStretch(std::size_t begin, std::size_t end, std::vector<std::uint8_t>& stream) {
        Stretch stretch;
        stretch.begin = begin;
        stretch.end = end;
        for (std::unique_ptr<std::uint8_t[]>& form : stretch.forms) {
            form = std::make_unique_for_overwrite<std::uint8_t[]>(end - begin);
        }
        const std::size_t line = shape_.lineBytes();
        const std::size_t firstRow = begin / line;
        const std::size_t endRow = end / line;
        const std::size_t rowsPerTask = std::max<std::size_t>(1, blockSize / line);
        const std::size_t rowTasks = (endRow - firstRow + rowsPerTask - 1) / rowsPerTask;
        parallel::orderedPipeline(
            rowTasks,
            [&](std::size_t task) {
                const std::size_t first = firstRow + task * rowsPerTask;
                fillRows(row_, shape_, first, std::min(endRow, first + rowsPerTask), stretch);
                return true;
            },
            [](std::size_t, bool) {});

        const std::size_t blocks = (end - begin + blockSize - 1) / blockSize;
        std::array<std::vector<Block>, 2> compressed{std::vector<Block>(blocks), std::vector<Block>(blocks)};
        // The middle block tells which form the stretch favours: where one form is clearly the smaller
        // there, only that form is compressed further; otherwise both are, and the smaller kept. The
        // first block would often tell only of the transparent margin above a row of icons.
        const std::size_t probe = blocks / 2;
        compressBlocks(stretch, {0, 1}, {probe}, compressed);
        if (!compressed[0][probe].bytes || !compressed[1][probe].bytes) {
            return false;
        }
        std::vector<std::size_t> forms{0, 1};
        const std::size_t filteredProbe = compressed[0][probe].bytes->size();
        const std::size_t unfilteredProbe = compressed[1][probe].bytes->size();
        if (filteredProbe + filteredProbe / clearMargin < unfilteredProbe) {
            forms = {0};
        } else if (unfilteredProbe + unfilteredProbe / clearMargin < filteredProbe) {
            forms = {1};
        }
        std::vector<std::size_t> rest;
        for (std::size_t index = 0; index < blocks; ++index) {
            if (index != probe) {
                rest.push_back(index);
            }
        }
        compressBlocks(stretch, forms, rest, compressed);

        std::array<std::size_t, 2> sizes{};
        for (const std::size_t form : forms) {
            for (const Block& block : compressed[form]) {
                if (!block.bytes) {
                    return false;
                }
                sizes[form] += block.bytes->size();
            }
        }
        // Unfiltered on a tie: it decodes faster.
        const std::size_t kept = forms.size() == 1 ? forms[0] : sizes[1] <= sizes[0] ? 1 : 0;
        std::size_t offset = 0;
        for (const Block& block : compressed[kept]) {
            stream.insert(stream.end(), block.bytes->begin(), block.bytes->end());
            const std::size_t length = std::min(blockSize, end - begin - offset);
            adler_ = adler32_combine(adler_, block.adler, z_off_t(length));
            offset += length;
        }
        const std::span<const std::uint8_t> form = stretch.form(kept);
        tail_.insert(tail_.end(), form.end() - std::ptrdiff_t(std::min(form.size(), deflateWindow)),
                     form.end());
        if (tail_.size() > deflateWindow) {
            tail_.erase(tail_.begin(), tail_.end() - std::ptrdiff_t(deflateWindow));
        }
        return true;
    }

    // Compresses the blocks of those indices of the forms of the stretch on the pool.
    void compressBlocks(const Stretch& stretch, const std::vector<std::size_t>& forms,
                        const std::vector<std::size_t>& indices,
                        std::array<std::vector<Block>, 2>& compressed) const {
        parallel::orderedPipeline(
            indices.size() * forms.size(),
            [&](std::size_t task) {
                return compressBlock(stretch, forms[task % forms.size()], indices[task / forms.size()]);
            },
            [&](std::size_t task, Block&& block) {
                compressed[forms[task % forms.size()]][indices[task / forms.size()]] = std::move(block);
            });
    }

    [[nodiscard]] Block compressBlock(const Stretch& stretch, std::size_t form, std::size_t index) const {
        const std::size_t offset = index * blockSize;
        const std::span<const std::uint8_t> bytes = stretch.form(form);
        const std::span<const std::uint8_t> data(bytes.data() + offset,
                                                 std::min(blockSize, bytes.size() - offset));
        Block block;
        block.adler = adler32(1, data.data(), uInt(data.size()));
        const bool last = stretch.begin + offset + data.size() == total_;
        if (offset >= deflateWindow) {
            block.bytes =
                deflateBlock(data, {data.data() - deflateWindow, deflateWindow}, last, formInput[form]);
        } else {
            std::vector<std::uint8_t> before(tail_);
            before.insert(before.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(offset));
            block.bytes = deflateBlock(data, before, last, formInput[form]);
        }
        return block;
    }

    const PngStripRow& row_;
    RowShape shape_;
    std::size_t total_;
    uLong adler_ = adler32(0, nullptr, 0);
    std::vector<std::uint8_t> tail_; // the last bytes of the stream so far, for the next blocks
};

void appendChunk(std::vector<std::uint8_t>& file, std::string_view type, const std::uint8_t* body,
                 std::size_t length) {
    putBigEndian(file, std::uint32_t(length));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), body, body + length);
    const uLong crc = crc32(0, file.data() + typeAt, uInt(length + type.size()));
    putBigEndian(file, std::uint32_t(crc));
}

} // namespace

std::optional<std::vector<std::uint8_t>> writePngStrip(const PngStripFormat& format, const PngStripRow& row,
                                                       const EncodeProgress& progress) {
    if (format.width == 0 || format.height == 0) {
        return std::nullopt;
    }
    const RowShape shape = rowShape(format);
    std::vector<std::uint8_t> stream;
    RowsCompressor compressor(row, shape, shape.lineBytes() * format.height);
    if (!compressor.compress(stream, progress)) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(stream.size() + 1024);
    std::vector<std::uint8_t> header;
    putBigEndian(header, format.width);
    putBigEndian(header, format.height);
    header.insert(header.end(), {std::uint8_t(format.bitDepth), std::uint8_t(format.colourType), 0, 0, 0});
    appendChunk(file, "IHDR", header.data(), header.size());
    if (!format.palette.empty()) {
        appendChunk(file, "PLTE", format.palette.data(), format.palette.size());
    }
    if (!format.paletteAlpha.empty()) {
        appendChunk(file, "tRNS", format.paletteAlpha.data(), format.paletteAlpha.size());
    }
    for (std::size_t offset = 0; offset < stream.size(); offset += idatSize) {
        appendChunk(file, "IDAT", stream.data() + offset, std::min(idatSize, stream.size() - offset));
    }
    appendChunk(file, "IEND", nullptr, 0);
    return file;
}

} // namespace glyphmason::imaging
