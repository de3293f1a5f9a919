#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of them in turn
# for a while from its committed seeds (fuzz/corpus/<name>/); what a run discovers goes
# to a scratch corpus under build-fuzz/corpus/, crashes to build-fuzz/crashes/<name>/.
# Prints, for each target, the runs made, the coverage reached and the findings.
#
#   scripts/fuzz.sh                       every target, 600 seconds each
#   scripts/fuzz.sh 60                    every target, 60 seconds each
#   scripts/fuzz.sh 300 scenario filtres  those two targets, 300 seconds each
#
# The exit status is 1 when a target found a crash, a leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)

duree=600
cibles=()
for a in "$@"; do
  case "$a" in
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]*) cibles+=("$a") ;;
    *) duree=$a ;;
  esac
done
if ((${#cibles[@]} == 0)); then
  for f in fuzz/*.cpp; do cibles+=("$(basename "$f" .cpp)"); done
fi
for c in "${cibles[@]}"; do
  [ -f "fuzz/$c.cpp" ] || { echo "Cible de fuzzing inconnue : $c (voir fuzz/*.cpp)" >&2; exit 2; }
done

# clang and its libFuzzer runtime, from Debian's packages.
manquants=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if ((${#manquants[@]})); then
  sudo_=""
  [ "$(id -u)" -eq 0 ] || sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DVARLEN_FUZZ=ON -DVARLEN_GUI=OFF \
    -DVARLEN_TESTS=OFF -DVARLEN_BENCH=OFF -DVARLEN_DICTIONARIES=OFF >/dev/null
fi
cmake --build build-fuzz -j "${JOBS:-2}" --target "${cibles[@]/#/fuzz_}"

bilan=()
echec=0
for cible in "${cibles[@]}"; do
  mkdir -p "build-fuzz/corpus/$cible" "build-fuzz/crashes/$cible" "fuzz/corpus/$cible"
  journal="build-fuzz/fuzz-$cible.log"
  avant=$(find "build-fuzz/crashes/$cible" -type f | wc -l)
  options=""
  # The targets that call libraries built without frame pointers (glib for compound
  # files, raptor2 for ontologies) unwind fully on each allocation, so that the
  # suppressions of fuzz/lsan.supp can see the library frames.
  case "$cible" in word|documents|import_owl) options="fast_unwind_on_malloc=0" ;; esac
  echo "== $cible : $duree s (journal : $journal)"
  statut=0
  ASAN_OPTIONS="${options}${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  LSAN_OPTIONS="suppressions=$racine/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "build-fuzz/bin/fuzz_$cible" -max_total_time="$duree" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$cible/" \
    "build-fuzz/corpus/$cible" "fuzz/corpus/$cible" >"$journal" 2>&1 || statut=$?
  apres=$(find "build-fuzz/crashes/$cible" -type f | wc -l)
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$journal" | grep -o '[0-9]*$' | tail -1)
  couverture=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$journal" | tail -1)
  trouvailles=$((apres - avant))
  if [ "$statut" -ne 0 ] || [ "$trouvailles" -gt 0 ]; then
    echec=1
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$journal" || true
  fi
  bilan+=("$(printf '%-12s %10s exécutions  %-22s %d trouvaille(s)' "$cible" "${executions:-?}" "${couverture:-cov: ?}" "$trouvailles")")
done
echo "== Bilan"
printf '%s\n' "${bilan[@]}"
exit $echec
