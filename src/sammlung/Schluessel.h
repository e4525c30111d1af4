// The collection's secrets: the key in the participants' address, a second
// secret from which every form's key is derived, and every participant's
// continuation key (random, kept as its hash), all in one small private
// file in the folder that keeps them across a restart.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace kelmo::sammlung {

struct Schluessel {
    QByteArray sammlung;   // in the address: 128 random bits, base64url
    QByteArray geheimnis;  // never shown: 256 random bits
};

// What the key file holds.
struct Schluesseldatei {
    Schluessel schluessel;
    // Per data file (its DateiEintrag) the Fingerabdruck of its
    // participant's continuation key: the key itself is nowhere stored.
    QHash<QByteArray, QByteArray> teilnehmer;
};

// The most participants with a link one key file holds: the largest number
// --personen takes, so the file stays small (about 70 bytes each).
constexpr int MeisteTeilnehmer = 5000;

// The file in the collection's folder that holds the keys.
QString SchluesselDatei(const QString& ordner);

// The folder's keys: read from its file, or made new (from the system's
// random source, without participants) and written there when there is
// none or `neu` is set. nullopt with the reason in German when the file
// cannot be read, is damaged or cannot be written.
std::optional<Schluesseldatei> SchluesselLaden(const QString& ordner, bool neu, QString& fehler);

// Writes the whole file, private to its user, whole or not at all. False
// with the reason in German.
bool SchluesselSpeichern(const QString& ordner, const Schluesseldatei& datei, QString& fehler);

// The name under which a data file's participant stands in the key file:
// of a fixed length, whatever the file's name.
QByteArray DateiEintrag(const Schluessel& s, const QByteArray& datei);

// A new participant's continuation key: 128 random bits, base64url.
QByteArray NeuerTeilnehmerSchluessel();

// `anzahl` bytes from the system's random source.
QByteArray Zufall(int anzahl);

// Equal, compared in a time that depends on neither value: both are
// hashed first, so not even a common beginning shows in the time.
bool GleichOhneZeitspur(const QByteArray& a, const QByteArray& b);

// The key of one form: valid for one page of one participant (`teilnehmer`:
// the Fingerabdruck of their key) as long as the answers stand as they
// stood when the page was shown; a form sent once (or an older one) no
// longer matches.
QByteArray FormularSchluessel(const Schluessel& s, const QByteArray& teilnehmer, int teil, int seite,
                              const QByteArray& satz);

// What a lookup table and the key file hold in place of a key: a guessed
// key is hashed before any comparison, so a lookup's time says nothing
// about real keys.
QByteArray Fingerabdruck(const QByteArray& schluessel);

}  // namespace kelmo::sammlung
