// What a program serving on the network asks of the system beyond Qt: a
// listening socket, the text of a peer's address, the interface of the
// default route, an end requested by a signal, and small private files. One
// implementation per platform, chosen when the build is configured (linux:
// POSIX; qt: Qt Network and the standard library).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace kelmo {

// A listening TCP socket on `adresse` (IPv4 or IPv6 text) and `port` (0:
// any free one); -1 with `fehler` (errno; EINVAL for an address that is no
// address). `gebunden` is the port it got; `ipv6` whether it is IPv6.
int Lauschen(const std::string& adresse, int port, int& fehler, int& gebunden, bool& ipv6);

// Closes a socket.
void SockelSchliessen(int sockel);

// Ends a connected socket in both directions without closing it: whoever
// waits on it (the server library's thread of that connection) sees the end
// of the connection and closes it itself.
void SockelBeenden(int sockel);

// The network interface that carries the default route ("wlp2s0"), as the
// system's routing table says: nothing is sent anywhere. Empty when there
// is none or the table cannot be read.
std::string StandardrouteSchnittstelle();

// The numeric text of a socket address ("192.168.1.23", "::1").
std::string AdresseAlsText(const void* sockaddr);

// From now on Ctrl+C (SIGINT) and SIGTERM only request the end, told on
// the returned handle (on Linux the reading end of a pipe into which they
// write a byte; -1 when none could be made); a closed reader of standard
// output no longer ends the program (SIGPIPE).
int EndsignalLeitung();

// Waits until a byte arrives on `leitung` (see EndsignalLeitung).
void AufEndsignalWarten(int leitung);

// From now on, while `kontext` lives, the end requested on `leitung` (see
// EndsignalLeitung) calls `beiEnde` once, from the event loop.
void EndsignalBeobachten(int leitung, QObject* kontext, std::function<void()> beiEnde);

// Standard output is a terminal.
bool AusgabeIstTerminal();

// Something has the name `pfad` (a file, a link, a folder, …) or it cannot
// be looked at; false only when nothing is there.
bool NameBelegt(const std::string& pfad);

// Writes `inhalt` as the file `name`, readable and writable by the running
// user only from its first byte on, through the safe writer (whole or not
// at all; a link of that name is replaced, never followed). Other threads
// may create files meanwhile: theirs keep the permissions they would have
// had. False with `fehler` (errno).
bool PrivatSchreiben(const std::string& name, const std::string& inhalt, int& fehler);

// Reads the file `name` of at most `hoechstens` bytes, no link followed;
// nullopt with `fehler` (errno; ENOENT when there is none, EFBIG when it is
// larger). A file that others could read is made private to its user first.
std::optional<std::string> PrivatLesen(const std::string& name, std::size_t hoechstens, int& fehler);

}  // namespace kelmo
