// An output of the report as a QIODevice, so that the PDF writer and the
// table write through the model's one safe writer: a file appears whole or
// not at all, a stream (FIFO, device, standard output) is written into and
// never replaced.
#pragma once

#include "ausgabe.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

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

}  // namespace kelmo::bericht
