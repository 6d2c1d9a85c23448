#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glyphmason::sandbox {

// The body of one request or reply, built field by field in a fixed little-endian layout.
class MessageWriter {
public:
    void putByte(std::uint8_t value) { bytes_.push_back(value); }
    void putInt(std::int64_t value);
    void putReal(double value);
    // A length and the bytes.
    void putBytes(std::span<const std::uint8_t> bytes);

    [[nodiscard]] std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads what a MessageWriter wrote. The bytes come from the other side of a process boundary and are
// not trusted: every read checks what is left, and once one fails every later one fails too.
class MessageReader {
public:
    explicit MessageReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    [[nodiscard]] std::optional<std::uint8_t> byte();
    [[nodiscard]] std::optional<std::int64_t> integer();
    [[nodiscard]] std::optional<double> real();
    // A view into the message; at most `maxBytes` long.
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> bytes(std::size_t maxBytes);
    // True when every field was read and nothing is left over.
    [[nodiscard]] bool complete() const { return !failed_ && rest_.empty(); }

private:
    std::optional<std::span<const std::uint8_t>> take(std::size_t count);

    std::span<const std::uint8_t> rest_;
    bool failed_ = false;
};

} // namespace glyphmason::sandbox
