// A collection: the participants of one folder, their answers and the one
// writer of each participant's data file. Called from the server's threads;
// every participant has a lock of their own, so answers of different
// people are written side by side and never two writes of one file at once.
#pragma once

#include "Schluessel.h"
#include "kelmoGLOBAL.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace kelmo::sammlung {

constexpr int AussagenProSeite = 9;
constexpr int SeitenProTeil = AussagenProTeil / AussagenProSeite;

// The first statement of page `seite` (1..3) of part `teil` (1..2).
int ErsteAussage(int teil, int seite);

// How far one participant is, as the coach's list shows it.
struct Stand {
    QString name;
    bool teil1 = false;
    bool teil2 = false;
    int beantwortet = 0;
    bool fertig() const { return teil1 && teil2; }
};

// What the coach's log and list learn.
struct Ereignis {
    // Gespeichert: a page was stored without ending a part; only the list
    // shows it, the log has no line for it.
    enum class Art { Angemeldet, Gespeichert, TeilBeendet, Abgewiesen, Fehler };
    Art art;
    QString text;  // the line for the log, without the program's name; empty: none
};

struct Teilnehmer;

// How many people one collection takes: in all (those whose data files are
// in the folder already count too) and new ones from one client address
// in one run (a laptop passed round may register a few).
struct Grenzen {
    int personen = 500;  // at most MeisteTeilnehmer
    int jeAdresse = 10;
};

// Which way a page was left.
enum class Richtung { Weiter, Zurueck };

class Sammlung {
public:
    Sammlung(QString ordner, Schluesseldatei schluessel, Grenzen grenzen = {});
    ~Sammlung();

    const Schluessel& schluessel() const { return m_schluessel; }
    const QString& ordner() const { return m_ordner; }
    const Grenzen& grenzen() const { return m_grenzen; }

    // Reads the folder's data files, so that links to them keep working
    // after a restart and the list shows them. The key file keeps the
    // participants of the files found only: whoever takes a name again
    // later gets a link of their own. False with the reason in German when
    // the key file cannot be written.
    bool einlesen(QString& fehler);

    // Called with every event, from any thread, one call at a time.
    void setzeBeobachter(std::function<void(const Ereignis&)> beobachter);
    void melden(Ereignis::Art art, const QString& text);

    // Whether participants see their own result at the end.
    std::atomic<bool> ergebnisZeigen{false};

    // Why a typed name cannot be a file's name, or nothing.
    static std::optional<QString> NamenPruefen(const QString& name);

    // A new participant with a data file of their own (a new
    // questionnaire), named after them, and a new random continuation key,
    // kept in the key file in place of any earlier one for that file; the
    // second of the same name gets "Name (2).dat", up to "Name (99).dat".
    // `vonWo`: the client's address. nullopt with the reason (for the page)
    // and its kind otherwise.
    struct Anmeldung {
        QByteArray schluessel;  // the continuation key
        QString name;
    };
    enum class Abweisung {
        Name,         // another name would do
        VonHierGenug, // Grenzen::jeAdresse new people from this address
        Voll,         // Grenzen::personen people in the collection
        Schreibfehler
    };
    std::optional<Anmeldung> anmelden(const QString& name, const QString& vonWo, QString& fehler, Abweisung& art);

    // The participant of a continuation key, or nullptr.
    std::shared_ptr<Teilnehmer> finden(const QByteArray& schluessel);

    // What a page shows: the participant's name and record as they stand,
    // and the key of the form that may change them.
    struct Ansicht {
        QString name;
        TAntwortSatz satz{};
        QByteArray formular;
    };
    // nullopt with the reason when the participant's file cannot be read.
    std::optional<Ansicht> ansehen(Teilnehmer& t, int teil, int seite, QString& fehler);

    // Stores the answers of one page (`antworten`: the page's nine, each
    // 0..4 or KeineAntwort) when `formular` is the key of the form shown
    // for the record as it stands, and sets the part's flag when the part is
    // left. Written to the file before this returns.
    enum class Ergebnis { Gespeichert, FormularUngueltig, Schreibfehler };
    Ergebnis speichern(Teilnehmer& t, int teil, int seite, const QByteArray& formular,
                       const std::array<std::int32_t, AussagenProSeite>& antworten, Richtung richtung);

    // Where a participant goes on: the first page of a part not yet left
    // that holds an unanswered statement (or its last page); nullopt when
    // both parts are done.
    std::optional<std::pair<int, int>> fortsetzung(Teilnehmer& t);

    // The participant's name and record.
    std::pair<QString, TAntwortSatz> satzVon(Teilnehmer& t);

    // Everybody, in the order they came.
    QList<Stand> staende() const;
    // "12 Personen, 9 fertig"
    QString zusammenfassung() const;

private:
    bool laden(Teilnehmer& t, QString& fehler);
    std::shared_ptr<Teilnehmer> aufnehmen(const QByteArray& datei, const QString& name,
                                          const QByteArray& fingerabdruck);
    void standMerken(const Teilnehmer& t);
    // Gives the data file `datei` the participant of `fingerabdruck` in the
    // key file, written before this returns.
    bool eintragen(const QByteArray& datei, const QByteArray& fingerabdruck, QString& fehler);

    const QString m_ordner;
    const Schluessel m_schluessel;
    const Grenzen m_grenzen;

    // The key file: registrations at the same moment share one write, so
    // that none waits behind the others' flushes one by one.
    struct Schreibrunde;
    std::mutex m_dateiMutex;  // what follows
    std::condition_variable m_rundeFertig;
    QHash<QByteArray, QByteArray> m_eintraege;  // as Schluesseldatei::teilnehmer, as written
    QHash<QByteArray, QByteArray> m_wartend;    // for the next write
    std::shared_ptr<Schreibrunde> m_naechsteRunde;  // the write that will take them
    bool m_schreibt = false;                        // a write is under way

    mutable std::mutex m_mutex;  // the tables below
    QHash<QByteArray, std::shared_ptr<Teilnehmer>> m_nachSchluessel;  // by Fingerabdruck
    std::set<QByteArray> m_dateien;  // the names handed out
    QList<std::shared_ptr<Teilnehmer>> m_reihenfolge;
    QHash<const Teilnehmer*, Stand> m_staende;
    int m_unterwegs = 0;  // registrations being written
    QHash<QString, int> m_neueVon;  // new people per client address, those being written too

    std::mutex m_meldeMutex;
    std::function<void(const Ereignis&)> m_beobachter;
};

}  // namespace kelmo::sammlung
