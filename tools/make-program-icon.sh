#!/usr/bin/env bash
# Draws the program icon (resource 128): three cells of a toolbar strip on a frame. The same drawing
# serves the window (16, 32 and 48 pixels, compiled in) and the desktop's icon theme (every size the
# theme asks for, and as SVG); the workspace file type's icon puts the strip on a page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app_id=org.glyphmason.Glyphmason
mime_icon=application-x-glyphmason-workspace
frame='#3b4a5c' red='#e0483e' yellow='#f2b632' green='#3aa55d' page='#f7f7f2' edge='#8a8f96'

# The strip of three cells on its frame, s pixels square, as drawing arguments in `strip`.
strip_arguments() {
  local s=$1 c=$(($1 * 5 / 16)) t=$(($1 * 4 / 16)) b=$(($1 * 12 / 16)) g=$(($1 / 16 > 0 ? $1 / 16 : 1))
  strip=(-fill "$frame" -draw "roundrectangle 0,$((t - 2 * g)) $((s - 1)),$((b + 2 * g)) $((2 * g)),$((2 * g))"
    -fill "$red" -draw "rectangle $g,$t $((g + c - 2 * g)),$b"
    -fill "$yellow" -draw "rectangle $((g + c)),$t $((g + 2 * c - 2 * g)),$b"
    -fill "$green" -draw "rectangle $((g + 2 * c)),$t $((s - 1 - g)),$b")
}

program_icon() { # size file
  strip_arguments "$1"
  convert -size "$1x$1" xc:none "${strip[@]}" -define png:color-type=6 -define png:exclude-chunk=date,time "$2"
}

workspace_icon() { # size file: a page with the strip across its middle
  local s=$1 m=$(($1 / 8))
  strip_arguments $((s - 2 * m))
  convert -size "${s}x${s}" xc:none -fill "$page" -stroke "$edge" \
    -draw "rectangle $m,0 $((s - 1 - m)),$((s - 1))" -stroke none \
    \( -size "$((s - 2 * m))x$((s - 2 * m))" xc:none "${strip[@]}" \) -geometry "+$m+$m" -composite \
    -define png:color-type=6 -define png:exclude-chunk=date,time "$2"
}

for size in 16 32 48; do
  program_icon "$size" "$root/src/ui/resources/program128-$size.png"
done

theme="$root/data/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$theme/${size}x$size/apps" "$theme/${size}x$size/mimetypes"
  program_icon "$size" "$theme/${size}x$size/apps/$app_id.png"
  workspace_icon "$size" "$theme/${size}x$size/mimetypes/$mime_icon.png"
done

# The scalable forms follow the largest drawing, on a 16-unit grid.
mkdir -p "$theme/scalable/apps" "$theme/scalable/mimetypes"
strip_svg='<rect x="0" y="2" width="16" height="12" rx="2" fill="'$frame'"/>
  <rect x="1" y="4" width="3" height="8" fill="'$red'"/>
  <rect x="6" y="4" width="3" height="8" fill="'$yellow'"/>
  <rect x="11" y="4" width="4" height="8" fill="'$green'"/>'
cat >"$theme/scalable/apps/$app_id.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  $strip_svg
</svg>
SVG
cat >"$theme/scalable/mimetypes/$mime_icon.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <rect x="2.25" y="0.25" width="11.5" height="15.5" fill="$page" stroke="$edge" stroke-width="0.5"/>
  <g transform="translate(2 2) scale(0.75)">
  $strip_svg
  </g>
</svg>
SVG
