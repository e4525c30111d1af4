"""The collection's server as a stranger and as a participant see it over
HTTP: the key, the headers, names, bad requests, resuming, restarting,
limits, HTTPS and the start's errors. Talks to 127.0.0.1 only.
    http_test.py KELMOSammlung KELMOBericht"""

import http.client
import os
import pty
import re
import select
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from sammlung import ZEIT, Server, dateien, satz, seiten  # noqa: E402

PROGRAMM = BERICHT = None


class Sammlungstest(unittest.TestCase):
    def setUp(self):
        self._ordner = tempfile.TemporaryDirectory()
        self.ordner = self._ordner.name
        self.server = None

    def starten(self, *optionen):
        self.server = Server(PROGRAMM, self.ordner, *optionen)
        return self.server

    def tearDown(self):
        if self.server and self.server.prozess.poll() is None:
            self.server.beenden()
        self._ordner.cleanup()

    def abgewiesen(self, status, text, erwartet, vorher):
        """A German error page with the status, the folder as before."""
        self.assertEqual(status, erwartet, text[:300])
        self.assertIn('<html lang="de">', text)
        self.assertEqual(dateien(self.ordner), vorher)


class Fremde(Sammlungstest):
    def test_ohne_schluessel_nur_404(self):
        s = self.starten()
        falsch = s.pfad[:-3] + ("A" if s.pfad[-3] != "A" else "B") + "/"
        for pfad in ["/", "/favicon.ico", falsch, falsch + "stil.css", "/../" + s.pfad, s.pfad[:-1] + "x/"]:
            with self.subTest(pfad=pfad):
                status, kopf, text = s.anfrage("GET", pfad)
                self.assertEqual((status, text), (404, "Nicht gefunden\n"))
                self.assertIsNone(kopf.get("Set-Cookie"))
        status, _, _ = s.anfrage("POST", falsch + "anmelden", {"name": "Eve"})
        self.assertEqual(status, 404)
        self.assertEqual(sorted(dateien(self.ordner)), ["KELMOSammlung.schluessel"])
        schluessel = os.stat(os.path.join(self.ordner, "KELMOSammlung.schluessel"))
        self.assertEqual(schluessel.st_mode & 0o777, 0o600)

    def test_kopfzeilen_und_maskierte_namen(self):
        s = self.starten()
        name = 'Zoë <b>"Bold" & \'Co\'<i>'
        t = s.anmelden(name)
        self.assertEqual(os.path.exists(os.path.join(self.ordner, name + ".dat")), True)
        for pfad in [s.pfad, t + "teil/1/1", t + "teil/2/3", t + "fertig", s.pfad + "nicht-da"]:
            with self.subTest(pfad=pfad):
                status, kopf, text = s.anfrage("GET", pfad)
                csp = kopf["Content-Security-Policy"]
                self.assertIn("default-src 'none'", csp)
                self.assertNotIn("unsafe-inline", csp)
                self.assertNotIn("<script", text)
                self.assertEqual(kopf["X-Content-Type-Options"], "nosniff")
                self.assertEqual(kopf["Referrer-Policy"], "no-referrer")
                self.assertEqual(kopf["Cache-Control"], "no-store")
                self.assertNotIn("<b>", text)
        _, _, text = s.anfrage("GET", t + "teil/1/1")
        self.assertIn("Zoë &lt;b&gt;&quot;Bold&quot; &amp; &#39;Co&#39;&lt;i&gt;", text)
        # Every page, an error page too, takes its style sheet and its icon
        # from under the key: a browser asks for no path a stranger would.
        for pfad in [s.pfad, s.pfad + "nicht-da"]:
            with self.subTest(pfad=pfad):
                text = s.anfrage("GET", pfad)[2]
                self.assertIn(f'<link rel="stylesheet" href="{s.pfad}stil.css">', text)
                self.assertIn(f'<link rel="icon" type="image/png" href="{s.pfad}symbol.png">', text)
        for datei, art, anfang in [("stil.css", "text/css; charset=utf-8", b"html {"),
                                   ("symbol.png", "image/png", b"\x89PNG\r\n")]:
            with self.subTest(datei):
                verbindung = http.client.HTTPConnection("127.0.0.1", s.port, timeout=ZEIT)
                verbindung.request("GET", s.pfad + datei)
                antwort = verbindung.getresponse()
                self.assertEqual((antwort.status, antwort.headers["Content-Type"]), (200, art))
                self.assertEqual(antwort.headers["X-Content-Type-Options"], "nosniff")
                self.assertTrue(antwort.read().startswith(anfang))
                verbindung.close()


