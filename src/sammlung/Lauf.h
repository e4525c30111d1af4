// A collection's run, shared by the command line and the window: the
// options, the checks before anything is served, and the server.
#pragma once

#include "Sammlung.h"
#include "Server.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kelmo::sammlung {

// Exit status, listed in --help.
enum Austritt { AllesGut = 0, Bedienfehler = 2 };

struct Aufruf {
    enum class Art { Sammeln, Fenster, Hilfe, Version, Fehler };
    Art art = Art::Fehler;
    QString ordner;          // empty in the window: chosen in a dialog
    Serverwahl wahl;
    Grenzen grenzen;
    bool portGewaehlt = false;
    bool neuerSchluessel = false;
    bool ergebnisZeigen = false;
    QString zertifikat, privatSchluessel;  // file names
    QString meldung;         // Hilfe, Version or the error
};

// Reads the arguments (without the program's name).
Aufruf BefehlszeileLesen(const QStringList& argumente);

// A collection that serves: its folder checked, its key read or made, its
// data files read, its server listening.
struct Betrieb {
    std::unique_ptr<Sammlung> sammlung;
    std::unique_ptr<Server> server;
    QString adresse;  // the participants' address
};

// Everything before the first request: nullopt with the reason in German
// when the folder does not exist or cannot be written, the key file cannot
// be read or written, the certificate cannot be read, or the port is in use.
std::optional<Betrieb> BetriebStarten(const Aufruf& aufruf, QString& fehler);

// The computer's address for the participants when the server listens on
// `adresse`: that address itself, or for every interface the first IPv4
// address of a network interface that is up (not the loopback).
QString Rechneradresse(const QString& adresse);

// The program's name in front of every line on standard error.
void Melden(const QString& text);

}  // namespace kelmo::sammlung
