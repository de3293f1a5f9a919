#!/usr/bin/env bash
# Regenerates the converter fixtures from our own sources (sources/*.fodt, *.fodp)
# with LibreOffice in headless mode, plus the files made by fabriquer.py and the
# damaged copies. Needs soffice (libreoffice-writer, libreoffice-impress) and python3;
# the results are committed, so the tests do not need either.
set -euo pipefail
cd "$(dirname "$0")"
profil=$(mktemp -d)
trap 'rm -rf "$profil"' EXIT
lo() {  # format source
  soffice --headless -env:UserInstallation="file://$profil" --convert-to "$1" --outdir . "$2" >/dev/null 2>&1
}
for f in odt docx 'doc:MS Word 97' rtf 'html:HTML (StarWriter)' pdf; do lo "$f" sources/texte.fodt; done
for f in odp pptx 'ppt:MS PowerPoint 97'; do lo "$f" sources/presentation.fodp; done
lo 'ppsx:Impress MS PowerPoint 2007 XML AutoPlay' sources/presentation.fodp
lo pdf sources/image.fodt
mv image.pdf image-seule.pdf
# Password "secret" to open.
lo 'pdf:writer_pdf_Export:{"EncryptFile":{"type":"boolean","value":"true"},"DocumentOpenPassword":{"type":"string","value":"secret"}}' sources/protege.fodt
mv protege.pdf protege.pdf.tmp && mv protege.pdf.tmp protege.pdf
python3 fabriquer.py .
# Damaged copies.
head -c $(( $(stat -c %s texte.docx) / 2 )) texte.docx > tronque.docx
python3 - <<'PY'
d = bytearray(open("texte.doc", "rb").read())
d[0x30:0x34] = (0x7FFFFFF0).to_bytes(4, "little")  # first directory sector far beyond the file
open("ole-entete-casse.doc", "wb").write(d)
PY
rm -f texte_html_*.gif  # picture of the text frame, not needed
