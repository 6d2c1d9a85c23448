/*
 * Converts between UTF-8 and UTF-16 so that even malformed UTF-8 survives the round trip.
 * utf8ToUtf16 decodes sequence by sequence and turns a byte it cannot decode into a lone low
 * surrogate. utf16ToUtf8 joins surrogate pairs, turns those escapes back into bytes and replaces
 * the remaining lone surrogates.
 */
#include "workspace/Utf16Text.h"

#include <cstdint>

namespace glyphmason::workspace {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr char16_t escapeBase = 0xDC00;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at `at`; gives its length, or 0 when it is malformed (an
// overlong form, an encoded surrogate, a value above U+10FFFF or a missing continuation byte).
std::size_t decodeSequence(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

// Expects a code point that is no surrogate, which the calls below ensure. U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough without regrowth, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        const auto length = decodeSequence(text, at, codePoint);
        if (length == 0) {
            // Bytes below 0x80 always decode, so escapes fall in U+DC80 to U+DCFF; a stray E9
            // becomes U+DCE9. Moving on by one byte gives the following bytes a fresh try: the
            // encoded surrogate ED A0 80 becomes three escapes.
            out += static_cast<char16_t>(escapeBase + static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
            codePoint -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
        at += length;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // Skips the low half. Otherwise the second unit of U+10080 (D800 DC80) would be taken
            // for an escaped byte.
            ++at;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            out += static_cast<char>(unit - escapeBase);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A lone surrogate outside the escape range, which utf8ToUtf16 does not produce.
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace glyphmason::workspace
