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

// The folder for one report per person: beside the PDF, named after it.
QString JePersonOrdner(const QString& pdf)
{
    const QFileInfo info(pdf);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" – je Person"));
}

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
        const int anonym = AnonymFragen(QStringLiteral("der Bericht"));
        if (anonym == mrCancel)
            return AllesGut;
        auftrag.anonym = anonym == mrYes;
        const int vollstaendig = Dialoge::aktuell().Frage(nullptr,
            QStringLiteral("Sollen nur vollständig ausgefüllte Fragebögen in die Werte der Gruppe eingehen?\n\n"
                           "Unvollständige werden im Bericht genannt."),
            Knoepfe::JaNeinAbbrechen);
        if (vollstaendig == mrCancel)
            return AllesGut;
        auftrag.nurVollstaendige = vollstaendig == mrYes;
        if (SortierungWaehlen(auftrag.sortierung) == mrCancel)
            return AllesGut;
    }

    // Each person's own PDF: asked once the report's name is known, beside which their folder goes.
    const auto jePersonFragen = [&auftrag](Ziele& ziele) {
        if (auftrag.eingaben.size() < 2 || auftrag.nurGruppe)
            return true;
        const QString ordner = JePersonOrdner(ziele.pdf);
        const int jePerson = Dialoge::aktuell().Frage(nullptr,
            QStringLiteral("Soll außerdem jede Person ihren eigenen Bericht als PDF-Datei bekommen, etwa zum "
                           "Versenden?\n\nDie Dateien kommen in den Ordner:\n%1").arg(Gezeigt(ordner)),
            Knoepfe::JaNeinAbbrechen);
        if (jePerson == mrYes)
            ziele.jePerson = ordner;
        return jePerson != mrCancel;
    };
    const std::optional<Ziele> ziele =
        ZieleWaehlen(auftrag.eingaben, StandardPdfName(auftrag.eingaben), jePersonFragen, auftrag.anonym);
    if (!ziele)
        return AllesGut;
    auftrag.pdf = ziele->pdf;
    auftrag.csv = ziele->csv;
    auftrag.jePerson = ziele->jePerson;
    auftrag.schluessel = ziele->schluessel;
    if (!SeminarFragen(auftrag.seminar, &auftrag.arbeitsblatt))
        return AllesGut;
    const Lauf lauf = MitFortschritt(QStringLiteral("Der Bericht wird erstellt …"),
                                     [&auftrag](Rueckmeldung* r) { return Erstelle(auftrag, r); });
    QString hinweis;
    if (!auftrag.jePerson.isEmpty())
        hinweis = QStringLiteral("Je Person ein eigener Bericht (%1) im Ordner:\n%2")
                      .arg(DateienText(lauf.jePerson.size()), Gezeigt(auftrag.jePerson));
    return Abschliessen(lauf, *ziele, QStringLiteral("Der Bericht ist geschrieben"), Inhalt(auftrag, lauf.gelesen),
                        hinweis);
}

int DesktopLauf(int argc, char** argv, bool vergleich)
{
    QtMeldungenLesbar();
    return FensterprogrammLauf(argc, argv, "KELMOBericht", QStringLiteral("KELMO Bericht Vandrik-QXT"),
                               vergleich ? VergleichDesktopAblauf : DesktopAblauf,
                               QStringLiteral("Ohne Bildschirm: KELMOBericht --help zeigt den Aufruf für die Befehlszeile."));
}

}  // namespace kelmo::bericht
