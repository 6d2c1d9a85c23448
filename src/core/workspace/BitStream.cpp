/*
 * Packs values into a byte buffer at bit granularity and reads them back in the order they were
 * written. Writes append at bitLength_ after growing the buffer, while reads advance the separate
 * readCursor_ and stop at bitLength_. The typed integer methods turn a value into little-endian
 * bytes and hand these to the raw or compressed routines, which end in writeBit/writeBits or
 * readBit/readBits. The unused low bits of the last stream byte stay zero, because writing into a
 * partly filled byte ORs the new bits in.
 */
#include "workspace/BitStream.h"

#include "imaging/FileReplacement.h"
#include "imaging/PictureFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace glyphmason::workspace {

namespace {

// Integer division rounding towards minus infinity, so that a capacity of 0 counts as byte -1.
std::int64_t floorDiv8(std::int64_t value) {
    // Plain division would turn -1 into 0, the same as a bit in byte 0; here -1 gives -((1 + 7) /
    // 8) = -1.
    return value >= 0 ? value / 8 : -((-value + 7) / 8);
}

// Shifts instead of copying memory, so 0x01020304 gives 04 03 02 01 whatever the host's byte
// order.
template <typename T> std::array<std::uint8_t, sizeof(T)> littleEndianBytes(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<std::make_unsigned_t<T>>(bits >> 8);
    }
    return bytes;
}

template <typename T> T fromLittleEndian(const std::array<std::uint8_t, sizeof(T)>& bytes) {
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | bytes[i]);
    }
    return static_cast<T>(bits);
}

// Reads a compressed value into `value` through its byte image, so that a failing read leaves the
// bytes it had decided in `value` too.
template <typename T> bool readCompressedValue(BitStream& stream, T& value, bool isUnsigned) {
    // Starts from the present value, not from zeros, so bytes that a failing read did not reach
    // keep their old content.
    auto bytes = littleEndianBytes(value);
    const bool ok = stream.readCompressed(bytes.data(), sizeof(T) * 8, isUnsigned);
    value = fromLittleEndian<T>(bytes);
    return ok;
}

} // namespace

// 32 zero bytes match the initial bitCapacity_ of 256 bits.
BitStream::BitStream() : buffer_(32, 0) {}

std::vector<std::uint8_t> BitStream::bytes() const {
    return {buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(byteLength())};
}

void BitStream::reserveBits(std::int64_t bits) {
    if (bits <= 0) {
        return;
    }
    if (bits > std::numeric_limits<std::int32_t>::max()) {
        // The length is a 32-bit count of bits; a longer stream is out of memory for the save.
        throw std::bad_alloc();
    }
    std::int64_t candidate = bits;
    // Compares the last byte the capacity covers with the last byte needed. With capacity 256, a
    // request for 256 bits still ends in byte 31 and fits; 257 bits need byte 32, so the capacity
    // becomes 514 bits and the buffer 65 bytes.
    if (floorDiv8(bitCapacity_ - std::int64_t{1}) < floorDiv8(bits - 1)) {
        candidate = 2 * bits;
        const auto bytes = static_cast<std::size_t>((candidate + 7) / 8);
        buffer_.resize(std::max(buffer_.size(), bytes), 0);
        // Doubling can pass the 32-bit range, so the value is clamped before it is narrowed below.
        candidate = std::min<std::int64_t>(candidate, std::numeric_limits<std::int32_t>::max());
    }
    bitCapacity_ = static_cast<std::int32_t>(std::max<std::int64_t>(bitCapacity_, candidate));
}

void BitStream::growBy(std::int32_t bitCount) {
    if (bitCount > 0) {
        // The sum is formed in 64 bits, so a stream near the limit reaches the check in
        // reserveBits instead of overflowing.
        reserveBits(std::int64_t{bitLength_} + bitCount);
    }
}

void BitStream::writeBit(bool bit) {
    growBy(1);
    const auto index = static_cast<std::size_t>(bitLength_ / 8);
    const int offset = bitLength_ % 8;
    // The first bit of a byte assigns the whole byte, which clears what longer earlier content may
    // have left there and lets the following bits be ORed in.
    if (offset == 0) {
        buffer_[index] = bit ? 0x80 : 0x00;
    } else if (bit) {
        buffer_[index] |= static_cast<std::uint8_t>(0x80 >> offset);
    }
    ++bitLength_;
}

