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
. scripts/lib/config-privee.sh
QT_QPA_PLATFORM=offscreen \
  "$BUILD_DIR/bin/varlen-mesure-arret" --arrets "${ARRETS:-100,300,600,900,1200,1500}" "${documents[@]}"
