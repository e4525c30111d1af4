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
#include <memory>
#include <optional>

namespace kelmo::bericht {

class Ausgabe : public QIODevice {
public:
    // `name`: a file name, or "-" for standard output.
    explicit Ausgabe(const QString& name);
    ~Ausgabe() override;

    // Opens for writing; false with fehlerText() set.
    bool oeffnen();
    // Everything written: a file is flushed and takes its name, a stream
    // gets its bytes now (held back until here, so a cancelled or failed run
    // writes nothing into it either). False with fehlerText() set; an
    // earlier file of that name is then kept and nothing is left.
    bool uebergeben();
    // A German sentence naming the output and the reason.
    QString fehlerText() const { return m_fehlerText; }

    bool istStrom() const { return m_ausgabe.istStrom(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 anzahl) override;

private:
    bool scheitern();

    QString m_name;
    SichereAusgabe m_ausgabe;
    QByteArray m_strom;  // a stream's bytes until uebergeben()
    QString m_fehlerText;
};

// The report and the table of one run, each checked against the inputs and
// the other and opened before anything is read, so a target that cannot be
// written is named first; an empty name asks for no output. The German
// reason when one is refused or cannot be opened.
struct Ausgaben {
    std::unique_ptr<Ausgabe> pdf, csv, schluessel;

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
    // All rendered: now, and only now, they take their names. The German
    // reason when one cannot.
    std::optional<QString> uebergeben();
};
// `schluessel`: the key of an anonymous run, refused as the others are and
// never the same file as either of them.
std::optional<QString> AusgabenOeffnen(const QString& pdf, const QString& csv, const QStringList& eingaben,
                                       Ausgaben& ausgaben, const QString& schluessel = QString());

}  // namespace kelmo::bericht
