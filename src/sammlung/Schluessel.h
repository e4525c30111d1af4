// The collection's secrets: the key in the participants' address, a second
// secret from which every participant's continuation key and every form's
// key are derived, and the file that keeps both across a restart.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kelmo::sammlung {

struct Schluessel {
    QByteArray sammlung;   // in the address: 128 random bits, base64url
    QByteArray geheimnis;  // never shown: 256 random bits
};

// The file in the collection's folder that holds the key.
QString SchluesselDatei(const QString& ordner);

// The folder's key: read from its file, or made new (from the system's
// random source) and written there when there is none or `neu` is set.
// nullopt with the reason in German when the file cannot be read, is
// damaged or cannot be written.
std::optional<Schluessel> SchluesselLaden(const QString& ordner, bool neu, QString& fehler);

// `anzahl` bytes from the system's random source.
QByteArray Zufall(int anzahl);

// Equal, compared in a time that depends on neither value: both are
// hashed first, so not even a common beginning shows in the time.
bool GleichOhneZeitspur(const QByteArray& a, const QByteArray& b);

// A participant's continuation key: derived from the file's name, so it
// survives a restart without being stored; 128 bits, base64url.
QByteArray TeilnehmerSchluessel(const Schluessel& s, const QByteArray& datei);

// The key of one form: valid for one page of one participant as long as
// the answers stand as they stood when the page was shown; a form sent
// once (or an older one) no longer matches.
QByteArray FormularSchluessel(const Schluessel& s, const QByteArray& teilnehmer, int teil, int seite,
                              const QByteArray& satz);

// What a lookup table holds in place of a key: a guessed key is hashed
// before any comparison, so a lookup's time says nothing about real keys.
QByteArray Fingerabdruck(const QByteArray& schluessel);

}  // namespace kelmo::sammlung
