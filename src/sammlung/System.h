// The collection's own calls into the operating system, kept together so
// they can move behind the platform layer as one piece.
#pragma once

#include <optional>
#include <string>

namespace kelmo::sammlung {

// From now on Ctrl+C (SIGINT) and SIGTERM only write a byte into a pipe,
// whose reading end is returned (-1 when no pipe could be made); a closed
// reader of standard output no longer ends the program (SIGPIPE).
int EndsignalLeitung();

// Waits until a byte arrives on `leitung` (see EndsignalLeitung).
void AufEndsignalWarten(int leitung);

// Standard output is a terminal.
bool AusgabeIstTerminal();

// Writes `inhalt` as the file `name`, readable and writable by the running
// user only, through the model's safe writer (whole or not at all; a link
// of that name is replaced, never followed). False with `fehler` (errno).
bool PrivatSchreiben(const std::string& name, const std::string& inhalt, int& fehler);

// Reads the small file `name` (at most 4 KiB), no link followed; nullopt
// with `fehler` (errno; ENOENT when there is none). A file that others
// could read is made private to its user first.
std::optional<std::string> PrivatLesen(const std::string& name, int& fehler);

// Something has the name `pfad` (a file, a link, a folder, …) or it cannot
// be looked at; false only when nothing is there.
bool NameBelegt(const std::string& pfad);

}  // namespace kelmo::sammlung

namespace kelmo::sammlung {

// A listening TCP socket on `adresse` (IPv4 or IPv6 text) and `port` (0:
// any free one); -1 with `fehler` (errno; EINVAL for an address that is no
// address). `gebunden` is the port it got; `ipv6` whether it is IPv6.
int Lauschen(const std::string& adresse, int port, int& fehler, int& gebunden, bool& ipv6);

// Closes a socket or file.
void Schliessen(int fd);

// The numeric text of a socket address ("192.168.1.23", "::1").
std::string AdresseAlsText(const void* sockaddr);

}  // namespace kelmo::sammlung
