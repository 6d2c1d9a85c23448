#pragma once

#include <cstdint>

namespace glyphmason::imaging {

// A 24-bit colour. Channels are kept apart rather than packed so that no byte order leaks out.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace glyphmason::imaging
