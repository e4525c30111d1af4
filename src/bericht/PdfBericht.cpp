/*
 * Lays out the report and writes it as PDF in two stages: the pages are painted into a temporary
 * file, then DokumentVollenden() copies that file to the target and appends outline and document
 * information. PdfSchreiben() and PdfJePersonSchreiben() work out names and group figures once,
 * then hand the layout as a callback to DokumentSchreiben(), the latter by way of
 * DokumenteSchreiben(). That callback can run twice for one document and has to lay out the same
 * blocks both times. False with an empty `fehler` means cancelled, and nothing in this file
 * empties `fehler`, so callers pass it in empty.
 */
#include "PdfBericht.h"

#include "Dateien.h"
#include "Meldungen.h"
#include "PdfDokument.h"
#include "PdfGestalt.h"
#include "PdfGruppenSeiten.h"
#include "PdfPersonSeiten.h"
#include "kelmo_version.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>

namespace kelmo::bericht {

namespace {

// Blocks a plan holds for painting without laying them out again: a few
// people's pages, some hundred kilobytes at most.
constexpr int GehalteneBloecke = 400;

void fusszeile(Gestalt& g, QPainter& p, const QString& abschnitt, int seite, int seiten)
{
    const qreal breite = g.breite;
    // The usable height leaves out the header, so the header's height is added again to get below
    // the blocks.
    const qreal oben = KopfzeilenHoehe(g.seminar) + g.seiten.nutzhoehe() + pt(12);
    p.setPen(QPen(farbe::Linie, pt(0.5)));
    p.drawLine(QPointF(0, oben), QPointF(breite, oben));
    p.setFont(Schrift(8));
    p.setPen(farbe::Grau);
    // The section (a person's name) wraps beside the page number rather
    // than being cut; a second line goes into the bottom margin.
    const QString rechts = QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten);
    // The page number is measured first; the section's name gets the width left over, less a gap
    // of 12 pt.
    const qreal rechtsB = g.textBreite(p.font(), rechts);
    const QString links = abschnitt.isEmpty() ? QStringLiteral("KELMO-Bericht")
                                              : QStringLiteral("KELMO-Bericht · ") + abschnitt;
    g.text(p, QRectF(0, oben + pt(3), breite - rechtsB - pt(12), pt(24)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
           links);
    g.text(p, QRectF(breite - rechtsB, oben + pt(3), rechtsB, pt(12)), Qt::AlignRight | Qt::AlignTop, rechts);
}

}  // namespace

QString PersonName(const Person& person, int index, bool anonym)
{
    return anonym ? AnonymerName(index + 1) : person.name;
}

namespace {

// The group as its pages and the persons' marks see it.
GruppenInhalt gruppeAus(const QList<Person>& personen, const PdfForm& form, const QDateTime& jetzt)
{
    // Keeps pointers into `personen`, so that list must outlive the result and stay unchanged
    // meanwhile.
    GruppenInhalt gruppe;
    gruppe.anonym = form.anonym;
    gruppe.nurVollstaendige = form.nurVollstaendige;
    gruppe.sortierung = form.sortierung;
    gruppe.erstellt = Datum(jetzt);
    QList<const Person*> mitglieder;
    for (int i = 0; i < personen.size(); ++i) {
        const Person& person = personen[i];
        // A questionnaire without any answer is no person's values: its 0 %
        // would only pull the group's down.
        const int beantwortet = person.beantwortet();
        // With `nurVollstaendige` a single missing answer keeps a person out of the group's
        // figures, though not out of the list.
        const bool zaehlt = beantwortet > 0 && (!form.nurVollstaendige || beantwortet == AnzahlAussagen);
        // The three lists grow together, so index i means the same person in each of them and in
        // `personen`.
        gruppe.personen << &person;
        gruppe.namen << PersonName(person, i, form.anonym);
        gruppe.inWerten << zaehlt;
        if (zaehlt)
            mitglieder << &person;
    }
    // A single person is no group, and the picture stays as constructed.
    if (personen.size() > 1)
        gruppe.bild = GruppenbildAus(mitglieder);
    return gruppe;
}

// The group's mean per category for the marks at a person's bars; none
// without a group.
std::optional<std::array<double, AnzahlBereiche>> mittelVon(const GruppenInhalt& gruppe)
{
    // Also none when nobody counted, for example when only complete questionnaires count and there
    // are none: a mean needs at least one person.
    if (gruppe.personen.size() < 2 || gruppe.bild.summen.personen == 0)
        return std::nullopt;
    // Categories are numbered from 1 and the array from 0, so category 1 goes to mittel[0].
    std::array<double, AnzahlBereiche> mittel{};
    for (int k = 1; k <= AnzahlBereiche; ++k)
        mittel[k - 1] = gruppe.bild.summen.mittel(k);
    return mittel;
}

QString personTitel(const QString& name)
{
    return QStringLiteral("KELMO-Auswertung: %1").arg(name);
}

}  // namespace

namespace {

// Where the intermediate file is, for a message: the folder TMPDIR names.
QString zwischenordner()
{
    return QStringLiteral("%1 (TMPDIR)").arg(InAnfuehrung(DateinameText(Zwischendatei::ordner())));
}

// Declared ahead because DokumentSchreiben() calls it before its definition below.
bool malen(Zwischendatei& zwischendatei, QIODevice* ziel, const QString& titel, const QDateTime& jetzt,
           const Seminar& seminar, const std::function<bool(Gestalt&)>& inhalt, const Fortgang& fortgang,
           QString& fehler);

}  // namespace

bool DokumentSchreiben(QIODevice* ziel, const QString& titel, const QDateTime& jetzt, const Seminar& seminar,
                       const std::function<bool(Gestalt&)>& inhalt, const Fortgang& fortgang, QString& fehler)
{
    // Lives here rather than in malen(), so its write error can still be asked for after the
    // painter and the PDF writer are gone.
    Zwischendatei zwischendatei;
    // `nummer` still 0 after a failure means no system error is known: the message then ends with
    // a full stop instead of a reason.
    if (int nummer = 0; !zwischendatei.oeffnen(nummer)) {
        fehler = QStringLiteral("Im Ordner für Zwischendateien %1 lässt sich keine anlegen%2")
                     .arg(zwischenordner(), nummer == 0 ? QStringLiteral(".") : QStringLiteral(": ") + SystemfehlerText(nummer));
        return false;
    }
    // A cancel comes back with `fehler` empty, and the check below leaves it so; otherwise a
    // cancelled run would be reported as a failed one.
    if (malen(zwischendatei, ziel, titel, jetzt, seminar, inhalt, fortgang, fehler))
        return true;
    // The painter and the PDF writer only say that something failed; a
    // full temporary folder is said as such.
    if (const int nummer = zwischendatei.schreibfehler(); nummer != 0 && !fehler.isEmpty())
        fehler = FehlerartVon(nummer) == Fehlerart::KeinPlatz || FehlerartVon(nummer) == Fehlerart::KontingentErschoepft
            ? QStringLiteral("Der Ordner für Zwischendateien %1 ist voll (%2).").arg(zwischenordner(), SystemfehlerText(nummer))
            : QStringLiteral("Die Zwischendatei im Ordner %1 ließ sich nicht schreiben: %2")
                  .arg(zwischenordner(), SystemfehlerText(nummer));
    return false;
}

namespace {

// Plans the pages, paints them into the temporary file, then completes the document into `ziel`.
// The order is fixed: footers need the page count before painting, and completing needs the
// finished file.
bool malen(Zwischendatei& zwischendatei, QIODevice* ziel, const QString& titel, const QDateTime& jetzt,
           const Seminar& seminar, const std::function<bool(Gestalt&)>& inhalt, const Fortgang& fortgang,
           QString& fehler)
{
    QFileDevice& zwischen = *zwischendatei.geraet();
    QPdfWriter writer(&zwischen);
    writer.setResolution(Aufloesung);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 16, 20, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(titel);
    writer.setCreator(QStringLiteral("KELMOBericht"));

    // Takes the same resolution as the writer, so that these pixels are the painter's units.
    const QRectF flaeche = writer.pageLayout().paintRectPixels(Aufloesung);
    // Room for the footer, and for the header when there is one.
    const qreal kopfH = KopfzeilenHoehe(seminar);
    // The layout sees only the height between header and footer; whatever is painted outside it
    // adds the header's height itself, as fusszeile() does.
    Gestalt g(&writer, flaeche.width(), flaeche.height() - pt(26) - kopfH);
    g.seminar = seminar;
    // First the page count, which every footer names: a small document's
    // blocks are held and painted as planned; a large one is laid out again
    // while it is painted, a page at a time, so memory stays flat.
    Seitenplan plan;
    // Planning gets only `weiter`: it can be cancelled, but no person counts as done until the
    // pages are painted.
    g.seiten.planenLaufend(fortgang.weiter, GehalteneBloecke);
    if (!inhalt(g) || !g.seiten.abschliessen(plan, fehler))
        return false;

    // Declared after the writer and so destroyed before it, also on an early return; a painter
    // must not outlive its device.
    QPainter p;
    if (!p.begin(&writer)) {
        fehler = QStringLiteral("Der Bericht lässt sich nicht anlegen.");
        return false;
    }
    // Header included, so that the note on a blank page is centred over both.
    const qreal breite = g.breite, nutzhoehe = g.seiten.nutzhoehe() + kopfH;
    const auto neueSeite = [&writer]() { return writer.newPage(); };
    const auto fuss = [&](QPainter& p, const QString& abschnitt, int seite, int seiten) {
        fusszeile(g, p, abschnitt, seite, seiten);
    };
    const auto leer = [&](QPainter& p) {
        p.setFont(Schrift(8));
        p.setPen(farbe::Grau);
        g.text(p, QRectF(0, 0, breite, nutzhoehe), Qt::AlignCenter, QStringLiteral("Diese Seite bleibt frei."));
    };
    // Carries what painting needs beyond the blocks: the planned count for "Seite 1 von n", the
    // callbacks for new page, footer and blank page, and `schritt`, which counts the people
    // painted. The last member, the header, stays empty without a seminar.
    Seitensatz::Druck druck{&p, plan.anzahl, neueSeite, fuss, leer, fortgang.schritt, kopfH, {}};
    // A title's page names the seminar in its title, not in a header.
    if (kopfH > 0)
        druck.kopf = [&](QPainter& p, bool titelseite) {
            if (!titelseite)
                KopfzeileMalen(g, p);
        };
    bool fertig;
    if (g.seiten.alleGehalten()) {
        fertig = g.seiten.drucken(plan, druck, fortgang.weiter, fehler);
    } else {
        // What planning left behind goes first, then `inhalt` runs a second time and its blocks
        // are painted as they come. `weiter` is handed over again, so this pass can be cancelled
        // too.
        g.seiten.leeren();
        g.seiten.druckenLaufend(druck, fortgang.weiter);
        Seitenplan gemalt;
        fertig = inhalt(g) && g.seiten.abschliessen(gemalt, fehler);
        // The same blocks again give the same pages; anything else would number them wrongly.
        if (fertig && gemalt.anzahl != plan.anzahl) {
            fehler = QStringLiteral("Die Seiten des Berichts ließen sich nicht gleich wieder setzen.");
            fertig = false;
        }
    }
    // end() is called whether or not painting worked, but its failure is reported only if nothing
    // went wrong before; an earlier reason, or the empty text of a cancel, is kept. Ending is also
    // what makes Qt write the closing part of the PDF, where DokumentVollenden() looks for
    // "startxref".
    if (!p.end() && fertig) {
        fehler = QStringLiteral("Der Bericht ließ sich nicht fertig schreiben.");
        return false;
    }
    if (!fertig)
        return false;
    // Has to succeed before the file is read again; the reason for a failure comes from the device
    // that was painted to.
    if (!zwischendatei.leeren()) {
        fehler = zwischen.errorString();
        return false;
    }
    const Dokumentangaben angaben{titel, QStringLiteral("Selbsteinschätzung Ziel- und Zeitmanagement"),
                                  QStringLiteral("KELMOBericht %1").arg(QString::fromLatin1(kelmo::Version)), jetzt};
    // Closed here at the end of the function: DokumentVollenden() only borrows the handle, and its
    // libqpdf source is told not to close it.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> gemalt(zwischendatei.zumLesen(), &std::fclose);
    if (!gemalt) {
        fehler = QStringLiteral("Die Zwischendatei des Berichts lässt sich nicht lesen.");
        return false;
    }
    // `ziel` gets its first bytes here, so a failure or a cancel further up leaves it untouched.
    // The bookmarks come from the planning pass, which holds for both ways of painting as the page
    // counts agree.
    return DokumentVollenden(gemalt.get(), plan.lesezeichen, angaben, ziel, fortgang.weiter, fehler);
}

}  // namespace

// Needs at least one person, since a single report takes its title from the first name;
// Durchlaufen() stops before painting when nobody was read.
bool PdfSchreiben(QIODevice* ziel, const QList<Person>& personen, const PdfForm& form, const Fortgang& fortgang,
                  QString& fehler)
{
    // One moment for the group's pages and the document information, so the two can't differ.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const GruppenInhalt gruppe = gruppeAus(personen, form, jetzt);
    const bool mitGruppe = personen.size() > 1;
    const QString titel = mitGruppe ? QStringLiteral("KELMO-Gruppenauswertung (%1)").arg(PersonenText(personen.size()))
                                    : personTitel(gruppe.namen.first());
    return DokumentSchreiben(ziel, titel, jetzt, form.seminar, [&](Gestalt& g) {
        if (mitGruppe) {
            GruppenSeiten(g, gruppe);
            PersonenListe(g, gruppe);
        }
        // `nurGruppe` has an effect only where there is a group; a single person's pages are
        // written regardless.
        if (mitGruppe && form.nurGruppe)
            return true;
        const auto mittel = mittelVon(gruppe);
        for (int i = 0; i < personen.size(); ++i) {
            // Asked before each person, in the planning pass and in a second one alike; an empty
            // `weiter` means the run can't be cancelled.
            if (fortgang.weiter && !fortgang.weiter())
                return false;
            PersonSeiten(g, personen[i], {gruppe.namen[i], form.anonym, mittel, form.arbeitsblatt});
        }
        return true;
    }, fortgang, fehler);
}

bool PdfJePersonSchreiben(const QList<Person>& personen, const PdfForm& form,
                          const std::function<QIODevice*(int index, const QString& name)>& ziel,
                          const std::function<bool(int index)>& fertig, const Fortgang& fortgang, QString& fehler)
{
    // Worked out once from all the people, so each PDF shows the same mean, and an anonymous
    // person has the number of their place in the whole list: index 4 is number 5.
    const GruppenInhalt gruppe = gruppeAus(personen, form, QDateTime::currentDateTime());
    const auto mittel = mittelVon(gruppe);
    // The lambdas refer to `gruppe` and `mittel` in this function, which is fine as the documents
    // are all written before it returns.
    return DokumenteSchreiben(
        static_cast<int>(personen.size()), [&](int i) { return gruppe.namen[i]; }, personTitel,
        [&](Gestalt& g, int i, const QString& name) {
            PersonSeiten(g, personen[i], {name, form.anonym, mittel, form.arbeitsblatt});
        },
        form.seminar, ziel, fertig, fortgang, fehler);
}

bool DokumenteSchreiben(int anzahl, const std::function<QString(int index)>& name,
                        const std::function<QString(const QString& name)>& titel,
                        const std::function<void(Gestalt& g, int index, const QString& name)>& inhalt,
                        const Seminar& seminar, const std::function<QIODevice*(int index, const QString& name)>& ziel,
                        const std::function<bool(int index)>& fertig, const Fortgang& fortgang, QString& fehler)
{
    // Shared by the documents of one call, so they all carry the same creation time.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Each document is completed and reported through `fertig` before the next one starts, so a
    // stop at the third leaves two finished. With `anzahl` 0 nothing is written and the result is
    // true.
    for (int i = 0; i < anzahl; ++i) {
        const QString genannt = name(i);
        // Without a device the loop ends with `fehler` as `ziel` left it, so a reason for the stop
        // has to be kept by the caller's side.
        QIODevice* geraet = ziel(i, genannt);
        if (!geraet)
            return false;
        if (!DokumentSchreiben(geraet, titel(genannt), jetzt, seminar, [&](Gestalt& g) {
                inhalt(g, i, genannt);
                return true;
            }, fortgang, fehler))
            return false;
        // Told only after the whole document went to the device, so the caller can give the file
        // its final name at this point.
        if (!fertig(i))
            return false;
    }
    return true;
}

}  // namespace kelmo::bericht