void BitStream::writeBits(const std::uint8_t* bytes, std::int32_t bitCount, bool rightAligned) {
    if (bitCount <= 0) {
        return;
    }
    growBy(bitCount);
    // Stays valid for the whole loop, since full steps advance by 8 bits and a shorter step can
    // only be the last.
    const int r = bitLength_ % 8;
    for (std::int32_t n = bitCount; n > 0; n -= 8) {
        auto b = *bytes++;
        if (n < 8) {
            // The n wanted bits lead; the rest of the byte must stay zero padding.
            b = rightAligned ? static_cast<std::uint8_t>(b << (8 - n))
                             : static_cast<std::uint8_t>(b & (0xFF << (8 - n)));
        }
        const auto index = static_cast<std::size_t>(bitLength_ / 8);
        if (r == 0) {
            buffer_[index] = b;
        } else {
            // At r = 5 the top 3 bits of b complete the current byte and the other 5 start the
            // next one. The next byte is touched only when bits are left for it, as growBy may not
            // have made room for it otherwise.
            buffer_[index] |= static_cast<std::uint8_t>(b >> r);
            if (8 - r < n) {
                buffer_[index + 1] = static_cast<std::uint8_t>(b << (8 - r));
            }
        }
        bitLength_ += std::min(n, 8);
    }
}

void BitStream::writeBytes(const std::uint8_t* bytes, std::int32_t byteCount) {
    // Guards the multiplication by 8 below against 32-bit overflow.
    if (byteCount > std::numeric_limits<std::int32_t>::max() / 8) {
        throw std::bad_alloc();
    }
    writeBits(bytes, byteCount * 8, true);
}

void BitStream::writeRaw32(std::uint32_t value) {
    const auto bytes = littleEndianBytes(value);
    writeBits(bytes.data(), 32, true);
}

void BitStream::writeCompressed(const std::uint8_t* bytes, std::int32_t bitCount, bool isUnsigned) {
    // The fill byte is what sign or zero extension would put in the upper bytes. From the top
    // down, a 1 bit drops a byte equal to it; the first other byte gets a 0 bit, followed by it
    // and the bytes below in full. Unsigned 5 takes 8 bits (1111 0101), unsigned 300 takes 1, 1, 0
    // and 16 bits, 19 in total. With the signed form -1 takes 8 bits, but 5 takes 33, as its top
    // byte is not 0xFF.
    const std::uint8_t match = isUnsigned ? 0x00 : 0xFF;
    for (int k = bitCount / 8 - 1; k >= 1; --k) {
        if (bytes[k] != match) {
            writeBit(false);
            writeBits(bytes, (k + 1) * 8, true);
            return;
        }
        writeBit(true);
    }
    // Reached when the upper bytes were all dropped, or at once for 8-bit values. One more flag
    // tells whether the high nibble is fill as well, leaving 4 bits to store instead of 8.
    const std::uint8_t highNibble = isUnsigned ? 0x00 : 0xF0;
    if ((bytes[0] & 0xF0) == highNibble) {
        writeBit(true);
        const std::uint8_t low = bytes[0] & 0x0F;
        writeBits(&low, 4, true);
    } else {
        writeBit(false);
        writeBits(bytes, 8, true);
    }
}

void BitStream::writeCompressedU8(std::uint8_t value) {
    writeCompressed(&value, 8, true);
}

void BitStream::writeCompressedU32(std::uint32_t value) {
    const auto bytes = littleEndianBytes(value);
    writeCompressed(bytes.data(), 32, true);
}

void BitStream::writeCompressedI32(std::int32_t value) {
    const auto bytes = littleEndianBytes(value);
    writeCompressed(bytes.data(), 32, false);
}

bool BitStream::readBit(bool& bit) {
    if (std::int64_t{readCursor_} + 1 > bitLength_) {
        return false;
    }
    bit = (buffer_[static_cast<std::size_t>(readCursor_ / 8)] & (0x80 >> (readCursor_ % 8))) != 0;
    ++readCursor_;
    return true;
}

