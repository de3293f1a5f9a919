#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-asan/) and runs every test there: a memory error,
# undefined behaviour or a leak stops the test that met it and fails the run.
#
# Run after scripts/test.sh (or scripts/setup.sh): the dictionaries compiled by the
# normal build are copied instead of being compiled again by instrumented tools.
# Environment: BUILD_DIR (the normal build, default build), ASAN_BUILD_DIR (default
# build-asan), JOBS (default: number of cores). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

if [ ! -f "$BUILD_DIR/Dico/frglex.lv8" ] || [ ! -f "$BUILD_DIR/Dico/frglex.sv8" ]; then
  echo "Dictionnaires absents de $BUILD_DIR/Dico : lancez d'abord scripts/setup.sh" >&2
  exit 1
fi

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
if [ ! -f "$ASAN_BUILD_DIR/CMakeCache.txt" ] || [ ! -f "$ASAN_BUILD_DIR/Makefile" ]; then
  echo "== Configuration ($ASAN_BUILD_DIR, AddressSanitizer et UndefinedBehaviorSanitizer)"
  cmake -S . -B "$ASAN_BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS="$sanitizers -O1 -g -fno-omit-frame-pointer" \
        -DCMAKE_CXX_FLAGS="$sanitizers -O1 -g -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
        -DVARLEN_DICTIONARIES=OFF -DVARLEN_BENCH=OFF -DVARLEN_FUZZ=OFF -DVARLEN_GUI=ON
fi

# Every program run from here on, the build's own test discovery included, stops at the
# first report. Leaks are detected; the suppressions name only leaks inside third-party
# libraries, each one explained in the file.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$racine/scripts/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

echo "== Compilation ($ASAN_BUILD_DIR)"
cmake --build "$ASAN_BUILD_DIR" -j "$JOBS"
mkdir -p "$ASAN_BUILD_DIR/Dico"
cp -p "$BUILD_DIR"/Dico/frglex.* "$ASAN_BUILD_DIR/Dico/"

echo "== Tests sous AddressSanitizer et UndefinedBehaviorSanitizer"
# The Debian package is built and checked by the ordinary run: an instrumented build,
# without its own dictionaries, is no package to ship.
ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 1500 -E '^paquet_deb$' "$@"
