#!/usr/bin/env python3
"""Builds by code the converter fixtures that no office suite writes any more, from
our own texts: Word 2 (plain file), Word 6 and Word 95 (compound files, one of them
fast-saved with a piece table), the Macintosh variant, an XPS document, and damaged
compound files (cyclic sector chain, oversized stream, broken header).

Usage: fabriquer.py DOSSIER   (writes into DOSSIER; run by generer.sh)
"""
import os
import struct
import sys
import zipfile

TEXTE_ANCIEN = ("Le vieux traitement de texte garde ses secrets. "
                "\u00c9t\u00e9 comme hiver, la m\u00e9moire des fichiers r\u00e9siste.\r"
                "Deuxi\u00e8me paragraphe : \u0153uvre compl\u00e8te.\r")

FIN = 0xFFFFFFFE   # end of a sector chain
LIBRE = 0xFFFFFFFF
FAT = 0xFFFFFFFD


def ole(flux, cycle=False, taille_annoncee=None):
    """A compound file (version 3, 512-byte sectors) holding the streams of `flux`
    (name -> bytes, each padded to 4096 bytes so that none lives in the mini stream).
    `cycle`: the first stream's chain loops back on itself. `taille_annoncee`: size
    written in the directory for the first stream instead of its own."""
    noms = list(flux)
    donnees = []
    for nom in noms:
        d = flux[nom]
        if len(d) < 4096:
            d = d + b"\0" * (4096 - len(d))
        donnees.append(d)
    fat = [FAT, FIN]
    debuts = []
    secteur = 2
    for d in donnees:
        n = (len(d) + 511) // 512
        debuts.append(secteur)
        for k in range(n):
            fat.append(secteur + k + 1 if k < n - 1 else FIN)
        secteur += n
    if cycle:
        dernier = debuts[0] + (len(donnees[0]) + 511) // 512 - 1
        fat[dernier] = debuts[0]
    assert len(fat) <= 128
    fat += [LIBRE] * (128 - len(fat))

    def entree(nom, type_, debut, taille, enfant=LIBRE, droite=LIBRE):
        n = (nom + "\0").encode("utf-16-le")
        e = n + b"\0" * (64 - len(n))
        e += struct.pack("<HBB", len(n), type_, 1)
        e += struct.pack("<III", LIBRE, droite, enfant)
        e += b"\0" * 16 + b"\0" * 4 + b"\0" * 16
        e += struct.pack("<IIi", debut, taille, 0)
        assert len(e) == 128
        return e

    repertoire = entree("Root Entry", 5, FIN, 0, enfant=1)
    for i, nom in enumerate(noms):
        taille = len(flux[nom]) if len(flux[nom]) >= 4096 else 4096
        if i == 0 and taille_annoncee is not None:
            taille = taille_annoncee
        droite = i + 2 if i + 1 < len(noms) else LIBRE
        repertoire += entree(nom, 2, debuts[i], taille, droite=droite)
    repertoire += b"\0" * (512 - len(repertoire))
    entete = bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
    entete += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    entete += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, FIN, 0, FIN, 0)
    entete += struct.pack("<I", 0) + struct.pack("<I", LIBRE) * 108
    assert len(entete) == 512
    corps = b"".join(donnees)
    return entete + struct.pack("<128I", *fat) + repertoire + corps


def fib_word6(nfib, fc_min, fc_mac, complexe=False, fc_clx=0, lcb_clx=0, taille=0x300):
    f = bytearray(taille)
    struct.pack_into("<HHHH", f, 0, 0xA5DC, nfib, 0x65, 0x040C)
    struct.pack_into("<H", f, 10, 0x0004 if complexe else 0)
    struct.pack_into("<II", f, 0x18, fc_min, fc_mac)
    struct.pack_into("<I", f, 0x34, fc_mac - fc_min)
    struct.pack_into("<II", f, 0x160, fc_clx, lcb_clx)
    return f


def word6(nfib):
    """Word 6 (nFib 101) or Word 95 (104), saved in full: the text lies between fcMin
    and fcMac in code page 1252."""
    texte = TEXTE_ANCIEN.encode("cp1252")
    fc_min = 0x300
    flux = fib_word6(nfib, fc_min, fc_min + len(texte)) + texte
    return ole({"WordDocument": bytes(flux)})


def word95_rapide():
    """Word 95 saved fast: the piece table puts the second paragraph, stored first in
    the file, after the first."""
    p1, p2 = TEXTE_ANCIEN.encode("cp1252").split(b"\r", 1)
    p1 += b"\r"
    fc_min = 0x300
    fc2 = fc_min
    fc1 = fc2 + len(p2)
    fc_mac = fc1 + len(p1)
    pieces = struct.pack("<III", 0, len(p1), len(p1) + len(p2))
    pieces += struct.pack("<HIH", 0, fc1, 0) + struct.pack("<HIH", 0, fc2, 0)
    clx = b"\x01" + struct.pack("<H", 3) + b"\x00\x01\x02"  # one property modifier
    clx += b"\x02" + struct.pack("<I", len(pieces)) + pieces
    fc_clx = fc_mac
    f = fib_word6(104, fc_min, fc_mac, True, fc_clx, len(clx))
    flux = bytes(f) + p2 + p1 + clx
    return ole({"WordDocument": flux})


