#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what landed as the desktop would read it: the
# launcher, the file type (by name and by content), the metadata, the icons, the manual pages, the
# completion of bash, zsh and fish, the CMake package and the package documents, and that the
# installed programs answer.
set -euo pipefail
build=$1
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
share="$prefix/share"
app_id=org.glyphmason.Glyphmason
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/glyphmason bin/glyphmason-cli share/applications/$app_id.desktop \
  share/mime/packages/$app_id.xml share/metainfo/$app_id.metainfo.xml share/man/man1/glyphmason.1.gz \
  share/man/man1/glyphmason-cli.1.gz share/bash-completion/completions/glyphmason-cli \
  share/zsh/vendor-completions/_glyphmason-cli share/fish/vendor_completions.d/glyphmason-cli.fish \
  share/cmake/Glyphmason/GlyphmasonConfig.cmake share/cmake/Glyphmason/GlyphmasonConfigVersion.cmake \
  share/cmake/Glyphmason/GlyphmasonToolbar.cmake share/doc/glyphmason/copyright \
  share/doc/glyphmason/changelog.gz libexec/glyphmason/glyphmason-render; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# The programs answer without a screen.
[ "$("$prefix/bin/glyphmason" --version)" = "glyphmason 1.01" ] || fail "glyphmason --version"
[ "$("$prefix/bin/glyphmason-cli" --version)" = "glyphmason-cli 1.01" ] || fail "glyphmason-cli --version"

# The installed program finds the installed helper that draws vector documents.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="red"/></svg>' \
  >"$scratch/red.svg"
env -u GLYPHMASON_RENDERER "$prefix/bin/glyphmason-cli" topng "$scratch/red.svg" >/dev/null ||
  fail "topng of an SVG with the installed helper"
[ "$(identify -format '%wx%h' "$scratch/8-6-red.png" 2>/dev/null)" = 8x6 ] || fail "the SVG drawn by the installed helper"

# The launcher.
desktop="$share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=glyphmason %F' "$desktop" || fail "the launcher's Exec line"
grep -qx "Icon=$app_id" "$desktop" || fail "the launcher's icon"
grep -q '^MimeType=application/x-glyphmason-workspace;' "$desktop" || fail "the launcher's file type"
grep -q '^Categories=Graphics;' "$desktop" || fail "the launcher's categories"

appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >/dev/null || fail "appstreamcli validate"

# The file type, found by its extension and by the workspace's first bytes.
# (It notes on stderr that the scratch prefix is not searched by default.)
update-mime-database "$share/mime" 2>/dev/null
"$prefix/bin/glyphmason-cli" new "$scratch/icons.jex" >/dev/null
cp "$scratch/icons.jex" "$scratch/workspace-without-extension"
printf 'not a workspace' >"$scratch/plain"
for file in icons.jex workspace-without-extension; do
  type="$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$scratch/none" xdg-mime query filetype "$scratch/$file")"
  [ "$type" = application/x-glyphmason-workspace ] || fail "$file is $type"
done
type="$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$scratch/none" xdg-mime query filetype "$scratch/plain")"
[ "$type" != application/x-glyphmason-workspace ] || fail "a text file taken for a workspace"

# The icons at every size the theme asks for, decoded, and as SVG.
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/$app_id mimetypes/application-x-glyphmason-workspace; do
    png="$share/icons/hicolor/${size}x$size/$icon.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] || fail "icon $png"
  done
done
for icon in apps/$app_id mimetypes/application-x-glyphmason-workspace; do
  [ "$(rsvg-convert -w 64 "$share/icons/hicolor/scalable/$icon.svg" | identify -format '%wx%h' -)" = 64x64 ] ||
    fail "scalable icon $icon"
done
# The theme's 16, 32 and 48 pixel icons are the window's own.
for size in 16 32 48; do
  [ "$(compare -metric AE "$source_dir/src/ui/resources/program128-$size.png" \
    "$share/icons/hicolor/${size}x$size/apps/$app_id.png" null: 2>&1)" = 0 ] || fail "icon $size differs from the window's"
done

# The manual pages, compressed as gzip -9n makes them, render cleanly and name every option their
# program's --help names.
for program in glyphmason glyphmason-cli; do
  page="$share/man/man1/$program.1.gz"
  gzip -t "$page" || fail "$program.1.gz is not gzip"
  warnings="$(zcat "$page" | groff -man -ww -z 2>&1)" || true
  [ -z "$warnings" ] || fail "$program.1: $warnings"
  text="$(MANWIDTH=200 man -l "$page" 2>/dev/null)"
  for option in $("$prefix/bin/$program" --help | grep -oE '(^|[ ,[|(])--?[a-z][a-z0-9-]*' | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z0-9-]|$)" <<<"$text" || fail "$program.1 does not name $option"
  done
done

