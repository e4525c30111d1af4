"""Shared helpers of the collection's tests: the real KELMOSammlung on
127.0.0.1, a client that talks to it only there, and (from
tests/support/satzdatei.py) the records KELMO writes for given answers."""

import http.client
import os
import re
import signal
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from satzdatei import GROESSE, satz  # noqa: E402,F401  (for the tests that import this module)

ZEIT = 30  # seconds any single wait may take at most


class Server:
    """KELMOSammlung serving ORDNER on 127.0.0.1, any free port."""

    def __init__(self, programm, ordner, *optionen):
        self.ordner = ordner
        self.prozess = subprocess.Popen(
            [programm, "--adresse", "127.0.0.1", "--port", "0", *optionen, ordner],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.adresse = self.prozess.stdout.readline().strip()
        if not self.adresse:
            self.prozess.wait(ZEIT)
            raise RuntimeError("no address: " + self.prozess.stderr.read())
        teile = urllib.parse.urlsplit(self.adresse)
        assert teile.hostname == "127.0.0.1", self.adresse
        self.port = teile.port
        self.pfad = teile.path
        self.log = []
        self._leser = threading.Thread(target=self._lesen, daemon=True)
        self._leser.start()

    def _lesen(self):
        for zeile in self.prozess.stderr:
            self.log.append(zeile.rstrip("\n"))

    def warte_auf_log(self, text, ab=0):
        """Waits until a line from `ab` on holds `text`; whether it came."""
        ende = time.monotonic() + ZEIT
        while time.monotonic() < ende:
            if any(text in z for z in self.log[ab:]):
                return True
            time.sleep(0.05)
        return False

    def beenden(self, sig=signal.SIGTERM):
        self.prozess.send_signal(sig)
        status = self.prozess.wait(ZEIT)
        self._leser.join(ZEIT)
        self.prozess.stdout.close()
        self.prozess.stderr.close()
        return status

    def anfrage(self, methode, pfad, felder=None, kopf=None, roh=None, von=None):
        """One request on a connection of its own; (status, headers, text).
        `von`: another loopback address (127.0.0.2, ...) to send from, to
        the server on 127.0.0.1 all the same."""
        verbindung = http.client.HTTPConnection("127.0.0.1", self.port, timeout=ZEIT,
                                                source_address=(von, 0) if von else None)
        kopf = dict(kopf or {})
        inhalt = roh
        if felder is not None:
            inhalt = urllib.parse.urlencode(felder).encode()
            kopf["Content-Type"] = "application/x-www-form-urlencoded"
        verbindung.request(methode, pfad, body=inhalt, headers=kopf)
        antwort = verbindung.getresponse()
        text = antwort.read().decode("utf-8", "replace")
        verbindung.close()
        return antwort.status, antwort.headers, text

    def anmelden(self, name, von=None):
        """A new participant; their continuation path ("/KEY/p/TOKEN/")."""
        status, kopf, _ = self.anfrage("POST", self.pfad + "anmelden", {"name": name}, von=von)
        assert status == 303, (status, name)
        ziel = kopf["Location"]
        return ziel[: ziel.index("teil/")]

    def formular(self, teilnehmer, teil, seite):
        status, _, text = self.anfrage("GET", f"{teilnehmer}teil/{teil}/{seite}")
        assert status == 200, status
        return re.search(r'name="f" value="([^"]+)"', text).group(1)

    def seite_senden(self, teilnehmer, teil, seite, antworten, aktion="weiter", formular=None):
        """Sends one page: `antworten` maps statement numbers to 0..4."""
        felder = [("f", formular or self.formular(teilnehmer, teil, seite))]
        felder += [(f"a{n}", str(a)) for n, a in sorted(antworten.items())]
        felder.append(("aktion", aktion))
        return self.anfrage("POST", f"{teilnehmer}teil/{teil}/{seite}", felder)


def seiten():
    """(part, page, its statements) in the order they are answered."""
    for teil in (1, 2):
        for seite in (1, 2, 3):
            erste = (teil - 1) * 27 + (seite - 1) * 9 + 1
            yield teil, seite, range(erste, erste + 9)


def dateien(ordner):
    """The folder's files and their bytes."""
    inhalt = {}
    for name in sorted(os.listdir(ordner)):
        with open(os.path.join(ordner, name), "rb") as f:
            inhalt[name] = f.read()
    return inhalt
