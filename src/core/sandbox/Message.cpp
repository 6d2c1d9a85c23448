/*
 * Encodes and decodes message fields as plain bytes: integers and reals take eight, lowest first,
 * and a byte string is its length followed by its content. No field carries a type, so the reader
 * must ask for fields in the order they were written. Each read goes through take, which checks
 * the bounds and remembers a failure.
 */
#include "sandbox/Message.h"

#include <bit>
#include <cstring>

namespace glyphmason::sandbox {

namespace {

constexpr std::size_t wordBytes = 8;

} // namespace

void MessageWriter::putInt(std::int64_t value) {
    const auto word = std::uint64_t(value);
    // For example, 258 is written as 2, 1 and six zeros.
    for (std::size_t i = 0; i < wordBytes; ++i) {
        bytes_.push_back(std::uint8_t(word >> (8 * i)));
    }
}

void MessageWriter::putReal(double value) {
    putInt(std::bit_cast<std::int64_t>(value));
}

void MessageWriter::putBytes(std::span<const std::uint8_t> bytes) {
    putInt(std::int64_t(bytes.size()));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// A failed take consumes nothing. The view it returns points into the message's buffer, which must
// outlive it.
std::optional<std::span<const std::uint8_t>> MessageReader::take(std::size_t count) {
    if (failed_ || count > rest_.size()) {
        failed_ = true;
        return std::nullopt;
    }
    const std::span<const std::uint8_t> taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

std::optional<std::uint8_t> MessageReader::byte() {
    const auto taken = take(1);
    if (!taken) {
        return std::nullopt;
    }
    return (*taken)[0];
}

std::optional<std::int64_t> MessageReader::integer() {
    const auto taken = take(wordBytes);
    if (!taken) {
        return std::nullopt;
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < wordBytes; ++i) {
        word |= std::uint64_t((*taken)[i]) << (8 * i);
    }
    return std::int64_t(word);
}

std::optional<double> MessageReader::real() {
    const auto value = integer();
    if (!value) {
        return std::nullopt;
    }
    return std::bit_cast<double>(*value);
}

std::optional<std::span<const std::uint8_t>> MessageReader::bytes(std::size_t maxBytes) {
    const auto length = integer();
    // The length itself was read without error, so a bad one has to set failed_ here. A negative
    // one must be caught before the unsigned cast.
    if (!length || *length < 0 || std::uint64_t(*length) > maxBytes) {
        failed_ = true;
        return std::nullopt;
    }
    return take(std::size_t(*length));
}

} // namespace glyphmason::sandbox
