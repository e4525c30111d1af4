// The finished document: Qt's PDF writer has neither an outline nor a
// document language, so they and the document information follow the
// painted PDF as an update of it (as a PDF editor saves an addition):
// libqpdf reads the catalog, the page tree and the trailer and writes each
// value, and no page is read back, so memory does not grow with the pages.
#pragma once

#include "PdfSatz.h"

#include <QDateTime>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

class QIODevice;

namespace kelmo::bericht {

struct Dokumentangaben {
    QString titel;
    QString thema;
    QString autor;      // the program
    QDateTime erstellt;
};

// Copies the PDF in the open file `quelle` (read from its start) into
// `ziel` and appends the outline entries (pages 0-based), the language
// de-DE and `angaben`. Returns false with a German reason in `fehler`, or
// with `fehler` empty when `weiter`, asked while the document is written,
// answers false.
bool DokumentVollenden(std::FILE* quelle, const std::vector<Lesezeichen>& lesezeichen, const Dokumentangaben& angaben,
                       QIODevice* ziel, const std::function<bool()>& weiter, QString& fehler);

}  // namespace kelmo::bericht