# The completion offers the commands, every option of each command's help, the interpolation
# names, and files by extension.
completion="$share/bash-completion/completions/glyphmason-cli"
complete_words() {
  bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()
    _glyphmason_cli glyphmason-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' completion "$completion" "$@"
}
expect_completion() { # expected words...
  local expected=$1
  shift
  local got
  got="$(complete_words "$@")"
  [ "$got" = "$expected" ] || fail "completing '$*': got '$got', expected '$expected'"
}
expect_completion "--help --version -V -h completion export help import info new topng " glyphmason-cli ''
expect_completion "bicubic bicubic2 bilinear bilinear2 " glyphmason-cli export --interpolation bi
expect_completion "always auto " glyphmason-cli info --progress a
expect_completion "bash " glyphmason-cli completion b
for command in export import topng new info; do
  help="$("$prefix/bin/glyphmason-cli" help "$command")"
  options="$(grep -oE -- '^  --?[a-zA-Z][a-z0-9-]*|, --?[a-zA-Z][a-z0-9-]*' <<<"$help" | grep -oE -- '--?[a-zA-Z][a-z0-9-]*' | sort -u)"
  [ -n "$options" ] || fail "help $command names no options"
  offered=" $(complete_words glyphmason-cli "$command" -) $(complete_words glyphmason-cli "$command" --) "
  for option in $options; do
    [[ $offered == *" $option "* ]] || fail "completion of $command lacks $option"
  done
done
# zsh and fish offer the commands, every option of each command's help, the values of options that
# take names, and files by extension.
zsh_folder="$scratch/zsh"
mkdir "$zsh_folder"
touch "$zsh_folder/"{a.png,B.BMP,c.jex,d.txt}
zsh_lines=("glyphmason-cli " "glyphmason-cli info --progress " "glyphmason-cli export " "glyphmason-cli import "
  "glyphmason-cli import a.png -w ")
for command in export import topng new info; do zsh_lines+=("glyphmason-cli $command -"); done
PATH="$prefix/bin:$PATH" timeout 60 zsh -f "$source_dir/tests/install/zsh_complete.zsh" "$zsh_folder" \
  "$share/zsh/vendor-completions" "${zsh_lines[@]}" >/dev/null 2>&1 || fail "zsh completion did not finish"
zsh_words() { [ -f "$zsh_folder/words.$1" ] && grep -v '^$' "$zsh_folder/words.$1" | sort -u | tr '\n' ' '; }
expect_zsh() { # line number, expected words
  [ "$(zsh_words "$1")" = "$2" ] || fail "zsh completes '${zsh_lines[$1 - 1]}' as '$(zsh_words "$1")', not '$2'"
}
expect_zsh 1 "--help --version -V -h completion export help import info new topng "
expect_zsh 2 "always auto never "
expect_zsh 3 "B.BMP a.png c.jex "
expect_zsh 4 "B.BMP a.png "
expect_zsh 5 "c.jex "
line=6
for command in export import topng new info; do
  offered=" $(zsh_words $line) "
  for option in $(grep -oE -- '^  --?[a-zA-Z][a-z0-9-]*|, --?[a-zA-Z][a-z0-9-]*' <<<"$("$prefix/bin/glyphmason-cli" help "$command")" |
    grep -oE -- '--?[a-zA-Z][a-z0-9-]*' | sort -u); do
    [[ $offered == *" $option "* ]] || fail "zsh completion of $command lacks $option"
  done
  line=$((line + 1))
done
fish_completion="$share/fish/vendor_completions.d/glyphmason-cli.fish"
fish_words() { fish -c 'source $argv[1]; complete -C $argv[2]' "$fish_completion" "$1" | cut -f1 | sort | tr '\n' ' '; }
[ "$(fish_words 'glyphmason-cli ')" = "completion export help import info new topng " ] ||
  fail "fish completes the commands as '$(fish_words 'glyphmason-cli ')'"
[ "$(fish_words 'glyphmason-cli info --progress ')" = "always auto never " ] || fail "fish completion of --progress"
for command in export import topng new info; do
  offered=" $(fish_words "glyphmason-cli $command --") $(fish_words "glyphmason-cli $command -") "
  for option in $(grep -oE -- '^  --?[a-zA-Z][a-z0-9-]*|, --?[a-zA-Z][a-z0-9-]*' <<<"$("$prefix/bin/glyphmason-cli" help "$command")" |
    grep -oE -- '--?[a-zA-Z][a-z0-9-]*' | sort -u); do
    [[ $offered == *" $option "* ]] || fail "fish completion of $command lacks $option"
  done
done

mkdir "$scratch/files"
touch "$scratch/files/"{a.png,B.BMP,c.jex,d.txt}
(
  cd "$scratch/files"
  expect_completion "B.BMP a.png c.jex " glyphmason-cli export ''
  expect_completion "B.BMP a.png " glyphmason-cli import ''
  expect_completion "c.jex " glyphmason-cli import a.png -w ''
) || failures=$((failures + 1))

[ "$failures" -eq 0 ] || exit 1
echo "installed files: all checks passed"
