#pragma once

#include <string>

namespace glyphmason::sandbox {

// Where the helper program that renders vector documents is: named by GLYPHMASON_RENDERER when that
// is set (the tests point it into the build tree), else beside the running program (the build tree),
// else in the installed program's libexec folder.
[[nodiscard]] std::string helperProgramPath();

} // namespace glyphmason::sandbox
