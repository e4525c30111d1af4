/*
 * Asks the user, dialog by dialog, for what a run needs and afterwards reports what came of it,
 * for the report and the comparison alike. File names from a dialog pass through DateinameAusQt
 * before they are used, and the chosen outputs collect in a Ziele, where each later name is
 * checked against the earlier ones. The work is passed in as a function and runs under
 * MitFortschritt; the Lauf it yields goes to Abschliessen, which turns it into a message and the
 * exit status. A cancelled step comes back as nullopt, false or mrCancel, and it is for the caller
 * to end the run then.
 */
#include "DesktopSchritte.h"

#include "Ausgaben.h"
#include "Austritt.h"
#include "Dateien.h"
#include "Meldungen.h"
#include "dialoge.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProgressDialog>
#include <QSettings>
#include <QUrl>

namespace kelmo::bericht {

namespace {

// Why the chosen `namen` (quoted) cannot be taken.
QString unklarerName(const QStringList& namen)
{
    return UnklareWahlText(namen, QStringLiteral("Dateien"),
                           QStringLiteral(" oder auf der Befehlszeile angeben (KELMOBericht --help)"));
}

// The PDF for the desktop's viewer: a file URL of the name's very bytes.
QUrl DateiUrl(const QString& datei)
{
    // Handled as bytes rather than as a QString, so that a name that is no UTF-8 can still be put
    // into the URL.
    std::string pfad = DateinameBytes(datei);
    int fehler = 0;
    // A file URL needs an absolute path, so a relative name gets the working directory in front:
    // "b.pdf" in /home/x becomes "/home/x/b.pdf".
    if (!pfad.starts_with('/'))
        pfad = EchterPfad(".", fehler).value_or(std::string()) + '/' + pfad;
    // "/" is left alone so the folders stay apart; a space, "%" or "#" becomes %20, %25 or %23.
    // fromEncoded() takes the text as encoded already, so a "#" in a name does not start a
    // fragment.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(pfad).toPercentEncoding("/"));
}

// The save dialog again and again until the name is one an output may take
// (none of the data files, none of the other outputs, no data file at all);
// nothing when cancelled.
std::optional<QString> AusgabeWaehlen(const DateiWahl& wahl, const QStringList& eingaben,
                                      const QStringList& andereAusgaben = {})
{
    DateiWahl naechste = wahl;
    // Gives the reason why a name is refused, or nothing when it may be used. The lists are
    // captured by value because the function is also stored in the DateiWahl handed to the dialog.
    const auto ablehnen = [eingaben, andereAusgaben](const QString& gewaehlt) -> std::optional<QString> {
        const auto gefunden = DateinameAusQt(gewaehlt);
        if (!gefunden)
            return unklarerName({Angefuehrt(gewaehlt)});
        const QString& name = *gefunden;
        // AusgabeAbgelehnt takes one other output, the first of the list; the loop compares the
        // rest. For the PDF the list is empty and value(0) gives an empty string. For the key it
        // is {PDF, CSV}: the PDF is checked here, the CSV in the loop, which skips it when no
        // table was wanted and its name is empty.
        auto grund = AusgabeAbgelehnt(name, eingaben, andereAusgaben.value(0));
        for (const QString& andere : andereAusgaben.mid(1))
            if (!grund && !andere.isEmpty() && DieselbeAusgabe(name, andere))
                grund = QStringLiteral("%1 und %2 sind dieselbe Datei; jede Ausgabe braucht eine eigene.")
                            .arg(InAnfuehrung(name), InAnfuehrung(andere));
        return grund ? std::optional(*grund + QStringLiteral(" Bitte einen anderen Namen wählen.")) : std::nullopt;
    };
    // The dialog refuses such a name itself, before asking whether to
    // replace it; asked again here for a dialog that does not.
    naechste.ablehnen = ablehnen;
    for (;;) {
        const std::optional<QString> name = Dialoge::aktuell().Speichern(nullptr, naechste);
        if (!name)
            return name;
        const auto grund = ablehnen(*name);
        // A name that DateinameAusQt cannot resolve has been refused by now, so the call below
        // yields one; the resolved name is returned, not the text the dialog gave.
        if (!grund)
            return DateinameAusQt(*name);
        Dialoge::aktuell().Fehler(nullptr, *grund);
        // The refused name is the preset of the next round, so it can be changed instead of typed
        // anew.
        naechste.dateiname = *name;
    }
}

// Keeps the folder and replaces the last suffix only: "k/Team.v2.pdf" with "csv" gives
// "k/Team.v2.csv", and "k/Team" without a suffix gives "k/Team.csv".
QString MitEndung(const QString& datei, const QString& endung)
{
    const QFileInfo info(datei);
    const QString basis = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(basis + QLatin1Char('.') + endung);
}

// One line per unreadable file, with its reason.
QStringList FehlerhafteZeilen(const QList<Fehlerhaft>& fehlerhaft)
{
    QStringList zeilen;
    // Both values go in with a single arg() call; chained calls would take a "%2" inside a file
    // name for a placeholder.
    for (const Fehlerhaft& f : fehlerhaft)
        zeilen << QStringLiteral("%1: %2").arg(Angefuehrt(f.datei), f.grund);
    return zeilen;
}

}  // namespace

QString Gezeigt(const QString& datei)
{
    return Lesbar(QDir::toNativeSeparators(datei));
}

QString Angefuehrt(const QString& datei)
{
    return InAnfuehrung(QDir::toNativeSeparators(datei));
}

QString Aufzaehlung(const QStringList& zeilen)
{
    if (zeilen.size() <= GenannteZeilen)
        return zeilen.join(QLatin1Char('\n'));
    // With 20 lines the first 8 are shown and 20 - 8 = 12 are counted in the last one. The number
    // is written the German way, with a dot between thousands.
    return (zeilen.first(GenannteZeilen)
            << QStringLiteral("… und %1 weitere").arg(QLocale(QLocale::German).toString(zeilen.size() - GenannteZeilen)))
        .join(QLatin1Char('\n'));
}

int AnonymFragen(bool vergleich)
{
    // The noun comes in twice, once as the subject and once after "im", because German needs a
    // different form in each place.
    return Dialoge::aktuell().Frage(nullptr,
        // The question on a line of its own, the explanation below it, so
        // the box is not one long line across the screen (as every question
        // of the report's that explains itself).
        QStringLiteral("Soll %1 anonym sein, etwa für den Projektor?\n\n"
                       "Statt der Namen steht dann „Person 1“, „Person 2“, … %2 und in der "
                       "Tabelle; Dateinamen und Dateidaten fehlen.")
            .arg(vergleich ? QStringLiteral("der Vergleich") : QStringLiteral("der Bericht"),
                 vergleich ? QStringLiteral("im Vergleich") : QStringLiteral("im Bericht")),
        Knoepfe::JaNeinAbbrechen);
}

int VollstaendigFragen(bool vergleich)
{
    // Two whole texts instead of one with placeholders, since the condition differs: in the
    // comparison a person must have answered everything in both rounds.
    return Dialoge::aktuell().Frage(nullptr,
        vergleich ? QStringLiteral("Sollen nur Personen, die beide Male alle Aussagen beantwortet haben, in die Werte "
                                   "der Gruppe eingehen?\n\n"
                                   "Die anderen werden im Vergleich genannt; ihre eigenen Seiten bleiben.")
                  : QStringLiteral("Sollen nur vollständig ausgefüllte Fragebögen in die Werte der Gruppe eingehen?\n\n"
                                   "Unvollständige werden im Bericht genannt."),
        Knoepfe::JaNeinAbbrechen);
}

// Needs `ziele.pdf` to be set, as the folder is named after it: "k/Team.pdf" gives "k/Team – je
// Person". Only the name is noted here, the folder is not created. "Nein" leaves `jePerson` as it
// came, empty in a fresh Ziele, and still returns true.
bool JePersonFragen(Ziele& ziele, bool vergleich)
{
    const QFileInfo info(ziele.pdf);
    const QString ordner = info.dir().filePath(info.completeBaseName() + QStringLiteral(" – je Person"));
    const int jePerson = Dialoge::aktuell().Frage(nullptr,
        QStringLiteral("Soll außerdem jede Person ihren eigenen %1 als PDF-Datei bekommen, etwa zum "
                       "Versenden?\n\nDie Dateien kommen in den Ordner:\n%2")
            .arg(vergleich ? QStringLiteral("Vergleich") : QStringLiteral("Bericht"), Gezeigt(ordner)),
        Knoepfe::JaNeinAbbrechen);
    if (jePerson == mrYes)
        ziele.jePerson = ordner;
    return jePerson != mrCancel;
}

QString JePersonHinweis(const Lauf& lauf, const Ziele& ziele, bool vergleich)
{
    if (ziele.jePerson.isEmpty())
        return QString();
    // The number comes from the run's own list and not from the people chosen, so it can be
    // smaller than the group.
    return QStringLiteral("Je Person ein eigener %1 (%2) im Ordner:\n%3")
        .arg(vergleich ? QStringLiteral("Vergleich") : QStringLiteral("Bericht"), DateienText(lauf.jePerson.size()),
             Gezeigt(ziele.jePerson));
}

std::optional<QStringList> Gewaehlte(QWidget* eltern, const QStringList& dateien)
{
    QStringList namen, unklar;
    // Every file is looked at before anything is said, so one message names all the unclear ones.
    // An unclear file puts its shown name into `namen` only as a filler: that list is not returned
    // once `unklar` has an entry.
    for (const QString& datei : dateien) {
        const auto name = DateinameAusQt(datei);
        namen << name.value_or(datei);
        if (!name)
            unklar << Angefuehrt(datei);
    }
    if (unklar.isEmpty())
        return namen;
    Dialoge::aktuell().Fehler(eltern, unklarerName(unklar));
    return std::nullopt;
}

// The PDF comes first because the folder per person and the proposed names of table and key derive
// from it. Only names are collected here. Cancelling at any point drops the partly filled Ziele,
// so a caller gets a whole set or nothing.
std::optional<Ziele> ZieleWaehlen(const QStringList& eingaben, const QString& vorschlag,
                                  const std::function<bool(Ziele&)>& nachPdf, bool schluesselFragen)
{
    Ziele ziele;
    DateiWahl pdf;
    pdf.dateiname = vorschlag;
    pdf.endung = QStringLiteral("pdf");
    pdf.filter = QStringLiteral("PDF-Dokumente (*.pdf)");
    pdf.ueberschreibenFragen = true;
    const std::optional<QString> pdfName = AusgabeWaehlen(pdf, eingaben);
    if (!pdfName)
        return std::nullopt;
    ziele.pdf = *pdfName;
    // The function gets the Ziele itself and may fill in more of it, as JePersonFragen does with
    // the folder. It must run after the PDF's name is set.
    if (nachPdf && !nachPdf(ziele))
        return std::nullopt;

    const int mitTabelle = Dialoge::aktuell().Frage(nullptr,
        QStringLiteral("Soll zusätzlich eine Tabelle (CSV) für Tabellenkalkulationen gespeichert werden?"),
        Knoepfe::JaNeinAbbrechen);
    if (mitTabelle == mrCancel)
        return std::nullopt;
    if (mitTabelle == mrYes) {
        DateiWahl csv;
        csv.dateiname = MitEndung(ziele.pdf, QStringLiteral("csv"));
        csv.endung = QStringLiteral("csv");
        csv.filter = QStringLiteral("CSV-Tabellen (*.csv)");
        csv.ueberschreibenFragen = true;
        const std::optional<QString> csvName = AusgabeWaehlen(csv, eingaben, {ziele.pdf});
        if (!csvName)
            return std::nullopt;
        ziele.csv = *csvName;
    }
    // The comparison passes its answer on anonymity here: a key makes sense only where names were
    // replaced by "Person n". Otherwise `schluessel` stays empty.
    if (!schluesselFragen)
        return ziele;
    const int mitSchluessel = Dialoge::aktuell().Frage(nullptr,
        QStringLiteral("Soll für Sie allein ein Schlüssel gespeichert werden?\n\n"
                       "Eine Tabelle, die jeder „Person n“ ihren Namen und ihre Datei zuordnet. Er steht in "
                       "keinem Bericht und keiner Tabelle; bewahren Sie ihn getrennt davon auf."),
        Knoepfe::JaNeinAbbrechen);
    if (mitSchluessel == mrCancel)
        return std::nullopt;
    if (mitSchluessel == mrYes) {
        DateiWahl schluessel;
        const QFileInfo info(ziele.pdf);
        // From "k/Team.pdf" this proposes "k/Team – Schlüssel.csv", distinct from the table's
        // proposal "k/Team.csv", so the two presets do not collide although both are CSV files.
        schluessel.dateiname = info.dir().filePath(info.completeBaseName() + QStringLiteral(" – Schlüssel.csv"));
        schluessel.endung = QStringLiteral("csv");
        schluessel.filter = QStringLiteral("CSV-Tabellen (*.csv)");
        schluessel.ueberschreibenFragen = true;
        const std::optional<QString> name = AusgabeWaehlen(schluessel, eingaben, {ziele.pdf, ziele.csv});
        if (!name)
            return std::nullopt;
        ziele.schluessel = *name;
    }
    return ziele;
}

int SortierungWaehlen(Sortierung& sortierung)
{
    const int wahl = Dialoge::aktuell().Wahl(nullptr,
        QStringLiteral("In welcher Reihenfolge sollen die Personen in der Tabelle „Wer steht wo“ stehen?\n\n"
                       "Beim Gesamtwert und beim schwächsten Bereich steht der niedrigste Wert oben."),
        {QStringLiteral("Nach &Namen"), QStringLiteral("Nach dem &Gesamtwert"),
         QStringLiteral("Nach dem &schwächsten Bereich")});
    // A negative number means cancelled; `sortierung` then keeps the value it came with.
    if (wahl < 0)
        return mrCancel;
    // The number is the position in the list of choices above: 0 name, 1 total, 2 weakest area.
    // Reordering that list means changing this line too.
    sortierung = wahl == 1 ? Sortierung::Gesamt : wahl == 2 ? Sortierung::Schwaechster : Sortierung::Name;
    return mrOk;
}

// Shows the form until the logo can be used or the user cancels. `seminar`, `arbeitsblatt` and the
// settings are changed only after that, and together, so a cancelled form leaves all of them as
// they were.
bool SeminarFragen(Seminar& seminar, bool* arbeitsblatt)
{
    // Built without arguments, QSettings finds its place by the application's organisation and
    // program names, so these must be set before the call.
    QSettings gemerkt;
    gemerkt.beginGroup(QStringLiteral("Seminar"));
    Formular formular;
    formular.titel = QStringLiteral("KELMO-Bericht: Seminar auf jeder Seite");
    formular.text = QStringLiteral("Diese Angaben stehen im Kopf jeder Seite und groß auf jeder ersten Seite; "
                                   "was leer bleibt, erscheint nicht. Sie gelten auch beim nächsten Mal.");
    // The order counts: the answers are read back below as fields 0, 1 and 2.
    formular.felder = {{QStringLiteral("&Titel des Seminars:"), gemerkt.value(QStringLiteral("Titel")).toString()},
                       {QStringLiteral("&Leitung:"), gemerkt.value(QStringLiteral("Trainer")).toString()},
                       {QStringLiteral("L&ogo (PNG oder JPEG):"), gemerkt.value(QStringLiteral("Logo")).toString(),
                        true}};
    // Without `arbeitsblatt` the form has no checkbox, so kreuze[0] may be read only under the
    // same condition. The box is ticked until an answer has been remembered.
    if (arbeitsblatt)
        formular.kreuze = {{QStringLiteral("&Seite „Meine nächsten Schritte“ für jede Person"),
                            gemerkt.value(QStringLiteral("Arbeitsblatt"), true).toBool()}};
    for (;;) {
        const std::optional<Formular> antwort = Dialoge::aktuell().Ausfuellen(nullptr, formular);
        if (!antwort)
            return false;
        // The answer becomes the form of the next round, so a refused logo does not cost the user
        // the title and trainer already typed.
        formular = *antwort;
        const QString logo = formular.felder[2].wert.trimmed();
        QImage bild;
        // An empty field skips the loading and leaves `bild` a null image, which stands for no
        // logo.
        if (!logo.isEmpty()) {
            if (const auto grund = LogoLaden(logo, bild)) {
                Dialoge::aktuell().Fehler(nullptr, QStringLiteral("Das Logo %1 lässt sich nicht verwenden: %2.\n\n"
                                                                  "Bitte ein anderes Bild wählen oder keines.")
                                                       .arg(InAnfuehrung(Gezeigt(logo)), *grund));
                continue;
            }
        }
        seminar.titel = formular.felder[0].wert;
        seminar.trainer = formular.felder[1].wert;
        seminar.logo = bild;
        // The keys must match those read above, or the remembered answers are lost; the field
        // labelled "Leitung" is kept under "Trainer".
        gemerkt.setValue(QStringLiteral("Titel"), seminar.titel);
        gemerkt.setValue(QStringLiteral("Trainer"), seminar.trainer);
        // The path is remembered, not the picture: the file is loaded anew next time and may be
        // refused then.
        gemerkt.setValue(QStringLiteral("Logo"), logo);
        if (arbeitsblatt) {
            *arbeitsblatt = formular.kreuze[0].an;
            gemerkt.setValue(QStringLiteral("Arbeitsblatt"), *arbeitsblatt);
        }
        return true;
    }
}

// Returns only when `arbeit` has returned. The Rueckmeldung and the dialog live on this function's
// stack, so `arbeit` must not keep the pointer any longer.
Lauf MitFortschritt(const QString& text, const std::function<Lauf(Rueckmeldung*)>& arbeit)
{
    Rueckmeldung rueckmeldung;
    QProgressDialog fortschritt(text, QStringLiteral("Abbrechen"), 0, 1);
    // A caption of its own: the closing message after it bears the
    // program's, and the two are told apart by it.
    fortschritt.setWindowTitle(QStringLiteral("KELMO-Bericht: Fortschritt"));
    fortschritt.setWindowModality(Qt::ApplicationModal);
    fortschritt.setMinimumDuration(400);
    // The work reports several phases, each with its own maximum. With closing or resetting left
    // on, the dialog would vanish when the first phase reached its end.
    fortschritt.setAutoClose(false);
    fortschritt.setAutoReset(false);
    fortschritt.setMinimumWidth(360);
    QObject::connect(&fortschritt, &QProgressDialog::canceled, &rueckmeldung, &Rueckmeldung::abbrechen);
    QObject::connect(&rueckmeldung, &Rueckmeldung::fortschritt, &fortschritt,
                     [&fortschritt](Phase phase, int erledigt, int gesamt) {
        fortschritt.setLabelText(FortschrittText(phase, erledigt, gesamt) + QStringLiteral(" …"));
        if (fortschritt.maximum() != gesamt)
            fortschritt.setMaximum(gesamt);  // 0 of 0: busy while the pages are set
        // Set after the maximum, because the bar ignores a value beyond its range. In a modal
        // progress dialog this call also handles waiting events, so a click on "Abbrechen" can get
        // through here.
        fortschritt.setValue(erledigt);
    });
    // Setting the minimum starts the dialog's timing, by which it decides whether the work is long
    // enough to show it.
    fortschritt.setValue(0);
    return arbeit(&rueckmeldung);
}

int Abschliessen(const Lauf& lauf, const Ziele& ziele, const QString& geschrieben, const QString& inhalt,
                 const QString& hinweis, const Aufgezaehlt& ausgelassen)
{
    // What was written all the same: the PDFs per person before the end.
    QString teilweise = TeilweiseGeschrieben(lauf, ziele.jePerson);
    if (!teilweise.isEmpty())
        teilweise = QStringLiteral("\n\nDennoch %1; sonst ist nichts geschrieben.").arg(teilweise);
    switch (lauf.ergebnis) {
    case Ergebnis::Abgebrochen:
        // The user asked for it; said only when something was written.
        if (!teilweise.isEmpty())
            Dialoge::aktuell().Meldung(nullptr, QStringLiteral("Abgebrochen.") + teilweise);
        // A cancelled run ends with 0 even when some PDFs per person were already written.
        return AllesGut;
    case Ergebnis::AusgabeFehler:
        Dialoge::aktuell().Fehler(nullptr, lauf.ausgabeFehler + teilweise);
        return AustrittNach(lauf);
    case Ergebnis::Erfolg:
    case Ergebnis::EingabenFehlerhaft:
        break;
    }
    const QStringList fehlerhaft = FehlerhafteZeilen(lauf.fehlerhaft);
    // Unreadable inputs alone do not end in an error: as long as one was read, they are listed in
    // the closing message. With none read there is no PDF that its button could open.
    if (lauf.gelesen == 0) {
        Dialoge::aktuell().Fehler(nullptr, QStringLiteral("Keine der gewählten Dateien ließ sich lesen; "
                                                          "es wurde nichts geschrieben.\n\n")
                                               + Aufzaehlung(fehlerhaft));
        return AustrittNach(lauf);
    }

    // The closing message: what was written, what was left out, and the
    // button that opens the PDF.
    Abschlussmeldung meldung;
    meldung.aktion = QStringLiteral("&PDF öffnen");
    QString& text = meldung.text;
    text = QStringLiteral("%1:\n%2\n%3").arg(geschrieben, Gezeigt(ziele.pdf), inhalt);
    if (!ziele.csv.isEmpty())
        text += QStringLiteral("\n\nDie Tabelle ist geschrieben:\n%1").arg(Gezeigt(ziele.csv));
    if (!ziele.schluessel.isEmpty())
        text += QStringLiteral("\n\nDer Schlüssel (für Sie allein) ist geschrieben:\n%1").arg(Gezeigt(ziele.schluessel));
    if (!hinweis.isEmpty())
        text += QStringLiteral("\n\n") + hinweis;
    // A long list: its first lines here, all of it under "Details".
    QStringList details;
    const auto liste = [&text, &details](const QString& titel, const QStringList& zeilen) {
        if (zeilen.isEmpty())
            return;
        text += QStringLiteral("\n\n%1\n%2").arg(titel, Aufzaehlung(zeilen));
        // Exactly 8 lines are all in the text, so nothing is repeated; from 9 on the whole list
        // goes into the details as well.
        if (zeilen.size() > GenannteZeilen)
            details << titel + QLatin1Char('\n') + zeilen.join(QLatin1Char('\n'));
    };
    liste(ausgelassen.titel, ausgelassen.zeilen);
    for (const Doppelt& d : lauf.doppelt)
        text += QStringLiteral("\n%1 ist dieselbe Datei wie %2 und zählt nur einmal.")
                    .arg(Angefuehrt(d.datei), Angefuehrt(d.wie));
    liste(QStringLiteral("Nicht aufgenommen, weil nicht lesbar oder beschädigt:"), fehlerhaft);
    meldung.details = details.join(QStringLiteral("\n\n"));
    const Austritt austritt = AustrittNach(lauf, !ausgelassen.zeilen.isEmpty());
    // Taken from the exit status itself, so the look of the message and the status cannot
    // contradict each other.
    meldung.warnung = austritt != AllesGut;

    // A file URL goes to the desktop's viewer for PDF; no shell is involved.
    if (Dialoge::aktuell().Abschluss(nullptr, meldung) && !QDesktopServices::openUrl(DateiUrl(ziele.pdf)))
        Dialoge::aktuell().Fehler(nullptr, QStringLiteral("Für PDF-Dateien ist kein Anzeigeprogramm eingerichtet. "
                                                          "\n\nDer Bericht liegt unter:\n%1").arg(Gezeigt(ziele.pdf)));
    // A viewer that does not start leaves the status alone, since the outputs are written by then.
    return austritt;
}

}  // namespace kelmo::bericht
