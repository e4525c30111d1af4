"""Every relative link and picture in the project's Markdown pages leads
somewhere: the file exists, and a "#part" names a heading of that page the
way GitHub makes anchors of headings. Pages moved or renamed, and headings
reworded, break links silently otherwise.
    verweise.py SOURCE_DIR"""

import re
import sys
from pathlib import Path

quelle = Path(sys.argv[1]).resolve()
ZAUN = re.compile(r"^(```|~~~).*?^\1[^\n]*$", re.M | re.S)
CODE = re.compile(r"`[^`\n]*`")
VERWEIS = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
BILD = re.compile(r"<img\s[^>]*\bsrc=\"([^\"]+)\"")


def ohne_code(text):
    return ZAUN.sub("", text)


def anker(seite, merker={}):
    """The anchors GitHub gives the headings of a page."""
    if seite not in merker:
        gesehen, namen = {}, set()
        for zeile in ohne_code(seite.read_text(encoding="utf-8")).splitlines():
            m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", zeile)
            if not m:
                continue
            text = re.sub(r"[`*]|<[^>]+>", "", m.group(1))
            text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
            name = re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")
            n = gesehen.get(name, 0)
            gesehen[name] = n + 1
            namen.add(name if n == 0 else f"{name}-{n}")
        merker[seite] = namen
    return merker[seite]


seiten = sorted(p for p in quelle.rglob("*.md")
                if not any(t.startswith((".", "build")) for t in p.relative_to(quelle).parts))
fehler = 0
for seite in seiten:
    text = CODE.sub("", ohne_code(seite.read_text(encoding="utf-8")))
    for ziel in VERWEIS.findall(text) + BILD.findall(text):
        if re.match(r"[a-z]+:", ziel):
            continue
        pfad, _, teil = ziel.partition("#")
        datei = (seite.parent / pfad).resolve() if pfad else seite
        wo = f"{seite.relative_to(quelle)}: {ziel}"
        if not datei.exists():
            print(f"FEHLER: {wo}: keine Datei {pfad}")
            fehler = 1
        elif teil and datei.suffix == ".md" and teil not in anker(datei):
            print(f"FEHLER: {wo}: keine Überschrift #{teil} in {datei.relative_to(quelle)}")
            fehler = 1
print(f"{len(seiten)} Seiten geprüft" + ("" if fehler else ", jeder Verweis führt zu seinem Ziel"))
sys.exit(fehler)
