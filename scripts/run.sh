#!/usr/bin/env bash
# Sets up and builds, then analyses a sample text: in the window when a display is
# available, else with the command-line program. Extra arguments name other texts.
set -euo pipefail
cd "$(dirname "$0")/.."
"./scripts/setup.sh"
BUILD_DIR=${BUILD_DIR:-build}
textes=("$@")
[ ${#textes[@]} -gt 0 ] || textes=("$BUILD_DIR/Text/Le marché du samedi.txt")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$BUILD_DIR/bin/varlen" ]; then
  [ ${#textes[@]} -eq 1 ] && exec "$BUILD_DIR/bin/varlen" "${textes[0]}"
  # The window takes one document: several are handed over as a list file, which the
  # window deletes once it has read it.
  liste=$(mktemp --suffix=.lst)
  { echo "[Files]"; for t in "${textes[@]}"; do realpath "$t"; done; } > "$liste"
  exec "$BUILD_DIR/bin/varlen" -l "$liste"
fi
exec "$BUILD_DIR/bin/varlen-cli" analyse --style --classes 4 --remarkable "${textes[@]}"