def word2():
    """Word 2 for Windows: a plain file, text between fcMin and fcMac."""
    texte = TEXTE_ANCIEN.encode("cp1252")
    f = bytearray(0x180)
    struct.pack_into("<HHHH", f, 0, 0xA5DB, 45, 0x25, 0x040C)
    struct.pack_into("<II", f, 0x18, len(f), len(f) + len(texte))
    return bytes(f) + texte


def word_mac():
    """The Macintosh variant: big-endian header, text in the Macintosh character set."""
    texte = TEXTE_ANCIEN.replace("\u0153", "oe").encode("mac_roman")
    f = bytearray(0x100)
    f[0:2] = b"\xFE\x37"
    struct.pack_into(">H", f, 2, 0x1C)
    struct.pack_into(">II", f, 0x18, len(f), len(f) + len(texte))
    return bytes(f) + texte


def zip_fixe(chemin):
    """A zip archive whose entries carry a fixed date, so that the file is the same at
    every run."""
    z = zipfile.ZipFile(chemin, "w", zipfile.ZIP_DEFLATED)
    ecrire = z.writestr
    z.writestr = lambda nom, donnees: ecrire(zipfile.ZipInfo(nom, (2020, 1, 1, 0, 0, 0)), donnees,
                                             compress_type=zipfile.ZIP_DEFLATED)
    return z


def word97_chiffre():
    """A Word 97 document whose header says it is encrypted (fEncrypted)."""
    f = bytearray(0x600)
    struct.pack_into("<HH", f, 0, 0xA5EC, 0xC1)
    struct.pack_into("<H", f, 10, 0x0100 | 0x0200)
    struct.pack_into("<II", f, 0x18, 0x400, 0x410)
    f[0x400:0x410] = b"\x8a\x13\xf0\x02" * 4
    return ole({"WordDocument": bytes(f), "1Table": b"\x02" + b"\xff" * 64})


def docx_chiffre():
    """What an office suite writes for a DOCX protected by a password: a compound file
    holding the encryption description and the encrypted package."""
    return ole({"EncryptionInfo": struct.pack("<HHI", 4, 4, 0x40) + b"\0" * 64,
                "EncryptedPackage": struct.pack("<Q", 5000) + bytes(range(256)) * 20})


def odt_chiffre(chemin):
    """An OpenDocument text whose content is encrypted (as its manifest says)."""
    with zip_fixe(chemin) as z:
        z.writestr("mimetype", "application/vnd.oasis.opendocument.text")
        z.writestr("content.xml", bytes(range(256)) * 8)
        z.writestr("META-INF/manifest.xml",
                   '<?xml version="1.0" encoding="UTF-8"?>'
                   '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
                   '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>'
                   '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml" manifest:size="2048">'
                   '<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="AAAA">'
                   '<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="AAAA"/>'
                   '<manifest:key-derivation manifest:key-derivation-name="PBKDF2" manifest:key-size="16" manifest:iteration-count="1024" manifest:salt="AAAA"/>'
                   '</manifest:encryption-data></manifest:file-entry></manifest:manifest>')


def xps(chemin):
    ns = "http://schemas.microsoft.com/xps/2005/06"
    pages = [
        ["Rapport d'activit\u00e9", "Les r\u00e9sultats de l'ann\u00e9e sont encourageants."],
        ["{Annexe}", "Le comit\u00e9 remercie chaleureusement l'\u00e9quipe."],
    ]
    with zip_fixe(chemin) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="utf-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>'
                   '<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>'
                   '<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/></Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="utf-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="R0" Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation" Target="/FixedDocSeq.fdseq"/></Relationships>')
        z.writestr("FixedDocSeq.fdseq",
                   f'<FixedDocumentSequence xmlns="{ns}"><DocumentReference Source="Documents/1/FixedDoc.fdoc"/></FixedDocumentSequence>')
        z.writestr("Documents/1/FixedDoc.fdoc",
                   f'<FixedDocument xmlns="{ns}">' +
                   "".join(f'<PageContent Source="Pages/{i + 1}.fpage"/>' for i in range(len(pages))) +
                   "</FixedDocument>")
        for i, lignes in enumerate(pages):
            glyphes = "".join(
                f'<Glyphs OriginX="10" OriginY="{20 + 20 * k}" FontRenderingEmSize="12" '
                f'FontUri="/Resources/f.ttf" UnicodeString="{("{}" if l.startswith("{") else "") + l}"/>'
                for k, l in enumerate(lignes))
            z.writestr(f"Documents/1/Pages/{i + 1}.fpage",
                       f'<FixedPage xmlns="{ns}" Width="816" Height="1056" xml:lang="fr-FR"><Canvas>{glyphes}</Canvas></FixedPage>')


def main():
    d = sys.argv[1]
    ecrire = lambda nom, octets: open(os.path.join(d, nom), "wb").write(octets)
    ecrire("word6.doc", word6(101))
    ecrire("word95.doc", word6(104))
    ecrire("word95-rapide.doc", word95_rapide())
    ecrire("word2.doc", word2())
    ecrire("wordmac.doc", word_mac())
    texte = bytes(fib_word6(101, 0x300, 0x310)) + b"abcdefghijklmnop"
    ecrire("ole-cycle.doc", ole({"WordDocument": texte}, cycle=True))
    ecrire("ole-trop-grand.doc", ole({"WordDocument": texte}, taille_annoncee=0x7FFFFFF0))
    ecrire("chiffre.doc", word97_chiffre())
    ecrire("chiffre.docx", docx_chiffre())
    odt_chiffre(os.path.join(d, "chiffre.odt"))
    xps(os.path.join(d, "document.xps"))


if __name__ == "__main__":
    main()
