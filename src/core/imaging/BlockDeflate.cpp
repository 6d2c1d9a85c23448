#include "imaging/BlockDeflate.h"

#include <zlib.h>

#include <algorithm>

namespace glyphmason::imaging {

namespace {

// Raw deflate (no zlib header: the blocks are joined into one stream) at the largest window.
constexpr int rawWindowBits = -15;
constexpr int fullMemoryLevel = 9;

std::optional<std::vector<std::uint8_t>> compressed(std::span<const std::uint8_t> data,
                                                    std::span<const std::uint8_t> dictionary, bool last,
                                                    int level, int strategy) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, rawWindowBits, fullMemoryLevel, strategy) != Z_OK) {
        return std::nullopt;
    }
    const std::size_t reach = std::min(dictionary.size(), deflateWindow);
    bool ok = reach == 0 || deflateSetDictionary(&stream, dictionary.data() + dictionary.size() - reach,
                                                 uInt(reach)) == Z_OK;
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

} // namespace

std::optional<std::vector<std::uint8_t>> deflateBlock(std::span<const std::uint8_t> data,
                                                      std::span<const std::uint8_t> dictionary, bool last,
                                                      DeflateInput input) {
    std::optional<std::vector<std::uint8_t>> best = compressed(data, dictionary, last, 9, Z_RLE);
    std::optional<std::vector<std::uint8_t>> fast = compressed(data, dictionary, last, 1, Z_DEFAULT_STRATEGY);
    if (!best || !fast) {
        return std::nullopt;
    }
    if (fast->size() < best->size()) {
        best = std::move(fast);
        std::optional<std::vector<std::uint8_t>> thorough = compressed(
            data, dictionary, last, 9, input == DeflateInput::FilteredRows ? Z_FILTERED : Z_DEFAULT_STRATEGY);
        if (!thorough) {
            return std::nullopt;
        }
        if (thorough->size() < best->size()) {
            best = std::move(thorough);
        }
    }
    return best;
}

} // namespace glyphmason::imaging
