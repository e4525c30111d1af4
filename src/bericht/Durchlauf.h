// The course every run of the report and of the comparison takes, written
// once: the outputs checked and opened before anything is read, the inputs
// read with progress, the names decided and the tables' rows written, the
// PDFs per person checked before anything is painted, the PDF painted, then
// every output on disk, the PDFs per person written one by one, and the
// report, the table and the key named last. A cancel counts between any
// two steps and leaves every earlier file as it was.
#pragma once

#include "Berichtslauf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace kelmo::bericht {

struct Ausgaben;
struct Fortgang;

// Where a run writes; an empty name asks for no such output.
struct Laufziele {
    QString pdf;
    QString csv;         // "-": standard output
    QString schluessel;  // the key of an anonymous run
    QString jePerson;    // the folder for one PDF per person
};

// What a run reads and writes: the report's people or the comparison's
// pairs. Durchlaufen() calls these in the order they stand here.
class Laufinhalt {
public:
    virtual ~Laufinhalt() = default;

    // Every file the run reads, which no output may be. Inputs left out
    // before reading (a folder without data files) are named in `lauf`.
    virtual QStringList eingaben(Lauf& lauf) = 0;
    // The table's header row.
    virtual QByteArray tabellenKopf() const = 0;
    // The steps of reading, and step `schritt`: read, then taken in, or
    // named in `lauf` as left out or read already.
    virtual int schritte() const = 0;
    virtual void lesen(int schritt, Lauf& lauf) = 0;
    // The people taken in.
    virtual int gelesen() const = 0;
    // Once all is read: every person called as on the pages (anonymous ones
    // numbered in a random order), then the rows of the table and the key.
    virtual void ordnen(Ausgaben& ausgaben) = 0;
    // The names as the pages print them, which the PDFs per person take.
    virtual QStringList gedruckt() const = 0;
    // What the PDF is called in a message ("Der Bericht"), the people whose
    // pages count as steps of painting (0: none counted), and the PDF: false
    // when cancelled (`fehler` empty) or with a German reason in `fehler`.
    virtual QString pdfWas() const = 0;
    virtual int gezaehlteSeiten() const = 0;
    virtual bool pdfSchreiben(QIODevice* ziel, const Fortgang& fortgang, QString& fehler) = 0;
    // The PDFs per person, as JePersonMaler paints them.
    virtual bool jePersonSchreiben(const std::function<QIODevice*(int index, const QString& name)>& ziel,
                                   const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                                   QString& fehler) = 0;
};

Lauf Durchlaufen(const Laufziele& ziele, Laufinhalt& inhalt, Rueckmeldung* rueckmeldung);

}  // namespace kelmo::bericht
