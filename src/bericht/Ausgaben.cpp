/*
 * Takes a report's outputs from the check of their names to the finished files. Names are compared
 * by the target they lead to, with the inputs and with each other, before an output is opened;
 * content then arrives through QIODevice, and only the hand-over gives a file its name or a stream
 * its bytes. The first failure of an output is kept as a German sentence and passed to the Lauf,
 * together with what was already written. The run with one file per person uses the same checks
 * and the same Ausgabe, one file at a time.
 */
#include "Ausgaben.h"

#include "Dateien.h"
#include "Meldungen.h"
#include "PdfBericht.h"
#include "kelmoGLOBAL.h"
#include "personendatei.h"

#include <QDir>
#include <cerrno>
#include <filesystem>

namespace kelmo::bericht {

Ausgabe::Ausgabe(const QString& name, SichereAusgabe::Strom strom)
    : m_name(name), m_stromArt(strom)
{
}

Ausgabe::~Ausgabe() = default;

bool Ausgabe::oeffnen()
{
    const std::string name = DateinameBytes(m_name);
    if (!m_ausgabe.oeffnen(name, SichereAusgabe::Verweis::Folgen, m_stromArt))
        return scheitern();
    return QIODevice::open(QIODevice::WriteOnly);
}

// Callers need not check each write: after a failure the error text stays set, so further writes
// are refused and sichern() and uebergeben() return false.
qint64 Ausgabe::writeData(const char* daten, qint64 anzahl)
{
    if (!m_fehlerText.isEmpty())
        return -1;  // the first failure is the one reported
    if (m_ausgabe.istStrom()) {
        m_strom.append(daten, anzahl);
        return anzahl;
    }
    if (!m_ausgabe.schreiben(daten, static_cast<std::size_t>(anzahl))) {
        scheitern();
        return -1;
    }
    return anzahl;
}

bool Ausgabe::sichern()
{
    if (!m_fehlerText.isEmpty())
        return false;  // a write failed already
    // scheitern() returns false in every case, so this one expression both records the failure and
    // yields the result.
    return m_ausgabe.sichern() || scheitern();
}

bool Ausgabe::uebergeben()
{
    if (!m_fehlerText.isEmpty())
        return false;
    // A stream's collected bytes must go out before abschliessen(). A file has none here, as
    // writeData() passed them on directly.
    if (m_ausgabe.istStrom() && !m_ausgabe.schreiben(m_strom.constData(), static_cast<std::size_t>(m_strom.size())))
        return scheitern();
    m_strom.clear();
    if (!m_ausgabe.abschliessen())
        return scheitern();
    QIODevice::close();
    return true;
}

// Turns the writer's failed step and error number into the sentence for the user, then gives the
// output up. Returns false so that callers can return its result directly.
bool Ausgabe::scheitern()
{
    const QString wer = m_name == QLatin1String("-") ? QStringLiteral("Die Standardausgabe") : InAnfuehrung(m_name);
    const int fehler = m_ausgabe.fehler();
    switch (m_ausgabe.schritt()) {
    case SichereAusgabe::Schritt::Verweis:
        // At this step EACCES stands for a link that is refused, so it gets its own sentence;
        // other errors keep the system's text.
        m_fehlerText = fehler == EACCES
            ? QStringLiteral("%1 führt über eine Verknüpfung in einem gemeinsam beschriebenen Ordner, der hier "
                             "nicht gefolgt wird.").arg(wer)
            : QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(wer, SystemfehlerText(fehler));
        break;
    case SichereAusgabe::Schritt::KeineDatei:
        m_fehlerText = fehler == EISDIR ? QStringLiteral("%1 ist ein Ordner.").arg(wer)
                                        : QStringLiteral("%1 ist keine Datei, die geschrieben werden kann.").arg(wer);
        break;
    case SichereAusgabe::Schritt::Abgebrochen:
        m_fehlerText = QStringLiteral("Abgebrochen beim Schreiben in %1.").arg(wer);
        break;
    default:
        m_fehlerText = QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(wer, SystemfehlerText(fehler));
        break;
    }
    // Bytes that reached a stream cannot be taken back, so this is noted before the output is
    // discarded. A stream that failed with ausgegeben() at 4096 counts as partly written; a file
    // does not, whatever the number.
    m_teilweise = m_ausgabe.istStrom() && m_ausgabe.ausgegeben() > 0;
    m_ausgabe.verwerfen();
    m_strom.clear();
    return false;
}

namespace {

void tabelleBeginnen(Ausgabe* ausgabe, const QByteArray& kopf)
{
    // The table and the key are optional; an output that was not asked for is a null pointer here.
    if (!ausgabe)
        return;
    // The byte order mark lets spreadsheet programs recognise a file as UTF-8. In a stream it
    // would only be stray bytes in front of the first column name for the program reading it.
    if (!ausgabe->istStrom())
        ausgabe->write("\xEF\xBB\xBF");
    ausgabe->write(kopf);
}

// Passes an output's failure on to the run. A cancellation is reported as such and not as a failed
// output; the result is false in both cases, for the caller to return.
bool gescheitert(const Ausgabe& ausgabe, Lauf& lauf)
{
    if (ausgabe.teilweise())
        lauf.teilweise = ausgabe.name();
    if (ausgabe.abgebrochen())
        lauf.abgebrochen();
    else
        lauf.ausgabeGescheitert(ausgabe.fehlerText());
    return false;
}

}  // namespace

void Ausgaben::tabelleBeginnen(const QByteArray& kopf)
{
    // The full qualification is needed: inside the class, the member of the same name hides the
    // free function.
    kelmo::bericht::tabelleBeginnen(csv.get(), kopf);
}

void Ausgaben::schluesselBeginnen(const QByteArray& kopf)
{
    kelmo::bericht::tabelleBeginnen(schluessel.get(), kopf);
}

bool Ausgaben::sichern(Lauf& lauf)
{
    // Stops at the first output that fails. No output has been handed over by this function, so
    // earlier files of these names are still in place.
    for (Ausgabe* ausgabe : {pdf.get(), csv.get(), schluessel.get()})
        if (ausgabe && !ausgabe->sichern())
            return gescheitert(*ausgabe, lauf);
    return true;
}

bool Ausgaben::uebergeben(Lauf& lauf)
{
    if (!sichern(lauf))
        return false;
    // Everything that can fail has been tried; what the system may still
    // refuse (a name, a stream's last bytes) leaves those before written,
    // which the message then names.
    QStringList geschrieben;
    // Streams go first: if one refuses its bytes, no file has taken its name yet. With the PDF in
    // a file and the table on "-", the table is sent first and the PDF takes its name afterwards.
    for (const bool stroeme : {true, false})
        for (Ausgabe* ausgabe : {pdf.get(), csv.get(), schluessel.get()}) {
            if (!ausgabe || ausgabe->istStrom() != stroeme)
                continue;
            if (!ausgabe->uebergeben()) {
                lauf.schonGeschrieben = geschrieben;
                return gescheitert(*ausgabe, lauf);
            }
            geschrieben << ausgabe->name();
        }
    return true;
}

bool Ausgaben::oeffnen(const QString& pdfName, const QString& csvName, const QStringList& eingaben, Lauf& lauf,
                       const QString& schluesselName)
{
    const auto abgelehnt = [&lauf](const QString& grund) {
        lauf.ausgabeGescheitert(grund);
        return false;
    };
    // Both directions are checked so that each name is also tested against the inputs. An empty
    // other name merely skips the comparison between the two outputs.
    for (const auto& [ausgabe, andere] : {std::pair(pdfName, csvName), std::pair(csvName, pdfName)})
        if (!ausgabe.isEmpty())
            if (auto grund = AusgabeAbgelehnt(ausgabe, eingaben, andere))
                return abgelehnt(*grund);
    if (!schluesselName.isEmpty())
        for (const QString& andere : {pdfName, csvName})
            if (auto grund = AusgabeAbgelehnt(schluesselName, eingaben, andere))
                return abgelehnt(*grund);
    // Opening starts only after all names have passed, so a refused key file, for example, does
    // not leave a PDF already opened.
    for (const auto& [name, ziel] : {std::pair(pdfName, &pdf), std::pair(csvName, &csv),
                                     std::pair(schluesselName, &schluessel)}) {
        if (name.isEmpty())
            continue;
        *ziel = std::make_unique<Ausgabe>(name);
        if (!(*ziel)->oeffnen())
            return gescheitert(**ziel, lauf);
    }
    return true;
}


namespace {

// Where writing `name` would land: the existing file after links, or for a
// name not there yet the absolute path its links lead to; for "-" the file
// standard output is.
struct Ziel {
    std::optional<DateiKennung> kennung;
    // Filled only when there is no kennung, and left empty for "-".
    std::string pfad;
    bool standardausgabe = false;  // "-", or a name for what standard output is
};

// Works out the target of a name. For a file not there yet, only the folder can be resolved: if
// "aus" really is "/daten/aus", then "aus/a.csv" gives "/daten/aus/a.csv", which matches any other
// spelling that resolves to the same folder.
Ziel zielVon(const QString& name, const std::optional<Dateistand>& standard)
{
    Ziel ziel;
    if (name == QLatin1String("-")) {
        ziel.kennung = standard ? std::optional(standard->kennung) : std::nullopt;
        ziel.standardausgabe = true;
        return ziel;
    }
    const std::string bytes = DateinameBytes(name);
    ziel.kennung = KennungVon(bytes);
    ziel.standardausgabe = ziel.kennung && standard && *ziel.kennung == standard->kennung;
    if (!ziel.kennung) {
        int fehler = 0;
        const std::string gefolgt = VerweisenFolgen(bytes, fehler).value_or(bytes);
        const std::size_t schnitt = gefolgt.rfind('/');
        // The minimum length of 1 keeps the root folder: "/a.pdf" has its slash at 0 and gives the
        // folder "/" and the file "a.pdf". A name without a slash belongs to the current folder.
        const std::string ordner = schnitt == std::string::npos ? "." : gefolgt.substr(0, std::max<std::size_t>(schnitt, 1));
        const std::string datei = schnitt == std::string::npos ? gefolgt : gefolgt.substr(schnitt + 1);
        // The folder itself may not exist yet, as with one the run is still to make. Then there is
        // no real path, and a relative name is put behind the current folder as text.
        if (const auto echt = EchterPfad(ordner, fehler))
            ziel.pfad = *echt + "/" + datei;
        else
            ziel.pfad = gefolgt.starts_with('/') ? gefolgt : EchterPfad(".", fehler).value_or("") + "/" + gefolgt;
    }
    return ziel;
}

// Existing targets are compared by kennung, missing ones by path; an existing target never equals
// a missing one. An empty path means the target is unknown and matches nothing, not even another
// empty path. Two names for standard output match even if nothing is known about it.
bool gleichesZiel(const Ziel& a, const Ziel& b)
{
    if (a.standardausgabe && b.standardausgabe)
        return true;
    return a.kennung ? a.kennung == b.kennung : !b.kennung && !a.pfad.empty() && a.pfad == b.pfad;
}

// The inputs' targets, looked up once for the many outputs of a run.
class Eingabeziele {
public:
    Eingabeziele(const QStringList& eingaben, const std::optional<Dateistand>& standard)
    {
        for (const QString& eingabe : eingaben)
            m_ziele.append({eingabe, zielVon(eingabe, standard)});
    }
    // The input `ziel` is, or nothing.
    const QString* welche(const Ziel& ziel) const
    {
        for (const auto& [name, eingabe] : m_ziele)
            if (gleichesZiel(ziel, eingabe))
                return &name;
        return nullptr;
    }

private:
    // welche() returns pointers into this list, so they are valid only as long as this object
    // lives.
    QList<std::pair<QString, Ziel>> m_ziele;
};

// Returns the reason for refusing the output, or nothing if it may be written. The order decides
// which message appears: an input first, then the other output, then a folder, and last a file
// with the size of a data record.
std::optional<QString> abgelehnt(const QString& ausgabe, const Eingabeziele& eingaben, const QString& andereAusgabe,
                                 const std::optional<Dateistand>& standard)
{
    const Ziel ziel = zielVon(ausgabe, standard);
    const bool strich = ausgabe == QLatin1String("-");
    if (const QString* eingabe = eingaben.welche(ziel))
        return strich ? QStringLiteral("Die Standardausgabe führt in die Datendatei %1 und wird nicht beschrieben.")
                            .arg(InAnfuehrung(*eingabe))
                      : QStringLiteral("%1 ist eine der Datendateien und wird nicht überschrieben.").arg(InAnfuehrung(ausgabe));
    if (!andereAusgabe.isEmpty()) {
        const Ziel anderes = zielVon(andereAusgabe, standard);
        if (gleichesZiel(ziel, anderes))
            return ziel.standardausgabe || anderes.standardausgabe
                ? QStringLiteral("Nur eine Ausgabe kann auf die Standardausgabe.")
                : QStringLiteral("%1 und %2 sind dieselbe Datei; jede Ausgabe braucht eine eigene.")
                      .arg(InAnfuehrung(ausgabe), InAnfuehrung(andereAusgabe));
    }
    int fehler = 0;
    // A name that does not exist yet has no state and passes both remaining checks.
    const auto stand = strich ? standard : StandVon(DateinameBytes(ausgabe), fehler);
    if (stand && stand->art == Dateistand::Art::Ordner)
        return QStringLiteral("%1 ist ein Ordner.").arg(InAnfuehrung(ausgabe));
    // A data file given where an output belongs, e.g. a data file named
    // "--pdf" expanded by the shell before another one.
    if (stand && stand->art == Dateistand::Art::Datei && stand->groesse == static_cast<std::int64_t>(SatzGroesse))
        return strich ? QStringLiteral("Die Standardausgabe führt in eine Datei von %1 Byte wie eine KELMO-Datendatei "
                                       "und wird nicht beschrieben.").arg(SatzGroesse)
                      : QStringLiteral("%1 hat %2 Byte wie eine KELMO-Datendatei und wird nicht überschrieben.")
                            .arg(InAnfuehrung(ausgabe))
                            .arg(SatzGroesse);
    return std::nullopt;
}

}  // namespace

std::optional<QString> AusgabeAbgelehnt(const QString& ausgabe, const QStringList& eingaben,
                                        const QString& andereAusgabe)
{
    // Looked up once, so that the output and all inputs are compared with the same state of
    // standard output.
    const auto standard = StandDerStandardausgabe();
    return abgelehnt(ausgabe, Eingabeziele(eingaben, standard), andereAusgabe, standard);
}

std::optional<QString> JePersonOrdnerAbgelehnt(const QString& ordner)
{
    int fehler = 0;
    const auto stand = StandVon(DateinameBytes(ordner), fehler);
    // A folder that does not exist is accepted, because JePersonSchreiben() creates it.
    if (stand && stand->art != Dateistand::Art::Ordner)
        return QStringLiteral("%1 ist kein Ordner.").arg(InAnfuehrung(ordner));
    return std::nullopt;
}

std::optional<QString> JePersonNamen(const QString& ordnerName, const QStringList& gedruckt,
                                     const QStringList& eingabeDateien, const QStringList& andere,
                                     QStringList& namen)
{
    const auto standard = StandDerStandardausgabe();
    const Eingabeziele eingaben(eingabeDateien, standard);
    // The inputs have been ruled out for this file by the first check, so the comparisons with the
    // other outputs run against an empty list.
    const Eingabeziele keine({}, standard);
    const QDir ordner(ordnerName);
    int systemfehler = 0;
    const bool neu = !StandVon(DateinameBytes(ordnerName), systemfehler);
    const QStringList dateinamen = FreieDateinamen(gedruckt, QStringLiteral("pdf"));
    for (const QString& dateiname : dateinamen) {
        const QString datei = ordner.filePath(dateiname);
        if (const auto grund = abgelehnt(datei, eingaben, QString(), standard))
            return grund;
        for (const QString& ausgabe : andere)
            if (!ausgabe.isEmpty())
                if (const auto grund = abgelehnt(datei, keine, ausgabe, standard))
                    return grund;
        // Opened as it will be, and given up: a link not to be followed on
        // the way, a FIFO or folder of the name, a file that cannot be
        // replaced, a folder that cannot be written are said now, before any
        // file of the run is written. A folder still to be made has none.
        Ausgabe probe(datei, SichereAusgabe::Strom::Ablehnen);
        // A missing folder is excused only if it was missing at the start. The probe is destroyed
        // at the end of each pass without uebergeben(), so it never takes the name.
        if (!probe.oeffnen() && !(neu && probe.ordnerFehlt()))
            return probe.fehlerText();
        // Names accepted before a refusal stay in the list, so it is complete only when nothing is
        // returned.
        namen << datei;
    }
    return std::nullopt;
}

bool JePersonSchreiben(const QString& ordnerName, const QStringList& namen, const JePersonMaler& malen, Takt& takt,
                       Rueckmeldung* rueckmeldung, Lauf& lauf)
{
    int systemfehler = 0;
    const std::string ordner = DateinameBytes(ordnerName);
    // Remembered for the end: only a folder made by this run may be removed again.
    const bool anlegen = !StandVon(ordner, systemfehler);
    if (anlegen && !OrdnerAnlegen(ordner, systemfehler)) {
        lauf.ausgabeGescheitert(QStringLiteral("Der Ordner %1 lässt sich nicht anlegen: %2")
                                    .arg(InAnfuehrung(ordnerName), SystemfehlerText(systemfehler)));
        return false;
    }
    std::unique_ptr<Ausgabe> aktuell;
    QString grund;
    // Counts the files handed over and thereby also points to the one in progress: after two
    // finished reports it is 2, and namen[2] is the third, which the error message below names.
    int gezeichnet = 0;
    const Fortgang fortgang{[&]() { return takt.frage(Phase::JePerson, gezeichnet, static_cast<int>(namen.size())); },
                            {}};
    const bool gut = malen(
        [&](int i, const QString&) -> QIODevice* {
            // Replaces the previous Ausgabe, which has been handed over by then, so one output at
            // most is open at a time.
            aktuell = std::make_unique<Ausgabe>(namen[i], SichereAusgabe::Strom::Ablehnen);
            return aktuell->oeffnen() ? aktuell.get() : nullptr;
        },
        [&](int i) {
            if (!aktuell->uebergeben())
                return false;
            // Entered before the question about cancelling, so that a cancelled run still lists
            // the file just finished.
            lauf.jePerson << namen[i];
            ++gezeichnet;
            // Cancelled while this one was finished: it is written, the next is not begun.
            return !(rueckmeldung && rueckmeldung->abgebrochen());
        },
        fortgang, grund);
    if (gut)
        return true;
    // Cancelling is tested first because it also makes the drawing fail, and would otherwise be
    // shown as a write error.
    if ((rueckmeldung && rueckmeldung->abgebrochen()) || (aktuell && aktuell->abgebrochen()))
        lauf.abgebrochen();
    else if (aktuell && !aktuell->fehlerText().isEmpty())
        lauf.ausgabeGescheitert(aktuell->fehlerText());
    else
        lauf.ausgabeGescheitert(QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2")
                                    .arg(InAnfuehrung(namen[gezeichnet]), grund));
    // A run that wrote nothing into the folder it made leaves no folder.
    aktuell.reset();
    if (anlegen && lauf.jePerson.isEmpty()) {
        std::error_code egal;
        // remove() deletes a folder only if it is empty, so files put there by others in the
        // meantime stay. Its error is ignored, as the run already has its message.
        std::filesystem::remove(std::filesystem::path(ordner), egal);
    }
    return false;
}

// Compares targets and not spellings, so a link and the file it leads to count as the same output.
bool DieselbeAusgabe(const QString& a, const QString& b)
{
    const auto standard = StandDerStandardausgabe();
    return gleichesZiel(zielVon(a, standard), zielVon(b, standard));
}

}  // namespace kelmo::bericht
