#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a temporary prefix, then the
# installed tree, the desktop entry, the file type as the desktop's MIME database reads it,
# the installed command exporting and running a program, and the installed window starting
# on a file, with HOME and the XDG folders in a temporary folder. Nothing may be written
# beside the executables of the build tree, nor into the real home's tamarisk folders.
#
#   install_test.sh BUILD_DIR PROGRAM_FILE
#
# PROGRAM_FILE is a program that displays some lines and reads nothing.
set -uo pipefail

build=$(cd "$1" && pwd)
program_source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tamarisk-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0
failed=0

check() {  # check DESCRIPTION COMMAND...: runs the command, counts and reports the outcome
    local what=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        passed=$((passed + 1))
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
        sed 's/^/    /' "$work/out"
    fi
}

# What a program could leave beside the build tree's executables or in the real home
# (cmake's own record of what it installed aside).
watched_places() {
    ls -A "$build" "$build/cint" "$build/doc" | grep -vx install_manifest.txt
    for folder in "$HOME/.config/tamarisk" "$HOME/.local/share/tamarisk"; do
        [ -d "$folder" ] && find "$folder" -printf '%p %T@\n'
    done
    return 0
}
watched_places >"$work/before"

# ---------------------------------------------------------------------------------------
# The installed tree

check "cmake --install into a temporary prefix" cmake --install "$build" --prefix "$prefix"

