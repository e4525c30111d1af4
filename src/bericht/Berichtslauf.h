// One run of the report or the comparison as its front ends see it: the
// steps it shows, the progress and cancelling it is asked through, and what
// it did. The lowest header of the report: it knows nothing of pages,
// tables or files.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

namespace kelmo::bericht {

// The steps of a run, as the progress shows them.
enum class Phase { Lesen, Setzen, Zeichnen, JePerson };

// Progress and cancelling for one run, without threads: the worker asks
// between any two steps (a file, a block of a page, a page), and at most
// every 40 ms reports fortschritt() and lets events in, so "Abbrechen" or a
// signal takes effect at once at any stage.
class Rueckmeldung : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Safe to call from a signal handler.
    void abbrechen();
    bool abgebrochen() const;

signals:
    // erledigt and gesamt count files (Lesen), people whose pages are
    // painted (Zeichnen) or whose own PDFs are written (JePerson); both 0
    // while the pages are set (Setzen).
    void fortschritt(kelmo::bericht::Phase phase, int erledigt, int gesamt);

private:
    // Atomic: a signal handler may cancel (see abbrechen()).
    std::atomic<bool> m_abgebrochen{false};
};

// Keeps a progress dialog alive and lets "Abbrechen" or a signal through,
// without spending the run on events.
class Takt {
public:
    explicit Takt(Rueckmeldung* rueckmeldung);
    // False once the run is cancelled. Cheap enough to be asked between any
    // two steps: it reports only the first and the last step of a counted
    // phase (gesamt > 0) and otherwise at most every 40 ms.
    bool frage(Phase phase, int erledigt, int gesamt);

private:
    Rueckmeldung* m_rueckmeldung;
    std::optional<Phase> m_phase;
    QElapsedTimer m_uhr;
};

// EingabenFehlerhaft: some inputs were left out (see Lauf::fehlerhaft); the
// outputs hold the others, or nothing was written when Lauf::gelesen is 0.
// AusgabeFehler and Abgebrochen: nothing was written, earlier files are kept,
// but for the PDFs per person written before (Lauf::jePerson), a stream
// that got a part (Lauf::teilweise) and, should the system refuse a name
// to one output after another took its own, those written
// (Lauf::schonGeschrieben).
enum class Ergebnis { Erfolg, EingabenFehlerhaft, AusgabeFehler, Abgebrochen };

struct Fehlerhaft {
    QString datei;
    QString grund;  // German, for the user
};

// An input named again (another spelling, a link, a hard link): read once.
struct Doppelt {
    QString datei;
    QString wie;  // the name it was first read under
};

struct Lauf {
    Ergebnis ergebnis = Ergebnis::Erfolg;
    QList<Fehlerhaft> fehlerhaft;
    QList<Doppelt> doppelt;
    int gelesen = 0;           // readable inputs in the outputs
    QString ausgabeFehler;     // German text when an output could not be written
    QStringList jePerson;      // the per-person PDFs written (also those before a failure)
    QString teilweise;         // a stream output ("-", a FIFO) that got only a part before it failed
    QStringList schonGeschrieben;  // outputs written whole before a later one failed to take its name

    // The run ends early: an output could not be written, or it was cancelled.
    Lauf& ausgabeGescheitert(const QString& text)
    {
        ergebnis = Ergebnis::AusgabeFehler;
        ausgabeFehler = text;
        return *this;
    }
    Lauf& abgebrochen()
    {
        ergebnis = Ergebnis::Abgebrochen;
        return *this;
    }
};

}  // namespace kelmo::bericht
