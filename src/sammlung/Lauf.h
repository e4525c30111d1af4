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

// One of this computer's addresses under which participants may reach it.
struct Rechneradresse {
    QString adresse;        // "192.168.1.5"
    QString schnittstelle;  // "wlp2s0"; empty for an address given with --adresse
    bool standardroute = false;  // its interface carries the default route
};

// A network interface that is up, the loopback left out, and its addresses,
// as the system lists them.
struct Schnittstelle {
    QString name;
    QStringList adressen;
};

// This computer's interfaces as Qt sees them.
QList<Schnittstelle> SystemSchnittstellen();

// Where participants reach a server that listens on `adresse`: that
// address itself; for every interface ("0.0.0.0", or "::" for IPv6) the
// addresses of that family of `schnittstellen`, those of the interface
// named `standardroute` (the default route's, which leads into the room's
// network rather than to a container or a tunnel) first, then the others
// in their order. IPv6 without link-local addresses, which a browser
// cannot take without the interface. The loopback when there is none.
QList<Rechneradresse> RechneradressenWaehlen(const QString& adresse, const QList<Schnittstelle>& schnittstellen,
                                             const QString& standardroute);

// A collection that serves: its folder checked, its key read or made, its
// data files read, its server listening.
struct Betrieb {
    std::unique_ptr<Sammlung> sammlung;
    std::unique_ptr<Server> server;
    QList<Rechneradresse> rechner;  // the best first
    QString adresse;  // the participants' address, on the first of them
};

// Everything before the first request: nullopt with the reason in German
// when the folder does not exist or cannot be written, the key file cannot
// be read or written, the certificate cannot be read, or the port is in use.
std::optional<Betrieb> BetriebStarten(const Aufruf& aufruf, QString& fehler);

// The program's name in front of every line on standard error.
void Melden(const QString& text);

}  // namespace kelmo::sammlung
