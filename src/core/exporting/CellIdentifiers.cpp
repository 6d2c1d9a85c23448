/*
 * Turns free text into names that C and C++ accept and keeps a list of such names free of clashes.
 * uniqueIdentifiers passes each ID through identifierFrom, then numbers the result until it is
 * neither in the caller's set nor already given out. Characters are judged byte by byte against
 * ASCII ranges, so the locale has no influence.
 */
#include "exporting/CellIdentifiers.h"

#include <algorithm>
#include <array>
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

} // namespace

std::string identifierFrom(const std::string& text) {
    std::string name;
    for (const char c : text) {
        const char kept = isLetter(c) || isDigit(c) ? c : '_';
        // Joins underscores from the text with those put in here, so "a - b" and "a_b" both give
        // "a_b". The bytes of a UTF-8 character fall into one run too.
        if (kept == '_' && !name.empty() && name.back() == '_') {
            continue;
        }
        name += kept;
    }
    // Text without a letter or digit has shrunk to one underscore at most. Returning here also
    // keeps front() below from being called on an empty name.
    if (name.empty() || name == "_") {
        return "ID";
    }
    if (isDigit(name.front())) {
        name = "ID_" + name;
    } else if (name.front() == '_') {
        // The name brings its own underscore: "_x" becomes "ID_x".
        name = "ID" + name;
    }
    if (std::find(keywords.begin(), keywords.end(), name) != keywords.end()) {
        name += '_';
    }
    return name;
}

std::vector<std::string> uniqueIdentifiers(const std::vector<std::string>& ids, std::set<std::string> taken) {
    std::vector<std::string> names;
    names.reserve(ids.size());
    for (const std::string& id : ids) {
        const std::string base = identifierFrom(id);
        std::string name = base;
        // Each try starts again from base: "open" twice gives "open" and "open_2", and a later ID
        // "open_2" gives "open_2_2". "int" twice gives "int_" and "int_2".
        for (int repeat = 2; taken.contains(name); ++repeat) {
            name = base + (base.back() == '_' ? "" : "_") + std::to_string(repeat);
        }
        // Has to precede the move below, which gives up the content of name.
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace glyphmason::exporting
