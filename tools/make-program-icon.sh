#!/usr/bin/env bash
# Draws the program icon (resource 128): three cells of a toolbar strip on a frame, at 16, 32 and 48 pixels.
set -euo pipefail
cd "$(dirname "$0")/../src/ui/resources"
for size in 16 32 48; do
  s=$((size))
  c=$((s * 5 / 16))        # cell width
  t=$((s * 4 / 16))        # top of the cells
  b=$((s * 12 / 16))       # bottom of the cells
  g=$((s / 16 > 0 ? s / 16 : 1))
  convert -size ${s}x${s} xc:none \
    -fill '#3b4a5c' -draw "roundrectangle 0,$((t - 2 * g)) $((s - 1)),$((b + 2 * g)) $((2 * g)),$((2 * g))" \
    -fill '#e0483e' -draw "rectangle $((g)),$t $((g + c - 2 * g)),$b" \
    -fill '#f2b632' -draw "rectangle $((g + c)),$t $((g + 2 * c - 2 * g)),$b" \
    -fill '#3aa55d' -draw "rectangle $((g + 2 * c)),$t $((s - 1 - g)),$b" \
    -define png:color-type=6 "program128-${size}.png"
done
