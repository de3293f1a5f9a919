#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs one of them for a
# while from its committed seeds (fuzz/corpus/<name>/); what it discovers goes to a
# scratch corpus under build-fuzz/, crashes to build-fuzz/crashes/.
#   scripts/fuzz.sh filtres 300
set -euo pipefail
cd "$(dirname "$0")/.."
cible=${1:?"usage: scripts/fuzz.sh CIBLE [SECONDES]"}
duree=${2:-300}
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DVARLEN_FUZZ=ON -DVARLEN_GUI=OFF \
    -DVARLEN_TESTS=OFF -DVARLEN_BENCH=OFF -DVARLEN_DICTIONARIES=OFF >/dev/null
fi
cmake --build build-fuzz --target "fuzz_$cible" -j "${JOBS:-2}"
mkdir -p "build-fuzz/corpus/$cible" build-fuzz/crashes "fuzz/corpus/$cible"
# The compound-file targets unwind fully on each allocation so that the suppression of
# fuzz/lsan.supp can see the library frames (glib is built without frame pointers).
case "$cible" in word|documents) export ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" ;; esac
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  exec "build-fuzz/bin/fuzz_$cible" -max_total_time="$duree" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=build-fuzz/crashes/ "build-fuzz/corpus/$cible" "fuzz/corpus/$cible"
