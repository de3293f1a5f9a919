#!/usr/bin/env bash
# Regenerates docs/fenetre-principale.png: the main window under xvfb with a sample text
# analysed, a result chosen and its graph shown. Builds what it needs first.
#
#   scripts/capture-ecran.sh [DOCUMENT] [IMAGE]
# Environment: BUILD_DIR (default build), FONCTION (result function, default 3
# "Références utilisées"), ITEM (item name to select; default: the first), GRAPHE
# (graph kind 1..5, default 1 "aires"), TAILLE (screen size, default 1366x800).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
document=${1:-share/Text/Le marché du samedi.txt}
image=${2:-docs/fenetre-principale.png}
cmake --build "$BUILD_DIR" --target varlen varlen-capture -j "${JOBS:-2}" >/dev/null
. scripts/lib/config-privee.sh
xvfb-run -a -s "-screen 0 ${TAILLE:-1366x800}x24" \
  "$BUILD_DIR/bin/varlen-capture" "$image" --fonction "${FONCTION:-3}" --graphe "${GRAPHE:-1}" \
  ${ITEM:+--item "$ITEM"} "$(realpath "$document")"
echo "Image écrite : $image"
