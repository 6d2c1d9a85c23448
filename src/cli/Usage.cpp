#include "cli/Usage.h"

namespace glyphmason::cli {

const std::string& usageText() {
    static const std::string text = R"(Usage:
  glyphmason-cli export (WORKSPACE.jex | PICTURE...) -o STRIP [options]
  glyphmason-cli import STRIP [--key RRGGBB] [-w WORKSPACE.jex]
  glyphmason-cli topng (WORKSPACE.jex | PICTURE...)
  glyphmason-cli new WORKSPACE.jex [PICTURE...]
  glyphmason-cli info (WORKSPACE.jex | PICTURE...)
  glyphmason-cli --help | --version

Builds toolbar image strips from picture files, as the Glyphmason window does.

Commands:
  export   compose the checked items of a workspace (with their effects and frames), or the
           pictures given, in order, into one strip of equal cells, in the format of STRIP's
           extension
  import   cut a strip of square cells into the numbered PNG tiles STRIP-001.png, ... beside it,
           with the colour of its top-left pixel (or --key) transparent; -w adds the tiles to a
           workspace, which is created when missing
  topng    write every frame of every source file as a PNG beside it, named after its size
  new      create a workspace holding the pictures as checked items (none: an empty workspace)
  info     one line per item (ID, path, description, frame, effects) or per picture
           (path, description, frame count)

Options of export:
  -o STRIP               the strip to write (replaced when it exists)
  --cx N, --cy N         cell width and height in pixels, 16 to 256 (default 24)
  --bpp N                bits per pixel, 8 to 32 (default 24)
  --background RRGGBB    background colour (default E1DED4)
  --transparent          the background colour is transparent in the files (default)
  --opaque               no transparency: partly transparent pixels are blended on the background
  --interpolation NAME   nearest, bilinear, bilinear2, bicubic (default), bicubic2, bspline,
                         lanczos or hermite
  --cells                also write every cell as a file named after its item's ID
  --no-auto-resize       keep each picture's size, cropped to its cell
  --no-auto-center       put a picture that is not resized at its cell's top-left corner

Exit status: 0 success, 1 the operation failed, 2 a usage error.
)";
    return text;
}

} // namespace glyphmason::cli
