/*
 * Inflates gzip data held in memory into a byte vector under a size limit. inflateGzip checks the
 * signature, lets an Inflater own the zlib state, then grows the output piece by piece until the
 * last member has ended and no input is left.
 */
#include "imaging/GzipData.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace glyphmason::imaging {

namespace {

// Ends the inflate stream when the scope ends.
class Inflater {
public:
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    Inflater() { ready_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready_) {
            inflateEnd(&stream_);
        }
    }
    // zlib's internal state points back to its z_stream, so a copy would be unusable.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

constexpr std::size_t chunkBytes = std::size_t{64} * 1024;

} // namespace

bool isGzipData(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

std::optional<std::vector<std::uint8_t>> inflateGzip(const std::uint8_t* data, std::size_t size,
                                                     std::size_t maxBytes) {
    // avail_in is a uInt, so a larger size would be cut short by the cast below.
    if (!isGzipData(data, size) || size > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    Inflater inflater;
    if (!inflater.ready()) {
        return std::nullopt;
    }
    z_stream& stream = inflater.stream();
    // zlib reads through a non-const pointer but never writes to the input.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    std::vector<std::uint8_t> out;
    for (;;) {
        if (out.size() >= maxBytes) {
            return std::nullopt;
        }
        const std::size_t filled = out.size();
        out.resize(filled + std::min(chunkBytes, maxBytes - filled));
        stream.next_out = out.data() + filled;
        stream.avail_out = uInt(out.size() - filled);
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Drops the unused tail, so size() is again the count of real bytes: 100,000 bytes of
        // content grow as 65,536, then 131,072 cut to 100,000.
        out.resize(out.size() - stream.avail_out);
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                return out;
            }
            // Another gzip member follows.
            if (inflateReset(&stream) != Z_OK) {
                return std::nullopt;
            }
        } else if (result != Z_OK) {
            // Truncated input ends here too: inflate reports Z_BUF_ERROR once it can make no
            // progress.
            return std::nullopt;
        }
    }
}

} // namespace glyphmason::imaging
