#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds a small CMake project, with Ninja and with Make,
# that makes two toolbars through find_package(Glyphmason) and glyphmason_add_toolbar: everything is
# made once, a second build does nothing, and a changed icon rebuilds its own toolbar only.
set -euo pipefail
build=$1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
cmake --install "$build" --prefix "$prefix" >/dev/null
cli="$prefix/bin/glyphmason-cli"

project="$scratch/project with space"
mkdir -p "$project/icons"
convert -size 16x16 xc:red "$project/icons/open.png"
convert -size 20x20 xc:blue "$project/icons/save.png"
convert -size 16x16 xc:green "$project/icons/cut#1.bmp"
"$cli" new "$project/main.jex" "$project/icons/open.png" "$project/icons/save.png" >/dev/null
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(toolbars NONE)
find_package(Glyphmason 1.0 REQUIRED)
glyphmason_add_toolbar(TARGET main_toolbar WORKSPACE main.jex OUTPUT main.png SIZES 16 24 DISABLED
                       HEADER main.h ALL)
add_subdirectory(edit)
get_target_property(outputs main_toolbar GLYPHMASON_OUTPUTS)
message(STATUS "main_toolbar writes ${outputs}")
CMAKE
# A toolbar of a subfolder: its outputs lie in a binary folder of their own.
mkdir "$project/edit"
cat >"$project/edit/CMakeLists.txt" <<'CMAKE'
glyphmason_add_toolbar(TARGET edit_toolbar PICTURES "../icons/cut#1.bmp" OUTPUT edit.bmp OPTIONS --bpp 8 ALL)
CMAKE

# stamp FILE: its modification time in nanoseconds.
stamp() { stat -c %.9Y "$1"; }
for generator in Ninja "Unix Makefiles"; do
  out="$scratch/build $generator"
  convert -size 20x20 xc:blue "$project/icons/save.png"
  convert -size 16x16 xc:green "$project/icons/cut#1.bmp"
  configure="$(cmake -S "$project" -B "$out" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" 2>&1)" || {
    echo "$configure" >&2
    exit 1
  }
  expected="$out/main-16.png;$out/main-16-disabled.png;$out/main-24.png;$out/main-24-disabled.png;$out/main.h"
  grep -qF "main_toolbar writes $expected" <<<"$configure" ||
    fail "$generator: the outputs of main_toolbar: $configure"

  first="$(cmake --build "$out" 2>&1)" || fail "$generator: first build: $first"
  for file in main-16.png main-16-disabled.png main-24.png main-24-disabled.png main.h edit/edit.bmp; do
    [ -f "$out/$file" ] || fail "$generator: not made: $file"
  done
  [ "$(identify -format '%wx%h' "$out/main-24.png")" = 48x24 ] || fail "$generator: main-24.png is not 48x24"
  [ "$(identify -format '%wx%h %[type]' "$out/edit/edit.bmp")" = "24x24 Palette" ] ||
    fail "$generator: edit.bmp: $(identify "$out/edit/edit.bmp")"
  grep -q MAIN_CELL_COUNT "$out/main.h" || fail "$generator: main.h names no cell count"

  again="$(cmake --build "$out" 2>&1)"
  ! grep -q "Exporting the toolbar" <<<"$again" || fail "$generator: a second build did work: $again"

  # One icon of the main toolbar changes: that toolbar alone is made again.
  main_before="$(stamp "$out/main-16.png")"
  edit_before="$(stamp "$out/edit/edit.bmp")"
  sleep 0.05
  convert -size 20x20 xc:yellow "$project/icons/save.png"
  rebuilt="$(cmake --build "$out" 2>&1)"
  grep -q "Exporting the toolbar main_toolbar" <<<"$rebuilt" || fail "$generator: main_toolbar not rebuilt: $rebuilt"
  ! grep -q "Exporting the toolbar edit_toolbar" <<<"$rebuilt" || fail "$generator: edit_toolbar rebuilt: $rebuilt"
  [ "$(stamp "$out/main-16.png")" != "$main_before" ] || fail "$generator: main-16.png not made again"
  [ "$(stamp "$out/edit/edit.bmp")" = "$edit_before" ] || fail "$generator: edit.bmp made again"
  [ "$(convert "$out/main-16.png" -format '%[pixel:p{20,8}]' info:)" = "srgb(255,255,0)" ] ||
    fail "$generator: main-16.png does not show the new icon"

  # The icon of the picture list changes, through a rename as editors save: the edit toolbar alone.
  main_before="$(stamp "$out/main-16.png")"
  sleep 0.05
  convert -size 16x16 xc:white "$project/icons/cut.new.bmp"
  mv "$project/icons/cut.new.bmp" "$project/icons/cut#1.bmp"
  rebuilt="$(cmake --build "$out" 2>&1)"
  grep -q "Exporting the toolbar edit_toolbar" <<<"$rebuilt" || fail "$generator: edit_toolbar not rebuilt: $rebuilt"
  ! grep -q "Exporting the toolbar main_toolbar" <<<"$rebuilt" || fail "$generator: main_toolbar rebuilt: $rebuilt"
  [ "$(stamp "$out/main-16.png")" = "$main_before" ] || fail "$generator: main-16.png made again"
done

[ "$failures" -eq 0 ] || exit 1
echo "cmake module: all checks passed"
