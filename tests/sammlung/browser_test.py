"""A real browser (headless Chromium through Selenium) answers the
questionnaire by keyboard and by clicks, on phone-wide (320 and 360 px) and
desktop-wide windows; each file must hold exactly what KELMO writes for the
same answers, and axe-core must find no accessibility violation on any page.
Screenshots of each kind of page go to the output folder. Talks to
127.0.0.1 only.
    browser_test.py KELMOSammlung AXE_MIN_JS OUTPUT_FOLDER"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from sammlung import ZEIT, Server, satz, seiten  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

PROGRAMM = AXE = AUSGABE = None

# Answer sets: statement -> answer index; a statement not listed stays open.
SAETZE = {
    "alle, wechselnd": {n: (n - 1) % 5 for n in range(1, 55)},
    "manche offen": {n: n % 6 for n in range(1, 55) if n % 6 < 5 and n % 7},
    "keine": {},
    "jede zweite, fast immer": {n: 4 for n in range(1, 55, 2)},
}


def browser(breite, hoehe, profil):
    optionen = webdriver.ChromeOptions()
    optionen.binary_location = "/usr/bin/chromium"
    for a in ["--headless=new", "--no-sandbox", f"--user-data-dir={profil}", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
              "--disable-default-apps", "--disable-extensions", "--no-proxy-server", "--disable-gpu",
              f"--window-size={max(breite, 800)},{hoehe}"]:
        optionen.add_argument(a)
    # A window cannot be narrower than about 500 pixels: a phone's width is
    # that of an emulated screen.
    if breite < 500:
        optionen.add_experimental_option("mobileEmulation",
                                         {"deviceMetrics": {"width": breite, "height": hoehe, "pixelRatio": 1}})
    fahrer = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=optionen)
    fahrer.set_page_load_timeout(ZEIT)
    fahrer.set_script_timeout(ZEIT)
    return fahrer


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._ordner = tempfile.TemporaryDirectory()
        cls._profile = tempfile.TemporaryDirectory()
        cls.server = Server(PROGRAMM, cls._ordner.name, "--ergebnis-zeigen")
        with open(AXE, encoding="utf-8") as f:
            cls.axe = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.server.beenden()
        cls._ordner.cleanup()
        cls._profile.cleanup()

    def setUp(self):
        self.fahrer = None

    def tearDown(self):
        if self.fahrer:
            self.fahrer.quit()
        # The pages name their icon: the browser asked for nothing without
        # the key (each such request would be a stranger's line in the log).
        self.assertEqual([z for z in self.server.log if "ohne den Schlüssel" in z], [])

    def oeffnen(self, breite, name):
        self.fahrer = browser(breite, 900, os.path.join(self._profile.name, name))
        self.breite = breite
        self.fahrer.get(self.server.adresse)

    def warten_auf(self, teil_des_titels):
        WebDriverWait(self.fahrer, ZEIT).until(lambda f: teil_des_titels in f.title)

    def pruefen(self, art):
        """axe-core on the page, and a screenshot of it."""
        self.fahrer.save_screenshot(os.path.join(AUSGABE, f"{art}-{self.breite}.png"))
        self.fahrer.execute_script(self.axe)
        ergebnis = self.fahrer.execute_async_script(
            "const fertig = arguments[arguments.length - 1];"
            "axe.run(document).then(r => fertig(r.violations.map(v => v.id + ': ' + v.help + ' '"
            " + v.nodes.map(n => n.target.join(' ')).join(', '))));")
        self.assertEqual(ergebnis, [], f"{art}: {ergebnis}")
        # Nothing is wider than the window: no sideways scrolling on a phone.
        self.assertLessEqual(self.fahrer.execute_script("return document.documentElement.scrollWidth"),
                             self.fahrer.execute_script("return window.innerWidth"), art)

    def lesefolge(self):
        """Landmarks and headings in the order a screen reader reads them,
        from Chromium's accessibility tree."""
        knoten = {n["nodeId"]: n for n in self.fahrer.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
        folge = []

        def gehen(n):
            rolle = n.get("role", {}).get("value")
            if not n.get("ignored") and rolle in ("banner", "main", "contentinfo", "navigation", "region", "heading"):
                folge.append((rolle, n.get("name", {}).get("value", "")))
            for k in n.get("childIds", []):
                if k in knoten:
                    gehen(knoten[k])

        gehen(next(n for n in knoten.values() if "parentId" not in n))
        return folge

    def fragenseite_lesen(self, teil, seite):
        """Where the page is, said once, under the page's landmarks."""
        wo = f"Teil {teil}, Seite {seite} von 3"
        self.assertEqual(self.lesefolge(), [("banner", ""), ("main", ""), ("heading", wo)])
        text = self.fahrer.execute_script("return document.body.innerText")
        self.assertEqual(text.count(f"Seite {seite} von 3"), 1, text[:300])

    def taste(self, *tasten):
        self.fahrer.switch_to.active_element.send_keys(*tasten)

    def mit_tastatur(self, name, antworten):
        self.taste(Keys.TAB)
        self.assertEqual(self.fahrer.switch_to.active_element.get_attribute("id"), "name")
        self.taste(name, Keys.ENTER)
        for teil, seite, aussagen in seiten():
            self.warten_auf(f"Teil {teil}, Seite {seite}")
            if (teil, seite) == (1, 1):
                self.pruefen("fragen")
            self.fragenseite_lesen(teil, seite)
            for n in aussagen:
                self.taste(Keys.TAB)  # into the statement's group of five
                a = antworten.get(n)
                if a == 0:
                    self.taste(Keys.SPACE)
                elif a is not None:
                    self.taste(*([Keys.ARROW_DOWN] * a))
            self.taste(Keys.TAB)
            self.assertEqual(self.fahrer.switch_to.active_element.text, "Weiter")
            self.taste(Keys.ENTER)

    def mit_klicks(self, name, antworten):
        self.fahrer.find_element(By.ID, "name").send_keys(name)
        self.fahrer.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
        zurueck_getan = False
        for teil, seite, aussagen in seiten():
            self.warten_auf(f"Teil {teil}, Seite {seite}")
            for n in aussagen:
                if n in antworten:
                    gruppe = self.fahrer.find_elements(By.CSS_SELECTOR, f"input[name=a{n}]")
                    gruppe[antworten[n]].find_element(By.XPATH, "..").click()
            if (teil, seite) == (1, 2) and not zurueck_getan:
                # Back to the first page, which shows what was chosen there.
                zurueck_getan = True
                self.fahrer.find_element(By.CSS_SELECTOR, "button[value=zurueck]").click()
                self.warten_auf("Teil 1, Seite 1")
                gewaehlt = [e.get_attribute("name") for e in
                            self.fahrer.find_elements(By.CSS_SELECTOR, "input[type=radio]:checked")]
                self.assertEqual(gewaehlt, [f"a{n}" for n in range(1, 10) if n in antworten])
                self.fahrer.find_element(By.CSS_SELECTOR, "button[value=weiter]").click()
                self.warten_auf("Teil 1, Seite 2")
                for n in aussagen:
                    self.assertEqual(self.fahrer.find_elements(By.CSS_SELECTOR, f"input[name=a{n}]:checked") != [],
                                     n in antworten)
            self.fahrer.find_element(By.CSS_SELECTOR, "button[value=weiter]").click()

    def ende(self, name, antworten):
        self.warten_auf("Vielen Dank")
        beantwortet = len(antworten)
        self.assertIn(f"{beantwortet} von 54 Aussagen beantwortet", self.fahrer.page_source)
        with open(os.path.join(self.server.ordner, name + ".dat"), "rb") as f:
            self.assertEqual(f.read(), satz(antworten, 1, 1))

    def test_tastatur_schmal(self):
        self.oeffnen(360, "schmal")
        self.warten_auf("Ihr Name")
        self.pruefen("anmeldung")
        # A name that cannot be a file's name is refused on the page.
        self.fahrer.find_element(By.ID, "name").send_keys(".geheim", Keys.ENTER)
        self.warten_auf("Ihr Name")
        self.assertIn("nicht mit einem Punkt beginnen", self.fahrer.find_element(By.ID, "name-fehler").text)
        self.pruefen("anmeldung-fehler")
        self.fahrer.find_element(By.ID, "name").clear()
        self.fahrer.get(self.server.adresse)
        self.warten_auf("Ihr Name")
        self.mit_tastatur("Tastatur Schmal", SAETZE["alle, wechselnd"])
        self.ende("Tastatur Schmal", SAETZE["alle, wechselnd"])
        self.pruefen("dank")
        self.assertEqual(self.fahrer.execute_script("return window.innerWidth"), 360)

    def test_klicks_breit(self):
        self.oeffnen(1280, "breit")
        self.warten_auf("Ihr Name")
        self.mit_klicks("Klick Breit", SAETZE["manche offen"])
        self.ende("Klick Breit", SAETZE["manche offen"])
        self.pruefen("dank")
        self.fahrer.get(self.server.adresse + "gibt-es-nicht")
        self.warten_auf("Seite nicht gefunden")
        self.pruefen("fehler")

    def test_klicks_320(self):
        self.oeffnen(320, "klein")
        self.warten_auf("Ihr Name")
        self.pruefen("anmeldung")
        self.mit_klicks("Klick Klein", SAETZE["jede zweite, fast immer"])
        self.ende("Klick Klein", SAETZE["jede zweite, fast immer"])
        self.pruefen("dank")
        self.assertEqual(self.fahrer.execute_script("return window.innerWidth"), 320)

    def test_tastatur_breit_nichts_gewaehlt(self):
        self.oeffnen(1280, "leer")
        self.warten_auf("Ihr Name")
        self.mit_tastatur("Niemand Wählt", SAETZE["keine"])
        self.ende("Niemand Wählt", SAETZE["keine"])


if __name__ == "__main__":
    PROGRAMM, AXE, AUSGABE = sys.argv[1:4]
    del sys.argv[1:4]
    os.makedirs(AUSGABE, exist_ok=True)
    unittest.main(verbosity=2)
