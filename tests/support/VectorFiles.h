#pragma once

// Vector pictures made by the tests: the same drawing as an SVG document and as an enhanced metafile
// written from its records.

#include <string>
#include <vector>

namespace glyphmason::testing {

// 16 x 16: a red left half, a blue top-right quarter, the bottom-right quarter left empty.
std::string quartersSvg();

// The same drawing in an enhanced metafile: a header with bounds (0, 0) to (15, 15), a null pen, a red
// and a blue solid brush, two rectangles and the end-of-file record.
std::vector<unsigned char> quartersEmf();

// The bytes compressed as one gzip member, as an .svgz file holds them.
std::vector<unsigned char> gzipped(const std::string& text);

} // namespace glyphmason::testing
