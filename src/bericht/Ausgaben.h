// An output of the report as a QIODevice, so that the PDF writer and the
// table write through the model's one safe writer: a file appears whole or
// not at all, a stream (FIFO, device, standard output) is written into and
// never replaced.
#pragma once

#include "SichereAusgabe.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

namespace kelmo::bericht {

struct Lauf;
struct Fortgang;
class Rueckmeldung;
class Takt;

class Ausgabe : public QIODevice {
public:
    // `name`: a file name, or "-" for standard output. `strom`: whether a
    // stream of that name is written into or refused.
    explicit Ausgabe(const QString& name, SichereAusgabe::Strom strom = SichereAusgabe::Strom::Schreiben);
    ~Ausgabe() override;

    // Opens for writing; false with fehlerText() set.
    bool oeffnen();
    // A file: everything written is on disk, under no name yet. A stream:
    // nothing to do, its bytes wait for uebergeben(). False with
    // fehlerText() set.
    bool sichern();
    // Everything written: a file takes its name (sichern() first where it
    // was not called), a stream gets its bytes now (held back until here, so
    // a cancelled or failed run writes nothing into it either). False with
    // fehlerText() set; an earlier file of that name is then kept and
    // nothing is left.
    bool uebergeben();
    // A German sentence naming the output and the reason.
    QString fehlerText() const { return m_fehlerText; }
    // The failure was the run's cancelling (a wait for a stream given up).
    bool abgebrochen() const { return m_ausgabe.schritt() == SichereAusgabe::Schritt::Abgebrochen; }
    // The failure was the folder of the name not being there.
    bool ordnerFehlt() const
    {
        return m_ausgabe.schritt() == SichereAusgabe::Schritt::Anlegen && m_ausgabe.fehler() == ENOENT;
    }
    // A stream got a part of its bytes before it failed.
    bool teilweise() const { return m_teilweise; }
    const QString& name() const { return m_name; }

    bool istStrom() const { return m_ausgabe.istStrom(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 anzahl) override;

private:
    bool scheitern();

    QString m_name;
    SichereAusgabe::Strom m_stromArt;
    SichereAusgabe m_ausgabe;
    QByteArray m_strom;  // a stream's bytes until uebergeben()
    QString m_fehlerText;
    bool m_teilweise = false;
};

// The report, the table and the key of one run, each checked against the
// inputs and the others and opened before anything is read, so a target
// that cannot be written is named first; an empty name asks for no output.
struct Ausgaben {
    std::unique_ptr<Ausgabe> pdf, csv, schluessel;

    // Refused (see AusgabeAbgelehnt; the key, of an anonymous run, never the
    // same file as either of the others) or not to be opened: false with the
    // reason set in `lauf` (cancelled while a FIFO waited for its reader,
    // or failed).
    bool oeffnen(const QString& pdfName, const QString& csvName, const QStringList& eingaben, Lauf& lauf,
                 const QString& schluesselName = QString());

    // The table's first lines: a file starts with the UTF-8 mark, so
    // spreadsheet programs that would guess another encoding keep the
    // umlauts; a stream gets none.
    void tabelleBeginnen(const QByteArray& kopf);
    // A line of the table, when one is asked for.
    void tabelle(const QByteArray& zeile)
    {
        if (csv)
            csv->write(zeile);
    }
    // The key of an anonymous run, a table of its own begun as the table is.
    void schluesselBeginnen(const QByteArray& kopf);
    void schluesselZeile(const QByteArray& zeile)
    {
        if (schluessel)
            schluessel->write(zeile);
    }
    // All rendered: every file is on disk, no name taken yet. False with
    // the reason set in `lauf` (failed or cancelled); nothing is written.
    bool sichern(Lauf& lauf);
    // Now, and only now, the streams get their bytes and then the files take
    // their names, so a stream that fails (a reader gone, a full device, the
    // run cancelled while it waits) leaves every file as it was. False with
    // the reason set in `lauf`.
    bool uebergeben(Lauf& lauf);
};

// Why `ausgabe` must not be written, as a German sentence, or nothing. Refused
// are: a file that is one of the inputs or the other output (by device and
// inode after links, or for a name not there yet the file its links lead
// to), a folder, and an existing file of exactly 264 bytes, which is a data
// file whatever its name. "-" is the file standard output is (`>> a.dat`),
// compared alike; both outputs on standard output are refused.
// The command line and the desktop mode both ask this, through Erstelle().
std::optional<QString> AusgabeAbgelehnt(const QString& ausgabe, const QStringList& eingaben,
                                        const QString& andereAusgabe = QString());

// Whether writing `a` and `b` would write the same file (after links, by
// device and inode, or for a name not there yet by where its links lead);
// "-" is never the same as anything.
bool DieselbeAusgabe(const QString& a, const QString& b);

// One PDF per person, as the report and the comparison write them.

// Before anything is read: the folder for one PDF per person is a folder,
// or not there yet.
std::optional<QString> JePersonOrdnerAbgelehnt(const QString& ordner);

// The names of the PDFs per person in `ordner`, "<Name>.pdf" for the names
// as printed (`gedruckt`), each refused as every output is: never an input,
// never another output of the run (`andere`), no data file, no folder, no
// stream. Checked before anything is written; the reason of the first
// refused.
std::optional<QString> JePersonNamen(const QString& ordner, const QStringList& gedruckt, const QStringList& eingaben,
                                     const QStringList& andere, QStringList& namen);

// Paints the PDFs one after the other: `ziel` gives the device for person
// `index` (nullptr: stop), `fertig` is told when it is painted (false:
// stop). False when stopped, cancelled (`fehler` empty) or failed.
using JePersonMaler = std::function<bool(const std::function<QIODevice*(int index, const QString& name)>& ziel,
                                         const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                                         QString& fehler)>;

// The PDFs per person, named in `namen`, in their folder (made if missing),
// written through the same safe writer one after the other: each takes its
// name as soon as it is complete, and is listed in `lauf.jePerson`. False
// with the reason in `lauf` when one fails or the run is cancelled; those
// written before stay.
bool JePersonSchreiben(const QString& ordner, const QStringList& namen, const JePersonMaler& malen, Takt& takt,
                       Rueckmeldung* rueckmeldung, Lauf& lauf);

}  // namespace kelmo::bericht