bool BitStream::readBits(std::uint8_t* bytes, std::int32_t bitCount, bool rightAligned) {
    if (bitCount < 0 || std::int64_t{readCursor_} + bitCount > bitLength_) {
        return false;
    }
    // Comes after the length check, so a refused read leaves the output alone; the loop needs the
    // zeros because it ORs bits in.
    std::memset(bytes, 0, (static_cast<std::size_t>(bitCount) + 7) / 8);
    const int r = readCursor_ % 8;
    for (std::int32_t n = bitCount; n > 0; ++bytes) {
        const auto index = static_cast<std::size_t>(readCursor_ / 8);
        *bytes |= static_cast<std::uint8_t>(buffer_[index] << r);
        // The following byte is consulted only when the wanted bits cross into it, which keeps the
        // access inside the stream.
        if (r > 0 && n > 8 - r) {
            *bytes |= static_cast<std::uint8_t>(buffer_[index + 1] >> (8 - r));
        }
        n -= 8;
        if (n < 0) {
            // Only -n of the byte's low bits are beyond the read: shift them out or clear them.
            *bytes = rightAligned ? static_cast<std::uint8_t>(*bytes >> -n)
                                  : static_cast<std::uint8_t>(*bytes & (0xFF << -n));
            // n is negative here: for a final 3 bits it is -5, so the byte is shifted or masked by
            // 5 and the cursor moves 8 - 5 = 3.
            readCursor_ += 8 + n;
        } else {
            readCursor_ += 8;
        }
    }
    return true;
}

bool BitStream::readBytes(std::uint8_t* bytes, std::int32_t byteCount) {
    if (byteCount < 0 || byteCount > std::numeric_limits<std::int32_t>::max() / 8) {
        return false;
    }
    return readBits(bytes, byteCount * 8, true);
}

bool BitStream::readRaw32(std::uint32_t& value) {
    std::array<std::uint8_t, 4> bytes{};
    if (!readBits(bytes.data(), 32, true)) {
        return false;
    }
    value = fromLittleEndian<std::uint32_t>(bytes);
    return true;
}

bool BitStream::readCompressed(std::uint8_t* bytes, std::int32_t bitCount, bool isUnsigned) {
    // Must mirror writeCompressed flag by flag. Flag bits taken before a later step fails stay
    // consumed, so the cursor does not return to the start of the value.
    const std::uint8_t match = isUnsigned ? 0x00 : 0xFF;
    const std::uint8_t nibbleFill = isUnsigned ? 0x00 : 0xF0;
    bool bit = false;
    for (int k = bitCount / 8 - 1; k >= 1; --k) {
        if (!readBit(bit)) {
            return false;
        }
        if (!bit) {
            return readBits(bytes, (k + 1) * 8, true);
        }
        bytes[k] = match;
    }
    if (!readBit(bit)) {
        return false;
    }
    if (bit) {
        if (!readBits(bytes, 4, true)) {
            return false;
        }
        // The 4 bits read sit in the low nibble; for a signed value 1111 becomes 0xFF again.
        bytes[0] |= nibbleFill;
        return true;
    }
    return readBits(bytes, 8, true);
}

bool BitStream::readCompressedU8(std::uint8_t& value) {
    return readCompressed(&value, 8, true);
}

bool BitStream::readCompressedU32(std::uint32_t& value) {
    return readCompressedValue(*this, value, true);
}

bool BitStream::readCompressedI32(std::int32_t& value) {
    return readCompressedValue(*this, value, false);
}

void BitStream::setContent(const std::uint8_t* bytes, std::int32_t bitCount) {
    if (bitCount <= 0) {
        return;
    }
    // May reallocate the buffer, so `bytes` must not point into this stream's own buffer. The read
    // cursor is left as it is.
    reserveBits(bitCount);
    const auto byteCount = (static_cast<std::size_t>(bitCount) + 7) / 8;
    std::memcpy(buffer_.data(), bytes, byteCount);
    if (bitCount % 8 != 0) {
        // Keep the padding bits zero, as every write expects.
        buffer_[byteCount - 1] &= static_cast<std::uint8_t>(0xFF << (8 - bitCount % 8));
    }
    bitLength_ = bitCount;
}

imaging::WriteResult BitStream::writeFile(const std::string& path) const {
    return imaging::replaceFileContent(path, buffer_.data(), byteLength());
}

bool BitStream::readFile(const std::string& path) {
    const auto content = imaging::readRegularFile(path, maxFileBytes - 1);
    // Checked before the stream is touched, so a refused file leaves the earlier content and
    // cursor in place.
    if (!content || content->empty()) {
        return false;
    }
    bitLength_ = 0;
    readCursor_ = 0;
    // A file stores no bit count, so the loaded length is a multiple of 8 and takes in up to 7
    // padding bits. The size limit above keeps the product within 32 bits.
    setContent(content->data(), static_cast<std::int32_t>(content->size() * 8));
    return true;
}

} // namespace glyphmason::workspace
