#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the toolchains the tests run
# are missing. Quick when everything is already present: it only asks dpkg.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # the fuzz build: clang, its fuzzer and sanitizer runtimes, llvm-symbolizer for its reports
  clang libclang-rt-14-dev llvm-14
  # Qt 6 and its Japanese translations
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n qt6-svg-dev
  libgl-dev
  # tests and benchmarks (rsvg-convert draws saved SVG charts as another program would)
  libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin
  # a Japanese gothic font for the chart
  fonts-ipafont-gothic
  # toolchains that generated programs are compiled and run with
  tcc gcc gfortran fp-compiler fp-units-rtl fp-units-base fp-units-math
  gnucobol3 openjdk-17-jdk-headless bwbasic
  # a terminal window for running programs from the GUI
  xterm
  # the installation and its test: the desktop entry's checker, the MIME database and
  # gio to ask it, groff for the manual page, dpkg-shlibdeps for cpack's Debian package
  desktop-file-utils shared-mime-info libglib2.0-bin groff-base dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: run as root (apt-get install needs it)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
