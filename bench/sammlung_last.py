"""Load for bench/sammlung.sh: simulated participants on 127.0.0.1 only,
each answering both parts page by page over keep-alive connections, at
most CONCURRENCY at a time, spread over PROCESSES client processes (one
Python process alone would be the bottleneck, not the server). Prints one
JSON line: requests, seconds, latencies (ms) and, for the collection,
whether every file holds exactly what its participant sent.
    sammlung_last.py sammlung ADDRESS FOLDER PARTICIPANTS CONCURRENCY PROCESSES
    sammlung_last.py boden PORT REQUESTS CONCURRENCY PROCESSES"""

import asyncio
import json
import multiprocessing
import os
import random
import re
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from satzdatei import satz  # noqa: E402

ZEIT = 30


class Verbindung:
    def __init__(self, port):
        self.port = port
        self.leser = self.schreiber = None

    async def anfrage(self, methode, pfad, inhalt=b""):
        if self.schreiber is None:
            self.leser, self.schreiber = await asyncio.open_connection("127.0.0.1", self.port)
        kopf = f"{methode} {pfad} HTTP/1.1\r\nHost: 127.0.0.1:{self.port}\r\n"
        if methode == "POST":
            kopf += f"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {len(inhalt)}\r\n"
        self.schreiber.write(kopf.encode() + b"\r\n" + inhalt)
        # The head at once, not line by line: the client's time per request
        # is to be small beside the server's.
        kopfteil = (await asyncio.wait_for(self.leser.readuntil(b"\r\n\r\n"), ZEIT)).decode("latin-1")
        zeilen = kopfteil.split("\r\n")
        status = int(zeilen[0].split()[1])
        laenge, ort = 0, None
        for zeile in zeilen[1:]:
            name, _, wert = zeile.partition(":")
            name = name.lower()
            if name == "content-length":
                laenge = int(wert)
            elif name == "location":
                ort = wert.strip()
        text = await asyncio.wait_for(self.leser.readexactly(laenge), ZEIT) if laenge else b""
        return status, ort, text

    def schliessen(self):
        if self.schreiber:
            self.schreiber.close()


async def gemessen(zeiten, verbindung, *args):
    start = time.perf_counter()
    antwort = await verbindung.anfrage(*args)
    zeiten.append((args[0], (time.perf_counter() - start) * 1000))
    return antwort


async def teilnehmen(i, port, pfad, zeiten, erwartet, schranke):
    zufall = random.Random(i)
    antworten = {}
    async with schranke:
        v = Verbindung(port)
        try:
            await gemessen(zeiten, v, "GET", pfad)
            name = f"Teilnehmer {i:04d}"
            status, ort, _ = await gemessen(zeiten, v, "POST", pfad + "anmelden",
                                            urllib.parse.urlencode({"name": name}).encode())
            assert status == 303, status
            t = ort[: ort.index("teil/")]
            for teil in (1, 2):
                for seite in (1, 2, 3):
                    erste = (teil - 1) * 27 + (seite - 1) * 9 + 1
                    _, _, text = await gemessen(zeiten, v, "GET", f"{t}teil/{teil}/{seite}")
                    f = re.search(rb'name="f" value="([^"]+)"', text).group(1).decode()
                    felder = [("f", f)]
                    for n in range(erste, erste + 9):
                        if zufall.random() < 0.92:
                            antworten[n] = zufall.randrange(5)
                            felder.append((f"a{n}", str(antworten[n])))
                    felder.append(("aktion", "weiter"))
                    status, _, _ = await gemessen(zeiten, v, "POST", f"{t}teil/{teil}/{seite}",
                                                  urllib.parse.urlencode(felder).encode())
                    assert status == 303, status
            erwartet[name + ".dat"] = satz(antworten)
        finally:
            v.schliessen()


async def sammlung(adresse, personen, gleichzeitig, erster, schritt):
    """Participants erster, erster + schritt, ... below `personen`."""
    teile = urllib.parse.urlsplit(adresse)
    assert teile.hostname == "127.0.0.1"
    zeiten, erwartet = [], {}
    schranke = asyncio.Semaphore(gleichzeitig)
    start = time.perf_counter()
    await asyncio.gather(*(teilnehmen(i, teile.port, teile.path, zeiten, erwartet, schranke)
                           for i in range(erster, personen, schritt)))
    return zeiten, start, time.perf_counter(), erwartet


async def boden(port, anzahl, gleichzeitig):
    zeiten = []
    je = anzahl // gleichzeitig

    async def arbeiter():
        v = Verbindung(port)
        try:
            for _ in range(je):
                status, _, _ = await gemessen(zeiten, v, "GET", "/")
                assert status == 200
        finally:
            v.schliessen()

    start = time.perf_counter()
    await asyncio.gather(*(arbeiter() for _ in range(gleichzeitig)))
    return zeiten, start, time.perf_counter(), {}


def prozess(auftrag):
    """One client process's share; its clock is the machine's monotonic
    one, comparable between processes."""
    art, argumente = auftrag
    return asyncio.run(sammlung(*argumente) if art == "sammlung" else boden(*argumente))


def main():
    art = sys.argv[1]
    prozesse = int(sys.argv[-1])
    gleichzeitig = int(sys.argv[-2])
    assert gleichzeitig % prozesse == 0, "the concurrency is shared evenly"
    if art == "sammlung":
        adresse, ordner, personen = sys.argv[2], sys.argv[3], int(sys.argv[4])
        auftraege = [(art, (adresse, personen, gleichzeitig // prozesse, k, prozesse)) for k in range(prozesse)]
    else:
        port, anzahl = int(sys.argv[2]), int(sys.argv[3])
        auftraege = [(art, (port, anzahl // prozesse, gleichzeitig // prozesse)) for _ in range(prozesse)]
    with multiprocessing.get_context("fork").Pool(prozesse) as pool:
        teile = pool.map(prozess, auftraege)
    zeiten = [z for t in teile for z in t[0]]
    dauer = max(t[2] for t in teile) - min(t[1] for t in teile)
    mehr = {}
    if art == "sammlung":
        erwartet = {name: inhalt for t in teile for name, inhalt in t[3].items()}
        falsch = 0
        for name, inhalt in erwartet.items():
            with open(os.path.join(ordner, name), "rb") as f:
                falsch += f.read() != inhalt
        mehr = {"dateien": len(erwartet), "falsch": falsch}

    def quantile(werte):
        werte = sorted(werte)
        return round(werte[len(werte) // 2], 2), round(werte[min(len(werte) - 1, int(len(werte) * 0.99))], 2)

    p50, p99 = quantile(ms for _, ms in zeiten)
    ergebnis = {"anfragen": len(zeiten), "sekunden": round(dauer, 3),
                "je_sekunde": round(len(zeiten) / dauer, 1), "p50_ms": p50, "p99_ms": p99}
    if art == "sammlung":
        # Pages shown (GET) and pages sent (POST, each written and flushed to disk).
        ergebnis["get_p50_p99_ms"] = quantile(ms for m, ms in zeiten if m == "GET")
        ergebnis["post_p50_p99_ms"] = quantile(ms for m, ms in zeiten if m == "POST")
    ergebnis.update(mehr)
    print(json.dumps(ergebnis))


if __name__ == "__main__":
    main()
