// The finished document: Qt's PDF writer has neither an outline nor a
// document language, so the painted PDF is handed to libqpdf, which adds
// the outline, /Lang and the document information and writes the result.
#pragma once

#include "PdfSatz.h"

#include <QDateTime>
#include <QString>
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

// Reads the PDF in the open file `quelle` (a descriptor, read from its
// start), adds the outline entries (pages 0-based), the language de-DE and
// `angaben`, and writes the whole document into `ziel`. Returns false with
// a German reason in `fehler`, or with `fehler` empty when `weiter`, asked
// while the document is written, answers false.
bool DokumentVollenden(int quelle, const std::vector<Lesezeichen>& lesezeichen, const Dokumentangaben& angaben,
                       QIODevice* ziel, const std::function<bool()>& weiter, QString& fehler);

}  // namespace kelmo::bericht