installed_files=(
    bin/tamarisk bin/tamarisk-cli
    share/tamarisk/cint/cint.sh share/tamarisk/doc/help.html
    share/applications/tamarisk.desktop share/mime/packages/tamarisk.xml
    share/icons/hicolor/scalable/apps/tamarisk.svg share/man/man1/tamarisk-cli.1.gz
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    installed_files+=("share/icons/hicolor/${size}x${size}/apps/tamarisk.png")
done
missing=()
for file in "${installed_files[@]}"; do
    [ -f "$prefix/$file" ] || missing+=("$file")
done
check "every file is installed where it belongs" test ${#missing[@]} -eq 0
[ ${#missing[@]} -eq 0 ] || echo "    missing: ${missing[*]}"
check "the executables and the runner script can be run" \
    test -x "$prefix/bin/tamarisk" -a -x "$prefix/bin/tamarisk-cli" -a -x "$prefix/share/tamarisk/cint/cint.sh"
check "nothing but the runner and the help page in share/tamarisk" \
    test "$(cd "$prefix/share/tamarisk" && find . -type f | sort | tr '\n' ' ')" = "./cint/cint.sh ./doc/help.html "

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
wrong_sizes=()
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/tamarisk.png
    [ "$(png_size "$png" 2>/dev/null)" = "${size}x${size}" ] || wrong_sizes+=("$size")
done
check "each icon picture has its folder's size" test -z "${wrong_sizes[*]}"
[ ${#wrong_sizes[@]} -eq 0 ] || echo "    wrong: ${wrong_sizes[*]}"

# ---------------------------------------------------------------------------------------
# The desktop entry, the manual page and the file type

check "desktop-file-validate accepts the desktop entry" \
    desktop-file-validate "$prefix/share/applications/tamarisk.desktop"
check "the desktop entry opens a file with tamarisk" \
    grep -qxF -e "Exec=tamarisk %f" "$prefix/share/applications/tamarisk.desktop"
check "the desktop entry names the program file type" \
    grep -qxF -e "MimeType=application/x-tamarisk-program;" "$prefix/share/applications/tamarisk.desktop"

manual_warnings() {
    gzip -dc "$prefix/share/man/man1/tamarisk-cli.1.gz" | groff -man -Tutf8 -ww -z 2>&1
}
check "the manual page is troff that groff reads without a warning" test -z "$(manual_warnings)"
check "the manual page documents every command" bash -c \
    'text=$(gzip -dc "$1"); for c in check export run render grade; do grep -q "tamarisk\\\\-cli $c" <<<"$text" || exit 1; done' \
    _ "$prefix/share/man/man1/tamarisk-cli.1.gz"

# The MIME database of a data folder of its own, built from the installed package file;
# the system's own types stay visible behind it, as on a desktop.
mime_home=$work/mime-home
mkdir -p "$mime_home/mime/packages"
cp "$prefix/share/mime/packages/tamarisk.xml" "$mime_home/mime/packages/"
check "update-mime-database reads the package file" update-mime-database "$mime_home/mime"
check "the database's globs give .pg1 and .pgm to the program type" bash -c \
    'grep -qxF "50:application/x-tamarisk-program:*.pg1" "$1" && grep -qxF "50:application/x-tamarisk-program:*.pgm" "$1"' \
    _ "$mime_home/mime/globs2"

content_type() {
    XDG_DATA_HOME=$mime_home XDG_DATA_DIRS=$mime_home:/usr/share \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
samples=$work/types
mkdir -p "$samples"
cp "$program_source" "$samples/lesson.pg1"
cp "$program_source" "$samples/LESSON.PGM"
cp "$program_source" "$samples/lesson-without-extension"
printf 'P5\n2 2\n255\n\0\0\0\0' >"$samples/picture.pgm"
for file in lesson.pg1 LESSON.PGM lesson-without-extension; do
    check "$file is a tamarisk program to the desktop" \
        test "$(content_type "$samples/$file")" = application/x-tamarisk-program
done
check "a .pgm picture stays a picture (the magic decides)" \
    test "$(content_type "$samples/picture.pgm")" = image/x-portable-graymap

# ---------------------------------------------------------------------------------------
# The installed programs, run as a user with a home of their own

home=$work/home
mkdir -p "$home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
as_user() {
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$work/runtime" \
        TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen "$@"
}
lessons=$work/lessons
mkdir -p "$lessons"
cp "$program_source" "$lessons/lesson.pg1"

check "the installed command checks the program" as_user "$prefix/bin/tamarisk-cli" check "$lessons/lesson.pg1"
check "the installed command exports it as C" \
    as_user "$prefix/bin/tamarisk-cli" export --lang c "$lessons/lesson.pg1" -o "$lessons/lesson.c"
check "the exported C source compiles" cc -x c -o "$work/lesson" "$lessons/lesson.c" -lm
"$work/lesson" </dev/null >"$work/compiled-output" 2>&1
as_user "$prefix/bin/tamarisk-cli" run "$lessons/lesson.pg1" </dev/null >"$work/run-output" 2>"$work/run-errors"
check "the compiled program displays something" test -s "$work/compiled-output"
check "the installed command runs it through the installed runner, as compiled" \
    cmp "$work/compiled-output" "$work/run-output"
check "the run wrote nothing on its error stream" test ! -s "$work/run-errors"
check "the run left nothing in the temporary folder" test -z "$(ls -A "$work/tmp")"

as_user timeout 60 env TAMARISK_QUIT_AFTER_MS=500 "$prefix/bin/tamarisk" "$lessons/lesson.pg1" >"$work/window-output" 2>&1
status=$?
check "the installed window starts on the file and ends by itself (status $status)" test $status -eq 0
check "the window kept the file in the recent-file list of ~/.config/tamarisk/tamarisk.conf" \
    grep -qF "File1=$lessons/lesson.pg1" "$home/.config/tamarisk/tamarisk.conf"
check "the window wrote nothing into the prefix's bin" \
    test "$(ls -A "$prefix/bin" | tr '\n' ' ')" = "tamarisk tamarisk-cli "
check "the window left nothing in the temporary folder" test -z "$(ls -A "$work/tmp")"
check "the home holds only settings, data and cache folders" bash -c \
    'cd "$1" && ! find . -mindepth 1 -maxdepth 1 ! -name .config ! -name .local ! -name .cache | grep -q .' _ "$home"

# The window of the build tree behaves the same: its settings go to the same file.
rm -rf "$home/.config"
as_user timeout 60 env TAMARISK_QUIT_AFTER_MS=500 "$build/tamarisk" "$lessons/lesson.pg1" >"$work/window-output" 2>&1
status=$?
check "the build tree's window starts on the file and ends by itself (status $status)" test $status -eq 0
check "the build tree's window keeps its settings in ~/.config/tamarisk/tamarisk.conf too" \
    grep -qF "File1=$lessons/lesson.pg1" "$home/.config/tamarisk/tamarisk.conf"

# ---------------------------------------------------------------------------------------
# The Debian package, made into a folder of its own

check "cpack makes a Debian package" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package"
deb=$(ls "$work"/package/tamarisk_*.deb 2>/dev/null | head -n 1)
dpkg-deb -f "$deb" Depends >"$work/depends" 2>&1
for needed in "qt6-qpa-plugins" "tcc | gcc" "libc6-dev" "xterm | x-terminal-emulator" \
    "fonts-ipafont-gothic | fonts-noto-cjk" "libqt6widgets6" "libqt6svg6"; do
    check "the package depends on $needed" grep -qF -e "$needed" "$work/depends"
done
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents" 2>&1
for file in ./usr/bin/tamarisk ./usr/bin/tamarisk-cli ./usr/share/tamarisk/cint/cint.sh \
    ./usr/share/tamarisk/doc/help.html ./usr/share/applications/tamarisk.desktop \
    ./usr/share/mime/packages/tamarisk.xml ./usr/share/icons/hicolor/scalable/apps/tamarisk.svg \
    ./usr/share/man/man1/tamarisk-cli.1.gz; do
    check "the package holds $file" grep -qxF -e "$file" "$work/contents"
done

watched_places >"$work/after"
check "nothing was written beside the build tree's executables or into the real home" \
    diff "$work/before" "$work/after"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
