#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite, then the Qt-free core tests again
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then the program file reader
# under libFuzzer (built with clang): every committed seed once, and a minute of new inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMARISK_SANITIZE=ON -DTAMARISK_BENCH=OFF -DTAMARISK_CORE_ONLY=ON
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# A crash, leak, time-out or round-trip difference makes the fuzzer exit non-zero, which
# stops this script; the input that caused it is saved under build-fuzz/fuzz-artifacts/. New
# inputs go to build-fuzz/fuzz-work, never to the committed seeds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMARISK_FUZZ=ON
cmake --build build-fuzz
build-fuzz/program_reader_fuzzer -runs=0 fuzz/corpus
mkdir -p build-fuzz/fuzz-work build-fuzz/fuzz-artifacts
build-fuzz/program_reader_fuzzer build-fuzz/fuzz-work fuzz/corpus \
  -max_total_time=60 -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-artifacts/
