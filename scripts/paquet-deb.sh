#!/usr/bin/env bash
# Builds the Debian package from a built tree (cpack -G DEB), unpacks it into a scratch
# tree with dpkg -x and checks it there: the programs run (varlen-cli --version), the
# desktop entry validates, the icons, the manual pages and the data are in place.
# Usage: scripts/paquet-deb.sh [BUILD_DIR]   (exit 77 when cpack or dpkg-deb is missing)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
for outil in cpack dpkg-deb; do
  command -v "$outil" >/dev/null || { echo "paquet-deb : $outil absent, paquet non construit"; exit 77; }
done
sortie=$(mktemp -d "${TMPDIR:-/tmp}/varlen-deb-XXXXXX")
trap 'rm -rf "$sortie"' EXIT
(cd "$build" && cpack -G DEB -B "$sortie/paquet" >"$sortie/cpack.log" 2>&1) || { cat "$sortie/cpack.log"; exit 1; }
deb=$(ls "$sortie"/paquet/*.deb)
echo "paquet : $(basename "$deb") ($(du -h "$deb" | cut -f1))"
dpkg-deb -f "$deb" Package Version Depends
racine="$sortie/racine"
dpkg-deb -x "$deb" "$racine"
echec=0
verifier() { if [ -e "$racine/$1" ] || [ -L "$racine/$1" ]; then echo "ok : $1"; else echo "MANQUE : $1"; echec=1; fi; }
verifier opt/varlen/bin/varlen-cli
verifier opt/varlen/bin/varlen-dict
verifier opt/varlen/Messages/varlen.fr.txt
verifier opt/varlen/Dico/frglex.lv8
verifier "opt/varlen/Scenario/Concepts FR V8.scn"
verifier usr/share/man/man1/varlen-cli.1
verifier usr/share/man/man1/varlen-dict.1
verifier usr/bin/varlen-cli
if [ -e "$build/bin/varlen" ]; then
  verifier opt/varlen/bin/varlen
  verifier usr/share/man/man1/varlen.1
  verifier usr/share/applications/varlen.desktop
  verifier usr/share/icons/hicolor/48x48/apps/varlen.png
  verifier usr/share/icons/hicolor/256x256/apps/varlen.png
  verifier usr/share/icons/hicolor/scalable/apps/varlen.svg
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$racine/usr/share/applications/varlen.desktop" && echo "ok : entrée de bureau valide" || echec=1
  fi
fi
# The links in /usr/bin lead to the programs of /opt/varlen.
[ "$(readlink "$racine/usr/bin/varlen-cli")" = /opt/varlen/bin/varlen-cli ] || { echo "lien /usr/bin/varlen-cli incorrect"; echec=1; }
version=$("$racine/opt/varlen/bin/varlen-cli" --version)
echo "varlen-cli --version : $version"
case "$version" in *8.*) ;; *) echo "version inattendue"; echec=1 ;; esac
if [ -n "${VARLEN_DEB_DEST:-}" ]; then cp "$deb" "$VARLEN_DEB_DEST/"; fi
exit $echec
