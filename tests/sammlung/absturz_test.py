"""A server killed with SIGKILL while 50 participants answer at once leaves
only whole 264-byte files, each equal to what its participant had sent
before the kill: the last page the server confirmed, or the page whose
answer the kill cut off. A kill at the moment a file is replaced can leave
the new record under a hidden name beside it; the next start on the folder
removes that, so the folder then holds the data files and the key only, and
every participant's link opens their file again.
Talks to 127.0.0.1 only.
    absturz_test.py KELMOSammlung"""

import os
import random
import signal
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(__file__))
from sammlung import GROESSE, ZEIT, Server, satz, seiten  # noqa: E402

PERSONEN = 50
SEITEN_VOR_DEM_ENDE = 120  # confirmed pages, all participants together, before the kill


def main(programm):
    with tempfile.TemporaryDirectory() as ordner:
        # Every request on a connection of its own: room for those still closing.
        server = Server(programm, ordner, "--je-adresse", "1000", "--verbindungen", "1000",
                        "--personen-je-adresse", str(PERSONEN))
        getoetet = threading.Event()
        abbrueche = []
        gesendet = threading.Semaphore(0)
        stand = {}  # name -> (confirmed record, record of the page in flight or None)
        links = {}  # name -> continuation path, once the registration was answered
        sperre = threading.Lock()

        def teilnehmen(i):
            zufall = random.Random(i)
            name = f"Person {i:02d}"
            antworten = {}
            flaggen = [0, 0]
            with sperre:
                stand[name] = (None, satz({}, 0, 0))
            try:
                t = server.anmelden(name)
                with sperre:
                    stand[name] = (satz({}, 0, 0), None)
                    links[name] = t
                for teil, seite, aussagen in seiten():
                    seite_antworten = {n: zufall.randrange(5) for n in aussagen if zufall.random() < 0.9}
                    neu = {**antworten, **seite_antworten}
                    neue_flaggen = list(flaggen)
                    if seite == 3:
                        neue_flaggen[teil - 1] = 1
                    erwartet = satz(neu, *neue_flaggen)
                    formular = server.formular(t, teil, seite)
                    with sperre:
                        stand[name] = (stand[name][0], erwartet)
                    status = server.seite_senden(t, teil, seite, seite_antworten, formular=formular)[0]
                    if status != 303:
                        return
                    antworten, flaggen = neu, neue_flaggen
                    with sperre:
                        stand[name] = (erwartet, None)
                    gesendet.release()
            except OSError as e:
                if not getoetet.is_set():
                    abbrueche.append(f"{name}: {e!r}")

        faeden = [threading.Thread(target=teilnehmen, args=(i,), daemon=True) for i in range(PERSONEN)]
        for f in faeden:
            f.start()
        for _ in range(SEITEN_VOR_DEM_ENDE):
            if not gesendet.acquire(timeout=ZEIT):
                print("FAIL: the participants stopped answering:", abbrueche)
                server.prozess.kill()
                return 1
        getoetet.set()
        server.prozess.send_signal(signal.SIGKILL)
        server.prozess.wait(ZEIT)
        for f in faeden:
            f.join(ZEIT)
        with sperre:
            erwartet = dict(stand)
        # Started again on the folder: everybody whose registration was
        # answered goes on from their link.
        wieder = Server(programm, ordner)
        ohne_link = [n for n, t in sorted(links.items()) if wieder.anfrage("GET", t)[0] != 303]
        wieder.beenden()

        fehler = len(abbrueche) + len(ohne_link)
        if ohne_link:
            print("FAIL: links that no longer open after the restart:", ohne_link)
        for a in abbrueche:
            print("FAIL: a participant could not go on before the kill:", a)
        namen = sorted(n for n in os.listdir(ordner) if n.endswith(".dat"))
        andere = sorted(set(os.listdir(ordner)) - set(namen) - {"KELMOSammlung.schluessel"})
        if andere:
            print("FAIL: files beside the data files:", andere)
            fehler += 1
        for name, (bestaetigt, _) in erwartet.items():
            if bestaetigt is not None and name + ".dat" not in namen:
                print(f"FAIL: {name}.dat missing")
                fehler += 1
        for datei in namen:
            with open(os.path.join(ordner, datei), "rb") as f:
                inhalt = f.read()
            bestaetigt, unterwegs = erwartet.get(datei[:-4], (None, None))
            if len(inhalt) != GROESSE:
                print(f"FAIL: {datei} has {len(inhalt)} bytes")
                fehler += 1
            elif inhalt not in (bestaetigt, unterwegs):
                print(f"FAIL: {datei} holds neither the confirmed answers nor the page in flight")
                fehler += 1
        print(f"{len(namen)} files of {PERSONEN} participants checked after SIGKILL, {fehler} wrong")
        return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
