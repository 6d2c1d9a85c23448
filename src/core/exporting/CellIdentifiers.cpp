#include "exporting/CellIdentifiers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace glyphmason::exporting {

namespace {

// The keywords of C23 and C++20 that a name made here can meet (it never starts with "_"), and the
// alternative operator names of C++.
constexpr auto keywords = std::to_array<std::string_view>({
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char16_t",
    "char32_t",
    "char8_t",
    "class",
    "co_await",
    "co_return",
    "co_yield",
    "compl",
    "concept",
    "const",
    "const_cast",
    "consteval",
    "constexpr",
    "constinit",
    "continue",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
});

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLowerCase(char c) {
    return c >= 'a' && c <= 'z';
}

// The Latin letters of U+00C0 to U+017F by their base letters, "?" where one letter stands for two
// ("\u00C6" AE, "\u0132" IJ, ...) and "_" where the character is no letter.
constexpr std::string_view latin1Letters = "AAAAAA?CEEEEIIIIDNOOOOO_OUUUUYTsaaaaaa?ceeeeiiiidnooooo_ouuuuyty";
constexpr std::string_view latinExtendedLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLl"
    "LlLlLlNnNnNnnNnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZz"
    "ZzZzs";

// What stands for the code point in a name: the base letter of a Latin one, else "U" and its number.
std::string transliterated(char32_t point) {
    char letter = '\0';
    if (point >= 0xC0 && point < 0x100) {
        letter = latin1Letters[point - 0xC0];
    } else if (point >= 0x100 && point < 0x180) {
        letter = latinExtendedLetters[point - 0x100];
    }
    switch (point) {
    case 0xC6:
        return "AE";
    case 0xE6:
        return "ae";
    case 0xDE:
        return "TH";
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    case 0x132:
        return "IJ";
    case 0x133:
        return "ij";
    case 0x152:
        return "OE";
    case 0x153:
        return "oe";
    default:
        break;
    }
    if (letter != '\0') {
        return std::string(1, letter);
    }
    char number[12];
    std::snprintf(number, sizeof number, "U%04X", unsigned(point));
    return number;
}

// The code point of the UTF-8 sequence at `at`, which moves past it; nothing for a byte that starts no
// well-formed sequence (it is passed over alone).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || at + length > text.size()) {
        ++at;
        return std::nullopt;
    }
    char32_t point = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return point;
}

} // namespace

std::string identifierFrom(const std::string& text) {
    // An ID written in capitals keeps them in its transliterated letters too.
    const bool capitals = std::none_of(text.begin(), text.end(), isLowerCase);
    std::string name;
    const auto add = [&name](char c) {
        if (c != '_' || name.empty() || name.back() != '_') {
            name += c;
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            add(isLetter(c) || isDigit(c) ? c : '_');
            ++at;
        } else if (const std::optional<char32_t> point = nextCodePoint(text, at)) {
            for (const char letter : transliterated(*point)) {
                add(capitals && isLowerCase(letter) ? static_cast<char>(letter - 'a' + 'A') : letter);
            }
        } else {
            add('_');
        }
    }
    if (name.empty() || name == "_") {
        return "ID";
    }
    if (isDigit(name.front())) {
        name = "ID_" + name;
    } else if (name.front() == '_') {
        name = "ID" + name;
    }
    if (std::find(keywords.begin(), keywords.end(), name) != keywords.end()) {
        name += '_';
    }
    return name;
}

} // namespace glyphmason::exporting
