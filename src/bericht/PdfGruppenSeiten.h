// The group's pages: the ranking of the categories with their spread, who
// is weak where, the statements most people answer low, the answers per
// statement; and the list of the people in the report.
#pragma once

#include "PdfGestalt.h"
#include "PdfKennzahlen.h"

namespace kelmo::bericht {

// What the group's pages are made of. The pages keep references to it:
// it must live until they are painted.
struct GruppenInhalt {
    QList<const Person*> personen;  // everybody in the report, in its order
    QStringList namen;              // their names as printed ("Person n" when anonymous)
    QList<bool> inWerten;           // counted in the group's figures: not without any answer, nor
                                    // incomplete with `nurVollstaendige`
    Gruppenbild bild;               // of those counted
    bool anonym = false;
    bool nurVollstaendige = false;
    Sortierung sortierung = Sortierung::Name;  // rows of the table of who stands where
    QString erstellt;               // the date, "dd.MM.yyyy"
};

void GruppenSeiten(Gestalt& g, const GruppenInhalt& inhalt);
void PersonenListe(Gestalt& g, const GruppenInhalt& inhalt);

// Shade of a value in the table of who is weak where: the lower, the darker,
// so the weak spots stand out in colour and in black and white alike.
QColor Schattierung(double wert);

}  // namespace kelmo::bericht