class Teilnehmende(Sammlungstest):
    def test_gleicher_name_eigene_datei(self):
        s = self.starten()
        erste = s.anmelden("Anna Meier")
        zweite = s.anmelden("  Anna Meier ")
        self.assertNotEqual(erste, zweite)
        s.seite_senden(erste, 1, 1, {1: 4})
        s.seite_senden(zweite, 1, 1, {1: 0})
        inhalt = dateien(self.ordner)
        self.assertEqual(inhalt["Anna Meier.dat"], satz({1: 4}, 0, 0))
        self.assertEqual(inhalt["Anna Meier (2).dat"], satz({1: 0}, 0, 0))
        self.assertTrue(s.warte_auf_log("„Anna Meier“ hat begonnen"), s.log)

    def test_der_bericht_liest_die_dateien(self):
        s = self.starten()
        for i, name in enumerate(["Ute", "Veit", "Wanda"]):
            t = s.anmelden(name)
            for teil, seite, aussagen in seiten():
                s.seite_senden(t, teil, seite, {n: (n + i) % 5 for n in aussagen})
        dateien_ = sorted(os.path.join(self.ordner, n) for n in os.listdir(self.ordner) if n.endswith(".dat"))
        lauf = subprocess.run([BERICHT, "--ohne-pdf", "--csv", "-", "--"] + dateien_, capture_output=True,
                              text=True, timeout=ZEIT, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        self.assertEqual(lauf.returncode, 0, lauf.stderr)
        zeilen = lauf.stdout.strip().splitlines()
        self.assertEqual(len(zeilen), 4, lauf.stdout)
        self.assertTrue(all(";1;1;" in z for z in zeilen[1:]), zeilen)

    def test_weitermachen_nach_geschlossenem_browser(self):
        s = self.starten()
        t = s.anmelden("Bernd")
        s.seite_senden(t, 1, 1, {n: 2 for n in range(1, 10)})
        s.seite_senden(t, 1, 2, {10: 3})
        # A new browser without the cookie, only the bookmarked link.
        status, kopf, _ = s.anfrage("GET", t)
        self.assertEqual(status, 303)
        self.assertTrue(kopf["Location"].endswith("teil/1/2"), kopf["Location"])
        _, _, text = s.anfrage("GET", t + "teil/1/1")
        self.assertEqual(text.count(" checked"), 9)
        self.assertIn("Gespeichert: 10 von 54 Aussagen beantwortet", text)
        # The start page offers the browser that has the cookie to go on.
        keks = "kelmo=" + t.split("/")[-2]
        _, _, text = s.anfrage("GET", s.pfad, kopf={"Cookie": keks})
        self.assertIn("Als „Bernd“ weitermachen", text)

    def test_neustart_behaelt_links_neuer_schluessel_nicht(self):
        s = self.starten()
        t = s.anmelden("Clara")
        s.seite_senden(t, 1, 1, {5: 1})
        self.assertEqual(s.beenden(signal.SIGINT), 0)
        s = self.starten()
        self.assertEqual(s.anfrage("GET", t + "teil/1/1")[0], 200)
        s.seite_senden(t, 1, 2, {})
        s.seite_senden(t, 1, 3, {27: 4})
        self.assertEqual(dateien(self.ordner)["Clara.dat"], satz({5: 1, 27: 4}, 1, 0))
        self.assertTrue(s.warte_auf_log("„Clara“ hat Teil 1 beendet"), s.log)
        self.assertEqual(s.beenden(), 0)
        s = self.starten("--neuer-schluessel")
        self.assertEqual(s.anfrage("GET", t)[0], 404)
        self.assertNotEqual(s.pfad, t[: len(s.pfad)])

    @unittest.skipIf(os.environ.get("KELMO_PLATTFORM") == "qt",
                     "the Qt-only build writes nothing into a folder whose name is no UTF-8")
    def test_ordner_und_dateien_ohne_utf8(self):
        # Latin-1 names: the folder given is the one served into, and the
        # file of a participant already in it is read under its own name.
        ordner = os.path.join(os.fsencode(self.ordner), b"Kurs-\xe4")
        os.mkdir(ordner)
        alt = satz({1: 3}, 0, 0)
        with open(os.path.join(ordner, b"M\xfcller.dat"), "wb") as f:
            f.write(alt)
        self.server = s = Server(PROGRAMM, ordner)
        self.assertTrue(s.warte_auf_log(f"sammelt in „{self.ordner}/Kurs-\\xE4“: 1 Person, 0 fertig"), s.log)
        t = s.anmelden("Zoë")
        s.seite_senden(t, 1, 1, {1: 4})
        self.assertTrue(s.warte_auf_log("„Zoë“ hat begonnen („Zoë.dat“)"), s.log)
        self.assertEqual(s.beenden(), 0)
        self.assertEqual(os.listdir(os.fsencode(self.ordner)), [b"Kurs-\xe4"])
        inhalt = dateien(ordner)
        self.assertEqual(sorted(inhalt), [b"KELMOSammlung.schluessel", b"M\xfcller.dat", "Zoë.dat".encode()])
        self.assertEqual(inhalt[b"M\xfcller.dat"], alt)
        self.assertEqual(inhalt["Zoë.dat".encode()], satz({1: 4}, 0, 0))

    def test_geleerter_ordner_alter_link_oeffnet_nichts(self):
        """A folder emptied for the next group, without --neuer-schluessel:
        the last group's links open nothing, not even the file of a new
        person of the same name."""
        s = self.starten()
        alt = s.anmelden("Anna Meier")
        s.seite_senden(alt, 1, 1, {1: 4})
        self.assertEqual(s.beenden(), 0)
        with open(os.path.join(self.ordner, "KELMOSammlung.schluessel"), "rb") as f:
            self.assertNotIn(alt.split("/")[-2].encode(), f.read())  # only its hash is kept
        os.remove(os.path.join(self.ordner, "Anna Meier.dat"))
        s = self.starten()
        self.assertEqual(s.anfrage("GET", alt)[0], 404)
        neu = s.anmelden("Anna Meier")
        self.assertNotEqual(neu, alt)
        s.seite_senden(neu, 1, 1, {2: 1})
        vorher = dateien(self.ordner)
        self.assertEqual(vorher["Anna Meier.dat"], satz({2: 1}, 0, 0))
        for methode, pfad, felder in [("GET", alt, None), ("GET", alt + "teil/1/1", None),
                                      ("POST", alt + "teil/1/2", [("a10", "0"), ("aktion", "weiter")])]:
            with self.subTest(pfad=pfad):
                self.abgewiesen(*s.anfrage(methode, pfad, felder)[::2], 404, vorher)
        # Both stay as they are across the next restart.
        self.assertEqual(s.beenden(), 0)
        s = self.starten()
        self.assertEqual(s.anfrage("GET", alt)[0], 404)
        self.assertEqual(s.anfrage("GET", neu + "teil/1/1")[0], 200)


class Boese(Sammlungstest):
    def test_schlechte_anfragen(self):
        # A name given out as often as it may be: "Zed.dat" to "Zed (99).dat".
        for n in ["Zed.dat"] + [f"Zed ({i}).dat" for i in range(2, 100)]:
            with open(os.path.join(self.ordner, n), "wb") as f:
                f.write(b"kein Datensatz")
        s = self.starten("--personen-je-adresse", "2", "--personen", "4")
        t = s.anmelden("Dora")
        s.seite_senden(t, 1, 1, {1: 1})
        # Two new people from 127.0.0.1, four in all: no more.
        s.anmelden("Emil")
        s.anmelden("Fritz", von="127.0.0.2")
        s.anmelden("Greta", von="127.0.0.3")
        f = s.formular(t, 1, 2)
        gut = [("f", f), ("a10", "2"), ("aktion", "weiter")]
        seite = t + "teil/1/2"
        faelle = [
            ("zu groß", "POST", seite, gut + [("x", "y" * 9000)], 413),
            ("unbekanntes Feld", "POST", seite, gut + [("rolle", "admin")], 400),
            ("Antwort 5", "POST", seite, [("f", f), ("a10", "5")], 400),
            ("Antwort -1", "POST", seite, [("f", f), ("a10", "-1")], 400),
            ("Aussage einer anderen Seite", "POST", seite, [("f", f), ("a1", "2")], 400),
            ("Aussage 55", "POST", seite, [("f", f), ("a55", "2")], 400),
            ("Aussage doppelt", "POST", seite, [("f", f), ("a10", "2"), ("a10", "3")], 400),
            ("Teil 3", "POST", t + "teil/3/1", gut, 404),
            ("Seite 4", "GET", t + "teil/1/4", None, 404),
            ("Seite 0", "GET", t + "teil/0/1", None, 404),
            ("gefälschtes Formular", "POST", seite, [("f", "A" * 22), ("a10", "2")], 409),
            ("ohne Formular", "POST", seite, [("a10", "2")], 409),
            ("gefälschter Link", "GET", s.pfad + "p/" + "A" * 22 + "/", None, 404),
            ("gefälschter Link, Seite", "POST", s.pfad + "p/" + "B" * 22 + "/teil/1/2", gut, 404),
            ("Name mit Pfad", "POST", s.pfad + "anmelden", [("name", "../../etc/passwd")], 400),
            ("Name mit Steuerzeichen", "POST", s.pfad + "anmelden", [("name", "Eve\x1b[2J")], 400),
            ("Name mit Zeilenumbruch", "POST", s.pfad + "anmelden", [("name", "Eve\nX")], 400),
            ("Name mit Punkt vorn", "POST", s.pfad + "anmelden", [("name", ".versteckt")], 400),
            ("leerer Name", "POST", s.pfad + "anmelden", [("name", "  ")], 400),
            ("Name 99-mal vergeben", "POST", s.pfad + "anmelden", [("name", "Zed")], 400),
            ("Anmeldung mit fremdem Feld", "POST", s.pfad + "anmelden", [("name", "Eve"), ("x", "1")], 400),
            ("dritte neue Person von einer Adresse", "POST", s.pfad + "anmelden", [("name", "Hans")], 429),
            ("fünfte Person der Sammlung", "POST", s.pfad + "anmelden", [("name", "Ida")], 403, "127.0.0.4"),
            ("PUT", "PUT", seite, gut, 405),
        ]
        vorher = dateien(self.ordner)
        for titel, methode, pfad, felder, status, *von in faelle:
            with self.subTest(titel):
                zeilen = len(s.log)
                antwort = s.anfrage(methode, pfad, felder, von=von[0] if von else None)
                self.abgewiesen(antwort[0], antwort[2], status, vorher)
                self.assertTrue(s.warte_auf_log(f"abgewiesen ({status})", zeilen), s.log[zeilen:])
        # Not a form at all, and a form sent twice.
        antwort = s.anfrage("POST", seite, kopf={"Content-Type": "application/json"}, roh=b"{}")
        self.abgewiesen(antwort[0], antwort[2], 415, vorher)
        self.assertEqual(s.anfrage("POST", seite, gut)[0], 303)
        jetzt = dateien(self.ordner)
        self.assertEqual(jetzt["Dora.dat"], satz({1: 1, 10: 2}, 0, 0))
        antwort = s.anfrage("POST", seite, [("f", f), ("a10", "4"), ("aktion", "weiter")])
        self.abgewiesen(antwort[0], antwort[2], 409, jetzt)

    @unittest.skipIf(os.environ.get("KELMO_PLATTFORM") == "qt",
                     "the Qt-only build ends no connection from outside, only the library's idle time limit")
    def test_grenzen_langsame_und_viele_verbindungen(self):
        s = self.starten("--zeitlimit", "1", "--je-adresse", "3")
        # A client that never finishes its request is dropped.
        langsam = socket.create_connection(("127.0.0.1", s.port), timeout=ZEIT)
        langsam.sendall(b"GET " + s.pfad.encode() + b" HTTP/1.1\r\nHost: x\r\n")
        self.assertEqual(langsam.recv(100), b"")
        langsam.close()
        # So is one that keeps sending a byte now and then, never silent for
        # the time limit, in the headers or in the form: within the time
        # limit, not when its 60 bytes (15 s) are through.
        formular = (b"POST " + s.pfad.encode() + b"anmelden HTTP/1.1\r\nHost: x\r\nContent-Type: "
                    b"application/x-www-form-urlencoded\r\nContent-Length: 65\r\n\r\n")
        for titel, anfang, tropfen in [
            ("Kopf", b"GET " + s.pfad.encode() + b" HTTP/1.1\r\n", b"X-Tropf: " + b"a" * 51),
            ("Formular", formular, b"name=" + b"a" * 60),
        ]:
            with self.subTest(titel):
                zeilen = len(s.log)
                tropf = socket.create_connection(("127.0.0.1", s.port), timeout=ZEIT)
                tropf.sendall(anfang)
                getrennt = False
                try:
                    for b in tropfen:
                        tropf.sendall(bytes([b]))
                        time.sleep(0.25)
                except (BrokenPipeError, ConnectionResetError):
                    getrennt = True
                tropf.close()
                self.assertTrue(getrennt, "still connected after 15 s")
                self.assertTrue(s.warte_auf_log("Anfrage nicht binnen 1 s vollständig", zeilen), s.log[zeilen:])
        self.assertEqual(sorted(dateien(self.ordner)), ["KELMOSammlung.schluessel"])
        # A fourth connection from the same address is not served.
        offen = [socket.create_connection(("127.0.0.1", s.port), timeout=ZEIT) for _ in range(3)]
        vierte = socket.create_connection(("127.0.0.1", s.port), timeout=ZEIT)
        try:
            vierte.sendall(b"GET " + s.pfad.encode() + b" HTTP/1.1\r\nHost: x\r\n\r\n")
            self.assertEqual(vierte.recv(100), b"")
        except ConnectionResetError:
            pass
        for v in offen + [vierte]:
            v.close()
        # Headers larger than a browser ever sends.
        groß = socket.create_connection(("127.0.0.1", s.port), timeout=ZEIT)
        try:
            groß.sendall(b"GET " + s.pfad.encode() + b" HTTP/1.1\r\nHost: x\r\nX-Lang: " + b"a" * 40000 + b"\r\n\r\n")
            antwort = groß.recv(100)
            self.assertTrue(antwort == b"" or antwort.startswith(b"HTTP/1.1 431"), antwort)
        except (ConnectionResetError, BrokenPipeError):
            pass
        groß.close()
        # Served again once the server has seen the others close.
        ende = time.monotonic() + ZEIT
        while True:
            try:
                self.assertEqual(s.anfrage("GET", s.pfad)[0], 200)
                break
            except ConnectionError:
                if time.monotonic() > ende:
                    raise
                time.sleep(0.1)


class Terminal(Sammlungstest):
    @unittest.skipIf(os.environ.get("KELMO_PLATTFORM") == "qt",
                     "the Qt-only build cannot tell a terminal: no QR code drawn there")
    def test_qr_code_auf_dem_terminal(self):
        """On a terminal the address follows as a QR code in block
        characters, which zbarimg reads back as the address."""
        herr, knecht = pty.openpty()
        prozess = subprocess.Popen([PROGRAMM, "--adresse", "127.0.0.1", "--port", "0", self.ordner],
                                   stdout=knecht, stderr=subprocess.DEVNULL)
        os.close(knecht)
        try:
            text = b""
            zeilen = None
            ende = time.monotonic() + ZEIT
            while time.monotonic() < ende:
                bereit, _, _ = select.select([herr], [], [], ZEIT)
                if not bereit:
                    break
                text += os.read(herr, 65536)
                teile = text.decode("utf-8", "replace").replace("\r", "").split("\n")
                qr = [z for z in teile[1:] if z.startswith("\x1b[30;47m") and z.endswith("\x1b[0m")]
                if qr and len(qr) == (len(qr[0]) - len("\x1b[30;47m\x1b[0m") + 1) // 2:
                    zeilen = qr
                    break
            self.assertIsNotNone(zeilen, text[:200])
            adresse = teile[0]
            self.assertRegex(adresse, r"^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{22}/$")
            halb = {" ": (0, 0), "\u2580": (1, 0), "\u2584": (0, 1), "\u2588": (1, 1)}
            raster = []
            for z in zeilen:
                z = z[len("\x1b[30;47m"):-len("\x1b[0m")]
                raster.append([halb[c][0] for c in z])
                raster.append([halb[c][1] for c in z])
            mass = 4
            breite = len(raster[0]) * mass
            bild = bytearray()
            for reihe in raster:
                zeile = bytes(0 if dunkel else 255 for dunkel in reihe for _ in range(mass))
                bild += zeile * mass
            pgm = os.path.join(self.ordner, "..", os.path.basename(self.ordner) + ".pgm")
            with open(pgm, "wb") as f:
                f.write(b"P5 %d %d 255\n" % (breite, len(raster) * mass) + bytes(bild))
            gelesen = subprocess.run(["zbarimg", "--raw", "-q", pgm], capture_output=True, text=True, timeout=ZEIT)
            os.remove(pgm)
            self.assertEqual(gelesen.stdout.strip(), adresse)
        finally:
            prozess.terminate()
            self.assertEqual(prozess.wait(ZEIT), 0)
            os.close(herr)


class Start(Sammlungstest):
    def lauf(self, *argumente, benutzer=None):
        befehl = [PROGRAMM, "--adresse", "127.0.0.1", *argumente]
        if benutzer:
            befehl = ["setpriv", "--reuid", benutzer, "--regid", benutzer, "--clear-groups"] + befehl
        return subprocess.run(befehl, capture_output=True, text=True, timeout=ZEIT)

    def test_fehler_vor_dem_ersten_dienst(self):
        belegt = socket.socket()
        belegt.bind(("127.0.0.1", 0))
        belegt.listen()
        port = str(belegt.getsockname()[1])
        fremd = os.path.join(self.ordner, "fremd")
        os.mkdir(fremd, 0o755)
        os.chmod(self.ordner, 0o755)  # another user may look in, not write
        faelle = [
            ("fehlt", [os.path.join(self.ordner, "nicht-da")], None, "existiert nicht"),
            ("Datei", ["--port", "0", "/etc/hostname"], None, "ist kein Ordner"),
            ("nicht beschreibbar", ["--port", "0", fremd], "65534", "lässt sich nicht schreiben"),
            ("Port belegt", ["--port", port, self.ordner], None, f"Port {port} ist schon belegt"),
            ("zwei Ordner", [self.ordner, self.ordner], None, "Nur ein Ordner"),
            ("Zertifikat ohne Schlüssel", ["--zertifikat", "/etc/hostname", self.ordner], None, "gehören zusammen"),
        ]
        for titel, argumente, benutzer, meldung in faelle:
            with self.subTest(titel):
                if benutzer and os.geteuid() != 0:
                    self.skipTest("needs root: runs as another user")
                lauf = self.lauf(*argumente, benutzer=benutzer)
                self.assertEqual(lauf.returncode, 2, lauf.stderr)
                self.assertEqual(lauf.stdout, "")
                self.assertIn("KELMOSammlung: ", lauf.stderr)
                self.assertIn(meldung, lauf.stderr)
        belegt.close()
        self.assertEqual(os.listdir(fremd), [])

    def test_beschaedigte_schluesseldatei(self):
        s = self.starten()
        s.anmelden("Anna")
        s.anmelden("Bert")
        self.assertEqual(s.beenden(), 0)
        datei = os.path.join(self.ordner, "KELMOSammlung.schluessel")
        with open(datei, "rb") as f:
            gut = f.read()
        letzte = gut.splitlines(keepends=True)[-1]
        self.assertTrue(letzte.startswith(b"teilnehmer "), gut)
        faelle = [
            ("leer", b""),
            ("abgeschnitten", gut[:-9]),
            ("ohne letztes Zeilenende", gut[:-1]),
            ("fremde Kopfzeile", gut.replace(b"KELMOSammlung 2", b"KELMOSammlung 3")),
            ("Teilnehmer unlesbar", gut.replace(letzte, letzte.replace(b" ", b" !", 1))),
            ("Teilnehmer ohne Schlüssel", gut.replace(letzte, letzte.rsplit(b" ", 1)[0] + b"\n")),
            ("Teilnehmer doppelt", gut + letzte),
            ("Zufall", bytes(range(256)) * 2),
            ("riesig", gut + b"#" * 600000),
        ]
        for titel, inhalt in faelle:
            with self.subTest(titel):
                with open(datei, "wb") as f:
                    f.write(inhalt)
                lauf = self.lauf("--port", "0", self.ordner)
                self.assertEqual((lauf.returncode, lauf.stdout), (2, ""), lauf.stderr)
                self.assertIn("ist beschädigt; --neuer-schluessel legt eine neue an", lauf.stderr)
                with open(datei, "rb") as f:
                    self.assertEqual(f.read(), inhalt)
        # Not a file at all.
        os.remove(datei)
        os.mkdir(datei)
        lauf = self.lauf("--port", "0", self.ordner)
        self.assertEqual(lauf.returncode, 2, lauf.stderr)
        self.assertIn("lässt sich nicht lesen", lauf.stderr)

    def test_https(self):
        zert = os.path.join(self.ordner, "..", os.path.basename(self.ordner) + "-z.pem")
        schl = os.path.join(self.ordner, "..", os.path.basename(self.ordner) + "-s.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", schl, "-out", zert],
                       check=True, capture_output=True, timeout=ZEIT)
        try:
            s = self.starten("--zertifikat", zert, "--schluessel", schl)
            self.assertTrue(s.adresse.startswith("https://127.0.0.1:"), s.adresse)
            kontext = ssl.create_default_context(cafile=zert)
            v = http.client.HTTPSConnection("127.0.0.1", s.port, context=kontext, timeout=ZEIT)
            v.request("GET", s.pfad)
            antwort = v.getresponse()
            self.assertEqual(antwort.status, 200)
            self.assertIn("Ihr Name", antwort.read().decode())
            self.assertIn("max-age", antwort.headers["Strict-Transport-Security"])
            v.close()
            self.assertEqual(s.beenden(), 0)
            self.assertFalse(any("unverschlüsselt" in z for z in s.log), s.log)
        finally:
            os.remove(zert)
            os.remove(schl)


if __name__ == "__main__":
    PROGRAMM = sys.argv.pop(1)
    BERICHT = sys.argv.pop(1)
    unittest.main(verbosity=2)
