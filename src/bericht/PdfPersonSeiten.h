// A person's pages: the overview chart, strengths and fields to work on,
// and every answer by category. They start on a new sheet.
#pragma once

#include "PdfGestalt.h"
#include "Personen.h"

#include <optional>

namespace kelmo::bericht {

struct PersonKopf {
    QString name;              // as printed: the person's name or "Person n"
    bool anonym = false;       // no file name, no date
    std::optional<std::array<double, AnzahlBereiche>> gruppenMittel;  // a thin bar below each
    bool arbeitsblatt = true;  // the page "Meine nächsten Schritte" after the fields to work on
};

void PersonSeiten(Gestalt& g, const Person& person, const PersonKopf& kopf);

// "Ihre Stärken" and "Ihre Entwicklungsfelder" with their categories and
// statements, or the sentence that says why the values name none.
void StaerkenUndFelder(Gestalt& g, const Person& person);

// A page to work on in the seminar's last hour: the person's fields to
// work on, each with its value and the statements of it with the lowest
// answers, and ruled lines below each to write on, shared out evenly down
// to the footer; a second page when three long fields leave too few.
// Only the person's own figures and the catalogue's sentences.
void Arbeitsblatt(Gestalt& g, const Person& person);

// The figure in a category's band: its value, and how many of its six
// statements were answered when not all were.
QString BandWert(const Person& person, int k);

// One statement's row: number, sentence, the answer as text ("keine
// Antwort" greyed), a bar in one calm colour and its value (0..100 %).
// Its height is Gestalt::aussagenHoehen(AussageSchrift(), AussageTextBreite(breite), ...) + AussageLuft.
QFont AussageSchrift();
qreal AussageTextBreite(qreal breite);
const std::array<qreal, AnzahlAussagen>& AussageHoehen(Gestalt& g);
void AussageZeile(Gestalt& g, QPainter& p, qreal hoehe, int n, std::int32_t antwort);

}  // namespace kelmo::bericht
