/*
 * Leads through a report by dialogs: choose files, answer questions, choose outputs, then run with
 * a progress window. DesktopAblauf only gathers the files and hands them to BerichtFuerDateien,
 * which fills an Auftrag step by step. Giving up at a question ends with AllesGut before anything
 * is created, because the run starts only after the last one.
 */
#include "BerichtDesktop.h"

#include "Austritt.h"
#include "Bericht.h"
#include "DesktopSchritte.h"
#include "Meldungen.h"
#include "VergleichDesktop.h"
#include "anwendung.h"
#include "dialoge.h"
#include "startordner.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kelmo::bericht {

namespace {

// Goes by the people read, not the files chosen: of three files with two unreadable, the text is
// "Eine Person".
QString Inhalt(const Auftrag& auftrag, int gelesen)
{
    if (gelesen < 2)
        return QStringLiteral("Eine Person");
    if (auftrag.nurGruppe)
        return QStringLiteral("Gruppenübersicht für %1").arg(PersonenText(gelesen));
    return QStringLiteral("Gruppenübersicht und Einzelseiten für %1").arg(PersonenText(gelesen));
}

}  // namespace

int DesktopAblauf()
{
    DateiWahl daten;
    daten.ordner = Startordner();
    daten.nurVorhandene = true;
    daten.filter = QStringLiteral("KELMO-Dateien (*.dat);;Alle Dateien (*)");
    // An empty choice means cancelled and ends the program; when Gewaehlte returns no names, the
    // file dialog opens again.
    for (;;) {
        const QStringList dateien = Dialoge::aktuell().OeffnenMehrere(nullptr, daten);
        if (dateien.isEmpty())
            return AllesGut;
        if (const auto namen = Gewaehlte(nullptr, dateien))
            return BerichtFuerDateien(*namen);
    }
}

int BerichtFuerDateien(const QStringList& dateien)
{
    Auftrag auftrag;
    auftrag.eingaben = dateien;
    // One file makes no group, so these questions are skipped and the defaults of Auftrag stand.
    if (auftrag.eingaben.size() > 1) {
        const int antwort = Dialoge::aktuell().Frage(nullptr,
            QStringLiteral("Der Bericht beginnt mit der Gruppenübersicht der %1. "
                           "Soll danach jede Person ihre eigenen Seiten bekommen?\n\n"
                           "„Nein“: nur die Gruppenübersicht.")
                .arg(DateienText(auftrag.eingaben.size())),
            Knoepfe::JaNeinAbbrechen);
        if (antwort == mrCancel)
            return AllesGut;
        auftrag.nurGruppe = antwort == mrNo;
        const int anonym = AnonymFragen(false);
        if (anonym == mrCancel)
            return AllesGut;
        auftrag.anonym = anonym == mrYes;
        const int vollstaendig = VollstaendigFragen(false);
        if (vollstaendig == mrCancel)
            return AllesGut;
        auftrag.nurVollstaendige = vollstaendig == mrYes;
        if (SortierungWaehlen(auftrag.sortierung) == mrCancel)
            return AllesGut;
    }

    // Each person's own PDF: asked once the report's name is known, beside which their folder goes.
    const auto jePersonFragen = [&auftrag](Ziele& ziele) {
        // True without asking when there is a single input or only the overview is wanted; the
        // question comes up only if both tests fail.
        return auftrag.eingaben.size() < 2 || auftrag.nurGruppe || JePersonFragen(ziele, false);
    };
    const std::optional<Ziele> ziele =
        ZieleWaehlen(auftrag.eingaben, StandardPdfName(auftrag.eingaben), jePersonFragen, auftrag.anonym);
    if (!ziele)
        return AllesGut;
    auftrag.pdf = ziele->pdf;
    auftrag.csv = ziele->csv;
    auftrag.jePerson = ziele->jePerson;
    auftrag.schluessel = ziele->schluessel;
    // Takes the worksheet choice by pointer and may change it along with the seminar's details.
    if (!SeminarFragen(auftrag.seminar, &auftrag.arbeitsblatt))
        return AllesGut;
    const Lauf lauf = MitFortschritt(QStringLiteral("Der Bericht wird erstellt …"),
                                     [&auftrag](Rueckmeldung* r) { return Erstelle(auftrag, r); });
    // Comes after the run because Inhalt needs the number of people actually read.
    return Abschliessen(lauf, *ziele, QStringLiteral("Der Bericht ist geschrieben"), Inhalt(auftrag, lauf.gelesen),
                        JePersonHinweis(lauf, *ziele, false));
}

// `vergleich` only selects which sequence of dialogs is handed over; the rest of the start is the
// same for both.
int DesktopLauf(int argc, char** argv, bool vergleich)
{
    QtMeldungenLesbar();
    return FensterprogrammLauf(argc, argv, "KELMOBericht", QStringLiteral("KELMO Bericht Vandrik-QXT"),
                               vergleich ? VergleichDesktopAblauf : DesktopAblauf,
                               QStringLiteral("Ohne Bildschirm: KELMOBericht --help zeigt den Aufruf für die Befehlszeile."));
}

}  // namespace kelmo::bericht
