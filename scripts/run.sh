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
  exec "$BUILD_DIR/bin/varlen" "${textes[@]}"
fi
exec "$BUILD_DIR/bin/varlen-cli" analyse --style --classes 4 --remarkable "${textes[@]}"
