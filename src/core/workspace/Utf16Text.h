#pragma once

#include <string>
#include <string_view>

namespace glyphmason::workspace {

// The model's texts are UTF-8 and workspace files hold UTF-16. A byte that is not part of valid UTF-8
// (a file name of another encoding) becomes the lone surrogate U+DC80 + byte and turns back into that
// byte, so every path survives a save and a load. Other lone surrogates read from a file become U+FFFD.
[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

} // namespace glyphmason::workspace
