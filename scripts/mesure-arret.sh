#!/usr/bin/env bash
# Figures of the main window during a long run: the duration of a whole analysis, the
# longest time the window went without handling its events, and how soon Stop frees
# the window at several moments of the run. Offscreen; the corpus of ../shared by
# default.
#
#   scripts/mesure-arret.sh [DOCUMENT|DOSSIER...]
# Environment: BUILD_DIR (default build), ARRETS (ms after the start, default
# 100,300,600,900,1200,1500).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
documents=("$@")
[ ${#documents[@]} -gt 0 ] || documents=("${VARLEN_SHARED_DIR:-../shared}/data/corpus")
cmake --build "$BUILD_DIR" --target varlen varlen-mesure-arret -j "${JOBS:-2}" >/dev/null
# A private configuration and runtime folder, the first-run choice made beforehand.
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/config/Hadrel-Labs" "$temp/run"
chmod 700 "$temp/run"
programme="$(cd "$BUILD_DIR/bin" && pwd)"
cat > "$temp/config/Hadrel-Labs/Varlen.ini" <<INI
[Software\\Hadrel-Labs\\Ontologies\\V8.5\\fr]
UserPath=$programme
MultiUser=0
INI
XDG_CONFIG_HOME="$temp/config" XDG_RUNTIME_DIR="$temp/run" QT_QPA_PLATFORM=offscreen \
  "$BUILD_DIR/bin/varlen-mesure-arret" --arrets "${ARRETS:-100,300,600,900,1200,1500}" "${documents[@]}"
