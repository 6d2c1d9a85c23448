#include "imaging/BlockDeflate.h"

#include <zlib.h>

#include <algorithm>

namespace glyphmason::imaging {

namespace {

// Raw deflate (no zlib header: the blocks are joined into one stream) at the largest window.
constexpr int rawWindowBits = -15;
constexpr int fullMemoryLevel = 9;
constexpr int thoroughLevel = 9;
constexpr int fastLevel = 1;
constexpr std::size_t sampleSize = 16384;
// How many earlier places with the same next bytes the most thorough matching tries, in place of the
// 4,096 of zlib's level 9: flat icons offer so many that the longer search costs four times the time
// for a file 1 to 2 per cent smaller. The other settings stay those of level 9.
constexpr int goodLength = 32;
constexpr int lazyLength = 258;
constexpr int niceLength = 258;
constexpr int matchChain = 1024;

std::optional<std::vector<std::uint8_t>> compressed(std::span<const std::uint8_t> data,
                                                    std::span<const std::uint8_t> dictionary, bool last,
                                                    int level, int strategy) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, rawWindowBits, fullMemoryLevel, strategy) != Z_OK) {
        return std::nullopt;
    }
    bool ok = level != thoroughLevel || strategy == Z_RLE ||
              deflateTune(&stream, goodLength, lazyLength, niceLength, matchChain) == Z_OK;
    // Run lengths reach back one byte only; hashing a whole window for them would cost more than the
    // block.
    const std::size_t reach = std::min(dictionary.size(), strategy == Z_RLE ? std::size_t(1) : deflateWindow);
    ok = ok && (reach == 0 || deflateSetDictionary(&stream, dictionary.data() + dictionary.size() - reach,
                                                   uInt(reach)) == Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, uLong(data.size())) + 16);
    // zlib takes a non-const pointer but does not write through it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        if (stream.total_out == out.size()) {
            out.resize(out.size() * 2);
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = uInt(out.size() - stream.total_out);
        const int status = deflate(&stream, flush);
        if (status == Z_STREAM_END || (!last && status == Z_OK && stream.avail_out > 0)) {
            break;
        }
        ok = status == Z_OK || status == Z_BUF_ERROR;
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

// Whether matching promises more than run lengths, told from a sample of the block: matching the whole
// of every block only to keep the run lengths would cost more than run-length coding itself. The
// sample is taken from the middle of the block, with the bytes before it as the matches' dictionary:
// the start of a strip's block is often a transparent margin that favours run lengths, and a sample
// without the rows above it finds none of the matches that a stack of rows offers.
bool matchesPromiseMore(std::span<const std::uint8_t> data, std::span<const std::uint8_t> dictionary) {
    const std::size_t length = std::min(data.size(), sampleSize);
    const std::size_t start = (data.size() - length) / 2;
    const std::span<const std::uint8_t> sample = data.subspan(start, length);
    std::vector<std::uint8_t> before;
    const std::size_t fromData = std::min(start, deflateWindow);
    const std::size_t fromDictionary = std::min(dictionary.size(), deflateWindow - fromData);
    before.reserve(fromDictionary + fromData);
    before.insert(before.end(), dictionary.end() - std::ptrdiff_t(fromDictionary), dictionary.end());
    before.insert(before.end(), data.begin() + std::ptrdiff_t(start - fromData),
                  data.begin() + std::ptrdiff_t(start));
    const std::optional<std::vector<std::uint8_t>> runs =
        compressed(sample, before, false, thoroughLevel, Z_RLE);
    const std::optional<std::vector<std::uint8_t>> matches =
        compressed(sample, before, false, fastLevel, Z_DEFAULT_STRATEGY);
    return runs && matches && matches->size() < runs->size();
}

} // namespace

std::optional<std::vector<std::uint8_t>> deflateBlock(std::span<const std::uint8_t> data,
                                                      std::span<const std::uint8_t> dictionary, bool last,
                                                      DeflateInput input) {
    std::optional<std::vector<std::uint8_t>> runs = compressed(data, dictionary, last, thoroughLevel, Z_RLE);
    if (!runs || !matchesPromiseMore(data, dictionary)) {
        return runs;
    }
    std::optional<std::vector<std::uint8_t>> matches =
        compressed(data, dictionary, last, thoroughLevel,
                   input == DeflateInput::FilteredRows ? Z_FILTERED : Z_DEFAULT_STRATEGY);
    if (matches && matches->size() < runs->size()) {
        return matches;
    }
    return runs;
}

} // namespace glyphmason::imaging
