#include "Sammlung.h"

#include "Dateien.h"
#include "Meldungen.h"
#include "SichereAusgabe.h"
#include "Dienst.h"
#include "personendatei.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <tuple>
#include <utility>

namespace kelmo::sammlung {

struct Teilnehmer {
    std::mutex mutex;  // the record and its file
    QByteArray datei;  // the file's name in the folder, as bytes
    QString name;
    QByteArray fingerabdruck;  // of the continuation key; empty: the participant has no link
    TAntwortSatz satz{};
    bool geladen = false;
};

namespace {

// Names longer than this are refused: with " (99).dat" added they stay far
// below what a file name may hold.
constexpr int LaengsterName = 100;
// "Name.dat" to "Name (99).dat": a name is given out this often at most.
constexpr int GleicheNamen = 99;

// The raw record feeds the form key, so a change in any field makes forms handed out earlier
// invalid.
QByteArray satzBytes(const TAntwortSatz& satz)
{
    return QByteArray(reinterpret_cast<const char*>(&satz), sizeof satz);
}

// A participant's file name between its bytes and the text that stands for
// them (DateinameText), and its path in the folder as bytes.
QByteArray alsBytes(const QString& datei)
{
    return QByteArray::fromStdString(DateinameBytes(datei));
}

QString alsText(const QByteArray& datei)
{
    return DateinameText(std::string_view(datei.constData(), std::size_t(datei.size())));
}

std::string pfadIm(const QString& ordner, const QString& datei)
{
    return DateinameBytes(QDir(ordner).filePath(datei));
}

// The shell's "*.dat" as Qt's name filter has it: any case, no hidden file.
bool IstDatName(const std::string& name)
{
    return !name.starts_with('.') && name.size() > 4
        && QByteArray::fromStdString(name.substr(name.size() - 4)).toLower() == ".dat";
}

}  // namespace

// Parts, pages and statements count from 1, hence the "- 1" where callers index Antwort. Page 1
// begins at row 1 of its part, page 2 at row AussagenProSeite + 1. Callers count on from the
// result, so a page's statements must have consecutive numbers.
int ErsteAussage(int teil, int seite)
{
    return AussageVon(teil, (seite - 1) * AussagenProSeite + 1);
}

Sammlung::Sammlung(QString ordner, Schluesseldatei schluessel, Grenzen grenzen)
    : m_ordner(std::move(ordner)), m_schluessel(schluessel.schluessel), m_grenzen(grenzen),
      m_eintraege(std::move(schluessel.teilnehmer))
{
}

Sammlung::~Sammlung() = default;

void Sammlung::setzeBeobachter(std::function<void(const Ereignis&)> beobachter)
{
    // Waits for a report in progress: after the return the previous observer is no longer running.
    // An empty function switches reports off.
    std::lock_guard sperre(m_meldeMutex);
    m_beobachter = std::move(beobachter);
}

void Sammlung::melden(Ereignis::Art art, const QString& text)
{
    // Held during the call, so reports arrive one at a time. An observer must not call melden or
    // setzeBeobachter itself, as the mutex is not recursive.
    std::lock_guard sperre(m_meldeMutex);
    if (m_beobachter)
        m_beobachter(Ereignis{art, text});
}

std::shared_ptr<Teilnehmer> Sammlung::aufnehmen(const QByteArray& datei, const QString& name,
                                                const QByteArray& fingerabdruck)
{
    auto t = std::make_shared<Teilnehmer>();
    t->datei = datei;
    t->name = name;
    t->fingerabdruck = fingerabdruck;
    if (!fingerabdruck.isEmpty())
        m_nachSchluessel.insert(fingerabdruck, t);
    m_dateien.insert(datei);
    m_reihenfolge << t;
    m_staende.insert(t.get(), Stand{name});
    return t;
}

bool Sammlung::einlesen(QString& fehler)
{
    std::lock_guard eintraege(m_dateiMutex);
    QHash<QByteArray, QByteArray> behalten;
    // A server killed while it replaced a file may have left the new record
    // under a hidden name; the file itself is whole either way.
    const std::string ordner = DateinameBytes(m_ordner);
    VerwaisteEntfernen(ordner);
    // The folder is read as the bytes its names are: Qt's listing would
    // show a name that is no UTF-8 as another file's.
    struct Eintrag {
        std::int64_t geaendert;
        std::int32_t geaendertNs;
        std::string name;
    };
    std::vector<Eintrag> gefunden;
    int systemfehler = 0;
    for (std::string& name : OrdnerInhalt(ordner, systemfehler)) {
        if (!IstDatName(name))
            continue;
        const auto stand = StandVon(ordner + '/' + name, systemfehler);
        if (stand && stand->art == Dateistand::Art::Datei)
            gefunden.push_back({stand->geaendert, stand->geaendertNs, std::move(name)});
    }
    // Oldest first: the list shows the participants in the order they came.
    std::sort(gefunden.begin(), gefunden.end(), [](const Eintrag& a, const Eintrag& b) {
        return std::tie(a.geaendert, a.geaendertNs, a.name) < std::tie(b.geaendert, b.geaendertNs, b.name);
    });
    for (const Eintrag& e : gefunden) {
        const QByteArray lokal = QByteArray::fromStdString(e.name);
        TAntwortSatz satz{};
        if (!SatzLesen(ordner + '/' + e.name, satz, Leseregel::NurLesen))
            continue;  // no data file: not one of the collection's
        std::lock_guard sperre(m_mutex);
        if (m_dateien.contains(lokal))
            continue;
        const QByteArray eintrag = DateiEintrag(m_schluessel, lokal);
        const QByteArray fingerabdruck = m_eintraege.value(eintrag);
        if (!fingerabdruck.isEmpty())
            behalten.insert(eintrag, fingerabdruck);
        // Named as the report names people: a byte that is no UTF-8 as \xFC.
        auto t = aufnehmen(lokal, Lesbar(QFileInfo(alsText(lokal)).completeBaseName()), fingerabdruck);
        t->satz = satz;
        t->geladen = true;
        standMerken(*t);
    }
    // A participant whose file is gone has no link any more: a new person
    // who takes the name gets a file and a key of their own.
    if (behalten.size() != m_eintraege.size()
        && !SchluesselSpeichern(m_ordner, Schluesseldatei{m_schluessel, behalten}, fehler))
        return false;
    m_eintraege = std::move(behalten);
    return true;
}

struct Sammlung::Schreibrunde {
    bool fertig = false;
    bool geschrieben = false;
    QString fehler;
};

bool Sammlung::eintragen(const QByteArray& datei, const QByteArray& fingerabdruck, QString& fehler)
{
    std::unique_lock sperre(m_dateiMutex);
    m_wartend.insert(DateiEintrag(m_schluessel, datei), fingerabdruck);
    if (!m_naechsteRunde)
        m_naechsteRunde = std::make_shared<Schreibrunde>();
    const std::shared_ptr<Schreibrunde> meine = m_naechsteRunde;
    while (!meine->fertig) {
        if (m_schreibt) {
            m_rundeFertig.wait(sperre);
            continue;
        }
        // Nobody writes: this one writes for everybody waiting, itself
        // among them.
        m_schreibt = true;
        const std::shared_ptr<Schreibrunde> runde = std::exchange(m_naechsteRunde, nullptr);
        Schluesseldatei neu{m_schluessel, m_eintraege};
        neu.teilnehmer.insert(std::exchange(m_wartend, {}));
        sperre.unlock();
        QString grund;
        const bool geschrieben = SchluesselSpeichern(m_ordner, neu, grund);
        sperre.lock();
        if (geschrieben)
            m_eintraege = std::move(neu.teilnehmer);
        *runde = Schreibrunde{true, geschrieben, grund};
        m_schreibt = false;
        m_rundeFertig.notify_all();
    }
    fehler = meine->fehler;
    return meine->geschrieben;
}

std::optional<QString> Sammlung::NamenPruefen(const QString& name)
{
    const QString gekuerzt = name.trimmed();
    if (gekuerzt.isEmpty())
        return QStringLiteral("Bitte geben Sie Ihren Namen ein.");
    if (gekuerzt.size() > LaengsterName || gekuerzt.toUtf8().size() > 2 * LaengsterName)
        return QStringLiteral("Der Name ist zu lang: höchstens %1 Zeichen.").arg(LaengsterName);
    if (gekuerzt.contains(QLatin1Char('/')))
        return QStringLiteral("Der Name darf keinen Schrägstrich (/) enthalten.");
    if (gekuerzt.startsWith(QLatin1Char('.')))
        return QStringLiteral("Der Name darf nicht mit einem Punkt beginnen.");
    // Whatever the file name rule would change is refused rather than
    // changed: the file is to bear the name as typed.
    if (PersonenDateiname(gekuerzt) != gekuerzt)
        return QStringLiteral("Der Name enthält Zeichen, die in keinem Dateinamen stehen können (etwa Steuerzeichen); "
                              "bitte nur Buchstaben, Ziffern, Leer- und Satzzeichen.");
    return std::nullopt;
}

std::optional<Sammlung::Anmeldung> Sammlung::anmelden(const QString& name, const QString& vonWo, QString& fehler,
                                                     Abweisung& art)
{
    art = Abweisung::Name;
    if (auto grund = NamenPruefen(name)) {
        fehler = *grund;
        return std::nullopt;
    }
    const QString basis = PersonenDateiname(name);
    QString datei;
    {
        // The name is taken under the lock, so that two people typing the
        // same name at the same moment still get two files; the file is
        // written outside it, so that nobody else's page waits for its flush.
        std::lock_guard sperre(m_mutex);
        int versuche = 0;
        datei = FreierDateiname(basis, QStringLiteral("dat"), [&](const QString& kandidat) {
            // A name that cannot be looked at counts as taken. After the last
            // one allowed the search ends, and never with a name taken.
            return ++versuche <= GleicheNamen
                && (m_dateien.contains(alsBytes(kandidat)) || NameBelegt(pfadIm(m_ordner, kandidat)));
        });
        if (versuche > GleicheNamen) {
            fehler = QStringLiteral("Diesen Namen tragen hier schon %1 Personen; bitte ergänzen Sie ihn, etwa um "
                                    "einen Anfangsbuchstaben.")
                         .arg(GleicheNamen);
            return std::nullopt;
        }
        // Those being written count too: many at once get no more than
        // one after the other would.
        if (m_neueVon.value(vonWo) >= m_grenzen.jeAdresse) {
            art = Abweisung::VonHierGenug;
            fehler = QStringLiteral("Von diesem Gerät ist keine weitere Anmeldung möglich: Die Höchstzahl von "
                                    "einem Gerät (%1) ist erreicht. Wer schon begonnen hat, macht über den eigenen "
                                    "Link weiter; sonst sagen Sie bitte der Seminarleitung Bescheid.")
                         .arg(m_grenzen.jeAdresse);
            return std::nullopt;
        }
        if (m_reihenfolge.size() + m_unterwegs >= m_grenzen.personen) {
            art = Abweisung::Voll;
            fehler = QStringLiteral("Dieser Fragebogen nimmt keine weiteren Personen an: Die Höchstzahl (%1) ist "
                                    "erreicht. Bitte sagen Sie der Seminarleitung Bescheid.")
                         .arg(m_grenzen.personen);
            return std::nullopt;
        }
        m_dateien.insert(alsBytes(datei));
        ++m_unterwegs;
        ++m_neueVon[vonWo];
    }
    art = Abweisung::Schreibfehler;
    const QByteArray lokal = alsBytes(datei);
    const QByteArray schluessel = NeuerTeilnehmerSchluessel();
    // The key first: a data file never stands without its participant's
    // link, and whoever had this file's name before (their file is gone)
    // no longer opens it.
    QString grund;
    const bool eingetragen = eintragen(lokal, Fingerabdruck(schluessel), grund);
    const TAntwortSatz neu = NeuerFragebogen();
    const bool geschrieben = eingetragen && SatzSchreiben(pfadIm(m_ordner, datei), neu);
    std::shared_ptr<Teilnehmer> t;
    {
        std::lock_guard sperre(m_mutex);
        --m_unterwegs;
        if (!geschrieben && --m_neueVon[vonWo] == 0)
            m_neueVon.remove(vonWo);
        if (geschrieben) {
            t = aufnehmen(lokal, QFileInfo(datei).completeBaseName(), Fingerabdruck(schluessel));
            t->satz = neu;
            t->geladen = true;
        } else {
            m_dateien.erase(lokal);
        }
    }
    if (!t) {
        fehler = QStringLiteral("Ihre Datei ließ sich nicht anlegen. Bitte sagen Sie der Seminarleitung Bescheid.");
        melden(Ereignis::Art::Fehler, eingetragen ? QStringLiteral("%1 lässt sich nicht anlegen").arg(bericht::InAnfuehrung(datei))
                                                  : grund);
        return std::nullopt;
    }
    melden(Ereignis::Art::Angemeldet,
           QStringLiteral("%1 hat begonnen (%2)").arg(bericht::InAnfuehrung(basis),
                                                      bericht::InAnfuehrung(alsText(t->datei))));
    return Anmeldung{schluessel, t->name};
}

std::shared_ptr<Teilnehmer> Sammlung::finden(const QByteArray& schluessel)
{
    std::lock_guard sperre(m_mutex);
    // An unknown key gives a null pointer.
    return m_nachSchluessel.value(Fingerabdruck(schluessel));
}

bool Sammlung::laden(Teilnehmer& t, QString& fehler)
{
    if (t.geladen)
        return true;
    TAntwortSatz satz{};
    const std::string pfad = pfadIm(m_ordner, alsText(t.datei));
    if (!SatzLesen(pfad, satz, Leseregel::Fortsetzen)) {
        fehler = QStringLiteral("Ihre Datei lässt sich nicht lesen. Bitte sagen Sie der Seminarleitung Bescheid.");
        return false;
    }
    t.satz = satz;
    t.geladen = true;
    return true;
}

std::optional<Sammlung::Ansicht> Sammlung::ansehen(Teilnehmer& t, int teil, int seite, QString& fehler)
{
    std::lock_guard sperre(t.mutex);
    if (!laden(t, fehler))
        return std::nullopt;
    return Ansicht{t.name, t.satz, FormularSchluessel(m_schluessel, t.fingerabdruck, teil, seite, satzBytes(t.satz))};
}

Sammlung::Ergebnis Sammlung::speichern(Teilnehmer& t, int teil, int seite, const QByteArray& formular,
                                       const std::array<std::int32_t, AussagenProSeite>& antworten,
                                       Richtung richtung)
{
    bool teilBeendet = false;
    {
        std::lock_guard sperre(t.mutex);
        QString fehler;
        if (!laden(t, fehler))
            return Ergebnis::Schreibfehler;
        const QByteArray erwartet = FormularSchluessel(m_schluessel, t.fingerabdruck, teil, seite, satzBytes(t.satz));
        if (!GleichOhneZeitspur(formular, erwartet))
            return Ergebnis::FormularUngueltig;
        TAntwortSatz neu = t.satz;
        const int erste = ErsteAussage(teil, seite);
        for (int i = 0; i < AussagenProSeite; ++i)
            neu.Antwort[erste - 1 + i] = antworten[i];
        // Leaving the part is what closing its page is in KELMO: the part's
        // 27 answers and its flag, stored the same way.
        const bool teilVerlassen = (richtung == Richtung::Weiter && seite == SeitenProTeil)
            || (richtung == Richtung::Zurueck && seite == 1);
        if (teilVerlassen) {
            std::array<std::int32_t, AussagenProTeil> teilAntworten{};
            for (int zeile = 1; zeile <= AussagenProTeil; ++zeile)
                teilAntworten[zeile - 1] = neu.Antwort[AussageVon(teil, zeile) - 1];
            TeilSpeichern(neu, teil, teilAntworten);
        }
        const std::string pfad = pfadIm(m_ordner, alsText(t.datei));
        if (!SatzSchreiben(pfad, neu)) {
            melden(Ereignis::Art::Fehler, QStringLiteral("%1 lässt sich nicht schreiben")
                                              .arg(bericht::InAnfuehrung(alsText(t.datei))));
            return Ergebnis::Schreibfehler;
        }
        const bool vorherFertig = (teil == 1 ? t.satz.Teil1Fertig : t.satz.Teil2Fertig) != 0;
        t.satz = neu;
        teilBeendet = teilVerlassen && richtung == Richtung::Weiter && !vorherFertig;
        std::lock_guard tabellen(m_mutex);
        standMerken(t);
    }
    if (teilBeendet) {
        QString text = QStringLiteral("%1 hat Teil %2 beendet").arg(bericht::InAnfuehrung(t.name)).arg(teil);
        if (teil == 2)
            text += QStringLiteral(" – ") + zusammenfassung();
        melden(Ereignis::Art::TeilBeendet, text);
    } else {
        melden(Ereignis::Art::Gespeichert, QString());
    }
    return Ergebnis::Gespeichert;
}

// Finds the page to go on with, nullopt when both parts are finished. A part with its flag set is
// passed over without looking at its answers. If the record cannot be read, page 1 of part 1 is
// named, where ansehen meets the same error and has a message for it.
std::optional<std::pair<int, int>> Sammlung::fortsetzung(Teilnehmer& t)
{
    std::lock_guard sperre(t.mutex);
    QString fehler;
    if (!laden(t, fehler))
        return std::pair{1, 1};
    for (int teil = 1; teil <= 2; ++teil) {
        if ((teil == 1 ? t.satz.Teil1Fertig : t.satz.Teil2Fertig) != 0)
            continue;
        for (int seite = 1; seite <= SeitenProTeil; ++seite)
            for (int i = 0; i < AussagenProSeite; ++i) {
                const std::int32_t a = t.satz.Antwort[ErsteAussage(teil, seite) - 1 + i];
                // Outside 0 to AnzahlStufen - 1 means unanswered: with page 1 complete and a gap
                // on page 2 of part 1, the result is {1, 2}.
                if (a < 0 || a >= AnzahlStufen)
                    return std::pair{teil, seite};
            }
        // Answers complete but no flag: on the last page, "Weiter" is what still finishes the
        // part.
        return std::pair{teil, SeitenProTeil};
    }
    return std::nullopt;
}

std::pair<QString, TAntwortSatz> Sammlung::satzVon(Teilnehmer& t)
{
    std::lock_guard sperre(t.mutex);
    QString fehler;
    laden(t, fehler);
    return {t.name, t.satz};
}

// Needs m_mutex held and a record that nobody changes meanwhile. Thanks to this copy, staende()
// need not take the participants' mutexes, which would reverse the lock order and make the list
// wait for file writes.
void Sammlung::standMerken(const Teilnehmer& t)
{
    Stand& stand = m_staende[&t];
    stand.name = t.name;
    stand.teil1 = t.satz.Teil1Fertig != 0;
    stand.teil2 = t.satz.Teil2Fertig != 0;
    stand.beantwortet = AnzahlBeantwortet(t.satz);
}

QList<Stand> Sammlung::staende() const
{
    std::lock_guard sperre(m_mutex);
    QList<Stand> liste;
    // In order of arrival, on which the window's rows rely.
    for (const auto& t : m_reihenfolge)
        liste << m_staende.value(t.get());
    return liste;
}

QString Sammlung::zusammenfassung() const
{
    // Takes m_mutex through staende(), so it must not be called with that mutex held.
    const QList<Stand> liste = staende();
    const auto fertig = std::count_if(liste.begin(), liste.end(), [](const Stand& s) { return s.fertig(); });
    return QStringLiteral("%1, %2 fertig").arg(bericht::PersonenText(liste.size()), QLocale(QLocale::German).toString(fertig));
}

}  // namespace kelmo::sammlung
