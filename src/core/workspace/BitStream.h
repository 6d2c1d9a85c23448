#pragma once

#include "imaging/FileReplacement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::workspace {

// A growable buffer addressed by bits, the carrier of workspace files. Values follow one another with no
// alignment; stream bit i is bit 7 - (i mod 8) of byte i div 8, and multi-byte values go least
// significant byte first. Integers have a compressed form that drops upper bytes carrying no
// information. Every encoding here is part of the workspace file format.
class BitStream {
public:
    // Files of this many bytes or more cannot be held: the length is a signed 32-bit count of bits.
    static constexpr std::int64_t maxFileBytes = std::int64_t{1} << 28;

    BitStream();

    [[nodiscard]] std::int32_t bitLength() const { return bitLength_; }
    [[nodiscard]] std::int32_t bitCapacity() const { return bitCapacity_; }
    [[nodiscard]] std::int32_t readCursor() const { return readCursor_; }
    // The whole buffer, at least ceil(bitCapacity / 8) bytes; the stream is its first byteLength() bytes.
    [[nodiscard]] const std::vector<std::uint8_t>& buffer() const { return buffer_; }
    [[nodiscard]] std::size_t byteLength() const { return (static_cast<std::size_t>(bitLength_) + 7) / 8; }
    [[nodiscard]] std::vector<std::uint8_t> bytes() const;

    void writeBit(bool bit);
    // Appends bitCount bits, 8 from each source byte in turn; the k < 8 bits of a final partial byte
    // are its low bits when rightAligned is set, its high bits otherwise.
    void writeBits(const std::uint8_t* bytes, std::int32_t bitCount, bool rightAligned);
    void writeBytes(const std::uint8_t* bytes, std::int32_t byteCount);
    void writeRaw32(std::uint32_t value);
    // `bytes` holds a value of `bitCount` bits (8 or 32) least significant byte first.
    void writeCompressed(const std::uint8_t* bytes, std::int32_t bitCount, bool isUnsigned);
    void writeCompressedU8(std::uint8_t value);
    void writeCompressedU32(std::uint32_t value);
    void writeCompressedI32(std::int32_t value);

    // Each read consumes from the read cursor and gives success. A read past the end consumes nothing.
    [[nodiscard]] bool readBit(bool& bit);
    // Fills ceil(bitCount / 8) bytes; a final partial byte holds its bits low when rightAligned is set,
    // high otherwise, and zeros in the rest. Leaves the output untouched when it fails.
    [[nodiscard]] bool readBits(std::uint8_t* bytes, std::int32_t bitCount, bool rightAligned);
    [[nodiscard]] bool readBytes(std::uint8_t* bytes, std::int32_t byteCount);
    [[nodiscard]] bool readRaw32(std::uint32_t& value);
    // A read that fails part way leaves the upper bytes it had already decided written into the output.
    [[nodiscard]] bool readCompressed(std::uint8_t* bytes, std::int32_t bitCount, bool isUnsigned);
    [[nodiscard]] bool readCompressedU8(std::uint8_t& value);
    [[nodiscard]] bool readCompressedU32(std::uint32_t& value);
    [[nodiscard]] bool readCompressedI32(std::int32_t& value);
    void rewind() { readCursor_ = 0; }

    // Replaces the stream's bits with the first bitCount bits of `bytes`; nothing for bitCount <= 0.
    void setContent(const std::uint8_t* bytes, std::int32_t bitCount);

    // Replaces the file at `path` with the stream's bytes as imaging::replaceFileContent does: a
    // failing write (a full disk, an I/O error) never destroys the file it would replace.
    [[nodiscard]] imaging::WriteResult writeFile(const std::string& path) const;
    // Replaces the stream's content with a regular file's bytes. Refuses an empty file and one of
    // maxFileBytes or more.
    [[nodiscard]] bool readFile(const std::string& path);

private:
    // Makes room for a stream of `bits` bits: doubles to 2 x bits when they reach a byte the capacity
    // does not cover.
    void reserveBits(std::int64_t bits);
    void growBy(std::int32_t bitCount);

    std::int32_t bitLength_ = 0;
    std::int32_t bitCapacity_ = 256;
    std::int32_t readCursor_ = 0;
    std::vector<std::uint8_t> buffer_;
};

} // namespace glyphmason::workspace
